// The unit builder's pure part: every exercise page of a unit as text, with the unit's
// settings, navigation and tracking applied, and the contents page.
import { modeleGlobalDefaut, lireCfgSur, CHEMIN_BASE } from '../defauts.js';
import { textesEleves, consigneRemplacable, textesDeToutesLesLangues } from '../langues.js';
import * as chemins from '../../fichiers/chemins.js';
import { optionsDefaut, TEXTES, texte, cheminStocke } from './modele.js';
import { blocSuivi, pageSommaire, empreinte, insererAvantFinBody } from './sommaire.js';
import { texteTitre } from '../entites.js';

const TYPES_EXT = { jqz: 'jquiz', jcl: 'jcloze', jmx: 'jmix', jcw: 'jcross', jtl: 'jtl', jmt: 'jmatch' };
export const SECTION = { jquiz: 'jq', jcloze: 'jc', jmix: 'jx', jcross: 'jw', jtl: 'jtl', jmatch: 'jm', jmm: 'jm' };
// Pupil-language sections: a map reads the matching kind's texts.
const SECTION_LANGUE = { jmm: 'jmatch' };
export const PROPRES = ['user-string-1', 'user-string-2', 'user-string-3'];
const NAVIGATION = ['include-next-ex', 'include-contents', 'contents-url', 'include-scorm-12'];
// The host name of the placeholder form address of the built-in configuration.
function hoteExemple() {
  try {
    return new URL(String(lireCfgSur(CHEMIN_BASE).global['formmail-url'])).hostname.toLowerCase();
  } catch {
    return 'example.invalid';
  }
}

const extMin = (chemin) => {
  const n = chemins.nom(chemin);
  const point = n.lastIndexOf('.');
  return point > 0 ? n.slice(point + 1).toLowerCase() : '';
};

export function typeDe(chemin, octets, types) {
  const type = TYPES_EXT[extMin(chemin)];
  if (!type) return null;
  if (type === 'jmatch' && octets && types && types.jmm && types.jmm.estJmm && types.jmm.estJmm(octets)) return 'jmm';
  return type;
}

export function nomPage(fichier, page) {
  const f = texte(fichier);
  const dossierPart = f.slice(0, f.lastIndexOf('/') + 1);
  const dernier = texte(page).split(/[\\/]/).pop();
  if (dernier) return dossierPart + dernier;
  const nom = f.slice(f.lastIndexOf('/') + 1);
  const point = nom.lastIndexOf('.');
  return dossierPart + (point > 0 ? nom.slice(0, point) : nom) + '.htm';
}

