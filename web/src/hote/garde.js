// Keeps the web view from being reloaded or sent back or forward by keys, side mouse
// buttons or its own context menu.

export function toucheBloquee(e) {
  switch (e.key) {
    case 'F5':
    case 'BrowserRefresh':
    case 'BrowserBack':
    case 'BrowserForward':
      return true;
    case 'r':
    case 'R':
      return !!(e.ctrlKey || e.metaKey);
    case 'ArrowLeft':
    case 'ArrowRight':
      return !!e.altKey;
    default:
      return false;
  }
}

// Buttons 3 and 4 are the mouse's back and forward side buttons.
export const boutonBloque = (bouton) => bouton === 3 || bouton === 4;

const CHAMPS_EDITABLES = 'textarea, input, [contenteditable=""], [contenteditable="true"], [contenteditable="plaintext-only"]';

// Text fields keep the web view's context menu (spelling, cut, copy, paste).
export function menuContextuelPermis(cible) {
  const element = cible && cible.nodeType === 1 ? cible : cible && cible.parentElement;
  return !!(element && element.closest(CHAMPS_EDITABLES));
}

export function installerGarde(document) {
  document.addEventListener(
    'keydown',
    (e) => {
      if (!toucheBloquee(e)) return;
      e.preventDefault();
      e.stopPropagation();
    },
    true,
  );
  const souris = (e) => {
    if (boutonBloque(e.button)) e.preventDefault();
  };
  document.addEventListener('mousedown', souris, true);
  document.addEventListener('mouseup', souris, true);
  document.addEventListener(
    'contextmenu',
    (e) => {
      if (!menuContextuelPermis(e.target)) e.preventDefault();
    },
    true,
  );
}
