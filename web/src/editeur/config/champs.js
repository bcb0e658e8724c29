// The tabs and fields of the configuration dialog, built once from the kind's field lists,
// and the two ways between them and a model: `remplirChamps` (model to fields) and
// `appliquerChamps` (fields to the open model or to a copy of it).
import { w, trad, membre, element, typePage } from '../page.js';
import {
  COULEUR, depuisMinSec, ecrireValeur, enMinSec, estCoche, lireValeur, valeurBrute,
} from './valeurs.js';

// One entry per field and per caption: {source, cle, get, set, bool}.
export const champs = [];
// The check boxes that enable a caption field.
const legendes = [];
// Tab names in order, and the elements of each tab.
export const ONGLETS = { noms: [], boutons: [], pages: [] };

export const section = () => {
  const s = w.SECTIONS;
  return s && Object.prototype.hasOwnProperty.call(s, typePage()) ? s[typePage()] : null;
};

export const idChamp = (source, cle) => `f-${source}-${String(cle).replace(/\W/g, '_')}`;

export function champ(source, cle) {
  return champs.find((c) => c.source === source && c.cle === cle) || null;
}

function enregistrer(source, cle, get, set, bool = false) {
  const c = { source, cle, get, set, bool };
  champs.push(c);
  return c;
}

function champTexte(id, attributs = {}) {
  return element('input', { type: 'text', id, autocomplete: 'off', spellcheck: 'false', ...attributs });
}

function etiquette(texte, pour) {
  return element('label', pour ? { for: pour, class: 'cfg-etiquette' } : { class: 'cfg-etiquette' }, texte);
}

// A page address typed or chosen with the host's file dialog.
function boutonParcourir(entree) {
  const b = element('button', { type: 'button', class: 'cfg-parcourir', title: trad('Choisir un fichier .htm sur votre ordinateur') },
    trad('Parcourir…'));
  b.addEventListener('click', async () => {
    const parcourir = membre('parcourirPage');
    if (!parcourir) return;
    let r = null;
    try {
      r = await parcourir(w.chemin || null);
    } catch {
      r = null;
    }
    if (!r) return;
    entree.value = r;
    entree.dispatchEvent(new w.Event('input', { bubbles: true }));
  });
  return b;
}

// The widget of one field, appended to `boite`; registers what it reads and writes.
function construireChamp(boite, [source, cle, label, widget = 'texte', options = {}]) {
  const id = idChamp(source, cle);
  // The dictionary check reads every label of config-spec.js; no aTraduire needed there.
  const texte = trad(label);
  const bloc = element('div', { class: `cfg-champ${options.pleine ? ' pleine' : ''}`, 'data-champ': `${source}:${cle}` });
  boite.append(bloc);

  if (widget === 'case') {
    const boiteCase = element('input', { type: 'checkbox', id });
    const l = element('label', { class: 'cfg-case' });
    l.append(boiteCase, w.document.createTextNode(` ${texte}`));
    bloc.append(l);
    enregistrer(source, cle, () => boiteCase.checked, (v) => { boiteCase.checked = estCoche(v); }, true);
    if (options.cap) {
      const [s2, k2] = options.cap;
      const idCap = idChamp(s2, k2);
      const cap = champTexte(idCap, { 'aria-label': `${trad('Légende :')} ${texte}` });
      const ligne = element('div', { class: 'cfg-legende' });
      ligne.append(element('label', { for: idCap }, trad('Légende :')), cap);
      bloc.append(ligne);
      enregistrer(s2, k2, () => cap.value, (v) => { cap.value = String(v); });
      const suivre = () => { cap.disabled = !boiteCase.checked; };
      boiteCase.addEventListener('change', suivre);
      legendes.push(suivre);
    }
    return;
  }

  if (widget === 'minsec') {
    bloc.append(element('span', { class: 'cfg-etiquette' }, texte));
    const ligne = element('div', { class: 'cfg-minsec' });
    const min = element('input', { type: 'number', id: `${id}_min`, min: '0', max: '999', step: '1', 'aria-label': `${texte} (min)` });
    const sec = element('input', { type: 'number', id: `${id}_s`, min: '0', max: '59', step: '1', 'aria-label': `${texte} (s)` });
    ligne.append(min, element('span', {}, 'min'), sec, element('span', {}, 's'));
    bloc.append(ligne);
    enregistrer(source, cle, () => depuisMinSec(min.value, sec.value), (v) => {
      const [m, s] = enMinSec(v);
      min.value = String(m);
      sec.value = String(s);
    });
    return;
  }

  bloc.append(etiquette(texte, id));
  if (widget === 'couleur') {
    const ligne = element('div', { class: 'cfg-couleur' });
    const choix = element('input', { type: 'color', id: `${id}_choix`, 'aria-label': texte });
    const saisie = champTexte(id, { maxlength: '9', class: 'cfg-hex' });
    const montrer = () => {
      const v = saisie.value.trim();
      choix.value = COULEUR.test(v) ? v.toLowerCase() : '#000000';
    };
    choix.addEventListener('input', () => {
      saisie.value = choix.value.toUpperCase();
      saisie.dispatchEvent(new w.Event('input', { bubbles: true }));
    });
    saisie.addEventListener('input', () => {
      if (COULEUR.test(saisie.value.trim())) montrer();
    });
    ligne.append(choix, saisie);
    bloc.append(ligne);
    enregistrer(source, cle, () => saisie.value, (v) => {
      saisie.value = String(v);
      montrer();
    });
    return;
  }

  if (widget === 'choix' || widget.startsWith('choix:')) {
    const liste = element('select', { id });
    const paires = widget === 'choix'
      // List labels come from config-spec.js, read whole by the dictionary check (no aTraduire).
      ? (options.options || []).map(([v, l]) => [v, trad(l)])
      : widget.slice(6).split(',').map((v) => [v, v]);
    for (const [v, l] of paires) liste.append(element('option', { value: v }, l));
    bloc.append(liste);
    enregistrer(source, cle, () => liste.value, (v) => {
      const valeur = String(v);
      liste.querySelectorAll('option.cfg-ajoutee').forEach((o) => o.remove());
      // A value written by another program is kept: OK must not erase it.
      if (!Array.prototype.some.call(liste.options, (o) => o.value === valeur)) {
        const o = element('option', { value: valeur, class: 'cfg-ajoutee' }, valeur === '' ? trad('(par défaut)') : valeur);
        liste.append(o);
      }
      liste.value = valeur;
    });
    return;
  }

  let entree;
  if (widget === 'zone') {
    entree = element('textarea', { id, rows: String(options.lignes || 4), spellcheck: 'false' });
  } else if (widget === 'nombre') {
    entree = element('input', { type: 'number', id, min: '0', step: '1' });
  } else {
    entree = champTexte(id);
  }
  if (options.parcourir) {
    const ligne = element('div', { class: 'cfg-rangee' });
    ligne.append(entree, boutonParcourir(entree));
    bloc.append(ligne);
  } else {
    bloc.append(entree);
  }
  enregistrer(source, cle, () => entree.value, (v) => { entree.value = String(v); });
}

