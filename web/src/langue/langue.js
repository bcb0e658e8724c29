// The page bundle's translation layer. Pages load langue.js before the bundle; its instance
// (window.VM_LANGUE) is then taken over, so the bundle's texts (menus, messages, assistant)
// share the page's language and dictionary. Without it the bundle keeps a small instance of
// its own, reading the same stored choice and registered dictionaries.
// No DOM access at import time: importable under Node.

export const CLE_STOCKAGE = 'vm-langue';
const CODES = ['fr', 'en', 'es', 'de', 'it', 'pt', 'nl'];
const propre = Object.prototype.hasOwnProperty;

export const valide = (code) => CODES.includes(code);

// Fills {n} with the text form of valeurs[n]; a placeholder without a value stays.
export function remplir(texte, valeurs) {
  return String(texte).replace(/\{(\d+)\}/g, (tout, n) => {
    const x = valeurs[Number(n)];
    return x === undefined ? tout : String(x);
  });
}

// A small instance over `fenetre` (its localStorage, VM_LANGUES and hp).
export function creerLangue(fenetre) {
  let courante = 'fr';
  try {
    const v = fenetre.localStorage.getItem(CLE_STOCKAGE);
    if (valide(v)) courante = v;
  } catch {
    // No storage: French.
  }
  const dico = (code) => {
    const registre = fenetre.VM_LANGUES;
    if (code === 'fr' || !valide(code) || !registre || !propre.call(registre, code)) return null;
    const d = registre[code];
    return d && typeof d === 'object' ? d : null;
  };
  function T(texte, ...valeurs) {
    const d = dico(courante);
    const v = d && propre.call(d, texte) ? d[texte] : undefined;
    // A key's use, before "\u0004", tells two meanings of one French text apart; never shown.
    const r = typeof v === 'string' && v !== '' ? v : String(texte).slice(String(texte).indexOf('\u0004') + 1);
    return valeurs.length ? remplir(r, valeurs) : r;
  }
  return {
    T,
    langue: () => courante,
    definirLangue(code) {
      if (valide(code)) courante = code;
    },
    async choisirLangue(code) {
      if (!valide(code)) return;
      courante = code;
      try {
        fenetre.localStorage.setItem(CLE_STOCKAGE, code);
      } catch {
        // The choice then holds for this page only.
      }
      const hp = fenetre.hp;
      if (hp && typeof hp.choisirLangue === 'function') {
        try {
          await hp.choisirLangue(code);
        } catch {
          // The host keeps its former language until the next home page load.
        }
      }
    },
    dico,
  };
}

const fenetre = typeof window !== 'undefined' ? window : globalThis;

// The page's instance when langue.js set one up, else the bundle's own.
export const VM_LANGUE = fenetre.VM_LANGUE || creerLangue(fenetre);

export function T(texte, ...valeurs) {
  // Every caller handing a variable is itself checked for its aTraduire note.
  return VM_LANGUE.T(texte, ...valeurs);
}
