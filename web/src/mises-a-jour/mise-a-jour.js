// The update check's pure part: the addresses on the program's web site, version
// comparison, the short form of a version and the result record of a version file.
import manifeste from '../../../manifest/site.json' with { type: 'json' };

// The download page; the version file and the installers sit in it.
export const PAGE = `${manifeste.site}/velmora/`;
export const FICHIER_VERSION = `${PAGE}version.json`;
const DOSSIER_INSTALLEURS = `${PAGE}telecharger/`;

const enTexte = (v) => (v === undefined || v === null ? '' : String(v));

// The runs of decimal digits of a version, as numbers, in order.
const nombres = (version) => (enTexte(version).match(/\d+/g) || []).map(Number);

// A pre-release: the three leading numbers followed by "-" ("0.24.0-beta-1").
const prePublication = (version) => /^\d+\.\d+\.\d+-/.test(enTexte(version));

// Positive when a is newer than b, negative when older, 0 when equal. Letters and separators
// play no part, except that a release is newer than its own pre-releases.
export function comparer(a, b) {
  const na = nombres(a);
  const nb = nombres(b);
  const ecart = (i) => (na[i] ?? 0) - (nb[i] ?? 0);
  for (let i = 0; i < 3; i++) if (ecart(i) !== 0) return ecart(i);
  const pa = prePublication(a);
  const pb = prePublication(b);
  if (pa !== pb) return pa ? -1 : 1;
  for (let i = 3; i < Math.max(na.length, nb.length); i++) if (ecart(i) !== 0) return ecart(i);
  return 0;
}

// "0.24.0" for "0.24.0-beta-1"; a text that does not start with three numbers stays whole.
export function court(version) {
  const texte = enTexte(version);
  const m = /^\d+\.\d+\.\d+/.exec(texte);
  return m ? m[0] : texte;
}

// A byte count: a whole number, or a text of digits; anything else is unknown (0).
function taille(valeur) {
  const n = typeof valeur === 'string' && /^\s*\d+\s*$/.test(valeur) ? Number(valeur) : valeur;
  return typeof n === 'number' && Number.isSafeInteger(n) && n > 0 ? n : 0;
}

// An installer only straight from the installer folder, named "….exe".
function installeur(donnee) {
  if (!donnee || typeof donnee !== 'object' || typeof donnee.url !== 'string') return null;
  const url = donnee.url;
  if (!url.startsWith(DOSSIER_INSTALLEURS)) return null;
  const nom = url.slice(DOSSIER_INSTALLEURS.length);
  if (nom.length <= '.exe'.length || !nom.endsWith('.exe') || nom.includes('/')) return null;
  return { url, taille: taille(donnee.taille) };
}

// The result record for a parsed version file, against the built-in version.
export function resultat(installee, donnees) {
  if (!donnees || typeof donnees !== 'object' || !donnees.version) throw new Error('fichier de version incomplet');
  return {
    etat: comparer(donnees.version, installee) > 0 ? 'nouvelle' : 'a-jour',
    installee,
    publiee: donnees.version,
    page: typeof donnees.page === 'string' && donnees.page !== '' ? donnees.page : PAGE,
    date: enTexte(donnees.date),
    nouveautes: Array.isArray(donnees.nouveautes) ? donnees.nouveautes.map(enTexte) : [],
    installeur: installeur(donnees.installeur),
  };
}
