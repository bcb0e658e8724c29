// The assistant dialog's state and the pure rules it follows: the request read from the
// fields, the remembered history, the series' file names and the prompt the teacher edited.

// Between the system part and the user part of the prompt shown to the teacher.
export const SEP_PROMPT = '\n\n---\n\n';
export const HISTORIQUE_MAX = 10;
export const SERIE_MAX = 5;
const NOMBRE_DEFAUT = 10;
const NOMBRE_MIN = 2;
const NOMBRE_MAX = 30;

// The dialog's copy of the stored settings, and whether the shown prompt is the teacher's own.
export const ia = {
  cfg: { mode: 'coller', endpoint: '', modele: '', cle: '', historique: [] },
  stockageCle: 'trousseau',
  promptModifie: false,
};

const entier = (texte) => parseInt(String(texte ?? ''), 10);

// The count of items: nothing, 0 or a negative number asks for the default; otherwise held
// within the field's limits (the host refuses a count it cannot store).
export function nombreDemande(texte) {
  const n = entier(texte);
  if (!Number.isFinite(n) || n <= 0) return NOMBRE_DEFAUT;
  return Math.min(NOMBRE_MAX, Math.max(NOMBRE_MIN, n));
}

export function nombreSerie(texte) {
  const n = entier(texte);
  if (!Number.isFinite(n) || n === 0) return 1;
  return Math.min(SERIE_MAX, Math.max(1, n));
}

export function lireDemande({ module, niveau, theme, texte, nombre, langue, maintenant = new Date() }) {
  return {
    module,
    niveau,
    theme: String(theme ?? '').trim(),
    texte: String(texte ?? '').trim(),
    nombre: nombreDemande(nombre),
    date: maintenant.toISOString().slice(0, 10),
    langue,
  };
}

// The request goes first in the history without its source text (nor its place in a series).
export function memoriser(historique, demande) {
  const { serie, ...reste } = demande;
  const autres = Array.isArray(historique) ? historique : [];
  return [{ ...reste, texte: '' }, ...autres].slice(0, HISTORIQUE_MAX);
}

export function libelleHistorique(d) {
  const part = (v) => (v === undefined || v === null ? '' : String(v));
  return [part(d.date), part(d.niveau), part(d.theme).slice(0, 40), part(d.nombre)].join(' · ');
}

// The prompt pair to send: the made one, or the teacher's edited text (its part before the
// separator, when there is one, replaces the system prompt).
export function promptEnvoye(fait, texteChamp, modifie) {
  if (!modifie) return fait;
  const t = String(texteChamp);
  const i = t.indexOf(SEP_PROMPT);
  if (i < 0) return { systeme: fait.systeme, utilisateur: t.trim() };
  return { systeme: t.slice(0, i).trim(), utilisateur: t.slice(i + SEP_PROMPT.length).trim() };
}

// A file name from an exercise title: base letters only, other runs as one "-".
export function nomDeBase(titre) {
  const nom = String(titre)
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^A-Za-z0-9]+/g, '-')
    .replace(/^-/, '')
    .replace(/-$/, '')
    .slice(0, 50);
  return nom || 'exercice';
}

// The folder, separator and extension of a saved document's path; none without a path.
export function cibleDe(chemin) {
  if (!chemin) return null;
  const p = String(chemin);
  const coupe = Math.max(p.lastIndexOf('/'), p.lastIndexOf('\\'));
  const point = p.lastIndexOf('.');
  return {
    dossier: p.slice(0, Math.max(coupe, 0)),
    sep: p.includes('\\') ? '\\' : '/',
    ext: point > coupe ? p.slice(point + 1) : '',
  };
}

// The rough token counts of a series, for the question asked before it runs.
export function estimation(paire, nombre, n) {
  const envoyes = Math.round((paire.systeme.length + paire.utilisateur.length) / 4);
  return { envoyes: n * envoyes, recus: n * 80 * nombre };
}
