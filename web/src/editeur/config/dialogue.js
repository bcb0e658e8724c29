// The configuration dialog "Configurer la sortie": its markup, opening with a snapshot of
// what it can change, OK, closing without applying, and its footer buttons.
import {
  w, $, trad, hp, membre, element, typePage, texteErreur, informer,
} from '../page.js';
import { marquer, majTitreFenetre } from '../document.js';
import { nettoyerErreur } from '../cycle.js';
import { histEtat, histRemettre } from '../historique.js';
import { secoursPlanifier } from '../secours.js';
import {
  ONGLETS, appliquerChamps, appliquerElement, champs, construireConfig as construire, remplirChamps, section,
} from './champs.js';
import { membreRacine } from './valeurs.js';
import { arrangerApparence, cacherNotePalette, verifierLisibilite } from './apparence.js';
import { arreterMini, planifierMini, suivreSaisies } from './mini-apercu.js';

// `valide`: the dialog was last closed by OK (letters typed before it still count).
export const CONFIG = { ongletCourant: null, instantane: null, valide: false };
let retour = null;
let rendusInertes = [];
let ouverture = false;

const voile = () => w.document.getElementById('voile-config');
export const configOuverte = () => {
  const v = voile();
  return !!v && !v.hidden;
};

function bouton(id, texte, attributs = {}) {
  return element('button', { type: 'button', id, ...attributs }, texte);
}

// The markup, inserted once at load; its texts are translated as they are written.
export function insererConfig() {
  const d = w.document;
  if (d.getElementById('voile-config')) return;
  const v = element('div', { id: 'voile-config', hidden: '' });
  const boite = element('div', { id: 'config', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'c-nom' });
  const tete = element('div', { class: 'cfg-tete' });
  const titres = element('div', { class: 'cfg-titres' });
  titres.append(element('b', { id: 'c-nom' }, trad('Configurer la sortie')), element('span', { id: 'c-titre' }));
  tete.append(titres, bouton('c-x', '✕', { title: trad('Fermer sans appliquer'), 'aria-label': trad('Fermer sans appliquer') }));

  const menu = element('div', { class: 'cfg-menu' });
  menu.append(bouton('c-undo', `↶ ${trad('Annuler la frappe')}`, { title: trad('Annule la dernière frappe dans le champ') }));
  const langue = element('label', {
    id: 'c-langue-etiquette', hidden: '',
    title: trad("Remplace les textes vus par les élèves (boutons, messages, consignes) par ceux d'une autre langue ; vos réglages, couleurs et adresses ne changent pas"),
  });
  langue.append(d.createTextNode(trad('Textes des élèves dans une autre langue : ')), element('select', { id: 'c-langue' }));
  menu.append(langue);

  const onglets = element('div', { class: 'cfg-onglets', id: 'c-onglets', role: 'tablist', 'aria-label': trad('Onglets de la configuration') });
  const pages = element('div', { class: 'cfg-pages', id: 'c-pages' });
  const pied = element('div', { class: 'cfg-pied' });
  const ok = bouton('c-ok', '');
  ok.append(d.createTextNode('✓ '), element('b', {}, trad('OK')));
  pied.append(
    bouton('c-load', `📂 ${trad('Charger')}`, { title: trad('Charger un fichier de configuration (.cfg)') }),
    bouton('c-save', `💾 ${trad('Enregistrer')}`, { title: trad('Garder ces réglages pour vos prochains exercices') }),
    bouton('c-saveas', `💾 ${trad('Enregistrer sous')}`, { title: trad('Enregistrer ces réglages dans un fichier de configuration') }),
    ok,
    bouton('c-help', `? ${trad('Aide')}`),
  );
  boite.append(tete, menu, onglets, pages, pied);
  v.append(boite);
  d.body.append(v);
  brancherConfig();
}

