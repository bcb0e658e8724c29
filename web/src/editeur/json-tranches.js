// The JSON text of a model in UTF-8, written a slice at a time with the event loop let through
// between slices: a model of thousands of items would otherwise be written in one long task,
// holding the teacher's typing. The bytes, ready to be handed to a worker without a copy, are
// the UTF-8 of the text JSON.stringify writes; a plain object's arrays are cut, item by item.
// `abandon()` is asked at each pause: true ends the writing with null.
export const BUDGET_TRANCHE_MS = 8;

const pause = () => new Promise((r) => setTimeout(r, 0));
const decoupable = (v) => v !== null && typeof v === 'object' && typeof v.toJSON !== 'function';

export async function jsonEnTranches(valeur, { abandon = () => false, budget = BUDGET_TRANCHE_MS,
  maintenant = () => performance.now() } = {}) {
  const encodeur = new TextEncoder();
  if (!decoupable(valeur) || Array.isArray(valeur)) return encodeur.encode(JSON.stringify(valeur) ?? '');
  // Texts of the slice under way; each slice is encoded as it ends.
  let textes = [];
  const morceaux = [];
  const encoder = () => {
    morceaux.push(encodeur.encode(textes.join('')));
    textes = [];
  };
  let debut = maintenant();
  // False once abandoned.
  const souffler = async () => {
    if (maintenant() - debut < budget) return true;
    encoder();
    await pause();
    if (abandon()) return false;
    debut = maintenant();
    return true;
  };
  let premier = true;
  textes.push('{');
  for (const cle of Object.keys(valeur)) {
    const v = valeur[cle];
    if (Array.isArray(v) && decoupable(v)) {
      textes.push(`${premier ? '' : ','}${JSON.stringify(cle)}:[`);
      premier = false;
      for (let i = 0; i < v.length; i++) {
        // As in an array JSON writes: what has no JSON form is null.
        textes.push(`${i ? ',' : ''}${JSON.stringify(v[i]) ?? 'null'}`);
        if (!(await souffler())) return null;
      }
      textes.push(']');
    } else {
      const texte = JSON.stringify(v);
      if (texte !== undefined) {
        textes.push(`${premier ? '' : ','}${JSON.stringify(cle)}:${texte}`);
        premier = false;
      }
      if (!(await souffler())) return null;
    }
  }
  textes.push('}');
  encoder();
  const octets = new Uint8Array(morceaux.reduce((n, m) => n + m.length, 0));
  let i = 0;
  for (const m of morceaux) {
    octets.set(m, i);
    i += m.length;
  }
  return octets;
}
