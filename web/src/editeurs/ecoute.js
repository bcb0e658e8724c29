// The listening document dialog ("🎧 Compréhension orale"): a sound the pupil hears before
// the questions, with the number of plays allowed. Nothing of the model changes before "OK":
// a sound chosen and then cancelled leaves `son` and the media list as they were.
import { w, trad, aTraduire, membre, texteErreur, informer } from '../editeur/page.js';
import { adresseMedia, ajouterMedia } from '../editeur/inserer/medias.js';
import { el } from './dom.js';
import { toucheTab } from '../hote/tour-tabulation.js';

const ECOUTES = [
  ['0', aTraduire('Illimité (entraînement)')],
  ['1', aTraduire('1 écoute')],
  ['2', aTraduire('2 écoutes')],
  ['3', aTraduire('3 écoutes')],
];

let ouvert = null;

export const dialogueEcouteOuvert = () => ouvert !== null;

function fermer() {
  if (!ouvert) return;
  const { voile, retour } = ouvert;
  ouvert = null;
  voile.remove();
  if (retour && retour.focus) retour.focus();
}

const lectureActive = () => !!(w.M && w.M.lecture && w.M.lecture.actif);

// apres(): run after "OK" stored the choice (the page refreshes its status).
// options.texteActif: the box's label, translated; options.audioOuLecture: for a page whose reading text
// and listening document never show together, asks whether to keep the audio (true) when
// both would be on; the reading text is switched off on "OK" only.
export function ouvrirEcoute(apres, options = {}) {
  if (ouvert || !w.M) return;
  const texteActif = options.texteActif ?? trad('Activer (document audio écouté avant les questions)');
  const audioOuLecture = options.audioOuLecture ?? null;
  const son = { actif: false, fichier: '', ecoutes: '0', ...(w.M.son || {}) };
  let choisi = null;
  let couperLecture = false;

  // False when the teacher keeps the reading text: the box is then unticked.
  async function garderAudio() {
    if (!audioOuLecture || !actif.checked || !lectureActive()) return true;
    if (couperLecture) return true;
    if (await audioOuLecture()) {
      couperLecture = true;
      return true;
    }
    actif.checked = false;
    return false;
  }

  const actif = el('input', { type: 'checkbox', id: 'co-actif', checked: !!son.actif });
  const fichier = el('input', { type: 'text', id: 'co-fichier', readOnly: true, value: son.fichier || '' });
  const ecoutes = el('select', { id: 'co-ecoutes' },
    // ECOUTES marks its texts aTraduire.
    ECOUTES.map(([v, t]) => el('option', { value: v, texte: trad(t) })));
  ecoutes.value = ECOUTES.some(([v]) => v === String(son.ecoutes)) ? String(son.ecoutes) : '0';

  async function choisirSon() {
    const choisir = membre('sonChoisir');
    if (!choisir) return;
    let f;
    try {
      f = await choisir();
    } catch (e) {
      await informer(texteErreur(e));
      return;
    }
    if (!f || !ouvert) return;
    choisi = f;
    fichier.value = adresseMedia('sounds', f.nom);
    actif.checked = true;
    await garderAudio();
  }

  async function valider() {
    await garderAudio();
    if (!ouvert) return;
    const M = w.M;
    if (couperLecture && actif.checked && M.lecture) M.lecture.actif = false;
    const nouveau = { actif: actif.checked, fichier: son.fichier || '', ecoutes: ecoutes.value };
    if (choisi) {
      ajouterMedia('sounds', choisi);
      nouveau.fichier = adresseMedia('sounds', choisi.nom);
    }
    M.son = nouveau;
    fermer();
    w.marquer();
    w.majStatut();
    if (apres) apres();
  }

  const ok = el('button', { type: 'button', id: 'co-ok', texte: trad('OK'), onclick: valider });
  const annuler = el('button', { type: 'button', id: 'co-annuler', texte: trad('Annuler'), onclick: fermer });
  const boite = el('div', { id: 'co-boite', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'co-titre' },
    el('h2', { id: 'co-titre', texte: trad('🎧 Compréhension orale') }),
    el('label', { class: 'co-case' }, actif, texteActif),
    el('label', { for: 'co-fichier', texte: trad('Document audio :') }),
    el('div', { class: 'co-rangee' }, fichier,
      el('button', { type: 'button', id: 'co-choisir', texte: trad('Choisir un son…'), onclick: choisirSon })),
    el('label', { for: 'co-ecoutes', texte: trad('Écoutes autorisées :') }),
    ecoutes,
    el('div', { class: 'co-pied' }, annuler, ok));
  const voile = el('div', { id: 'voile-co' }, boite);
  // Escape cancels; Tab stays inside the dialog.
  voile.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') {
      e.preventDefault();
      e.stopPropagation();
      fermer();
    } else if (toucheTab(e)) {
      const pris = [...boite.querySelectorAll('input, select, button')].filter((x) => !x.disabled);
      const i = pris.indexOf(w.document.activeElement);
      if (e.shiftKey && i <= 0) {
        e.preventDefault();
        pris[pris.length - 1].focus();
      } else if (!e.shiftKey && i === pris.length - 1) {
        e.preventDefault();
        pris[0].focus();
      }
    }
  });
  ouvert = { voile, retour: w.document.activeElement };
  w.document.body.append(voile);
  actif.focus();
}