// Builds the tabs into the tab bar and the page area of the dialog.
export function construireConfig(barre, zone) {
  barre.textContent = '';
  zone.textContent = '';
  champs.length = 0;
  legendes.length = 0;
  ONGLETS.noms = [];
  ONGLETS.boutons = [];
  ONGLETS.pages = [];
  if (typeof w.specConfig !== 'function') return;
  const spec = w.specConfig(typePage());
  Object.entries(spec).forEach(([nom, liste], n) => {
    const bouton = element('button', {
      type: 'button', role: 'tab', id: `ong-${n}`, 'aria-controls': `pg-${n}`, 'aria-selected': 'false', tabindex: '-1',
    // Tab names come from config-spec.js, read whole by the dictionary check (no aTraduire).
    }, trad(nom));
    const page = element('div', { role: 'tabpanel', id: `pg-${n}`, 'aria-labelledby': `ong-${n}`, class: 'cfg-page', hidden: '' });
    const grille = element('div', { class: 'cfg-grille' });
    page.append(grille);
    let boite = grille;
    for (const f of liste) {
      if (f[0] === 'groupe') {
        const groupe = element('fieldset', { class: 'cfg-groupe' });
        // Group names come from config-spec.js, read whole by the dictionary check (no aTraduire).
        groupe.append(element('legend', {}, trad(f[2])));
        boite = element('div', { class: 'cfg-grille' });
        groupe.append(boite);
        grille.append(groupe);
      } else {
        construireChamp(boite, f);
      }
    }
    if (!liste.length) grille.append(element('p', { class: 'cfg-vide' }, trad("Ce type d'exercice n'a pas de réglage dans cet onglet.")));
    barre.append(bouton);
    zone.append(page);
    ONGLETS.noms.push(nom);
    ONGLETS.boutons.push(bouton);
    ONGLETS.pages.push(page);
  });
}

export function majLegendes() {
  for (const suivre of legendes) suivre();
}

export function remplirChamps() {
  for (const c of champs) c.set(lireValeur(w.M, c.source, c.cle));
  majLegendes();
}

// A check box keeps a JSON boolean where the model holds one, else writes "1" or "0".
function appliquerChamp(cible, c) {
  let v = c.get();
  if (c.bool) v = typeof valeurBrute(cible, c.source, c.cle) === 'boolean' ? !!v : (v ? '1' : '0');
  ecrireValeur(cible, c.source, c.cle, v);
}

export function appliquerChamps(cible) {
  for (const c of champs) appliquerChamp(cible, c);
}

// The field whose element `el` is (a colour's text field, a duration's minutes or seconds),
// written into `cible`; false when `el` is no field of the dialog.
export function appliquerElement(cible, el) {
  const id = el && el.id;
  if (!id) return false;
  const c = champs.find((x) => {
    const base = idChamp(x.source, x.cle);
    return id === base || id === `${base}_min` || id === `${base}_s`;
  });
  if (!c) return false;
  appliquerChamp(cible, c);
  return true;
}
