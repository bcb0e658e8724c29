// "🖨 Fiche papier…": the worksheet dialog every exercise editor but the oral one shares. The
// page gives its differences as settings (see initPapier); the dialog turns the open
// exercise into one or two worksheet versions with the page's builder and hands them to
// hp.exportPapier. The exercise is never changed.
import { w, trad, membre, element, texteErreur, informer, afficherEtat } from '../page.js';
import { modale } from '../modale.js';
import { choixDes, restaurerChoix, stockerChoix } from './choix.js';
import { chargerImages } from './images.js';

let voile = null;
let reglages = null;
const couche = modale();
const controles = {};

export const papierOuvert = () => !!voile && !voile.hidden;

function liste(id, options) {
  const s = element('select', { id });
  for (const [valeur, libelle] of options) s.append(element('option', { value: valeur }, libelle));
  return s;
}

function ligne(...enfants) {
  const l = element('div', { class: 'papier-ligne' });
  l.append(...enfants);
  return l;
}

const etiquette = (pour, texte) => element('label', { for: pour }, texte);

function caseACocher(id, texte) {
  const l = element('label', { class: 'papier-case' });
  l.append(element('input', { type: 'checkbox', id }), w.document.createTextNode(' ' + texte));
  return l;
}

function construire() {
  voile = element('div', {
    id: 'voile-papier', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'papier-titre', hidden: '',
  });
  const boite = element('div', { id: 'papier-boite' });
  const lignes = [
    ligne(etiquette('p-format', trad('Format :')), liste('p-format', [
      ['pdf', trad('Fiche PDF (imprimer via le navigateur)')],
      ['markdown', trad('Markdown (.md)')],
      ['txt', trad('Texte (.txt)')],
      ['odt', trad('Document LibreOffice (.odt)')],
      ['odp', trad('Diaporama (.odp)')],
    ])),
    ligne(etiquette('p-corrige', trad('Corrigé :')), liste('p-corrige', [
      ['lastPage', trad('Inclus (dernière page)')],
      ['separateFile', trad('Fichier séparé')],
      ['none', trad('Aucun')],
    ])),
    ligne(etiquette('p-versions', trad('Versions :')), liste('p-versions', [['1', trad('Une')], ['2', reglages.versionsB]])),
  ];
  if (reglages.qcm) {
    lignes.push(ligne(etiquette('p-qcm', trad('Réponses QCM :')), liste('p-qcm', [
      ['auto', trad('Auto (1 par ligne si longues, 2 si moyennes, sinon 4)')],
      ['1', trad('Une par ligne')],
      ['2', trad('2 par ligne')],
      ['4', trad('4 par ligne')],
    ])));
  }
  lignes.push(
    ligne(caseACocher('p-entete', trad('En-tête nom / classe / date'))),
    ligne(etiquette('p-taille', trad('Taille :')), liste('p-taille', [
      ['compact', trad('Compacte')], ['normal', trad('Normale')], ['large', trad('Large')],
    ]), caseACocher('p-dys', trad('Version dys'))),
  );
  const pied = element('div', { class: 'papier-ligne papier-pied' });
  const ok = element('button', { type: 'button', id: 'p-ok' });
  ok.append(element('b', {}, trad('Créer la fiche')));
  pied.append(element('button', { type: 'button', id: 'p-annuler' }, trad('Annuler')),
    element('button', { type: 'button', id: 'p-apercu' }, trad('Aperçu')), ok);
  boite.append(element('h2', { id: 'papier-titre' }, trad('🖨 Fiche papier')), ...lignes, pied);
  voile.append(boite);
  w.document.body.append(voile);
  for (const id of ['p-format', 'p-corrige', 'p-versions', 'p-qcm', 'p-entete', 'p-taille', 'p-dys']) {
    controles[id] = w.document.getElementById(id);
  }
  controles['p-format'].value = 'pdf';
  controles['p-corrige'].value = 'lastPage';
  controles['p-versions'].value = '1';
  controles['p-taille'].value = 'normal';
  if (reglages.qcm) controles['p-qcm'].value = 'auto';
  w.document.getElementById('p-annuler').addEventListener('click', () => fermerPapier());
  w.document.getElementById('p-apercu').addEventListener('click', () => apercuPapier());
  ok.addEventListener('click', () => creerFiche());
}

export function ouvrirPapier() {
  if (!voile || papierOuvert()) return;
  couche.montrer(voile);
  controles['p-format'].focus();
}

// Answers true when the dialog was open.
export function fermerPapier() {
  if (!papierOuvert()) return false;
  couche.cacher(voile);
  return true;
}

// Escape closes the dialog, as every dialog of an editor.
export const echapPapier = () => fermerPapier();

const stocker = () => stockerChoix(choixDes(controles, reglages), reglages.memoire);

