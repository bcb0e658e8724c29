// The contents page of a unit and the tracking blocks its pages carry.
import * as fs from '../fichiers-virtuels.js';
import { modeleGlobalDefaut } from '../defauts.js';
import { configGlobale, valeursGlobales, VERSION_PAGES } from '../globales.js';
import { resoudre, morceau, DOSSIER_HP7 } from '../gabarits.js';
import { titreHtml } from '../echappements.js';
import { texteTitre } from '../entites.js';
import { habiller } from '../habillages.js';
import { langueDuModele } from '../langue-page.js';
import { texte } from './modele.js';
import { relatif } from './construire.js';

export const DOSSIER_MASHER = '/moteur/templates/masher';
// Mixed into the teacher code before hashing; the contents-page script holds the same text.
const SEL = 'Velmora-unite!';

const lireGabarit = (dossier, nom) => fs.readFileSync(dossier + '/' + nom, 'utf8');
const html = (t) => texte(t).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

// 32-bit FNV-1a over the UTF-16 units of the salt and the code, as 8 hexadecimal digits.
export function empreinte(code) {
  const s = SEL + texte(code);
  let h = 0x811c9dc5;
  for (let i = 0; i < s.length; i++) h = Math.imul(h ^ s.charCodeAt(i), 0x01000193) >>> 0;
  return h.toString(16).padStart(8, '0');
}

// JSON that can stand inside a script element.
const jsonScript = (v) => JSON.stringify(v).replace(/</g, '\\u003c').replace(/\u2028/g, '\\u2028').replace(/\u2029/g, '\\u2029');

export function blocSuivi(variable, donnees, script) {
  return '<script>\nvar ' + variable + ' = ' + jsonScript(donnees) + ';\n\n' + lireGabarit(DOSSIER_MASHER, 'suivi-commun.js_') +
    '\n' + lireGabarit(DOSSIER_MASHER, script) + '\n</script>';
}

export function insererAvantFinBody(page, bloc) {
  const t = String(page);
  const i = t.toLowerCase().lastIndexOf('</body>');
  return i < 0 ? t + bloc + '\n' : t.slice(0, i) + bloc + '\n' + t.slice(i);
}

// The unit's pupil language, else the one its pages share, else the one its own texts use.
function langueSommaire(unite, pages, options) {
  const choisie = texte(options && options.langue).trim();
  if (choisie) return choisie;
  const des = new Set(pages.map((p) => (/<html\s[^>]*\blang="([^"]+)"/i.exec(String(p.html || '')) || [])[1]));
  if (des.size === 1 && [...des][0]) return [...des][0];
  return langueDuModele({ g: (unite && unite.g) || {} }, null);
}

export function pageSommaire(unite, pages, nomSommaire, options, suivi) {
  const g = { ...modeleGlobalDefaut(), ...((unite && unite.g) || {}) };
  const titre = texte(unite && unite.titre);
  const liste = pages
    .map((p, i) => `<li class="MasherExercice" data-page="${html(p.nom)}"><a href="${html(relatif(nomSommaire, p.nom))}">` +
      `<span class="MasherNumero">${i + 1}</span> ${html(p.titre)}</a></li>`)
    .join('\n');
  const valeurs = {
    ...valeursGlobales(configGlobale(g)),
    PlainTitle: html(texteTitre(titre)) || 'Index',
    FullVersionInfo: VERSION_PAGES,
    ExerciseTitle: titreHtml(titre || 'Index'),
    ExerciseSubtitle: titreHtml(unite && unite.sousTitre),
    Instructions: titreHtml(unite && unite.consignes),
    StyleSheet: morceau(lireGabarit(DOSSIER_HP7, 'hp7.cs_') + '\n' + lireGabarit(DOSSIER_MASHER, 'sommaire.cs_')),
    MasherListe: liste,
    PremierePage: pages.length ? html(relatif(nomSommaire, pages[0].nom)) : '',
    CommencerCaption: html(options && options.commencer) || 'Start',
    MasherSuivi: suivi ? blocSuivi('VMS', suivi, 'suivi-sommaire.js_') : '',
  };
  const drapeaux = {
    ExerciseSubtitle: texte(unite && unite.sousTitre).trim() !== '',
    Instructions: texte(unite && unite.consignes).trim() !== '',
  };
  return habiller(resoudre(lireGabarit(DOSSIER_MASHER, 'sommaire.ht_'), drapeaux, valeurs), g, null, null, langueSommaire(unite, pages, options));
}
