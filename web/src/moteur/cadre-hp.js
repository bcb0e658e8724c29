// The frame every Hot Potatoes exercise file shares: the declaration, the description,
// the title, the timer and the reading before the kind's data; the configuration after.
import { esc, champsG } from './echappements.js';
import { enfant, texte, htmlUnescape } from './xml.js';

export const bit = (b) => (b ? '1' : '0');
export const el = (nom, valeur) => '<' + nom + '>' + valeur + '</' + nom + '>';
export const elT = (nom, valeur) => el(nom, esc(valeur));

// Lines from the declaration to the reading's end and the empty line after it.
export function enteteHp(racine, version, m) {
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

// The configuration section: the kind's own, then the global one.
export function configHp(section, dict, g) {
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

// What the frame holds, read back: title, author, timer and reading.
export function lireEnteteHp(doc, data) {
  const oui = (el, nom) => texte(el, nom, '0') === '1';
  const createur = doc.getElementsByTagName('dc:creator')[0];
  const timer = enfant(data, 'timer');
  const lecture = enfant(data, 'reading');
  return {
    titre: texte(data, 'title'),
    createur: createur ? htmlUnescape(createur.textContent) : '',
    minuteur: { actif: oui(timer, 'include-timer'), secondes: texte(timer, 'seconds', '600') },
    lecture: { actif: oui(lecture, 'include-reading'), titre: texte(lecture, 'reading-title'), texte: texte(lecture, 'reading-text') },
  };
}
