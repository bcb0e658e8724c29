// The .jsk file: what reads, what fails and with which text, how members of another type or
// unknown members are kept, the exact bytes written, and files that come back unchanged.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { TYPES } from '../../web/src/moteur/registre.js';
import Defauts from '../../web/src/moteur/defauts.js';
import { modeleVide, lireJsk, ecrireJsk, jskVide } from '../../web/src/moteur/jspeak/index.js';
import { tableMoteur } from './outils-moteur.js';

installerFichiers(await tableMoteur());

const lire = (texte) => lireJsk(Buffer.from(texte, 'utf8'));
const PAS_UN_ORAL = "Ce fichier n'est pas un exercice VSpeak (.jsk).";

test('the kind is registered with its file and its unskinned page', () => {
  const e = TYPES.jspeak;
  assert.deepEqual([e.nom, e.ext, e.filtre, e.page, e.templates], ['VSpeak', 'jsk', 'Fichiers VSpeak (*.jsk)', 'editeur-jspeak.html', '/moteur/templates/speak']);
  assert.equal(e.lire, lireJsk);
  assert.ok(!e.genererHtm(modeleVide()).includes('<style'), 'no skin block');
});

test('the marker may be anywhere before the JSON, with or without blanks; others are refused', () => {
  const bons = [
    ['\uFEFF<!--variante:jsk-->{"titre":"A"}', 'A'],
    ['<!-- variante: jsk -->\n{"titre":"B"}', 'B'],
    ['note\r\n<!--  variante :\tjsk -->\r\n{"titre":"C"}', 'C'],
  ];
  for (const [texte, titre] of bons) assert.equal(lire(texte).titre, titre, JSON.stringify(texte));
  const refuses = ['<!-- variante: jtl -->\n{"titre":"x"}', '{"titre":"x"}', '<!-- variante: jsk -->', '', '{"a":1}<!-- variante: jsk -->'];
  for (const texte of refuses) assert.throws(() => lire(texte), { message: PAS_UN_ORAL }, JSON.stringify(texte));
});

test('a JSON syntax error is thrown with the parser\'s own message', () => {
  let attendu;
  try {
    JSON.parse('{"titre": }');
  } catch (e) {
    attendu = e.message;
  }
  assert.throws(() => lire('<!-- variante: jsk -->\n{"titre": }'), { message: attendu });
});

test('JSON of another shape is refused, never opened as an empty exercise; an empty record is one', () => {
  for (const json of ['{"evenements": [], "jtl": {}}', '{"0": "Hello"}']) {
    assert.throws(() => lire(`<!-- variante: jsk -->\n${json}`), { message: 'le JSON ne décrit pas un exercice VSpeak' }, json);
  }
  assert.deepEqual(lire('<!-- variante: jsk -->\n{}'), modeleVide());
});

test('settings missing from the file take their defaults; extra settings stay', () => {
  const m = lire('<!-- variante: jsk -->{"jsk":{"niveau":"souple","maison":"x"}}');
  assert.deepEqual(m.jsk, { ...jskVide(), niveau: 'souple', maison: 'x' });
  assert.deepEqual(lire('<!-- variante: jsk -->{"jsk":"abc"}').jsk, jskVide());
  assert.deepEqual(lire('<!-- variante: jsk -->{}').jsk, jskVide());
});

test('items become texts; anything but a list gives none', () => {
  const cas = [
    ['["Hello!", {"texte": "Bye"}, 13]', ['Hello!', 'Bye', '13']],
    ['"Hello"', []],
    ['{"0": "a"}', []],
    ['[{"texte": 7}, true, "  "]', ['7', 'true', '  ']],
  ];
  for (const [items, attendu] of cas) {
    assert.deepEqual(lire(`<!-- variante: jsk -->{"items": ${items}}`).items, attendu, items);
  }
});

test('a member given whole replaces its default whole; a member of another type is kept', () => {
  const m = lire('<!-- variante: jsk -->{"g":{"email":"a@b"},"minuteur":{"actif":true},"titre":5,"createur":null}');
  assert.deepEqual(m.g, { email: 'a@b' });
  assert.deepEqual(m.minuteur, { actif: true });
  assert.equal(m.titre, 5);
  assert.equal(m.createur, null);
  assert.deepEqual(lire('<!-- variante: jsk -->{}').g, Defauts.modeleGlobalDefaut());
});