// The address of page b as seen from page a, both relative to the unit folder: each path
// segment percent-encoded, so that "#", "?" and "%" in a file name stay part of the name.
export function relatif(a, b) {
  const r = chemins.relatif(chemins.dossier(a), b);
  const chemin = r === null || r === '' ? chemins.nom(b) : r;
  return chemin
    .split('/')
    .map((segment) => encodeURIComponent(segment).replace(/'/g, '%27'))
    .join('/');
}

// A page's name inside a SCORM package, as the package of one exercise names its page:
// "#", "?" and "%", which platforms read as address syntax, become "_".
export const nomPageScorm = (nom) => texte(nom).replace(/[#?%]/g, '_');

const vrai = (v) => v === true;

// The merged options and what follows from them for a build.
export function reglagesUnite(unite, scorm) {
  const o = { ...optionsDefaut(), ...((unite && unite.options) || {}) };
  const mode = o.suivi === 'notes' || o.suivi === true ? 'notes' : o.suivi === 'fait' ? 'fait' : '';
  const sommaire = !scorm && vrai(o.sommaire);
  const envoi = sommaire && vrai(o.envoiNotes);
  return {
    o,
    mode,
    unSeul: mode === 'notes' && o.essais === 'un',
    textes: { ...TEXTES, ...(o.textes || {}) },
    g: { ...modeleGlobalDefaut(), ...((unite && unite.g) || {}) },
    sommaire,
    envoi,
    suivi: sommaire && (mode !== '' || envoi),
  };
}

function lirePages(unite, lireExo, types, avertissements) {
  const entrees = [];
  for (const ex of (unite && unite.exercices) || []) {
    const fichier = cheminStocke(ex && ex.fichier);
    if (!fichier) continue;
    let octets = null;
    try {
      octets = lireExo(fichier);
    } catch {
      octets = null;
    }
    if (!octets) {
      avertissements.push({ fichier, raison: 'introuvable' });
      continue;
    }
    const type = typeDe(fichier, octets, types);
    if (!type || !types[type]) {
      avertissements.push({ fichier, raison: 'type' });
      continue;
    }
    let m;
    try {
      m = types[type].lire(octets);
    } catch (e) {
      avertissements.push({ fichier, raison: 'illisible', detail: e && e.message !== undefined ? e.message : String(e) });
      continue;
    }
    // Titles go to the contents list and the platform's outline as text: a picture or a
    // line break in a title would show there as its tag.
    const donne = texteTitre(texte(ex.titre));
    const titre = donne || texteTitre(texte(m.titre)) || chemins.nom(fichier).replace(/\.[^.]*$/, '');
    const section = m[SECTION[type]] || {};
    entrees.push({
      fichier,
      type,
      m,
      page: nomPage(fichier, ex.page),
      titre,
      auto: !donne,
      sousTitre: texteTitre(texte(section['exercise-subtitle'])),
    });
  }
  return entrees;
}

function distinguerTitres(entrees) {
  const compte = new Map();
  for (const e of entrees) compte.set(e.titre.toLowerCase(), (compte.get(e.titre.toLowerCase()) || 0) + 1);
  for (const e of entrees) {
    if (e.auto && compte.get(e.titre.toLowerCase()) > 1 && e.sousTitre && e.sousTitre.toLowerCase() !== e.titre.toLowerCase()) {
      e.titre += ' — ' + e.sousTitre;
    }
  }
}

function nomsUniques(entrees, reserve) {
  const pris = new Set(reserve ? [reserve.toLowerCase()] : []);
  for (const e of entrees) {
    let nom = e.page;
    if (pris.has(nom.toLowerCase())) {
      const base = nom.replace(/\.htm$/, '') + '-' + extMin(e.fichier);
      nom = base + '.htm';
      for (let n = 2; pris.has(nom.toLowerCase()); n++) nom = base + '-' + n + '.htm';
    }
    pris.add(nom.toLowerCase());
    e.page = nom;
  }
}

function appliquerLangue(type, gEx, sec, langue) {
  const t = textesEleves(langue, SECTION_LANGUE[type] || type, type);
  for (const [k, v] of Object.entries(t.sec || {})) {
    if ((k === 'instructions' || k === 'exercise-subtitle') && !consigneRemplacable(sec[k], t.defauts)) continue;
    sec[k] = v;
  }
  for (const [k, v] of Object.entries(t.g || {})) if (!PROPRES.includes(k)) gEx[k] = v;
}

// Every text the program gives one pupil-text key of a kind, in any language: a value among
// them is none of the teacher's own.
function textesDuProgramme(section) {
  const r = { sec: new Map(), g: new Map() };
  const noter = (table, textes) => {
    for (const [k, v] of Object.entries(textes || {})) {
      if (!table.has(k)) table.set(k, new Set());
      table.get(k).add(String(v).trim());
    }
  };
  for (const t of textesDeToutesLesLangues(section)) {
    noter(r.sec, t.sec);
    noter(r.g, t.g);
  }
  return r;
}

// How many of the exercises' own pupil texts (feedback, captions, instructions) the unit
// language `langue` would replace in the built pages: a value the teacher wrote, not blank,
// not the language's text and no text the program gives that key in any language.
export function textesPropresRemplaces(unite, lireExo, { types } = {}, langue) {
  if (!texte(langue)) return 0;
  let n = 0;
  const programme = new Map();
  for (const e of lirePages(unite, lireExo, types, [])) {
    const section = SECTION_LANGUE[e.type] || e.type;
    if (!programme.has(section)) programme.set(section, { connus: textesDuProgramme(section), t: textesEleves(langue, section) });
    const { connus, t } = programme.get(section);
    const propre = (valeur, nouveau, stock) => {
      const v = texte(valeur).trim();
      return v !== '' && v !== texte(nouveau).trim() && !(stock && stock.has(v));
    };
    const sec = e.m[SECTION[e.type]] || {};
    for (const [k, v] of Object.entries(t.sec || {})) {
      if ((k === 'instructions' || k === 'exercise-subtitle') && !consigneRemplacable(sec[k], t.defauts)) continue;
      if (propre(sec[k], v, connus.sec.get(k))) n++;
    }
    const g = e.m.g || {};
    for (const [k, v] of Object.entries(t.g || {})) {
      if (!PROPRES.includes(k) && propre(g[k], v, connus.g.get(k))) n++;
    }
  }
  return n;
}

export function construire(unite, lireExo, { types, scorm = false } = {}) {
  const R = reglagesUnite(unite, scorm);
  const avertissements = [];
  const entrees = lirePages(unite, lireExo, types, avertissements);
  distinguerTitres(entrees);
  const nomSommaire = cheminStocke(R.o.nomSommaire) || 'index.htm';
  if (scorm) for (const e of entrees) e.page = nomPageScorm(e.page);
  nomsUniques(entrees, R.sommaire ? nomSommaire : null);

  const donnees = {
    pages: entrees.map((e) => ({ page: e.page, titre: e.titre })),
    unite: texte(unite && unite.titre).trim() || 'Index',
    mode: R.mode,
    unSeul: R.unSeul,
    envoi: R.envoi,
    url: R.envoi ? texte(R.g['formmail-url']) : '',
    nomSVP: texte(R.g['name-please']) || 'Please enter your name:',
    textes: R.textes,
  };

  const pages = entrees.map((e, i) => {
    const m = { ...e.m, g: { ...(e.m.g || {}) } };
    const cleSection = SECTION[e.type];
    const sec = { ...(e.m[cleSection] || {}) };
    m[cleSection] = sec;
    if (R.o.memesReglages === true) {
      for (const [k, v] of Object.entries((unite && unite.g) || {})) {
        if (!PROPRES.includes(k) && !NAVIGATION.includes(k)) m.g[k] = v;
      }
    }
    if (texte(R.o.langue)) appliquerLangue(e.type, m.g, sec, R.o.langue);
    sec['send-email'] = R.suivi ? '1' : '0';
    m.g['include-contents'] = '0';
    m.g['contents-url'] = '';
    m.g['include-next-ex'] = '0';
    sec['next-ex-url'] = '';
    if (scorm) {
      sec['send-email'] = '0';
      m.g['include-scorm-12'] = '1';
    } else {
      if (R.sommaire) {
        m.g['include-contents'] = '1';
        m.g['contents-url'] = relatif(e.page, nomSommaire);
      }
      const cible = R.o.suivant === true ? (i + 1 < entrees.length ? entrees[i + 1].page : R.sommaire ? nomSommaire : null) : null;
      if (cible) {
        m.g['include-next-ex'] = '1';
        sec['next-ex-url'] = relatif(e.page, cible);
      }
    }
    let html = types[e.type].genererHtm(m);
    if (R.suivi) {
      html = insererAvantFinBody(html, blocSuivi('VMU', { ...donnees, sommaire: relatif(e.page, nomSommaire), page: e.page }, 'suivi-page.js_'));
    }
    return { nom: e.page, titre: e.titre, type: e.type, fichier: e.fichier, html };
  });

  if (R.envoi && pages.length > 0) {
    const url = texte(R.g['formmail-url']).trim();
    if (url === '' || url.toLowerCase().includes(hoteExemple())) avertissements.push({ fichier: '', raison: 'adresse-envoi' });
  }

  let sommaire = null;
  if (R.sommaire && pages.length > 0) {
    const suivi = R.suivi
      ? { ...donnees, sommaire: chemins.nom(nomSommaire), page: '', code: texte(R.o.codeEnseignant).trim() ? empreinte(texte(R.o.codeEnseignant).trim()) : '' }
      : null;
    sommaire = { nom: nomSommaire, html: pageSommaire(unite, pages, nomSommaire, R.o, suivi) };
  }
  return { pages, sommaire, avertissements };
}
