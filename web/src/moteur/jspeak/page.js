// The VSpeak pupil page: one HTML file carrying its configuration and both oral scripts
// inline. It has no skin, no media and no player script.
import * as fs from '../fichiers-virtuels.js';
import { entier } from '../nombres.js';
import { jskVide } from './document.js';
import { baseAcceptee, adresseEnvoiAcceptee } from './adresses.js';
import { langueDuModele, droiteAGauche, langueDisponible, sensDe } from '../langue-page.js';
import { textesDuContenu, langueDesContenus, sensDesContenus } from '../langue-contenu.js';
import { TEXTES_ORAL } from './textes.js';

export { baseAcceptee, adresseEnvoiAcceptee };

export const DOSSIER_TEMPLATES = '/moteur/templates/speak';
export const SCRIPTS = ['oral.js', 'exercice.js'];
export const NIVEAUX = ['stricte', 'normale', 'souple'];
export const BASE_LOCALE = 'oral/';
const COMMENTAIRE =
  "<!-- Made with VSpeak (Velmora) : l'élève répète des mots ou des phrases ; reconnaissance de la voix sur l'appareil, sans envoi du son -->";

const texte = (v) => (v === undefined || v === null ? '' : String(v));
const borne = (v, min, max) => Math.min(max, Math.max(min, v));
const reglage = (t, defaut, min, max) => borne(entier(t, defaut), min, max);

export function reglagesJsk(modele) {
  return { ...jskVide(), ...(modele && modele.jsk && typeof modele.jsk === 'object' ? modele.jsk : {}) };
}

export function oralBase(jsk) {
  const url = texte(jsk.moteurUrl).trim();
  return jsk.moteur !== 'local' && url !== '' && baseAcceptee(url) ? url : BASE_LOCALE;
}

const STOCK = new Set([
  'Listen to each word or sentence, then repeat it.',
  'Listen to each sentence, then repeat it.',
  ...Object.values(TEXTES_ORAL).map((t) => t.consignes),
]);

export function exerciceOral(modele) {
  const jsk = reglagesJsk(modele);
  const g = (modele && modele.g) || {};
  const formmail = texte(g['formmail-url']).trim();
  const envoi =
    texte(jsk.envoi) === '1' && formmail !== '' && adresseEnvoiAcceptee(formmail)
      ? { url: formmail, email: texte(g.email) }
      : null;
  const t = texte(jsk.texte);
  // The words to say are English whatever the pupils speak: an exercise left in English
  // talks to them in the interface language, when that has the texts.
  const code = langueDuModele(modele, 'jspeak');
  const langue = langueDisponible(code === 'en' ? '' : code, { en: null, ...TEXTES_ORAL });
  const textes = langue === 'en' ? null : TEXTES_ORAL[langue];
  // A stock instruction gives way to the page's own in the pupil language.
  const consignes = textes && STOCK.has(texte(jsk.instructions).trim()) ? '' : texte(jsk.instructions);
  return {
    titre: texte(modele && modele.titre),
    consignes,
    items: (Array.isArray(modele && modele.items) ? modele.items : []).map((i) => texte(i).trim()).filter((i) => i !== ''),
    options: {
      niveau: NIVEAUX.includes(jsk.niveau) ? jsk.niveau : 'normale',
      essais: reglage(jsk.essais, 3, 1, 10),
      seuil: reglage(jsk.seuil, 85, 10, 100) / 100,
      texteVisible: t === 'cache' ? false : t === 'apres' ? 'apres' : true,
      echecsAvantTexte: reglage(jsk.echecs, 2, 1, 9),
      revelation: jsk.revelation === 'indice' ? 'indice' : 'auto',
    },
    envoi,
    ...(textes ? { textes } : {}),
    langues: languesOral(modele, langue, consignes),
  };
}

// The page's language and direction are its content's (title, the teacher's instruction,
// the words to say): told from its words, else the language of the page's own texts; the
// direction from its letters. The page's own texts, and the words to say (spoken and heard
// in English unless the content tells another language), carry theirs where they differ:
// `textes` from the page's, `mots` from the texts' around them.
export function languesOral(modele, langueTextes, consignes) {
  const m = modele || {};
  const lecture = m.lecture && m.lecture.actif ? [m.lecture.titre, m.lecture.texte] : [];
  const contenu = textesDuContenu({ titre: m.titre, consignes, items: m.items, lecture }, []);
  const [titre] = textesDuContenu({ titre: m.titre }, []);
  const dite = langueDesContenus(contenu, titre);
  const langue = dite || langueTextes;
  // The teacher's right-to-left setting turns the page and its own texts.
  const tourne = droiteAGauche('', m.g);
  const sens = tourne ? 'rtl' : sensDesContenus(contenu) || sensDe(langue);
  const ecart = (l, dans) => {
    const r = {};
    if (l.lang !== dans.lang) r.lang = l.lang;
    if (l.dir !== dans.dir) r.dir = l.dir;
    return r;
  };
  const page = { lang: langue, dir: sens };
  const textes = { lang: langueTextes, dir: tourne ? 'rtl' : sensDe(langueTextes) };
  const mots = { lang: dite || 'en', dir: dite ? sens : 'ltr' };
  return { lang: langue, dir: sens, textes: ecart(textes, page), mots: ecart(mots, textes) };
}

// JSON that no teacher's text can close the script element with.
export const jsonDansScript = (v) =>
  JSON.stringify(v).replace(/</g, '\\u003c').replace(/\u2028/g, '\\u2028').replace(/\u2029/g, '\\u2029');

export const scriptDansPage = (s) => s.replace(/<\/(script)/gi, '<\\/$1');

const echapperTitre = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

function lireScript(nom) {
  const chemin = DOSSIER_TEMPLATES + '/' + nom;
  if (!fs.existsSync(chemin)) throw new Error('Script VSpeak introuvable : ' + nom);
  return fs.readFileSync(chemin, 'utf8');
}

export function genererHtm(modele) {
  const config = exerciceOral(modele);
  const base = oralBase(reglagesJsk(modele));
  const [oral, exercice] = SCRIPTS.map(lireScript);
  const { lang, dir } = config.langues;
  return [
    '<!DOCTYPE html>',
    `<html lang="${lang}"${dir === 'rtl' ? ' dir="rtl"' : ''}><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">`,
    `<title>${config.titre === '' ? 'VSpeak' : echapperTitre(config.titre)}</title>`,
    COMMENTAIRE,
    '</head><body>',
    '<main id="oral-app"></main>',
    `<script>window.EXERCICE_ORAL = ${jsonDansScript(config)}; window.ORAL_BASE = ${jsonDansScript(base)};</script>`,
    '<script>',
    scriptDansPage(oral),
    '</script>',
    '<script>',
    scriptDansPage(exercice),
    '</script>',
    '</body></html>',
    '',
  ].join('\n');
}
