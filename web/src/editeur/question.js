// An editor's question box holds its editor: until it is answered, nothing in the page takes
// input (every part of the body inert, every key and pointer stopped before any listener of
// the page), so the answer acts on the very state the question was asked about. The host's box
// itself is a separate window, which the page's state does not reach.
//
// The state lives on the window: the editor base and the kind's own script are bundled apart,
// and both must see the same hold.
const w = globalThis;
const CLE = '__vmQuestions';

function etat() {
  if (!w[CLE]) w[CLE] = { n: 0, inertes: [], retour: null };
  return w[CLE];
}

export const questionEnCours = () => etat().n > 0;

const ARRETES = ['keydown', 'keypress', 'keyup', 'mousedown', 'mouseup', 'click', 'dblclick', 'auxclick',
  'pointerdown', 'pointerup', 'wheel', 'contextmenu', 'paste', 'drop', 'dragstart', 'beforeinput'];

function arreter(e) {
  if (!questionEnCours()) return;
  e.preventDefault();
  e.stopImmediatePropagation();
}

function prendre() {
  const s = etat();
  s.n++;
  if (s.n > 1) return;
  const d = w.document;
  if (!d || !d.body) return;
  s.retour = d.activeElement;
  s.inertes = Array.prototype.filter.call(d.body.children, (e) => e.tagName !== 'SCRIPT' && !e.inert);
  for (const e of s.inertes) e.inert = true;
  d.documentElement.setAttribute('data-question', '');
  for (const type of ARRETES) w.addEventListener(type, arreter, true);
}

function rendre() {
  const s = etat();
  if (s.n === 0) return;
  s.n--;
  if (s.n > 0) return;
  const d = w.document;
  for (const type of ARRETES) w.removeEventListener(type, arreter, true);
  for (const e of s.inertes) e.inert = false;
  s.inertes = [];
  if (d) d.documentElement.removeAttribute('data-question');
  const avant = s.retour;
  s.retour = null;
  if (avant && d && avant !== d.body && d.contains(avant) && typeof avant.focus === 'function') {
    avant.focus({ preventScroll: true });
  }
}

// Runs `boite` (a function answering a promise: the host's box) with the editor held.
export async function tenir(boite) {
  prendre();
  try {
    return await boite();
  } finally {
    rendre();
  }
}

const membre = (nom) => {
  const hp = w.hp;
  return hp && typeof hp[nom] === 'function' ? hp[nom].bind(hp) : null;
};

// The yes/no question: true only for "Oui". Without the host's member the answer is no.
export async function demander(texte, options) {
  const confirmer = membre('confirmer');
  if (!confirmer) return false;
  return !!(await tenir(() => (options === undefined ? confirmer(texte) : confirmer(texte, options))));
}

// The message box, the editor held until it is closed.
export async function prevenir(texte) {
  const info = membre('info');
  if (!info) return;
  await tenir(() => info(texte));
}
