// The .jtl file: what reads, what fails and with which text, how damaged data is taken,
// the exact bytes written, and models that come back unchanged.
import { test, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { TYPES } from '../../web/src/moteur/registre.js';
import { modeleVide, lireJtl, ecrireJtl } from '../../web/src/moteur/jtl/index.js';
import { assemblerHp } from '../../web/src/hote/hp.js';
import { GROUPES } from '../../web/src/hote/groupes.js';
import { creerCanal } from '../../web/src/hote/canal.js';
import { installerHote, retirerHote, remise, brancherFactices, debrancherTout } from './aides/hote-factice.js';
import { tableMoteur } from './outils-moteur.js';

installerFichiers(await tableMoteur());

afterEach(() => {
  retirerHote();
  debrancherTout();
});

const lire = (texte) => lireJtl(Buffer.from(texte, 'utf8'));
const PAS_UNE_FRISE_JSON = 'le JSON ne décrit pas une frise';
const PAS_UNE_FRISE = "Ce fichier n'est pas une frise chronologique (.jtl).";
const erreurJson = (texte) => {
  try {
    JSON.parse(texte);
  } catch (e) {
    return e.message;
  }
  return null;
};

test('the marker may have blanks taken out and a byte-order mark before it', () => {
  const cas = [
    ['\uFEFF<!--variante:jtl-->{"titre":"A"}', 'A'],
    ['<!-- variante: jtl -->\n{"titre":"B"}', 'B'],
    ['  \r\n<!--  variante :\tjtl  -->\r\n\r\n{"titre":"C"}', 'C'],
    ['note\n<!-- variante: jtl -->{"titre":"D"}', 'D'],
  ];
  for (const [texte, titre] of cas) assert.equal(lire(texte).titre, titre, JSON.stringify(texte));
});

test('bytes that are no UTF-8 read as replacement characters, accents as they are', () => {
  const octets = Uint8Array.from([...Buffer.from('<!-- variante: jtl -->{"titre":"É'), 0xff, 0xc3, ...Buffer.from('"}')]);
  assert.equal(lireJtl(octets).titre, 'É\uFFFD\uFFFD');
});

test('a file that is not a timeline, and bad JSON, fail with their texts', () => {
  const cas = [
    ['{"titre":"A"}', PAS_UNE_FRISE],
    ['<!-- variante: jtl -->', PAS_UNE_FRISE],
    ['<!-- variante: jqz -->\n{}', PAS_UNE_FRISE],
    ['{"x":"<!-- variante: jtl -->"}', PAS_UNE_FRISE],
    ['<!-- variante: jtl -->\n{"titre": "A",}', erreurJson('{"titre": "A",}')],
    ['<!-- variante: jtl -->\n{"titre": ', erreurJson('{"titre": ')],
    // JSON of another shape: no timeline record at all.
    ['<!-- variante: jtl -->\n{"items": ["a"], "jsk": {}}', PAS_UNE_FRISE_JSON],
    ['<!-- variante: jtl -->\n{"0": "frise"}', PAS_UNE_FRISE_JSON],
  ];
  for (const [texte, message] of cas) {
    assert.throws(() => lire(texte), (e) => e.message === message, JSON.stringify(texte));
  }
});

test('the editor says in a sentence that the file is no readable timeline; the reader’s own text goes to the journal', async () => {
  brancherFactices({ TYPES });
  const cas = [
    ['{}', PAS_UNE_FRISE],
    ['<!-- variante: jtl -->\n{,}', erreurJson('{,}')],
    ['<!-- variante: jtl -->\n{"autre": 1}', PAS_UNE_FRISE_JSON],
  ];
  for (const [texte, raison] of cas) {
    const hote = installerHote({ remettre_fichier: remise(Buffer.from(texte)), log_erreur: null });
    const hp = assemblerHp(GROUPES, { canal: creerCanal(), android: false });
    assert.deepEqual(await hp.lire('jtl', '/d/frise.jtl'), {
      erreur: "« frise.jtl » n'est pas un fichier VLine lisible : il est peut-être abîmé ou d'une autre version.",
    });
    assert.equal(hote.args('log_erreur')[0].erreur, raison, texte);
  }
});

test('events are numbered again in file order', () => {
  const m = lire('<!-- variante: jtl -->{"evenements":[{"date":"a","ordre":5},{"date":"b","ordre":2},{"date":"c","ordre":9}]}');
  assert.deepEqual(m.evenements.map((e) => [e.date, e.ordre]), [['a', 0], ['b', 1], ['c', 2]]);
});

test('damaged data: numbers read as texts, other wrong types take their defaults', () => {
  const vide = modeleVide();
  const ev = (date, label, image = null, son = null, ordre = 0) => ({ date, label, image, son, ordre });
  const cas = [
    ['numbers as texts', { titre: 1969, createur: 2, format: 3, minuteur: { actif: true, secondes: 90 } },
      { titre: '1969', createur: '2', format: '3', minuteur: { actif: true, secondes: '90' } }],
    ['event fields as numbers', { evenements: [{ date: 1969, label: 7, image: 1, son: 2 }] },
      { evenements: [ev('1969', '7', '1', '2')] }],
    ['evenements not a list', { evenements: { date: '1969' } }, { evenements: [] }],
    ['an event not an object', { evenements: ['1969', null, [1], { date: 'x' }] },
      { evenements: [ev('', '', null, null, 0), ev('', '', null, null, 1), ev('', '', null, null, 2), ev('x', '', null, null, 3)] }],
    ['event fields of other types', { evenements: [{ date: true, label: ['a'], image: {}, son: false }] },
      { evenements: [ev('', '')] }],
    ['son not an object', { son: 'sounds/a.mp3' }, { son: vide.son }],
    ['son fields of other types', { son: { actif: 'oui', fichier: null, ecoutes: 2 } }, { son: { actif: false, fichier: '', ecoutes: '2' } }],
    ['jtl not an object', { jtl: ['x'] }, { jtl: vide.jtl }],
    ['jtl without its subtitle', { jtl: { instructions: 'Lis.' } }, { jtl: vide.jtl }],
    ['jtl entries of other types left out', { jtl: { 'exercise-subtitle': 'S', 'include-finish': 1, x: {} } },
      { jtl: { 'exercise-subtitle': 'S', 'include-finish': '1' } }],
    ['g not an object', { g: 'x' }, { g: vide.g }],
    ['texts of other types', { titre: null, lecture: { actif: 1, titre: false, texte: 'T' }, minuteur: [] },
      { titre: '', lecture: { actif: false, titre: '', texte: 'T' }, minuteur: vide.minuteur }],
    ['medias not a list, or entries without name or source', { medias: { nom: 'a.mp3' } }, { medias: [] }],
    ['medias entries', { medias: [{ nom: 'a.mp3', source: '/x/a.mp3' }, { nom: 'b.png' }, 'c', { nom: 'd.png', source: '/d.png', dossier: 'images' }] },
      { medias: [{ nom: 'a.mp3', source: '/x/a.mp3' }, { nom: 'd.png', source: '/d.png', dossier: 'images' }] }],
    ['keys of no model left out, __proto__ among them', JSON.parse('{"__proto__": {"titre": "x"}, "autre": 1, "titre": "T"}'), { titre: 'T' }],
  ];
  for (const [nom, donnees, attendu] of cas) {
    const m = lire('<!-- variante: jtl -->\n' + JSON.stringify(donnees));
    assert.deepEqual(m, { ...vide, ...attendu }, nom);
    assert.equal(Object.getPrototypeOf(m), Object.prototype, nom);
  }
});

test('a small model is written byte for byte as expected', () => {
  const m = modeleVide();
  m.titre = 'Été';
  m.format = 'exercice';
  m.evenements = [{ date: '1969', label: 'Lune 🌕', image: null, son: 'a.mp3', ordre: 4 }];
  m.jtl = { 'exercise-subtitle': '' };
  m.g = { 'page-look': 'tuiles' };
  const attendu = `<!-- variante: jtl -->
{
  "titre": "Été",
  "createur": "",
  "minuteur": {
    "actif": false,
    "secondes": "600"
  },
  "lecture": {
    "actif": false,
    "titre": "",
    "texte": ""
  },
  "format": "exercice",
  "son": {
    "actif": false,
    "fichier": "",
    "ecoutes": "0"
  },
  "evenements": [
    {
      "date": "1969",
      "label": "Lune 🌕",
      "image": null,
      "son": "a.mp3",
      "ordre": 0
    }
  ],
  "medias": [],
  "jtl": {
    "exercise-subtitle": ""
  },
  "g": {
    "page-look": "tuiles"
  }
}
`;
  const ecrit = ecrireJtl(m);
  assert.equal(ecrit, attendu);
  // The host API sends the text as UTF-8.
  assert.deepEqual([...Buffer.from(ecrit, 'utf8').subarray(37, 39)], [0xc3, 0x89]);
});

test('a model without a listening record is written with one switched off', () => {
  const m = modeleVide();
  delete m.son;
  assert.deepEqual(lire(ecrireJtl(m)).son, { actif: false, fichier: '', ecoutes: '0' });
});

test('models come back unchanged through the file', () => {
  const base = () => modeleVide();
  const modeles = [
    ['new', base()],
    ['quotes, HTML and line breaks', { ...base(), titre: 'L\'"an" <b>mil</b>', evenements: [
      { date: '"1000"', label: '<i>Fin</i> du\nmonde & \'tout\'', image: null, son: null, ordre: 0 },
      { date: '', label: '[strong] </script>', image: null, son: null, ordre: 1 }] }],
    ['characters above U+FFFF', { ...base(), createur: '𝒜𝓁𝒾𝒸ℯ', evenements: [
      { date: '𓂀', label: '🦕 puis 🦖', image: null, son: null, ordre: 0 }] }],
    ['pictures and sounds', { ...base(), evenements: [
      { date: '1', label: 'a', image: "l'eau.png", son: 'son 1.mp3', ordre: 0 },
      { date: '2', label: 'b', image: 'x.jpg', son: null, ordre: 1 }],
    medias: [{ dossier: 'images', nom: "l'eau.png", source: "/home/p/l'eau.png" }, { dossier: '', nom: 'son 1.mp3', source: '/tmp/son 1.mp3' }] }],
    ['listening on, timer, reading, exercise mode', { ...base(), format: 'exercice',
      son: { actif: true, fichier: 'sounds/doc.mp3', ecoutes: '2' },
      minuteur: { actif: true, secondes: '75' }, lecture: { actif: true, titre: 'T', texte: 'Texte\nlong' },
      jtl: { ...base().jtl, instructions: 'Remets les cartes.', 'include-finish': '0' }, g: { ...base().g, 'page-look': 'sobre' } }],
  ];
  for (const [nom, m] of modeles) assert.deepEqual(lire(ecrireJtl(m)), m, nom);
});