function brancherConfig() {
  const clic = (id, f) => w.document.getElementById(id).addEventListener('click', () => f());
  clic('c-x', annulerConfig);
  clic('c-ok', validerConfig);
  clic('c-load', configCharger);
  clic('c-save', () => configEnregistrer(false));
  clic('c-saveas', () => configEnregistrer(true));
  clic('c-help', aideConfig);
  // On mouse-down, so that the focus stays in the field whose typing is taken back.
  const undo = w.document.getElementById('c-undo');
  undo.addEventListener('mousedown', (e) => {
    e.preventDefault();
    w.document.execCommand('undo');
  });
  undo.addEventListener('click', (e) => e.preventDefault());
  w.document.getElementById('c-onglets').addEventListener('keydown', toucheOnglets);
}

// Tabs and fields from the kind's lists (once, at load).
export function construireConfig() {
  const barre = w.document.getElementById('c-onglets');
  const zone = w.document.getElementById('c-pages');
  if (!barre || !zone) return;
  construire(barre, zone);
  ONGLETS.boutons.forEach((b, n) => b.addEventListener('click', () => montrerOnglet(n, false)));
  arrangerApparence();
  suivreSaisies(zone);
  // Letters typed before OK and delivered after it (a busy machine) still reach the model.
  zone.addEventListener('input', (e) => {
    if (configOuverte() || !CONFIG.valide || !w.M) return;
    if (appliquerElement(w.M, e.target)) marquer();
  });
}

function montrerOnglet(n, focus) {
  ONGLETS.boutons.forEach((b, i) => {
    const choisi = i === n;
    b.setAttribute('aria-selected', String(choisi));
    b.tabIndex = choisi ? 0 : -1;
    ONGLETS.pages[i].hidden = !choisi;
  });
  CONFIG.ongletCourant = ONGLETS.noms[n];
  if (focus) ONGLETS.boutons[n].focus();
}

function toucheOnglets(e) {
  const n = ONGLETS.boutons.indexOf(e.target);
  const total = ONGLETS.boutons.length;
  if (n < 0 || !total) return;
  const cible = { ArrowRight: (n + 1) % total, ArrowLeft: (n - 1 + total) % total, Home: 0, End: total - 1 }[e.key];
  if (cible === undefined) return;
  e.preventDefault();
  montrerOnglet(cible, true);
}

function majTitreConfig() {
  const t = w.document.getElementById('c-titre');
  // A file name, or LIBELLE_CFG, which is marked aTraduire.
  if (t) t.textContent = trad('Fichier de configuration : {0}', w.cfgChemin ? trad(w.cfgChemin) : trad('(par défaut)'));
}

// The model parts the dialog may change: the global section, the kind's section, and the
// members its `m` fields live in.
function partiesModifiables() {
  const parties = new Set(['g']);
  const s = section();
  if (s) parties.add(s);
  for (const c of champs) parties.add(membreRacine(c.source, c.cle));
  return [...parties];
}

function prendreInstantane() {
  const M = w.M;
  const parties = partiesModifiables().map((p) => {
    const existe = Object.prototype.hasOwnProperty.call(M, p);
    return [p, existe, existe ? JSON.parse(JSON.stringify(M[p] ?? null)) : undefined];
  });
  return { parties, modifie: w.modifie, cfgChemin: w.cfgChemin, hist: histEtat() };
}

export async function ouvrirConfig() {
  if (configOuverte() || ouverture || !w.M || !voile()) return;
  ouverture = true;
  try {
    if (!w.cfgChemin) {
      const cfgChemin = membre('cfgChemin');
      if (cfgChemin) {
        try {
          w.cfgChemin = String((await cfgChemin()) ?? '');
        } catch {
          // The title then says "(par défaut)".
        }
      }
    }
    CONFIG.valide = false;
    CONFIG.instantane = prendreInstantane();
    majTitreConfig();
    remplirChamps();
    cacherNotePalette();
    verifierLisibilite();
    const n = Math.max(0, ONGLETS.noms.indexOf(CONFIG.ongletCourant));
    retour = w.document.activeElement;
    const v = voile();
    rendusInertes = Array.prototype.filter.call(w.document.body.children,
      (e) => e !== v && e.tagName !== 'SCRIPT' && !e.inert);
    for (const e of rendusInertes) e.inert = true;
    v.hidden = false;
    if (ONGLETS.boutons.length) montrerOnglet(n, true);
    else w.document.getElementById('c-x').focus();
    planifierMini();
  } finally {
    ouverture = false;
  }
}

