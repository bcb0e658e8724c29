// The frame every Hot Potatoes exercise file shares: the header with its Dublin Core
// record, title, timer and reading blocks, and the configuration section at the end.
import Defauts from './defauts.js';
import { enfant, texte, dictXml, poser, htmlUnescape } from './xml.js';
import { esc, champsG } from './echappements.js';
import { completerAjouts } from './langues.js';

export const bit = (b) => (b ? '1' : '0');
export const el = (nom, valeur) => '<' + nom + '>' + valeur + '</' + nom + '>';
export const elT = (nom, valeur) => el(nom, esc(valeur));
export const oui = (element, nom, defaut) => texte(element, nom, defaut) === '1';

export function premier(doc, nom) {
  const liste = doc.getElementsByTagName(nom);
  return liste.length ? liste[0] : undefined;
}

export function recouvrir(base, element) {
  for (const [k, v] of Object.entries(dictXml(element))) poser(base, k, v);
  return base;
}

// Title, author, timer and reading of a parsed file, with `data` its data element.
export function lireEntete(doc, data, secondesDefaut = '600') {
  const createur = premier(doc, 'dc:creator');
  const timer = enfant(data, 'timer');
  const lecture = enfant(data, 'reading');
  return {
    titre: texte(data, 'title'),
    createur: createur ? htmlUnescape(createur.textContent) : '',
    minuteur: { actif: oui(timer, 'include-timer', '0'), secondes: texte(timer, 'seconds', secondesDefaut) },
    lecture: {
      actif: oui(lecture, 'include-reading', '0'),
      titre: texte(lecture, 'reading-title'),
      texte: texte(lecture, 'reading-text'),
    },
  };
}

// The kind's and the global sections of a file: the empty model's, overlaid by the file's.
export function lireSections(racine, section, vide) {
  const cfg = enfant(racine, 'hotpot-config-file');
  const lu = dictXml(enfant(cfg, section));
  const luG = dictXml(enfant(cfg, 'global'));
  return {
    propre: completerAjouts(section, lu, luG, recouvrir(vide, enfant(cfg, section))),
    g: Defauts.sansChainesFactices(recouvrir(Defauts.modeleGlobalDefaut(), enfant(cfg, 'global'))),
  };
}

// The lines from the XML declaration to the reading block's following empty line.
export function lignesEntete(racine, version, m) {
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
    '',
  ];
}

// The configuration element: the kind's section, then the global one.
export function lignesConfig(section, dict, g) {
  return [
    '<hotpot-config-file>',
    '<' + section + '>',
    ...Object.entries(dict || {}).map(([k, v]) => elT(k, v)),
    '</' + section + '>',
    '',
    '<global>',
    champsG(g),
    '</global>',
    '</hotpot-config-file>',
  ];
}
