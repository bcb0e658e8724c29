// The pupil page of a preview and its delivery into a sandboxed frame. A frame's inline
// document would inherit the editor's policy and run none of the page's scripts, so the text
// goes to the host (apercu_deposer), which serves it from the application's own scheme with a
// sandboxing policy of its own; the frame then loads that address. The configuration dialog's
// mini preview uses the same two functions. The live preview hands the model to the preview
// builder, which sends the page to the host past the command bridge (montrerApercu).
import { w, hp, membre, typePage } from './page.js';
import { modeleApercuOral, urlApercuOral } from './apercu-oral.js';
import { MESSAGE_ECHAP, finirApercu, scriptApercu } from './apercu-texte.js';
import { jsonEnTranches } from './json-tranches.js';

// Scripts and alert boxes, no same origin. The oral kind's preview runs only the program's
// own scripts and needs the microphone; where the host offers views of their own, its frame
// only holds the place of one, which has no command bridge (apercu-vue.js).
const ORAL = typePage() === 'jspeak';
export const SANDBOX_APERCU = ORAL ? 'allow-scripts allow-modals allow-same-origin' : 'allow-scripts allow-modals';
export const ALLOW_APERCU = ORAL ? 'microphone' : '';

export { MESSAGE_ECHAP, scriptApercu };

export async function htmlApercu(m, sombre, { sansFocus = false } = {}) {
  let html = String(await hp('apercuHtml', typePage(), ORAL ? modeleApercuOral(m) : m));
  return finirApercu(html, m, sombre, { sansFocus });
}

// A preview frame: sandboxed, titled, keyed for the host by its id.
export function cadreApercu(id, titre) {
  const f = w.document.createElement('iframe');
  f.id = id;
  f.title = titre;
  f.setAttribute('sandbox', SANDBOX_APERCU);
  if (ALLOW_APERCU) f.setAttribute('allow', ALLOW_APERCU);
  f.src = 'about:blank';
  return f;
}

const NOM_CADRE = /^[A-Za-z0-9_-]{1,64}$/;
const demandes = new WeakMap();

// A pupil page focuses a button as it starts, which would move the teacher's typing into the
// frame: once a page has loaded, the focus it took goes back to the editor's last field.
let dernierFocus = null;
function suivreFocus() {
  if (dernierFocus !== null) return;
  dernierFocus = w.document.activeElement;
  w.document.addEventListener('focusin', (e) => {
    if (e.target && e.target.tagName !== 'IFRAME') dernierFocus = e.target;
  }, true);
}
function rendreFocus(cadre) {
  const d = w.document;
  if (d.activeElement !== cadre) return;
  rendreDernierFocus(cadre);
}
function rendreDernierFocus(cadre) {
  const d = w.document;
  const f = dernierFocus;
  if (f && f !== d.body && d.contains(f) && typeof f.focus === 'function') f.focus({ preventScroll: true });
  // That field may be hidden or out of reach now: then the frame at least lets the focus go.
  if (d.activeElement === cadre) cadre.blur();
}

// A frame that must never hold the focus (the dialog's small preview): its page may focus a
// button any time after its load, so whenever the editor's window loses the focus to it, the
// focus goes straight back.
export function refuserFocus(cadre) {
  suivreFocus();
  w.addEventListener('blur', () => {
    if (w.document.activeElement === cadre) rendreDernierFocus(cadre);
  });
}

function cleCadre(cadre) {
  const cle = (cadre.dataset && cadre.dataset.apercu) || cadre.id;
  if (!NOM_CADRE.test(cle)) throw new Error(`cadre d'aperçu sans nom valable : ${cle}`);
  return cle;
}

function nouvelleDemande(cadre) {
  const n = (demandes.get(cadre) || 0) + 1;
  demandes.set(cadre, n);
  return n;
}

function charger(cadre, adresse) {
  cadre.addEventListener('load', () => rendreFocus(cadre), { once: true });
  cadre.src = adresse || 'about:blank';
}

// Shows the page text in the frame; an empty text empties it. Only the latest call for a
// frame takes effect, whatever order the host answers in. Answers true when the frame got
// this text. `poser(adresse)`, when given, shows the page's address elsewhere (montrerApercu).
export async function poserApercu(cadre, html, { poser = null } = {}) {
  const cle = cleCadre(cadre);
  const n = nouvelleDemande(cadre);
  if (ORAL) {
    poserApercuOral(cadre, html, poser);
    return true;
  }
  if (!html) {
    cadre.src = 'about:blank';
    // Frees the host's copy; nothing to tell if that fails.
    Promise.resolve().then(() => hp('apercuDeposer', cle, '')).catch(() => {});
    return true;
  }
  if (!poser) suivreFocus();
  const adresse = await hp('apercuDeposer', cle, String(html));
  if (demandes.get(cadre) !== n) return false;
  if (poser) poser(adresse);
  else charger(cadre, adresse);
  return true;
}

// Builds the page of `m` and shows it in the frame. Where the host takes a page past the
// command bridge, the model is written as JSON a slice at a time and the preview builder
// builds the page and hands it over itself: the editor's thread never holds a long exercise's
// page of megabytes. Else as htmlApercu and poserApercu do. Nothing is shown once `perime()`
// is true; answers true when the frame got this page. `poser(adresse)`, when given, shows the
// page's address elsewhere than in the frame (the live preview's own view).
export async function montrerApercu(cadre, m, sombre, { perime = () => false, poser = null } = {}) {
  const livrer = ORAL ? null : membre('apercuLivrer');
  if (!livrer) {
    const html = await htmlApercu(m, sombre);
    return !perime() && poserApercu(cadre, html, { poser });
  }
  const cle = cleCadre(cadre);
  const n = nouvelleDemande(cadre);
  const json = await jsonEnTranches(m, { abandon: perime });
  if (json === null || perime()) return false;
  if (!poser) suivreFocus();
  // The text is handed over to the builder, not copied; should the builder fail, it is
  // written again from the model as it is then.
  const adresse = await livrer(cle, typePage(), json, { sombre }, () => jsonEnTranches(m));
  if (demandes.get(cadre) !== n || perime()) return false;
  if (poser) poser(adresse);
  else charger(cadre, adresse);
  return true;
}

// The oral page is loaded by its address, in the host's view when `poser` is given (its full
// address then: the view has no page to resolve it against); emptied, the frame keeps no
// address at all.
function poserApercuOral(cadre, html, poser) {
  if (!html) {
    cadre.removeAttribute('src');
    cadre.srcdoc = '';
    return;
  }
  const adresse = urlApercuOral(html);
  if (poser) {
    poser(new URL(adresse, w.location.href).href);
    return;
  }
  suivreFocus();
  cadre.removeAttribute('srcdoc');
  cadre.addEventListener('load', () => rendreFocus(cadre), { once: true });
  cadre.src = adresse;
}
