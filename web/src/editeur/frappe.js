// Keys typed before a click, delivered after it. WebKit hands key presses to the page one at
// a time, each once the page answered the last, but a click goes by its own queue: on a busy
// machine a click on a tab or on another field overtakes the letters still waiting, which then
// land on the clicked element (a tab button takes them for nothing) or in the wrong field.
// Every event carries the time it was made, so a key made before the last click goes back to
// the field that had the focus then.

// Longest wait of a key behind a click that is still taken for typing lag.
export const RETARD_MAX = 10000;

const estChampTexte = (el) => !!el && !el.disabled && !el.readOnly && (el.tagName === 'TEXTAREA'
  || (el.tagName === 'INPUT' && ['text', 'search', 'url', 'email', 'tel', 'number', ''].includes(String(el.type || '').toLowerCase())));

// The text a key press writes, or null for a key that writes nothing.
function texteDe(e) {
  if (e.ctrlKey || e.metaKey || e.altKey || e.isComposing) return null;
  return [...String(e.key)].length === 1 ? e.key : null;
}

// The field's text with the key applied at its selection, as the browser would.
function appliquer(champ, e, texte) {
  if (texte === null && (e.ctrlKey || e.metaKey) && String(e.key).toLowerCase() === 'a') {
    champ.select();
    return;
  }
  const avecSelection = typeof champ.selectionStart === 'number';
  const valeur = champ.value;
  // A number field has no selection: keys go to its end.
  let debut = avecSelection ? champ.selectionStart : valeur.length;
  let fin = avecSelection ? champ.selectionEnd : valeur.length;
  let type = 'insertText';
  if (texte === null) {
    type = e.key === 'Backspace' ? 'deleteContentBackward' : 'deleteContentForward';
    if (debut === fin && e.key === 'Backspace') debut = Math.max(0, debut - 1);
    else if (debut === fin) fin = Math.min(valeur.length, fin + 1);
  }
  if (avecSelection) champ.setRangeText(texte ?? '', debut, fin, 'end');
  else champ.value = valeur.slice(0, debut) + (texte ?? '') + valeur.slice(fin);
  const Ev = champ.ownerDocument.defaultView.InputEvent;
  champ.dispatchEvent(new Ev('input', { bubbles: true, inputType: type, data: texte }));
}

// Installs the watch on a window; `fenetre.document` gets the redirected keys' input events.
export function suivreFrappeTardive(fenetre) {
  const doc = fenetre.document;
  // The last click: when it was made, when the page got it, and the field it took the focus from.
  let clic = null;

  fenetre.addEventListener('mousedown', (e) => {
    if (!e.isTrusted) return;
    const actif = doc.activeElement;
    clic = estChampTexte(actif) && e.timeStamp > 0
      ? { fait: e.timeStamp, recu: fenetre.performance.now(), champ: actif, id: actif.id }
      : null;
  }, true);

  fenetre.addEventListener('keydown', (e) => {
    if (!clic || !e.isTrusted) return;
    // A key made after the click, or a wait no lag explains: the click's keys are all in.
    if (!(e.timeStamp > 0) || e.timeStamp >= clic.fait || fenetre.performance.now() - clic.recu > RETARD_MAX) {
      clic = null;
      return;
    }
    let champ = clic.champ;
    // A list redrawn meanwhile holds the same field anew.
    if (!champ.isConnected && clic.id) champ = doc.getElementById(clic.id);
    if (!champ || !estChampTexte(champ) || champ === doc.activeElement) return;
    const texte = texteDe(e);
    const touche = String(e.key).toLowerCase();
    const commande = e.ctrlKey || e.metaKey || e.altKey;
    if (texte === null && !(commande ? touche === 'a' && !e.altKey : touche === 'backspace' || touche === 'delete')) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    appliquer(champ, e, texte);
  }, true);
}
