// The selected question: its settings (in the properties panel when the shell gives one),
// its text, clue and answers table, and its verification lines.
import { w, trad, aTraduire } from '../../editeur/page.js';
import { el } from '../dom.js';

export const TYPES_Q = [
  ['1', aTraduire('Choix multiple')],
  ['2', aTraduire('Réponse courte')],
  ['3', aTraduire('Hybride (courte puis choix multiple)')],
  ['4', aTraduire('Sélection multiple')],
];

const AIDES = {
  1: aTraduire("Cochez la ou les bonnes réponses. Le texte « retour » s'affiche quand l'élève choisit cette réponse."),
  4: aTraduire("Cochez toutes les bonnes réponses ; l'élève doit cocher exactement celles-ci."),
};
const AIDE_COURTE = aTraduire(
  "Saisissez toutes les réponses acceptées. Le pourcentage permet une réponse « presque » juste. La colonne « QCM » choisit les propositions du choix multiple.");

export function reponseEditeur() {
  return { texte: '', feedback: '', correct: false, pct: '0', mc: true };
}

const nonVide = (r) => String(r.texte ?? '').trim() !== '';

// The three verification lines: [ok, text].
export function verifications(q) {
  const saisies = q.reponses.filter(nonVide).length;
  const justes = q.reponses.filter((r) => nonVide(r) && r.correct).length;
  const minimum = q.type === '2' ? 1 : 2;
  return [
    String(q.texte ?? '').trim() !== ''
      ? [true, trad('Texte de la question saisi')]
      : [false, trad("La question n'a pas de texte")],
    saisies >= minimum
      ? [true, trad('{0} réponse(s) saisie(s)', saisies)]
      : [false, q.type === '2' ? trad('Aucune réponse saisie') : trad('Il faut au moins 2 réponses')],
    justes > 0
      ? [true, trad('{0} bonne(s) réponse(s) cochée(s)', justes)]
      : [false, trad('Aucune bonne réponse cochée (colonne « Juste »)')],
  ];
}

const ligneVerification = ([ok, t]) => ({ classe: ok ? 'ok' : 'pb', texte: (ok ? '✔ ' : '⚠ ') + t });

export function listeVerification(q) {
  return el('ul', { class: 'verif', id: 'verif-q' },
    verifications(q).map(ligneVerification).map(({ classe, texte }) => el('li', { class: classe, texte })));
}

// Runs at every key typed: the lines are rewritten only where they change, since any write
// lays out again the panel that holds them.
export function majVerification(liste, q) {
  const lignes = verifications(q).map(ligneVerification);
  if (liste.children.length !== lignes.length) {
    liste.replaceWith(listeVerification(q));
    return;
  }
  lignes.forEach(({ classe, texte }, i) => {
    const li = liste.children[i];
    if (li.className !== classe) li.className = classe;
    if (li.textContent !== texte) li.textContent = texte;
  });
}

// A text control laid out as a flex item is laid out again with its whole column, and with
// the grids around it, at every key: in a block of its own, only the control is.
const saisie = (controle) => el('div', { class: 'saisie-q' }, controle);

function champ(etiquette, controle) {
  return el('label', { class: 'champ-q' }, el('span', { texte: etiquette }), controle);
}

// The question's type heads its detail, where its longest name reads whole in every language
// (the properties panel is too narrow for it); it decides the answers table under it.
// actions: { changeType() }
export function champType(q, actions) {
  const type = el('select', { id: 'q-type', onchange: () => { q.type = type.value; actions.changeType(); } },
    // TYPES_Q marks its texts aTraduire.
    TYPES_Q.map(([v, t]) => el('option', { value: v, texte: trad(t) })));
  type.value = TYPES_Q.some(([v]) => v === q.type) ? q.type : '1';
  return champ(trad('Type de question'), type);
}

// actions: { change() }
export function champPoids(q, actions) {
  // Digits only: a number field takes "e", "-" and, in WebKitGTK, any letter shown as typed.
  const poids = el('input', { type: 'text', inputmode: 'numeric', id: 'q-poids', value: q.poids });
  poids.addEventListener('input', () => {
    const chiffres = poids.value.replace(/\D+/g, '');
    if (chiffres !== poids.value) poids.value = chiffres;
    q.poids = poids.value.trim() === '' ? '100' : poids.value;
    actions.change();
  });
  return champ(trad('Poids (points)'), saisie(poids));
}

function cellule(...enfants) {
  return el('td', {}, ...enfants);
}

// A one-line text shown on two lines where it is long: Enter adds no line, a pasted line
// break becomes a space.
function ligneQuiPasse(nom, cle, valeur) {
  const t = el('textarea', { rows: '2', 'aria-label': nom, 'data-k': cle });
  t.value = valeur ?? '';
  t.addEventListener('keydown', (e) => { if (e.key === 'Enter') e.preventDefault(); });
  t.addEventListener('input', () => {
    if (/[\r\n]/.test(t.value)) t.value = t.value.replace(/\r?\n|\r/g, ' ');
  });
  return t;
}

