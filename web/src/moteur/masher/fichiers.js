// Unit files: the .vmu file (a marker line, then JSON) read and written, and the Hot
// Potatoes Masher's .jms file read.
import { modeleGlobalDefaut } from '../defauts.js';
import { lireXml, enfant, enfants, texte as texteXml } from '../xml.js';
import * as chemins from '../../fichiers/chemins.js';
import { modeleVide, optionsDefaut, texte, cheminStocke, nomDeBase } from './modele.js';

export const MARQUE_VMU = '<!-- variante: vmu -->';
export const TEXTE_PAS_VMU = "Ce fichier n'est pas une unité Velmora (.vmu).";
export const TEXTE_PAS_JMS = "Ce fichier n'est pas une unité du Masher de Hot Potatoes (.jms).";

const estObjet = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const nonVide = (v) => typeof v === 'string' && v.trim() !== '';

export function ecrire(unite) {
  const u = unite || {};
  const enregistrement = {
    titre: texte(u.titre),
    createur: texte(u.createur),
    sousTitre: texte(u.sousTitre),
    consignes: texte(u.consignes),
    exercices: (u.exercices || []).map((e) => {
      const o = { fichier: cheminStocke(e.fichier), titre: texte(e.titre) };
      if (nonVide(e.page)) o.page = nomDeBase(e.page);
      return o;
    }),
    options: u.options,
    g: u.g,
  };
  return new TextEncoder().encode(MARQUE_VMU + '\n' + JSON.stringify(enregistrement, null, 2) + '\n');
}

export function lire(octets) {
  const t = new TextDecoder('utf-8').decode(octets instanceof Uint8Array ? octets : new Uint8Array(octets)).replace(/^\uFEFF/, '');
  const debut = t.indexOf('{');
  if (debut < 0 || !t.slice(0, debut).replace(/\s/g, '').includes(MARQUE_VMU.replace(/\s/g, ''))) {
    throw new Error(TEXTE_PAS_VMU);
  }
  const lu = JSON.parse(t.slice(debut));
  // An empty record is an empty unit; one whose members are all foreign is no unit.
  const CLES_UNITE = ['titre', 'createur', 'sousTitre', 'consignes', 'exercices', 'options', 'g'];
  if (!estObjet(lu) || (Object.keys(lu).length && !Object.keys(lu).some((k) => CLES_UNITE.includes(k)))) {
    throw new Error(TEXTE_PAS_VMU);
  }
  const u = modeleVide();
  for (const k of ['titre', 'createur', 'sousTitre', 'consignes']) if (typeof lu[k] === 'string') u[k] = lu[k];
  if (Array.isArray(lu.exercices)) {
    u.exercices = lu.exercices
      .filter((e) => estObjet(e) && nonVide(e.fichier))
      .map((e) => {
        const o = { fichier: cheminStocke(e.fichier), titre: typeof e.titre === 'string' ? e.titre : '' };
        if (nonVide(e.page)) o.page = nomDeBase(e.page);
        return o;
      });
  }
  if (estObjet(lu.options)) u.options = { ...optionsDefaut(), ...lu.options };
  if (estObjet(lu.g)) u.g = { ...modeleGlobalDefaut(), ...lu.g };
  return u;
}

// The exercise's page name when none is given: its file name with ".htm".
export function pageParDefaut(fichier) {
  const n = chemins.nom(fichier);
  const point = n.lastIndexOf('.');
  return (point > 0 ? n.slice(0, point) : n) + '.htm';
}

const APPARENCE = ['font-face', 'font-size', 'page-bg-color', 'title-color', 'ex-bg-color', 'text-color', 'link-color',
  'vlink-color', 'nav-bar-color'];

export function lireJms(octets) {
  const { doc } = lireXml(octets instanceof Uint8Array ? octets : new Uint8Array(octets));
  const racineXml = doc && doc.documentElement;
  if (!racineXml || racineXml.nodeName !== 'hotpot-masher-file') throw new Error(TEXTE_PAS_JMS);
  const lu = (el, nom) => texteXml(el, nom).trim();

  const entrees = enfants(enfant(racineXml, 'hotpot-file-list'), 'hotpot-file')
    .map((e) => ({ source: lu(e, 'data-file-name'), sortie: lu(e, 'output-file-name') }))
    .filter((e) => e.source !== '');
  const racine = lu(racineXml, 'output-folder') || dossierCommun(entrees.map((e) => e.source));

  const unite = modeleVide();
  unite.titre = lu(racineXml, 'unit-title');
  unite.options.nomSommaire = nomDeBase(lu(racineXml, 'index-file-name')) || 'index.htm';

  const avertissements = [];
  for (const { source, sortie } of entrees) {
    const rel = racine ? chemins.relatif(racine, source) : null;
    const fichier = rel === null || rel === '' ? chemins.normaliser(source) : rel;
    if (fichier.startsWith('../') || /^[a-zA-Z]:/.test(fichier)) avertissements.push({ fichier, raison: 'hors-dossier' });
    const e = { fichier, titre: '' };
    const page = nomDeBase(sortie);
    if (page && page.toLowerCase() !== pageParDefaut(source).toLowerCase()) e.page = page;
    unite.exercices.push(e);
  }

  const g = unite.g;
  const nav = enfant(racineXml, 'nav-buttons');
  if (nav) {
    unite.options.suivant = lu(nav, 'include-next-ex') !== '0';
    for (const k of ['next-ex-caption', 'back-caption', 'contents-caption']) if (lu(nav, k)) g[k] = lu(nav, k);
    g['include-back'] = lu(nav, 'include-back') === '1' ? '1' : '0';
  }
  const apparence = enfant(racineXml, 'appearance');
  if (apparence) {
    if (lu(apparence, 'use-masher-settings') === '0') unite.options.memesReglages = false;
    for (const k of APPARENCE) if (lu(apparence, k)) g[k] = lu(apparence, k);
    g['graphic-url'] = lu(apparence, 'graphic-url');
  }
  const chaines = enfant(racineXml, 'user-strings');
  if (chaines && lu(chaines, 'use-masher-settings') !== '0') {
    const code = texteXml(chaines, 'header-code');
    if (code.trim() !== '') g['header-code'] = code;
  }
  return { unite, racine, avertissements };
}

// Deepest folder holding every path's folder; the first folder stays when another has no
// relative path to it (another drive).
export function dossierCommun(fichiers) {
  const liste = (fichiers || []).map(texte).filter((f) => f !== '');
  if (liste.length === 0) return '';
  let courant = chemins.dossier(liste[0]);
  for (const f of liste.slice(1)) {
    const d = chemins.dossier(f);
    for (;;) {
      const rel = chemins.relatif(courant, d);
      if (rel === null || !(rel === '..' || rel.startsWith('../'))) break;
      const haut = chemins.dossier(courant);
      if (haut === courant) break;
      courant = haut;
    }
  }
  return courant;
}