// A title nested thousands of levels deep is parsed by some engines (WebKit's), then
// overflows the editor's copies of the model: such a file is no VSpeak file; a shallow
// non-text title or author is left out.
test('a file nested too deep is refused; a title or author that is no text is left out', () => {
  const profond = (n) => '['.repeat(n) + ']'.repeat(n);
  for (const json of [`{"titre": ${profond(3000)}}`, `{"items": [], "autre": ${profond(1000)}}`, `{"jsk": {"niveau": ${profond(500)}}}`]) {
    assert.throws(() => lire(`<!-- variante: jsk -->\n${json}`), { message: PAS_UN_ORAL }, json.slice(0, 30));
  }
  const cas = [
    ['{"titre": [[1]], "createur": "Moi"}', ['', 'Moi']],
    ['{"titre": "Oral", "createur": {"nom": "x"}}', ['Oral', '']],
    ['{"titre": true}', ['', '']],
  ];
  for (const [json, attendu] of cas) {
    const m = lire(`<!-- variante: jsk -->\n${json}`);
    assert.deepEqual([m.titre, m.createur], attendu, json);
    assert.doesNotThrow(() => structuredClone(m), json);
  }
  assert.equal(lire(`<!-- variante: jsk -->\n{"titre": ${profond(150)}}`).titre, '');
});

test('a "__proto__" member changes no prototype, neither of the model nor of its settings', () => {
  const m = lire('<!-- variante: jsk -->{"__proto__":{"pollue":1},"jsk":{"__proto__":{"pollue":2},"niveau":"stricte"}}');
  assert.equal(Object.getPrototypeOf(m), Object.prototype);
  assert.equal(Object.getPrototypeOf(m.jsk), Object.prototype);
  assert.equal(m.pollue, undefined);
  assert.equal(m.jsk.pollue, undefined);
  assert.equal({}.pollue, undefined);
  assert.equal(m.jsk.niveau, 'stricte');
  assert.ok(!ecrireJsk(m).includes('pollue'));
});

test('the empty model is written as indented JSON after the marker, with a final line feed', () => {
  const m = modeleVide();
  m.g = { 'formmail-url': '', email: '' };
  const attendu = [
    '<!-- variante: jsk -->',
    '{',
    '  "titre": "",',
    '  "createur": "",',
    '  "minuteur": {',
    '    "actif": false,',
    '    "secondes": "600"',
    '  },',
    '  "lecture": {',
    '    "actif": false,',
    '    "titre": "",',
    '    "texte": ""',
    '  },',
    '  "items": [],',
    '  "jsk": {',
    '    "instructions": "Listen to each word or sentence, then repeat it.",',
    '    "niveau": "normale",',
    '    "essais": "3",',
    '    "seuil": "85",',
    '    "texte": "visible",',
    '    "echecs": "2",',
    '    "revelation": "auto",',
    '    "envoi": "0",',
    '    "moteur": "local",',
    '    "moteurUrl": ""',
    '  },',
    '  "g": {',
    '    "formmail-url": "",',
    '    "email": ""',
    '  }',
    '}',
    '',
  ].join('\n');
  assert.equal(ecrireJsk(m), attendu);
});

test('files written by the program come back byte for byte; unknown top members go at the next save', () => {
  const m = modeleVide();
  Object.assign(m, { titre: 'Café « oral » — naïve', createur: 'Mme Dubois' });
  m.items = ['Hello - how are you?', 'It’s 7:05.', '', 'twenty-one', 'a < b "quoted" \\ \u2028'];
  m.jsk = { ...m.jsk, niveau: 'souple', texte: 'apres', maison: 'gardé' };
  const premier = ecrireJsk(m);
  assert.ok(premier.includes('Café « oral » — naïve'), 'characters outside ASCII are written as themselves');
  const relu = lireJsk(Buffer.from(premier, 'utf8'));
  assert.equal(ecrireJsk(relu), premier);
  assert.deepEqual(relu.items, m.items);

  const avecInconnu = premier.replace('{\n', '{\n  "ajout": [1, 2],\n');
  const lu = lireJsk(Buffer.from(avecInconnu, 'utf8'));
  assert.deepEqual(lu.ajout, [1, 2], 'kept in the model until the next save');
  assert.equal(ecrireJsk(lu), premier);
});