function fermerConfig() {
  CONFIG.instantane = null;
  arreterMini();
  voile().hidden = true;
  for (const e of rendusInertes) e.inert = false;
  rendusInertes = [];
  const cible = retour && retour !== w.document.body && w.document.contains(retour) ? retour : $('#t-config');
  retour = null;
  if (cible && typeof cible.focus === 'function') cible.focus();
}

export function validerConfig() {
  if (!configOuverte()) return;
  appliquerChamps(w.M);
  fermerConfig();
  CONFIG.valide = true;
  marquer();
}

// ✕ or Escape: the model, its modified mark, the configuration label and the undo history
// go back to what they were at opening, whatever was loaded, translated or saved meanwhile.
export function annulerConfig() {
  if (!configOuverte()) return;
  const i = CONFIG.instantane;
  if (i) {
    for (const [p, existait, valeur] of i.parties) {
      if (existait) w.M[p] = valeur;
      else delete w.M[p];
    }
    w.modifie = i.modifie;
    w.cfgChemin = i.cfgChemin;
    histRemettre(i.hist);
  }
  fermerConfig();
  majTitreFenetre();
  secoursPlanifier();
  if (typeof w.majApercuLive === 'function') w.majApercuLive();
}

// The fields typed so far go into the model before a file or a language changes it, so that
// what was typed and not replaced is kept.
export function prendreSaisies() {
  if (configOuverte()) appliquerChamps(w.M);
}

export function rafraichirConfig() {
  majTitreConfig();
  remplirChamps();
  cacherNotePalette();
  verifierLisibilite();
  planifierMini();
}

const fusionner = (cible, source) => {
  for (const [k, v] of Object.entries(source || {})) cible[k] = v;
};

export async function configCharger() {
  let lu;
  try {
    lu = await hp('cfgCharger', typePage());
  } catch (e) {
    await informer(nettoyerErreur(texteErreur(e)));
    return;
  }
  if (!lu || !configOuverte()) return;
  prendreSaisies();
  const M = w.M;
  const s = section();
  if (s) {
    if (!M[s] || typeof M[s] !== 'object') M[s] = {};
    fusionner(M[s], lu.sec);
  }
  if (!M.g || typeof M.g !== 'object') M.g = {};
  fusionner(M.g, lu.g);
  w.cfgChemin = String(lu.chemin ?? '');
  rafraichirConfig();
  marquer();
}

export async function configEnregistrer(sous) {
  if (!configOuverte()) return;
  const M = w.M;
  appliquerChamps(M);
  marquer();
  const s = section();
  let libelle;
  try {
    libelle = await hp('cfgEnregistrer', typePage(), (s && M[s]) || {}, M.g || {}, w.cfgChemin, !!sous);
  } catch (e) {
    await informer(trad("La configuration n'a pas pu être enregistrée : {0}", nettoyerErreur(texteErreur(e))));
    return;
  }
  if (libelle) {
    w.cfgChemin = String(libelle);
    majTitreConfig();
  }
}

function aideConfig() {
  const nom = CONFIG.ongletCourant || ONGLETS.noms[0];
  if (!nom) return;
  const aide = (w.AIDE_ONGLETS || {})[nom] || '';
  // Tab names and help come from config-spec.js, read whole by the dictionary check (no aTraduire).
  informer(`${trad(nom)}\n\n${trad(aide)}`);
}
