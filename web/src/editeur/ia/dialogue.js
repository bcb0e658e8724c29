// "✨ Remplir avec l’IA…": the tool-bar button and the assistant's modal dialog (level,
// count, theme, source text, history, prompt, settings, answer). Added only to editors whose
// kind has prompts.
import { w, trad, aTraduire, membre, element, typePage, informer } from '../page.js';
import { modale } from '../modale.js';
import { ia, libelleHistorique } from './demande.js';
import {
  basculerReglages, brancherReglages, construireReglages, majBoutons, montrerCfg,
} from './reglages.js';
import { appeler, fabriquerPrompt, inserer } from './actions.js';

const $id = (id) => w.document.getElementById(id);

// The names the list shows for the engine's school levels; a level it does not name shows as is.
const NOMS_NIVEAUX = {
  '6e': aTraduire('6e'), '5e': aTraduire('5e'), '4e': aTraduire('4e'), '3e': aTraduire('3e'), SEGPA: aTraduire('SEGPA'),
};
const couche = modale();
let voile = null;

export const iaOuverte = () => !!voile && !voile.hidden;

function champ(texte, controle, attributs = {}) {
  const e = element('label', { class: 'ia-champ', ...attributs }, texte);
  e.append(controle);
  return e;
}

function construire(niveaux) {
  voile = element('div', {
    id: 'voile-ia', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'ia-titre', hidden: '',
  });
  const boite = element('div', { id: 'ia-boite' });
  const tete = element('div', { class: 'ia-tete' });
  tete.append(element('b', { id: 'ia-titre' }, trad('Remplir avec l’IA')),
    element('button', { type: 'button', id: 'ia-x', title: trad('Fermer (Échap)') }, trad('Fermer')));

  const niveau = element('select', { id: 'ia-niveau' });
  // NOMS_NIVEAUX marks its names aTraduire.
  for (const n of niveaux) niveau.append(element('option', { value: n }, NOMS_NIVEAUX[n] ? trad(NOMS_NIVEAUX[n]) : n));
  niveau.value = '4e';
  const histo = element('select', { id: 'ia-histo' });
  histo.append(element('option', { value: '' }, trad('— aucune —')));
  const boutons = element('div', { class: 'ia-large ia-boutons' });
  boutons.append(element('button', { type: 'button', id: 'ia-fabriquer' }, trad('Fabriquer le prompt')),
    element('button', { type: 'button', id: 'ia-appeler' }, trad('Appeler l’IA')),
    element('button', { type: 'button', id: 'ia-reglages' }, trad('⚙ Réglages…')));
  const pied = element('div', { class: 'ia-large ia-pied' });
  const ok = element('button', { type: 'button', id: 'ia-inserer' });
  ok.append(element('b', {}, trad('Insérer dans l’exercice')));
  pied.append(ok);

  const grille = element('div', { class: 'ia-grille' });
  grille.append(
    champ(trad('Niveau'), niveau),
    champ(trad('Nombre d’éléments'), element('input', { type: 'number', id: 'ia-nombre', min: '2', max: '30', value: '10' })),
    champ(trad('Nombre d’exercices (1 à 5)'), element('input', { type: 'number', id: 'ia-serie', min: '1', max: '5', value: '1' }), {
      id: 'ia-serie-bloc',
      title: trad('Nombre d’exercices (1 = un seul, dans l’exercice ouvert ; plus = une série enregistrée en fichiers)'),
    }),
    champ(trad('Thème / consigne'), element('textarea', { id: 'ia-theme', rows: '2' }), { class: 'ia-champ ia-large' }),
    champ(trad('Texte source (facultatif) : collez un article ou un passage, l’exercice sera fait à partir de lui'),
      element('textarea', { id: 'ia-texte', rows: '4' }), { class: 'ia-champ ia-large' }),
    champ(trad('Rejouer une demande précédente'), histo, { class: 'ia-champ ia-large' }),
    boutons,
    champ(trad('Prompt suggéré (modifiable : copiez-le dans votre assistant en mode « coller » ; si vous le modifiez, « Appeler l’IA » utilise votre version)'),
      element('textarea', { id: 'ia-prompt', rows: '6', class: 'ia-mono', spellcheck: 'false' }), { class: 'ia-champ ia-large' }),
    construireReglages(),
    champ(trad('Réponse de l’IA (collez-la ici, ou laissez « Appeler l’IA » la remplir)'),
      element('textarea', { id: 'ia-reponse', rows: '8', class: 'ia-mono', spellcheck: 'false' }), { class: 'ia-champ ia-large' }),
    pied,
  );
  boite.append(tete, grille);
  voile.append(boite);
  w.document.body.append(voile);

  $id('ia-x').addEventListener('click', () => fermerIa());
  $id('ia-fabriquer').addEventListener('click', () => fabriquerPrompt());
  $id('ia-appeler').addEventListener('click', () => appeler());
  $id('ia-reglages').addEventListener('click', () => basculerReglages());
  ok.addEventListener('click', () => inserer());
  histo.addEventListener('change', () => rejouer());
  $id('ia-prompt').addEventListener('input', (e) => {
    ia.promptModifie = e.target.value.trim() !== '';
  });
  brancherReglages();
}

