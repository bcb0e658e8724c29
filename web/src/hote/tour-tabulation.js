// Tab from the page's last control goes round to its first, Shift+Tab from the first to the
// last. Left to itself, WebKit hands the focus out of the web view at either end; the window
// has nothing else to take it, gives it back, and the page body holds it for one key.

const CANDIDATS = 'a[href], area[href], button, input, select, textarea, iframe, summary, [tabindex], [contenteditable]';

// Shift+Tab reaches the page as "Unidentified" (GTK's ISO_Left_Tab), with the Tab key's code.
export const toucheTab = (e) => e.key === 'Tab' || (e.key === 'Unidentified' && e.keyCode === 9);

// A control Tab stops on: reachable, shown, not inert nor disabled.
function arret(e, vue) {
  if (e.tabIndex < 0 || e.matches(':disabled') || e.closest('[inert]')) return false;
  if (e.tagName === 'INPUT' && e.type === 'hidden') return false;
  if (!e.getClientRects().length) return false;
  return vue.getComputedStyle(e).visibility === 'visible';
}

// Radio buttons of one group are one stop.
function memeArret(a, b) {
  if (a === b) return true;
  return !!a && !!b && a.type === 'radio' && b.type === 'radio' && !!a.name && a.name === b.name && a.form === b.form
    && a.getRootNode() === b.getRootNode();
}

// The page's Tab stops in order: positive tab indexes first, then the document's order.
export function arretsTabulation(document) {
  const vue = document.defaultView;
  const liste = [...document.querySelectorAll(CANDIDATS)].filter((e) => arret(e, vue));
  const positifs = liste.filter((e) => e.tabIndex > 0).sort((a, b) => a.tabIndex - b.tabIndex);
  return [...positifs, ...liste.filter((e) => e.tabIndex === 0)];
}

export function installerTourTabulation(document) {
  document.defaultView.addEventListener('keydown', (e) => {
    // A dialog or a menu that handles Tab itself has its say first.
    if (!toucheTab(e) || e.defaultPrevented || e.ctrlKey || e.altKey || e.metaKey) return;
    const actif = document.activeElement;
    if (!actif || actif === document.body) return;
    const arrets = arretsTabulation(document);
    if (!arrets.length) return;
    const [premier, dernier] = [arrets[0], arrets[arrets.length - 1]];
    const cible = e.shiftKey ? (memeArret(actif, premier) ? dernier : null) : memeArret(actif, dernier) ? premier : null;
    if (!cible) return;
    e.preventDefault();
    cible.focus();
  });
}
