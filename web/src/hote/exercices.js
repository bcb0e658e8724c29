// Helpers that need the engine: kinds, media lists, map picture, player inlining.
import { TYPES, fs } from './dependances.js';
import { DOSSIER_MEDIAS, PLAYER } from './constantes.js';

// The registry entry of a kind; an unknown kind is a failure with a clear text.
export function entree(type) {
  const types = TYPES();
  if (typeof type !== 'string' || !Object.hasOwn(types, type)) {
    throw new Error(`Type d'exercice inconnu : ${type}`);
  }
  return types[type];
}

export function estType(type) {
  return typeof type === 'string' && Object.hasOwn(TYPES(), type);
}

// The map kind shares the matching kind's configuration section.
export function sectionDe(type) {
  return type === 'jmm' ? 'jmatch' : type;
}

// The editor kind of a file from its extension (and, for .jmt, the map marker), or null.
export function typeDuFichier(chemin, octets) {
  const s = String(chemin ?? '');
  const point = s.lastIndexOf('.');
  // A name without any dot has no extension, so no kind (even a bare "jqz").
  if (point < 0) return null;
  const ext = s.slice(point + 1).toLowerCase();
  if (ext === 'vmu' || ext === 'jms') return 'quellan';
  const types = TYPES();
  for (const [cle, e] of Object.entries(types)) {
    if (cle === 'jmm' || !e || e.ext !== ext) continue;
    if (cle === 'jmatch' && types.jmm && types.jmm.estJmm(octets)) return 'jmm';
    return cle;
  }
  return null;
}

const BALISE_PLAYER = '<script src="player4.js"></script>';

// Puts the media player inline, so a generated page needs no script file beside it.
export function integrerPlayer(page) {
  const script = fs().readFileSync(PLAYER, 'utf8');
  // split/join: the script text must not be read as a replacement pattern.
  return String(page).split(BALISE_PLAYER).join(`<script>\n${script}\n</script>`);
}

// The complete pupil page a preview shows: as page creation builds it, the player inline.
export function pageApercu(type, modele) {
  return integrerPlayer(entree(type).genererHtm(modele));
}

export function listeMedias(modele) {
  const medias = modele && Array.isArray(modele.medias) ? modele.medias : [];
  return medias.map((m) => ({
    source: m.source,
    nom: m.nom,
    dossier: m.dossier === undefined || m.dossier === null ? DOSSIER_MEDIAS : m.dossier,
  }));
}

// The map picture to copy beside a map exercise, or null.
export function imageJmmDe(type, modele) {
  const image = modele && modele.jmmImage;
  if (type !== 'jmm' || !image || !image.dataUrl) return null;
  const url = String(image.dataUrl);
  const debut = url.indexOf(',') + 1;
  const fin = url.indexOf(',', debut);
  const source = debut === 0 ? '' : url.slice(debut, fin < 0 ? url.length : fin);
  const nom = entree('jmm').imageJmm(modele) || image.nom;
  return { nom, source };
}
