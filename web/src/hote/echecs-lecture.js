// What the teacher reads when a file does not open, or opens with parts missing: one sentence
// in the interface language naming the file and what to do. The library's own words go to
// the journal only.
import { T } from './dependances.js';
import { nomSeul } from './noms.js';
import { omissionsDe } from '../moteur/lecture.js';
import { LECTURE_INTERROMPUE } from './remise.js';

// The host's reasons for not reading a file, as the dictionaries know them.
const RAISONS_HOTE = {
  "ce n'est pas un fichier ordinaire.": () => T("ce n'est pas un fichier ordinaire."),
  "c'est un dossier, pas un fichier.": () => T("c'est un dossier, pas un fichier."),
  'le fichier dépasse 64 Mo.': () => T('le fichier dépasse 64 Mo.'),
  "le fichier n'est plus à cet endroit.": () => T("le fichier n'est plus à cet endroit."),
  "vous n'avez pas le droit de lire ce fichier.": () => T("vous n'avez pas le droit de lire ce fichier."),
  'fichier non choisi dans Velmora': () => T('fichier non choisi dans Velmora'),
  [LECTURE_INTERROMPUE]: () => T('la lecture du fichier a été interrompue.'),
};

// The host refused to read `chemin`: "Impossible d'ouvrir « x » : <reason>", the reason
// without the file name the host put in front of it.
export function texteRefusHote(chemin, texte) {
  const nom = nomSeul(chemin);
  let raison = String(texte ?? '');
  if (raison.startsWith(nom + ' : ')) raison = raison.slice(nom.length + 3);
  const traduite = Object.hasOwn(RAISONS_HOTE, raison) ? RAISONS_HOTE[raison]() : raison;
  return T("Impossible d'ouvrir « {0} » : {1}", nom, traduite);
}

// The kind's reader could not make an exercise of the file.
export function texteIllisible(chemin, nomDuType) {
  return T("« {0} » n'est pas un fichier {1} lisible : il est peut-être abîmé ou d'une autre version.",
    nomSeul(chemin), nomDuType);
}

export function texteUniteIllisible(chemin) {
  return T("« {0} » n'est pas une unité lisible : elle est peut-être abîmée ou d'une autre version.", nomSeul(chemin));
}

function partieOmise(o) {
  if (o.genre === 'octets') {
    return o.lignes[0] === o.lignes[1]
      ? T('des octets abîmés à la ligne {0}', o.lignes[0])
      : T('des octets abîmés des lignes {0} à {1}', o.lignes[0], o.lignes[1]);
  }
  if (o.genre === 'elements') return T('{0} élément(s) de forme inattendue', o.nombre);
  return T('une partie de sa structure');
}

// The file opened with parts left out: what they were, and what to do; null when nothing was.
export function texteOmissions(chemin, modele) {
  const omissions = omissionsDe(modele);
  if (!omissions.length) return null;
  return T("« {0} » est ouvert, mais une partie n'a pas pu être lue ({1}) : des éléments peuvent manquer. Vérifiez l'exercice avant de l'enregistrer, ou gardez une copie du fichier d'origine.",
    nomSeul(chemin), omissions.map(partieOmise).join(', '));
}
