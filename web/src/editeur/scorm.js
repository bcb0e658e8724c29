// "📦 SCORM (.zip)…": the tool-bar button and its small modal dialog that asks for the SCORM
// version, then hands a copy of the exercise to hp.exporterScorm. The open exercise is
// never changed: not marked modified, no undo step.
import {
  w, $, trad, membre, element, typePage, texteErreur, informer, afficherEtat, nomFichier, crochet,
} from './page.js';
import { modale } from './modale.js';
import { verifierAvantSortie } from './cycle.js';

let voile = null;
const couche = modale();

export const scormOuvert = () => !!voile && !voile.hidden;

function bouton(id, texte, attributs = {}) {
  return element('button', { type: 'button', id, ...attributs }, texte);
}

function construire() {
  const d = w.document;
  voile = element('div', {
    id: 'voile-scorm', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'scorm-titre', hidden: '',
  });
  const boite = element('div', { id: 'scorm-boite' });
  const tete = element('div', { class: 'scorm-tete' });
  tete.append(element('b', { id: 'scorm-titre' }, trad('Exporter en SCORM')),
    bouton('scorm-x', trad('Fermer'), { title: trad('Fermer') }));
  const etiquette = element('label', { class: 'scorm-champ' });
  const choix = element('select', { id: 'scorm-version' });
  choix.append(element('option', { value: '1.2' }, trad('SCORM 1.2')),
    element('option', { value: '2004' }, trad('SCORM 2004 (4th Edition)')));
  choix.value = '1.2';
  etiquette.append(d.createTextNode(trad('Version SCORM :')), choix);
  // What the kind has to say about the package its saved format makes.
  const note = element('p', { id: 'scorm-note', class: 'scorm-note', hidden: '' });
  const pied = element('div', { class: 'scorm-pied' });
  const ok = bouton('scorm-ok', '');
  ok.append(element('b', {}, trad('OK')));
  pied.append(ok, bouton('scorm-annuler', trad('Annuler')));
  boite.append(tete, etiquette, note, pied);
  voile.append(boite);
  d.body.append(voile);
  d.getElementById('scorm-x').addEventListener('click', () => fermerScorm());
  d.getElementById('scorm-annuler').addEventListener('click', () => fermerScorm());
  ok.addEventListener('click', () => validerScorm());
}

export function ouvrirScorm() {
  if (!voile || scormOuvert()) return;
  const note = w.document.getElementById('scorm-note');
  const texte = w.M ? crochet('noteScorm') : null;
  note.textContent = texte || '';
  note.hidden = !texte;
  couche.montrer(voile);
  w.document.getElementById('scorm-version').focus();
}

// Answers true when the dialog was open.
export function fermerScorm() {
  if (!scormOuvert()) return false;
  couche.cacher(voile);
  return true;
}

export async function validerScorm() {
  const version = w.document.getElementById('scorm-version').value;
  fermerScorm();
  if (!w.M) return;
  // A long export says how far it is; the host only reports one that lasts over a second.
  let suivi = false;
  const progression = (e) => {
    suivi = true;
    afficherEtat(trad('Exportation SCORM : {0} %', e.detail));
  };
  w.addEventListener('vm-progression', progression);
  try {
    crochet('avantSauvegarde');
    // The same checks and questions as "Créer la page"; the package is made in the format
    // saved with the exercise (as the kind adjusts it), in the copy only.
    const format = await verifierAvantSortie(undefined);
    if (format === null) return;
    // A package always reports results; the change stays in the copy.
    const copie = JSON.parse(JSON.stringify(w.M));
    if (format) copie.format = format;
    if (!copie.g || typeof copie.g !== 'object') copie.g = {};
    copie.g['include-scorm-12'] = '1';
    const chemin = await membre('exporterScorm')(typePage(), copie, w.chemin ?? null, version);
    if (chemin) afficherEtat(trad('Package SCORM créé : {0}', nomFichier(chemin)));
  } catch (e) {
    const texte = trad("L'exportation SCORM a échoué : {0}", texteErreur(e));
    if (suivi) afficherEtat(texte);
    await informer(texte);
  } finally {
    w.removeEventListener('vm-progression', progression);
  }
}

// Installed at load for every kind but the oral one, when the page has a tool bar and the
// host API can export.
export function ajouterBoutonScorm() {
  const barre = $('.barre');
  if (!barre || !membre('exporterScorm') || typePage() === 'jspeak') return false;
  construire();
  const b = bouton('t-scorm', trad('📦 SCORM (.zip)…'), {
    title: trad('Exporter un package SCORM (.zip) pour Moodle ou tout autre LMS (1.2 ou 2004)'),
  });
  b.addEventListener('click', () => ouvrirScorm());
  const creer = barre.querySelector('[data-creer]');
  if (creer) creer.parentNode.insertBefore(b, creer);
  else barre.append(b);
  return true;
}
