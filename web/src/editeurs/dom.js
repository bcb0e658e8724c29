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