export function majHistorique() {
  const histo = $id('ia-histo');
  const entrees = Array.isArray(ia.cfg.historique) ? ia.cfg.historique : [];
  histo.replaceChildren(element('option', { value: '' }, trad('— aucune —')),
    ...entrees.map((d, i) => element('option', { value: String(i) }, libelleHistorique(d ?? {}))));
}

// A remembered request fills the level, the count and the theme; the source text stays.
function rejouer() {
  const v = $id('ia-histo').value;
  if (v === '') return;
  const d = ia.cfg.historique[Number(v)] ?? {};
  const niveau = $id('ia-niveau');
  niveau.value = d.niveau;
  if (niveau.value !== d.niveau) niveau.value = '4e';
  $id('ia-nombre').value = String(d.nombre || 10);
  $id('ia-theme').value = d.theme ?? '';
}

export async function ouvrirIa() {
  if (!voile || iaOuverte()) return;
  const lire = membre('iaLire');
  let misDeCote = null;
  try {
    const lu = lire ? await lire() : null;
    if (lu && typeof lu === 'object') {
      const { stockageCle, fichierMisDeCote, ...cfg } = lu;
      Object.assign(ia.cfg, cfg);
      ia.stockageCle = stockageCle === 'fichier' ? 'fichier' : 'trousseau';
      if (typeof fichierMisDeCote === 'string') misDeCote = fichierMisDeCote;
    }
  } catch {
    // The dialog works with the values it holds.
  }
  // The host kept the damaged file aside at this very read: said once, before the dialog.
  if (misDeCote) {
    await informer(trad("Les réglages de l'assistant (ia.json) étaient illisibles : ils sont gardés tels quels dans « {0} », dans le dossier des réglages de Velmora (votre clé et votre historique s'y trouvent). L'assistant repart de réglages vides.", misDeCote));
  }
  montrerCfg();
  majHistorique();
  majBoutons();
  $id('ia-prompt').value = '';
  $id('ia-reponse').value = '';
  ia.promptModifie = false;
  couche.montrer(voile);
  $id('ia-theme').focus();
}

// Answers true when the dialog was open.
export function fermerIa() {
  if (!iaOuverte()) return false;
  couche.cacher(voile);
  return true;
}

// At load: only for a kind with prompts, in a page with its tool bar and configuration button.
export async function ajouterIa() {
  const modules = membre('iaModules');
  const barre = w.document.querySelector('.barre');
  const config = $id('t-config');
  const moteur = w.vmMoteur && w.vmMoteur.IA;
  if (!modules || !barre || !config || !moteur) return false;
  let liste;
  try {
    liste = await modules();
  } catch {
    return false;
  }
  if (!Array.isArray(liste) || !liste.includes(typePage())) return false;
  construire(moteur.NIVEAUX);
  const b = element('button', {
    type: 'button', id: 't-ia',
    title: trad('Fabrique un prompt à coller dans un assistant IA (ou appelle Ollama / Albert), puis insère le résultat dans l’exercice'),
  }, trad('✨ Remplir avec l’IA…'));
  b.addEventListener('click', () => ouvrirIa());
  config.parentNode.insertBefore(b, config);
  return true;
}
