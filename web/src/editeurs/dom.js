// Small DOM helper of the editor pages: an element with its attributes and children.
import { w } from '../editeur/page.js';

// attributs: name → value; "texte" sets the text, "on<event>" adds a listener; a false,
// null or undefined value leaves the attribute out.
export function el(balise, attributs = {}, ...enfants) {
  const e = w.document.createElement(balise);
  for (const [nom, valeur] of Object.entries(attributs)) {
    if (valeur === false || valeur === null || valeur === undefined) continue;
    if (nom === 'texte') e.textContent = String(valeur);
    else if (nom.startsWith('on') && typeof valeur === 'function') e.addEventListener(nom.slice(2), valeur);
    else if (nom in e && typeof valeur !== 'string') e[nom] = valeur;
    else e.setAttribute(nom, valeur === true ? '' : String(valeur));
  }
  for (const enfant of enfants.flat()) {
    if (enfant !== null && enfant !== undefined && enfant !== false) e.append(enfant);
  }
  return e;
}

// What follows the typed text elsewhere on the page (a list row's summary, a preview) is written
// once typing pauses: written in the key's own frame, beside the text box, it would lay out and
// repaint the whole working area at every key. Each call puts off the one before.
export const PAUSE_FRAPPE = 250;
export function apresPauseFrappe() {
  let minuterie = 0;
  return (faire) => {
    w.clearTimeout(minuterie);
    minuterie = w.setTimeout(faire, PAUSE_FRAPPE);
  };
}
