// Stored (uncompressed) ZIP archives built in memory, the page's twin of the host writer:
// the same entries give the same bytes and the same refusals on both sides, so a package
// built in a page is the one the host would have built.

export const TEXTE_LIMITES_ZIP =
  "L'archive dépasserait les limites du format ZIP (65 535 fichiers, 4 Go) : elle n'est pas créée.";
export const TEXTE_NOM_REFUSE_ZIP = "Nom refusé dans l'archive : {0}";

// 1980-01-01 00:00:00, the earliest DOS date: archives do not depend on when they are built.
export const HORODATAGE_FIXE = Object.freeze({ heure: 0, date: 33 });

export class ErreurZip extends Error {}

const MAX_16 = 0xffff;
const MAX_32 = 0xffffffff;
const LOCAL = 30;
const CENTRAL = 46;
const VERSION = 20;
// Unix host: unzip then reads names as UTF-8 rather than through the DOS code page.
const VERSION_FAITE_PAR = 0x0314;
const ATTRIBUTS_FICHIER = 0x81a40000; // regular file, mode 0644
const DRAPEAU_UTF8 = 0x0800;

let table = null;
function tableCrc() {
  if (table) return table;
  table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
}

export function crc32(octets) {
  const t = tableCrc();
  let c = 0xffffffff;
  for (let i = 0; i < octets.length; i++) c = t[(c ^ octets[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

const encodeur = new TextEncoder();
export const utf8 = (texte) => encodeur.encode(String(texte));

// C0 controls, DEL and the C1 controls (U+0080 to U+009F).
// eslint-disable-next-line no-control-regex
const CONTROLE = /[\u0000-\u001f\u007f-\u009f]/;

// True for a name the archive accepts on its own: not empty, no leading "/", no "\" nor
// control character, no empty, "." or ".." segment.
export function nomEntreeSur(nom) {
  const s = String(nom);
  if (s === '' || s.startsWith('/') || s.includes('\\') || CONTROLE.test(s)) return false;
  return s.split('/').every((segment) => segment !== '' && segment !== '.' && segment !== '..');
}

// Why entries {nom, taille} cannot make an archive, or null. Checked in this order: the
// entry count; then entry by entry, its name (refused or already used), its name length
// and its size; then where the local parts and the central directory end.
export function refusZip(entrees) {
  if (entrees.length > MAX_16) return TEXTE_LIMITES_ZIP;
  const vus = new Set();
  let locales = 0;
  let centrale = 0;
  for (const e of entrees) {
    const nom = String(e.nom);
    if (!nomEntreeSur(nom) || vus.has(nom)) return TEXTE_NOM_REFUSE_ZIP.replace('{0}', () => nom);
    vus.add(nom);
    const longueur = utf8(nom).length;
    if (longueur > MAX_16 || e.taille > MAX_32) return TEXTE_LIMITES_ZIP;
    // Exact in a double: at most 65,535 terms, each below 2^33.
    locales += LOCAL + longueur + e.taille;
    centrale += CENTRAL + longueur;
  }
  if (locales + centrale > MAX_32) return TEXTE_LIMITES_ZIP;
  return null;
}

function ecrire16(vue, pos, v) {
  vue.setUint16(pos, v, true);
  return pos + 2;
}
function ecrire32(vue, pos, v) {
  vue.setUint32(pos, v >>> 0, true);
  return pos + 4;
}

// The archive of {nom, donnees} entries, in the order given, as a Uint8Array. `donnees`
// that is not a byte array is stored as the UTF-8 of its text. Throws ErreurZip with
// refusZip's text before anything is copied.
export function fabriquerZip(entrees, horodatage = HORODATAGE_FIXE) {
  const prepares = Array.from(entrees, (e) => ({
    nom: String(e.nom),
    octetsNom: utf8(e.nom),
    donnees: e.donnees instanceof Uint8Array ? e.donnees : utf8(e.donnees),
  }));
  const refus = refusZip(prepares.map((e) => ({ nom: e.nom, taille: e.donnees.length })));
  if (refus) throw new ErreurZip(refus);

  let taille = 22;
  for (const e of prepares) taille += LOCAL + CENTRAL + 2 * e.octetsNom.length + e.donnees.length;
  const sortie = new Uint8Array(taille);
  const vue = new DataView(sortie.buffer);
  const entete = (pos, e, crc) => {
    pos = ecrire16(vue, pos, DRAPEAU_UTF8);
    pos = ecrire16(vue, pos, 0); // stored
    pos = ecrire16(vue, pos, horodatage.heure);
    pos = ecrire16(vue, pos, horodatage.date);
    pos = ecrire32(vue, pos, crc);
    pos = ecrire32(vue, pos, e.donnees.length);
    pos = ecrire32(vue, pos, e.donnees.length);
    pos = ecrire16(vue, pos, e.octetsNom.length);
    return ecrire16(vue, pos, 0); // no extra field
  };

  // Local parts first, then the central directory after all of them.
  let pos = 0;
  const debuts = [];
  const crcs = [];
  for (const e of prepares) {
    const crc = crc32(e.donnees);
    debuts.push(pos);
    crcs.push(crc);
    pos = ecrire32(vue, pos, 0x04034b50);
    pos = ecrire16(vue, pos, VERSION);
    pos = entete(pos, e, crc);
    sortie.set(e.octetsNom, pos);
    pos += e.octetsNom.length;
    sortie.set(e.donnees, pos);
    pos += e.donnees.length;
  }
  const debutCentral = pos;
  prepares.forEach((e, i) => {
    pos = ecrire32(vue, pos, 0x02014b50);
    pos = ecrire16(vue, pos, VERSION_FAITE_PAR);
    pos = ecrire16(vue, pos, VERSION); // needed
    pos = entete(pos, e, crcs[i]);
    pos = ecrire16(vue, pos, 0); // comment
    pos = ecrire16(vue, pos, 0); // disk
    pos = ecrire16(vue, pos, 0); // internal attributes
    pos = ecrire32(vue, pos, ATTRIBUTS_FICHIER);
    pos = ecrire32(vue, pos, debuts[i]);
    sortie.set(e.octetsNom, pos);
    pos += e.octetsNom.length;
  });
  pos = ecrire32(vue, pos, 0x06054b50);
  pos = ecrire16(vue, pos, 0);
  pos = ecrire16(vue, pos, 0);
  pos = ecrire16(vue, pos, prepares.length);
  pos = ecrire16(vue, pos, prepares.length);
  pos = ecrire32(vue, pos, pos - 12 - debutCentral);
  pos = ecrire32(vue, pos, debutCentral);
  ecrire16(vue, pos, 0);
  return sortie;
}
