// Page side of the end-to-end check of the command bridge: evaluated in a real page
// window, it calls one member of hp that the host answers and one that the host refuses.
// WebKit's inspector does not wait for promises in Runtime.evaluate, so the result is also
// kept in the page: evaluate `scriptPontHp()`, then poll `LIRE_PONT_HP` until it gives
// something other than "null". The result is a plain JSON record:
//   { hp, vmMenu, vmMoteur: 'object' | 'function' | 'undefined',
//     reponse: { ok: true, valeur } | { ok: false, type, texte },
//     refus:   { ok: true, valeur } | { ok: false, type, texte } }
// A sound bridge gives reponse.ok true with the host's answer, and refus.ok false with
// type 'string' and texte exactly the host's error text (e.g. "langue inconnue").

// Runs inside the page: it must not use anything from this module's scope.
export async function pontHp({
  membre = 'fichiersRecentsObtenirListe',
  args = [],
  membreRefuse = 'choisirLangue',
  argsRefuses = ['xx'],
} = {}) {
  const essayer = async (nom, valeurs) => {
    try {
      return { ok: true, valeur: await window.hp[nom](...valeurs) };
    } catch (e) {
      return { ok: false, type: typeof e, texte: typeof e === 'string' ? e : String(e) };
    }
  };
  const resultat = { hp: typeof window.hp, vmMenu: typeof window.__vmMenu, vmMoteur: typeof window.vmMoteur };
  if (resultat.hp !== 'object') return resultat;
  resultat.reponse = await essayer(membre, args);
  resultat.refus = await essayer(membreRefuse, argsRefuses);
  return resultat;
}

// The expression to evaluate in the page; it also answers the promise of the result.
export function scriptPontHp(options = {}) {
  return `(window.__vmPontHp = null, (${pontHp.toString()})(${JSON.stringify(options)})
    .then((r) => (window.__vmPontHp = r)))`;
}

// The result as JSON text, "null" while the calls are under way.
export const LIRE_PONT_HP = 'JSON.stringify(window.__vmPontHp === undefined ? null : window.__vmPontHp)';
