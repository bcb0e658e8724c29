// The VLine model and its own file, .jtl: a marker line, then the model as JSON.
//
// A .jtl is read leniently: a damaged or hand-edited file must open in the editor rather
// than break it. A number where a text is expected is taken as its text; any other wrong
// type counts as missing and takes its default, and the reading says what it left out. The
// marker, the JSON syntax and a value that is no timeline record at all fail.
import { jsonApresMarqueur } from '../fichier-json.js';
import { noterOmission } from '../lecture.js';
import Defauts from '../defauts.js';

export const MARQUEUR = '<!-- variante: jtl -->';
export const ERREUR_MARQUEUR = "Ce fichier n'est pas une frise chronologique (.jtl).";

// The kind's own section; the configuration file's jtl section does not feed it.
const SECTION = [
  ['exercise-subtitle', ''],
  ['instructions', 'Read the timeline. Put each card in front of its date.'],
  ['guess-correct', 'Correct!'],
  ['guess-incorrect', 'Some cards are not in front of the right date yet.'],
  ['finish-warning', 'Some cards are not placed: they will count 0. Click again to finish.'],
  ['include-finish', '1'],
  ['send-email', '0'],
  ['next-ex-url', ''],
];

export const sectionVide = () => Object.fromEntries(SECTION);
export const sonVide = () => ({ actif: false, fichier: '', ecoutes: '0' });

export function evenementVide() {
  return { date: '', label: '', image: null, son: null, ordre: 0 };
}

export function modeleVide() {
  return {
    titre: '',
    createur: '',
    minuteur: { actif: false, secondes: '600' },
    lecture: { actif: false, titre: '', texte: '' },
    format: 'decouverte',
    son: sonVide(),
    evenements: [],
    medias: [],
    jtl: sectionVide(),
    g: Defauts.modeleGlobalDefaut(),
  };
}

// --- Reading ---------------------------------------------------------------------------

const estObjet = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const aCle = (o, k) => Object.prototype.hasOwnProperty.call(o, k);

// A text, or a number taken as its text; anything else is `defaut`.
function texte(v, defaut) {
  if (typeof v === 'string') return v;
  if (typeof v === 'number' && Number.isFinite(v)) return String(v);
  return defaut;
}

const booleen = (v, defaut) => (typeof v === 'boolean' ? v : defaut);

// The fields of a record, each read by its own reader against the default record.
function champs(lu, defaut, lecteurs) {
  if (!estObjet(lu)) return defaut;
  const r = { ...defaut };
  for (const [cle, lire] of Object.entries(lecteurs)) {
    if (aCle(lu, cle)) r[cle] = lire(lu[cle], defaut[cle]);
  }
  return r;
}

// A map of texts: entries of another type are left out.
function dictTextes(lu) {
  const r = {};
  for (const [k, v] of Object.entries(lu)) {
    const t = texte(v, undefined);
    if (t !== undefined) r[k] = t;
  }
  return r;
}

function lireSection(lu) {
  if (!estObjet(lu)) return sectionVide();
  const s = dictTextes(lu);
  return aCle(s, 'exercise-subtitle') ? s : sectionVide();
}

// A picture or sound name: a text, else none.
const nomOuRien = (v) => texte(v, null);

function lireEvenement(lu, ordre) {
  const e = champs(lu, evenementVide(), { date: texte, label: texte, image: nomOuRien, son: nomOuRien });
  return { date: e.date, label: e.label, image: e.image, son: e.son, ordre };
}

function lireMedia(lu) {
  if (!estObjet(lu)) return null;
  const nom = texte(lu.nom, null);
  const source = texte(lu.source, null);
  if (nom === null || source === null) return null;
  const m = { source, nom };
  const dossier = texte(lu.dossier, null);
  if (dossier !== null) m.dossier = dossier;
  return m;
}

const LECTEURS = {
  titre: texte,
  createur: texte,
  minuteur: (v, d) => champs(v, d, { actif: booleen, secondes: texte }),
  lecture: (v, d) => champs(v, d, { actif: booleen, titre: texte, texte }),
  format: texte,
  son: (v, d) => champs(v, d, { actif: booleen, fichier: texte, ecoutes: texte }),
  evenements: (v, d) => (Array.isArray(v) ? v.map(lireEvenement) : d),
  medias: (v, d) => (Array.isArray(v) ? v.map(lireMedia).filter(Boolean) : d),
  jtl: (v) => lireSection(v),
  g: (v, d) => (estObjet(v) ? dictTextes(v) : d),
};

export function lireJtl(octets) {
  const lu = jsonApresMarqueur(octets, MARQUEUR, ERREUR_MARQUEUR);
  // An empty record is an empty timeline; one whose members are all foreign is no timeline.
  const cles = estObjet(lu) ? Object.keys(lu) : [];
  if (!estObjet(lu) || (cles.length && !cles.some((cle) => aCle(LECTEURS, cle)))) {
    throw new Error('le JSON ne décrit pas une frise');
  }
  const m = modeleVide();
  // Only the model's own keys are taken: nothing else would be written back.
  for (const [cle, lire] of Object.entries(LECTEURS)) {
    if (aCle(lu, cle)) m[cle] = lire(lu[cle], m[cle]);
  }
  const texteIllisible = ['titre', 'createur', 'format'].some((cle) => aCle(lu, cle) && texte(lu[cle], undefined) === undefined);
  if (texteIllisible || (aCle(lu, 'evenements') && !Array.isArray(lu.evenements))) noterOmission(m, { genre: 'structure' });
  const vides = Array.isArray(lu.evenements) ? lu.evenements.filter((e) => !estObjet(e)).length : 0;
  const perdus = Array.isArray(lu.medias) ? lu.medias.length - m.medias.length : 0;
  if (vides + perdus) noterOmission(m, { genre: 'elements', nombre: vides + perdus });
  return m;
}

// --- Writing ---------------------------------------------------------------------------

export function ecrireJtl(m) {
  const minuteur = m.minuteur || {};
  const lecture = m.lecture || {};
  const son = estObjet(m.son) ? m.son : sonVide();
  const fichier = {
    titre: m.titre ?? '',
    createur: m.createur ?? '',
    minuteur: { actif: !!minuteur.actif, secondes: minuteur.secondes ?? '600' },
    lecture: { actif: !!lecture.actif, titre: lecture.titre ?? '', texte: lecture.texte ?? '' },
    format: m.format ?? 'decouverte',
    son: { actif: !!son.actif, fichier: son.fichier ?? '', ecoutes: son.ecoutes ?? '0' },
    evenements: (Array.isArray(m.evenements) ? m.evenements : []).map((e, ordre) => ({
      date: e?.date ?? '',
      label: e?.label ?? '',
      image: e?.image ?? null,
      son: e?.son ?? null,
      ordre,
    })),
    medias: Array.isArray(m.medias) ? m.medias : [],
    jtl: m.jtl ?? sectionVide(),
    g: m.g ?? Defauts.modeleGlobalDefaut(),
  };
  return MARQUEUR + '\n' + JSON.stringify(fichier, null, 2) + '\n';
}
