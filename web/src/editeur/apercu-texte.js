// What a preview adds to the pupil page before a frame shows it: pure text work, run by the
// editor or by the preview builder's worker alike.

export const MESSAGE_ECHAP = 'vm-apercu-echap';

// Forces the page's theme when `sombre` is a boolean; always sends Escape to the editor.
export function scriptApercu(sombre) {
  let theme = '';
  if (typeof sombre === 'boolean') {
    const [mis, ote] = sombre ? ['vm-sombre', 'vm-clair'] : ['vm-clair', 'vm-sombre'];
    theme = `var t=function(){var r=document.documentElement;r.classList.remove('${ote}');r.classList.add('${mis}');};` +
      "t();addEventListener('load',t);";
  }
  // Shown in a view of its own, the page tells the host, which hands the key to the editor; the
  // key taken here does not also go up to the window, which would give the editor a second one.
  return `<script>(function(){${theme}addEventListener('keydown',function(e){` +
    "if(e.key!=='Escape')return;var h=window.webkit&&webkit.messageHandlers&&webkit.messageHandlers.vmApercu;" +
    `if(h&&parent===window){e.preventDefault();h.postMessage('echap');}else{parent.postMessage('${MESSAGE_ECHAP}','*');}});})();</script>`;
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

// The pupil page `html` of model `m` as a preview frame shows it.
export function finirApercu(html, m, sombre, { sansFocus = false } = {}) {
  // A map picture not yet beside any page is shown from the model.
  const image = m && m.jmmImage;
  if (image && image.dataUrl && image.nom) {
    html = html.split(`src="${image.nom}"`).join(`src="${image.dataUrl}"`);
  }
  // A sandboxed frame must not take the focus by itself. A long exercise's page is megabytes
  // long: the tags are looked at only when there is something to take away.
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
