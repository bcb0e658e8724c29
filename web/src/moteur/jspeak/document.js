// The VSpeak model and its own file, .jsk: a marker line, then the model as JSON.
//
// Values are kept as the file gives them: the page generator clamps and maps the settings,
// and the editor shows them in its lists. The marker, the JSON syntax and a value that is no
// VSpeak record at all fail.
import Defauts from '../defauts.js';
import { jsonApresMarqueur } from '../fichier-json.js';
import { noterOmission } from '../lecture.js';
import { jskVide } from './reglages.js';

export { jskVide };

export const MARQUEUR = '<!-- variante: jsk -->';
export const ERREUR_MARQUEUR = "Ce fichier n'est pas un exercice VSpeak (.jsk).";

export function modeleVide() {
  return {
    titre: '',
    createur: '',
    minuteur: { actif: false, secondes: '600' },
    lecture: { actif: false, titre: '', texte: '' },
    items: [],
    jsk: jskVide(),
    g: Defauts.modeleGlobalDefaut(),
  };
}

const estObjet = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

// Own members of a parsed object, but never "__proto__": copying it would change the
// target's prototype instead of adding a member.
const membres = (o) => (estObjet(o) ? Object.entries(o).filter(([k]) => k !== '__proto__') : []);

const texteItem = (v) => (estObjet(v) && Object.prototype.hasOwnProperty.call(v, 'texte') ? String(v.texte) : String(v));

export function lireJsk(octets) {
  const lu = jsonApresMarqueur(octets, MARQUEUR, ERREUR_MARQUEUR);
  // An empty record is an empty exercise; one whose members are all foreign is no VSpeak record.
  const cles = estObjet(lu) ? Object.keys(lu) : [];
  if (!estObjet(lu) || (cles.length && !cles.some((cle) => Object.hasOwn(modeleVide(), cle)))) {
    throw new Error('le JSON ne décrit pas un exercice VSpeak');
  }
  const m = modeleVide();
  const jsk = m.jsk;
  // Members the model does not define stay until the next save, which leaves them out.
  for (const [cle, valeur] of membres(lu)) m[cle] = valeur;
  m.jsk = jsk;
  for (const [cle, valeur] of membres(lu.jsk)) jsk[cle] = valeur;
  const illisible = (v) => v !== undefined && v !== null && typeof v !== 'string' && typeof v !== 'number';
  if (!Array.isArray(m.items) || illisible(m.titre) || illisible(m.createur)) noterOmission(m, { genre: 'structure' });
  // A title or author that is no text is left out, as the timeline's reader does.
  for (const cle of ['titre', 'createur']) if (illisible(m[cle])) m[cle] = '';
  m.items = Array.isArray(m.items) ? m.items.map(texteItem) : [];
  return m;
}

export function ecrireJsk(m) {
  const fichier = {
    titre: m.titre,
    createur: m.createur,
    minuteur: m.minuteur,
    lecture: m.lecture,
    items: m.items,
    jsk: m.jsk,
    g: m.g,
  };
  return MARQUEUR + '\n' + JSON.stringify(fichier, null, 2) + '\n';
}