function tableReponses(q, actions) {
  const avecPct = q.type === '2' || q.type === '3';
  const avecMc = q.type === '3';
  const tete = el('tr', {},
    ['#', aTraduire('Réponse'), aTraduire('Retour (feedback)'), aTraduire('Juste'), ...(avecPct ? ['%'] : []), ...(avecMc ? [aTraduire('QCM')] : [])]
      // The headings are marked aTraduire just above.
      .map((t) => el('th', { texte: t === '#' || t === '%' ? t : trad(t) })));
  const lignes = q.reponses.map((r, i) => {
    const n = i + 1;
    const texte = ligneQuiPasse(trad('Réponse {0}', n), 'reponse', r.texte);
    texte.addEventListener('input', () => { r.texte = texte.value; actions.change(); });
    const retour = ligneQuiPasse(trad('Retour {0}', n), 'feedback', r.feedback);
    retour.addEventListener('input', () => { r.feedback = retour.value; actions.change(); });
    const pct = avecPct ? el('input', { type: 'number', min: '0', max: '100', class: 'pct', 'aria-label': trad('Pourcentage {0}', n), value: r.pct }) : null;
    if (pct) pct.addEventListener('input', () => { r.pct = pct.value; actions.change(); });
    const juste = el('input', { type: 'checkbox', 'aria-label': trad('Juste {0}', n), checked: !!r.correct });
    juste.addEventListener('change', () => {
      r.correct = juste.checked;
      r.pct = juste.checked ? '100' : '0';
      if (pct) pct.value = r.pct;
      actions.change();
    });
    const mc = avecMc ? el('input', { type: 'checkbox', 'aria-label': trad('Proposée dans le QCM {0}', n), checked: !!r.mc }) : null;
    if (mc) mc.addEventListener('change', () => { r.mc = mc.checked; actions.change(); });
    return el('tr', {},
      el('td', { class: 'n', texte: String(n) }), cellule(texte), cellule(retour), el('td', { class: 'fx' }, juste),
      avecPct ? el('td', { class: 'fx' }, pct) : null, avecMc ? el('td', { class: 'fx' }, mc) : null);
  });
  const table = el('table', { class: 'paires reponses-q' }, el('thead', {}, tete), el('tbody', {}, lignes));
  // Once shown, a longer text gets the lines it needs (up to a few): laid out once, not at
  // each key typed.
  // Again when the table gets narrower (the live preview opened), never at a height change.
  const ajuster = () => table.querySelectorAll('textarea').forEach((t) => {
    if (!t.isConnected || t.scrollHeight <= t.clientHeight + 1) return;
    t.style.height = Math.min(t.scrollHeight + t.offsetHeight - t.clientHeight, HAUTEUR_MAX_REPONSE) + 'px';
  });
  const raf = globalThis.requestAnimationFrame;
  if (typeof raf === 'function') raf(ajuster);
  if (typeof globalThis.ResizeObserver === 'function') {
    let largeur = -1;
    new globalThis.ResizeObserver((entrees) => {
      const l = Math.round(entrees[entrees.length - 1].contentRect.width);
      if (largeur >= 0 && l < largeur) ajuster();
      largeur = l;
    }).observe(table);
  }
  return table;
}
const HAUTEUR_MAX_REPONSE = 140;

export function corpsQuestion(q, actions, avecPoids) {
  const texte = el('textarea', { id: 'q-texte', rows: '4' });
  texte.value = q.texte;
  texte.addEventListener('input', () => { q.texte = texte.value; actions.changeTexte(); });
  const indice = el('input', { type: 'text', id: 'q-indice', value: q.indice });
  indice.addEventListener('input', () => { q.indice = indice.value; actions.change(); });
  const ajouter = el('button', { type: 'button', id: 'r-ajout', texte: trad('+ Réponse'), onclick: actions.ajouterReponse });
  const retirer = el('button', { type: 'button', id: 'r-suppr', texte: trad('Supprimer la dernière'), onclick: actions.retirerReponse });
  return [
    el('div', { class: 'reglages-q' }, champType(q, actions), avecPoids ? champPoids(q, actions) : null),
    el('label', { for: 'q-texte', class: 'etiquette-q', texte: trad('Question') }), saisie(texte),
    el('label', { for: 'q-indice', class: 'etiquette-q', texte: trad('Indice (clue)') }), saisie(indice),
    el('h3', { texte: trad('Réponses') }),
    // AIDES and AIDE_COURTE are marked aTraduire.
    el('p', { class: 'aide-q', texte: trad(AIDES[q.type] || AIDE_COURTE) }),
    tableReponses(q, actions),
    el('div', { class: 'actions-q' }, ajouter, retirer),
  ];
}
