// What the Hot Potatoes exercise files share: the description block, the title, the
// timer and the reading text, read and written the same way by every kind.
import Defauts from './defauts.js';
import { enfant, texte, dictXml, poser, htmlUnescape } from './xml.js';
import { esc } from './echappements.js';

export const bit = (b) => (b ? '1' : '0');
export const el = (nom, valeur) => '<' + nom + '>' + valeur + '</' + nom + '>';
export const elT = (nom, valeur) => el(nom, esc(valeur));
export const oui = (element, nom, defaut) => texte(element, nom, defaut) === '1';

function premier(doc, nom) {
  const liste = doc.getElementsByTagName(nom);
  return liste.length ? liste[0] : undefined;
}

// The defaults overlaid key by key with the file's section; unknown keys are kept.
export function recouvrir(base, element) {
  for (const [k, v] of Object.entries(dictXml(element))) poser(base, k, v);
  return base;
}

// Title, author, timer and reading text of a parsed exercise file, its configuration
// sections over the given defaults.
export function lireCommun(doc, section, jDefaut, secondesDefaut) {
  const racine = doc.documentElement;
  const data = enfant(racine, 'data');
  const cfg = enfant(racine, 'hotpot-config-file');
  const createur = premier(doc, 'dc:creator');
  const timer = enfant(data, 'timer');
  const lecture = enfant(data, 'reading');
  return {
    data,
    titre: texte(data, 'title'),
    createur: createur ? htmlUnescape(createur.textContent) : '',
    minuteur: { actif: oui(timer, 'include-timer', '0'), secondes: texte(timer, 'seconds', secondesDefaut) },
    lecture: {
      actif: oui(lecture, 'include-reading', '0'),
      titre: texte(lecture, 'reading-title'),
      texte: texte(lecture, 'reading-text'),
    },
    section: recouvrir(jDefaut, enfant(cfg, section)),
    g: recouvrir(Defauts.modeleGlobalDefaut(), enfant(cfg, 'global')),
  };
}

// Lines of the file up to the end of the reading block.
export function lignesDebut(racine, version, m) {
  const minuteur = m.minuteur || {};
  const lecture = m.lecture || {};
  return [
    '<?xml version="1.0" encoding="ISO-8859-1"?>',
    '',
    '<' + racine + '>',
    '<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns:dc="http://purl.org/dc/elements/1.1/">',
    '  <rdf:Description rdf:about="">',
    '    ' + elT('dc:creator', m.createur || 'Velmora'),
    '    ' + elT('dc:title', m.titre),
    '  </rdf:Description>',
    '</rdf:RDF><version>' + version + '</version>',
    '',
    '<data>',
    elT('title', m.titre),
    '',
    el('timer', elT('seconds', minuteur.secondes) + el('include-timer', bit(minuteur.actif))),
    '',
    '<reading>',
    el('include-reading', bit(lecture.actif)),
    elT('reading-title', lecture.titre),
    elT('reading-text', lecture.texte),
    '',
    '</reading>',
  ];
}
