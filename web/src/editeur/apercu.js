// The pupil page of a preview and its delivery into a sandboxed frame. A frame's inline
// document would inherit the editor's policy and run none of the page's scripts, so the text
// goes to the host (apercu_deposer), which serves it from the application's own scheme with a
// sandboxing policy of its own; the frame then loads that address. The configuration dialog's
// mini preview uses the same two functions.
import { w, hp, typePage } from './page.js';
import { modeleApercuOral, urlApercuOral } from './apercu-oral.js';

// Scripts and alert boxes, no same origin. The oral kind's preview runs only the program's
// own scripts and needs the microphone.
const ORAL = typePage() === 'jspeak';
export const SANDBOX_APERCU = ORAL ? 'allow-scripts allow-modals allow-same-origin' : 'allow-scripts allow-modals';
export const ALLOW_APERCU = ORAL ? 'microphone' : '';

export const MESSAGE_ECHAP = 'vm-apercu-echap';

// Forces the page's theme when `sombre` is a boolean; always sends Escape to the editor.
export function scriptApercu(sombre) {
  let theme = '';
  if (typeof sombre === 'boolean') {
    const [mis, ote] = sombre ? ['vm-sombre', 'vm-clair'] : ['vm-clair', 'vm-sombre'];
    theme = `var t=function(){var r=document.documentElement;r.classList.remove('${ote}');r.classList.add('${mis}');};` +
      "t();addEventListener('load',t);";
  }
  return `<script>(function(){${theme}addEventListener('keydown',function(e){` +
    `if(e.key==='Escape'){parent.postMessage('${MESSAGE_ECHAP}','*');}});})();</script>`;
}

// A button's autofocus attribute, with or without a value.
const AUTOFOCUS = /\sautofocus(?=[\s/>=])(?:\s*=\s*(?:"[^"]*"|'[^']*'|[^\s>]+))?/gi;

// A page whose own focus calls do nothing, before any of its scripts: for a frame that must
// never take the teacher's typing (where frames run in processes of their own, a keystroke
// could land there before the editor takes the focus back).
const SANS_FOCUS = '<script>HTMLElement.prototype.focus=function(){};</script>';
function oterFocus(html) {
  const tete = /<head\b[^>]*>/i.exec(html);
  const i = tete ? tete.index + tete[0].length : 0;
  return html.slice(0, i) + SANS_FOCUS + html.slice(i);
}

export async function htmlApercu(m, sombre, { sansFocus = false } = {}) {
  let html = String(await hp('apercuHtml', typePage(), ORAL ? modeleApercuOral(m) : m));
  // A map picture not yet beside any page is shown from the model.
  const image = m && m.jmmImage;
  if (image && image.dataUrl && image.nom) {
    html = html.split(`src="${image.nom}"`).join(`src="${image.dataUrl}"`);
  }
  // A sandboxed frame must not take the focus by itself. A long exercise's page is megabytes
  // long and this runs on the editor's thread: the tags are looked at only when there is
  // something to take away.
  if (/autofocus/i.test(html)) html = html.replace(/<button\b[^>]*>/gi, (balise) => balise.replace(AUTOFOCUS, ''));
  if (sansFocus) html = oterFocus(html);
  const script = scriptApercu(sombre);
  const fin = derniereFinDeCorps(html);
  return fin < 0 ? html + script : html.slice(0, fin) + script + html.slice(fin);
}

// Where the last "</body>" starts, in any case, or -1: looked for from the end, a slice at a
// time (it is near the end), rather than in a lower-case copy of the whole page.
const TRANCHE = 65536;
const FIN_CORPS = /<\/body>/gi;
function derniereFinDeCorps(html) {
  for (let haut = html.length; haut > 0; haut -= TRANCHE) {
    const bas = Math.max(0, haut - TRANCHE);
    // The slice reaches past its top by the marker's length less one: no marker is cut in two.
    let i = -1;
    for (const m of html.slice(bas, Math.min(html.length, haut + 6)).matchAll(FIN_CORPS)) i = m.index;
    if (i >= 0) return bas + i;
  }
  return -1;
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

// Shows the page text in the frame; an empty text empties it. Only the latest call for a
// frame takes effect, whatever order the host answers in. Answers true when the frame got
// this text.
export async function poserApercu(cadre, html) {
  const cle = (cadre.dataset && cadre.dataset.apercu) || cadre.id;
  if (!NOM_CADRE.test(cle)) throw new Error(`cadre d'aperçu sans nom valable : ${cle}`);
  const n = (demandes.get(cadre) || 0) + 1;
  demandes.set(cadre, n);
  if (ORAL) {
    poserApercuOral(cadre, html);
    return true;
  }
  if (!html) {
    cadre.src = 'about:blank';
    // Frees the host's copy; nothing to tell if that fails.
    Promise.resolve().then(() => hp('apercuDeposer', cle, '')).catch(() => {});
    return true;
  }
  suivreFocus();
  const adresse = await hp('apercuDeposer', cle, String(html));
  if (demandes.get(cadre) !== n) return false;
  cadre.addEventListener('load', () => rendreFocus(cadre), { once: true });
  cadre.src = adresse || 'about:blank';
  return true;
}

// The oral page is loaded by its address; emptied, the frame keeps no address at all.
function poserApercuOral(cadre, html) {
  if (!html) {
    cadre.removeAttribute('src');
    cadre.srcdoc = '';
    return;
  }
  const adresse = urlApercuOral(html);
  suivreFocus();
  cadre.removeAttribute('srcdoc');
  cadre.addEventListener('load', () => rendreFocus(cadre), { once: true });
  cadre.src = adresse;
}
