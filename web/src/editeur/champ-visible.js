// A control reached by the keyboard (or focused by the editor itself) is scrolled wholly into
// view, clear of the work area's scroll space: WebKitGTK reveals only the caret's line on
// focus and ignores `scroll-padding`, so a field at the foot of the work area stayed half
// under its edge, by the floating tool bar. A click leaves the scroll alone: what the teacher
// clicked is in view, and a scroll under a pressed button would turn the press into a drag.
import { w } from './page.js';

const DEFILANT = /^(auto|scroll|overlay)$/;

function marge(style, cote) {
  const v = parseFloat(style['scrollPadding' + cote]);
  return Number.isFinite(v) ? v : 0;
}

// How far `boite` (the visible range [debut, fin] along one axis) must scroll for [a, b] to lie
// inside it; 0 when it does, or when it cannot: a control longer than the range keeps the
// scroll the engine gave it (it shows the caret).
function ecart(a, b, debut, fin) {
  if (b - a > fin - debut) return 0;
  if (a < debut) return a - debut;
  if (b > fin) return b - fin;
  return 0;
}

// Every scrolled box around `el`, the nearest first, then the page itself.
function boitesDefilantes(el) {
  const d = w.document;
  const boites = [];
  for (let p = el.parentElement; p && p !== d.body && p !== d.documentElement; p = p.parentElement) {
    const s = w.getComputedStyle(p);
    const vertical = DEFILANT.test(s.overflowY) && p.scrollHeight > p.clientHeight;
    const horizontal = DEFILANT.test(s.overflowX) && p.scrollWidth > p.clientWidth;
    if (vertical || horizontal) boites.push(p);
    if (s.position === 'fixed') return boites;
  }
  if (d.scrollingElement) boites.push(d.scrollingElement);
  return boites;
}

export function montrerEntier(el) {
  if (!el || typeof el.getBoundingClientRect !== 'function') return;
  const d = w.document;
  for (const boite of boitesDefilantes(el)) {
    const r = el.getBoundingClientRect();
    if (!r.width && !r.height) return;
    const s = w.getComputedStyle(boite);
    let haut;
    let gauche;
    if (boite === d.scrollingElement) {
      haut = 0;
      gauche = 0;
    } else {
      const b = boite.getBoundingClientRect();
      haut = b.top + boite.clientTop;
      gauche = b.left + boite.clientLeft;
    }
    const dy = ecart(r.top, r.bottom, haut + marge(s, 'Top'), haut + (boite === d.scrollingElement ? w.innerHeight : boite.clientHeight) - marge(s, 'Bottom'));
    const dx = ecart(r.left, r.right, gauche + marge(s, 'Left'), gauche + (boite === d.scrollingElement ? w.innerWidth : boite.clientWidth) - marge(s, 'Right'));
    if (dy) boite.scrollTop += dy;
    if (dx) boite.scrollLeft += dx;
  }
}

export function garderFocusVisible() {
  const d = w.document;
  let parPointeur = false;
  d.addEventListener('pointerdown', () => { parPointeur = true; }, true);
  const relache = () => w.setTimeout(() => { parPointeur = false; }, 0);
  d.addEventListener('pointerup', relache, true);
  d.addEventListener('pointercancel', relache, true);
  d.addEventListener('keydown', () => { parPointeur = false; }, true);
  d.addEventListener('focusin', (e) => {
    const el = e.target;
    if (parPointeur || !el || el === d.body || el.tagName === 'IFRAME') return;
    montrerEntier(el);
    // The engine's own reveal may come after the event: once more on the next frame.
    w.requestAnimationFrame(() => {
      if (d.activeElement === el) montrerEntier(el);
    });
  }, true);
}