// The options record sent with the versions. The pages that merge their choices into the
// stored entry do it here, at every press.
export function papierOptions(apercu) {
  const choix = choixDes(controles, reglages);
  if (reglages.memoire === 'fusionner') stockerChoix(choix, 'fusionner');
  return { ...choix, apercu: !!apercu };
}

// The page's versions for 1 or 2 (anything else is 1).
export const printVersions = (n) => reglages.construire(Number(n) === 2 ? 2 : 1);

// A sheet that takes over a second says how far it is in the status line, as the SCORM
// export does: the pictures read here make the first half when there are any, then the host
// reports its share of the rendering and writing (after the save dialog) through the page's
// progress event. `suivi.montre` tells whether the line was taken.
async function envoyer(apercu, suivi = {}) {
  const options = papierOptions(apercu);
  const debut = Date.now();
  let partImages = 0;
  let montree = null;
  const montrer = (part) => {
    const p = Math.min(100, Math.floor(part));
    if (p === montree) return;
    montree = p;
    suivi.montre = true;
    afficherEtat(trad('Fiche papier : {0} %', p));
  };
  const images = (fait, total) => {
    partImages = 50;
    if (Date.now() - debut > 1000) montrer((fait * partImages) / total);
  };
  const hote = (e) => montrer(partImages + (Number(e.detail) * (100 - partImages)) / 100);
  w.addEventListener('vm-progression', hote);
  try {
    const versions = await chargerImages(await printVersions(options.versions), undefined, images);
    // The save dialog comes next: no share stands still while the teacher chooses a name; the
    // host's share takes the line again once the work goes on.
    if (!apercu && montree !== null) {
      montree = null;
      afficherEtat('');
    }
    const exporter = membre('exportPapier');
    if (!exporter) throw new Error('hp.exportPapier indisponible');
    // The exercise's path: the host proposes the sheet beside it.
    return await exporter(versions, options, w.chemin || null);
  } finally {
    w.removeEventListener('vm-progression', hote);
  }
}

// A failure of the builder or of the host is said in a message box; the exercise is untouched.
// Where the status line showed the progress, it then says the failure too, or that the sheet
// is made (nothing once the save dialog was cancelled), rather than keep a share.
async function essayer(action) {
  const suivi = { montre: false };
  try {
    const r = await action(suivi);
    if (suivi.montre) afficherEtat(r ? trad('Fiche créée') : '');
    return r;
  } catch (e) {
    if (suivi.montre) afficherEtat(texteErreur(e));
    await informer(texteErreur(e));
    return null;
  }
}

// The page's own check (an empty timeline, a map without picture): its message, or null.
const refus = () => (typeof reglages.verifier === 'function' ? reglages.verifier() : null);

export async function apercuPapier() {
  if (!reglages || !w.M) return;
  if (reglages.memoire !== 'fusionner') stocker();
  if (reglages.verifierApercu) {
    const message = refus();
    if (message) {
      await informer(message);
      return;
    }
  }
  await essayer((suivi) => envoyer(true, suivi));
}

export async function creerFiche() {
  if (!reglages || !w.M) return;
  if (reglages.memoire === 'fusionner') {
    // These pages close the dialog once the host has answered, and say nothing of the path.
    await essayer((suivi) => envoyer(false, suivi));
    fermerPapier();
    return;
  }
  stocker();
  if (reglages.verifierAvantFermeture) {
    const message = refus();
    if (message) {
      await informer(message);
      return;
    }
  }
  fermerPapier();
  if (!reglages.verifierAvantFermeture) {
    const message = refus();
    if (message) {
      await informer(message);
      return;
    }
  }
  const chemin = await essayer((suivi) => envoyer(false, suivi));
  if (chemin) afficherEtat(trad('Fiche créée'));
}

// Called by the page (from its initPage). Settings:
//   versionsB   label of the two-version choice;
//   construire  (n) → the versions (or a promise of them) built from the open exercise;
//   qcm         the quiz page's "options per line" choice, sent and remembered;
//   memoire     "remplacer" (choices stored before a preview or a sheet, replacing the entry)
//               or "fusionner" (merged into the entry at every press; the dialog then
//               closes after the host's answer and the path is not shown);
//   verifier    () → a message that stops the sheet, or null; verifierApercu: also before a
//               preview; verifierAvantFermeture: checked with the dialog still open.
export function initPapier(r) {
  const bouton = w.document.getElementById('t-papier');
  if (!r || voile || !bouton) return;
  reglages = { memoire: 'remplacer', ...r };
  construire();
  restaurerChoix(controles, reglages);
  bouton.hidden = false;
  bouton.addEventListener('click', () => ouvrirPapier());
  Object.assign(w, { printVersions, papierOptions });
}
