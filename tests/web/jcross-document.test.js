// The VCross file (.jcw): round trips on the edge cases, the exact bytes of a small model,
// well-formed XML, the teachers' real files, and the grid analysis.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { Buffer } from 'buffer/index.js';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { modeleVide, lireJcw, ecrireJcw, texteJcw } from '../../web/src/moteur/jcross/document.js';
import { grilleVide, recadrer, analyser, motsDuModele } from '../../web/src/moteur/jcross/grille.js';
import { corpsGrille } from '../../web/src/moteur/jcross/page.js';
import { RACINE, tableMoteur } from './outils-moteur.js';

installerFichiers(await tableMoteur());
const FIXTURES = path.resolve(RACINE, '../shared/fixtures/hotpot/jcross');
const TMP = mkdtempSync(path.join(tmpdir(), 'vcross-'));
after(() => rmSync(TMP, { recursive: true, force: true }));

const g = (...lignes) => lignes.map((l) => [...l].map((x) => (x === '.' ? '' : x)));
function croise(modif) {
  const m = modeleVide();
  modif(m);
  return m;
}
const octets = (t) => Buffer.from(t, 'latin1');

test('a written crossword reads back to the same model', () => {
  const cas = [
    ['title, author and clue with & < " and characters above U+00FF', croise((m) => {
      m.titre = 'Tom & Jerry <b>"Ω"</b> é';
      m.createur = 'Zoë & <Ŵ>';
      m.grille = g('CAT.', 'U...', 'PŴ..');
      m.indices = { CAT: 'un <i>chat</i> & "ça"', CUP: '[strong] tasse', ABSENT: 'gardé hors grille' };
    })],
    ['every variant, landmarks, words out of the grid, timer and reading', croise((m) => {
      m.format = 'motsmelesdef';
      m.reperes = true;
      m.horsGrille = ['ÄB-C', 'X<>Y', 'A"B\\C', 'ŴÆ'];
      m.minuteur = { actif: true, secondes: '90' };
      m.lecture = { actif: true, titre: 'Texte', texte: 'Ligne 1\nLigne 2 &nbsp;' };
      m.jw['clé-ajoutée'] = 'valeur';
    })],
    ['the word-search variant with its list', croise((m) => {
      m.format = 'motsmeles';
    })],
    ['an empty grid of another size', croise((m) => {
      m.grille = grilleVide(3, 7);
    })],
  ];
  for (const [nom, m] of cas) {
    const relu = lireJcw(ecrireJcw(m));
    const attendu = structuredClone(m);
    if (!attendu.createur) attendu.createur = 'Velmora';
    assert.deepEqual(relu, attendu, nom);
    assert.deepEqual(Object.keys(relu.jw), Object.keys(m.jw), nom);
  }
});

test('reading the program\'s comments and the file\'s oddities', () => {
  const base = texteJcw(modeleVide()).replace('</hotpot-jcross-file>\n', '');
  const lu = (fin) => lireJcw(octets(base + fin + '</hotpot-jcross-file>\n'));
  const cas = [
    ['variante-affichage is not read', '<!-- variante-affichage: motsmeles -->', (m) => m.format, 'standard'],
    ['format-affichage', '<!--format-affichage:motsmeles-->', (m) => m.format, 'motsmeles'],
    ['an unknown variant', '<!-- format-affichage: jmm -->', (m) => m.format, 'standard'],
    ['landmarks without blanks', '<!--vcross-reperes:1-->', (m) => m.reperes, true],
    ['landmarks off', '<!-- vcross-reperes: 0 -->', (m) => m.reperes, false],
    ['damaged words out of the grid', '<!-- vcross-mots-hors-grille: [\'A\' -->', (m) => m.horsGrille, []],
    ['a JSON value that is not a list', '<!-- vcross-mots-hors-grille: [1]x -->', (m) => m.horsGrille, []],
    ['words trimmed, upper-cased, blanks dropped', '<!-- vcross-mots-hors-grille: [" abc ", "", 7] -->', (m) => m.horsGrille, ['ABC', '7']],
  ];
  for (const [nom, fin, lire, attendu] of cas) assert.deepEqual(lire(lu(fin)), attendu, nom);
});

test('a word out of the grid is written with JSON escapes and reads back unchanged', () => {
  const m = croise((x) => {
    x.horsGrille = ['Ä-B'];
  });
  const t = Buffer.from(ecrireJcw(m)).toString('latin1');
  assert.match(t, /<!-- vcross-mots-hors-grille: \["\\u00c4\\u002dB"\] -->\n<\/hotpot-jcross-file>\n$/);
  assert.deepEqual(lireJcw(ecrireJcw(m)).horsGrille, ['Ä-B']);
});

test('grid rows, clue keys and the timer as files hold them', () => {
  const fichier = (data) =>
    octets('<?xml version="1.0" encoding="ISO-8859-1"?>\n<hotpot-jcross-file><data>' + data + '</data></hotpot-jcross-file>');
  const m = lireJcw(fichier(
    '<crossword><grid><row><cell>A</cell><cell> b </cell></row><row><cell>&amp;#x00C9;</cell></row><row></row></grid>' +
      '<clues><item><word>chat</word><def>cat</def></item><item><word> </word><def>x</def></item>' +
      '<item><word>Chat</word><def>le dernier</def></item></clues></crossword>',
  ));
  assert.deepEqual(m.grille, [['A', 'b'], ['É', ''], ['', '']]);
  assert.deepEqual(m.indices, { CHAT: 'le dernier' });
  assert.deepEqual(m.minuteur, { actif: false, secondes: '600' }, 'no timer element keeps the defaults');
  const vide = lireJcw(fichier('<timer><include-timer>1</include-timer></timer>'));
  assert.deepEqual(vide.grille, grilleVide(15, 15));
  assert.deepEqual(vide.minuteur, { actif: true, secondes: '600' });
});

test('the bytes of a small crossword are those of the hand-written file', () => {
  const m = modeleVide();
  m.titre = 'Chat ŵ';
  m.grille = g('AB', '.C');
  m.indices = { AB: 'Début & <fin>' };
  m.format = 'motsmeles';
  m.reperes = true;
  m.horsGrille = [' zut ', ''];
  m.jw = { 'guess-correct': 'Bravo' };
  m.g = { 'correct-indicator': ':-) & <', 'your-score-is': 'Score : ' };
  const attendu = [
    '<?xml version="1.0" encoding="ISO-8859-1"?>',
    '',
    '<hotpot-jcross-file>',
    '<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns:dc="http://purl.org/dc/elements/1.1/">',
    '  <rdf:Description rdf:about="">',
    '    <dc:creator>Velmora</dc:creator>',
    '    <dc:title>Chat &#x0175;</dc:title>',
    '  </rdf:Description>',
    '</rdf:RDF><version>6</version>',
    '',
    '<data>',
    '<title>Chat &#x0175;</title>',
    '',
    '<timer><seconds>600</seconds><include-timer>0</include-timer></timer>',
    '<reading>',
    '<include-reading>0</include-reading>',
    '<reading-title></reading-title>',
    '<reading-text></reading-text>',
    '',
    '</reading>',
    '',
    '<crossword>',
    '<grid><row><cell>A</cell><cell>B</cell></row><row><cell></cell><cell>C</cell></row></grid>',
    '',
    '<clues><item><word>AB</word><def>D&#xE9;but &amp;#x0026; &amp;#x003C;fin&amp;#x003E;</def></item></clues>',
    '</crossword>',
    '</data>',
    '<hotpot-config-file>',
    '<jcross>',
    '<guess-correct>Bravo</guess-correct>',
    '</jcross>',
    '',
    '<global>',
    '<correct-indicator>:-) &amp; &lt;</correct-indicator>',
    '<your-score-is>Score : </your-score-is>',
    '</global>',
    '</hotpot-config-file>',
    '<!-- format-affichage: motsmeles -->',
    '<!-- vcross-reperes: 1 -->',
    '<!-- vcross-mots-hors-grille: ["zut"] -->',
    '</hotpot-jcross-file>',
    '',
  ].join('\n');
  assert.equal(Buffer.from(ecrireJcw(m)).toString('latin1'), attendu.replace('D&#xE9;but', 'D\u00e9but'));
});

test('written files are well-formed XML', () => {
  const m = croise((x) => {
    x.titre = '<b>gras</b> & -- commentaire';
    x.grille = g('A-B', 'C..');
    x.horsGrille = ['--><!--', 'É'];
    x.format = 'motsmelesdef';
    x.reperes = true;
  });
  const f = path.join(TMP, 'bien-forme.jcw');
  writeFileSync(f, ecrireJcw(m));
  execFileSync('xmllint', ['--noout', f]);
});

test('every teacher file opens and round-trips to one model', () => {
  const fichiers = readdirSync(FIXTURES).filter((f) => f.endsWith('.jcw'));
  assert.ok(fichiers.length >= 2);
  const attendus = {
    'metrologie-fr-hyphens-dup-clue.jcw': (m) => {
      assert.equal(m.createur, 'Vangelis');
      assert.equal(m.titre, 'Retour sur le vocabulaire de la métrologie');
      assert.deepEqual(m.grille[0].slice(0, 6), ['I', 'N', 'T', 'E', 'R', '-']);
      assert.equal(Object.keys(m.indices).length, 16, 'the clue given three times counts once');
      assert.match(m.indices.ALEATOIRE, /^Désigne une erreur/);
      const { horiz } = analyser(recadrer(m.grille));
      assert.ok(horiz.some((h) => h.mot === 'INTER-LABORATOIRE'));
    },
    'cruciverba-it-v6-no-title-crlf.jcw': (m) => {
      assert.equal(m.createur, 'Alexandru', 'the first of two authors');
      assert.equal(m.titre, ' ');
      assert.equal(m.indices.ATTRIBUTO, "MEGLIO SPECIFICA LA FUNZIONE DELL'ELEMENTO NELL'HTML");
      assert.ok(m.grille.some((l) => l.every((v) => v === '')), 'empty rows are kept');
    },
  };
  for (const f of fichiers) {
    const m = lireJcw(readFileSync(path.join(FIXTURES, f)));
    attendus[f]?.(m);
    assert.deepEqual(lireJcw(ecrireJcw(m)), m, f);
  }
});

test('cropping a grid', () => {
  const cas = [
    ['letters in the middle', g('....', '.A..', '..B.', '....'), g('A.', '.B')],
    ['an empty grid', g('...', '...'), []],
    ['nothing at all', [], []],
    ['rows of unequal length are padded', [['', 'A'], ['', '', 'B']], g('A.', '.B')],
  ];
  for (const [nom, grille, attendu] of cas) assert.deepEqual(recadrer(grille), attendu, nom);
});

test('finding and numbering the words', () => {
  const cas = [
    ['CAT across and CUP down from one cell', g('CAT', 'U..', 'P..'), {
      cases: [{ r: 0, c: 0, n: 1 }],
      horiz: [{ n: 1, r: 0, c: 0, mot: 'CAT' }],
      vert: [{ n: 1, r: 0, c: 0, mot: 'CUP' }],
    }],
    ['a lone letter has no number', g('A..', '...', '..B'), { cases: [], horiz: [], vert: [] }],
    ['numbers in reading order', g('.AB', 'CD.'), {
      cases: [{ r: 0, c: 1, n: 1 }, { r: 1, c: 0, n: 2 }],
      horiz: [{ n: 1, r: 0, c: 1, mot: 'AB' }, { n: 2, r: 1, c: 0, mot: 'CD' }],
      vert: [{ n: 1, r: 0, c: 1, mot: 'AD' }],
    }],
    ['an empty grid', [], { cases: [], horiz: [], vert: [] }],
  ];
  for (const [nom, grille, attendu] of cas) assert.deepEqual(analyser(grille), attendu, nom);
});

test('the word list of the word search', () => {
  const cas = [
    ['across, down, then out of the grid', g('CAT', 'U..', 'P..'), ['dog'], ['CAT', 'CUP', 'DOG']],
    ['one letter, a blank and a repeat are skipped', g('AB', '..'), ['X', 'DE F', 'ab', 'GH'], ['AB', 'GH']],
    ['an empty grid', [], [], []],
  ];
  for (const [nom, grille, hors, attendu] of cas) {
    assert.deepEqual(motsDuModele({ grille, horsGrille: hors }), attendu, nom);
  }
});

test('landmarks on 28 columns run A to Z, AA, AB', () => {
  const grille = [Array.from({ length: 28 }, () => 'X')];
  const corps = corpsGrille(grille, true);
  const lettres = [...corps.matchAll(/<td class="RepereCell RepereLettre">([A-Z]+)<\/td>/g)].map((x) => x[1]);
  assert.equal(lettres.length, 28);
  assert.deepEqual(lettres.slice(0, 2), ['A', 'B']);
  assert.deepEqual(lettres.slice(24), ['Y', 'Z', 'AA', 'AB']);
  assert.match(corps, /^<tr id="Repere_Haut"><td class="RepereCell">&#160;<\/td>/);
  assert.match(corps, /<tr id="Row_0"><td class="RepereCell RepereChiffre">1<\/td><td class="NumLetterCell">/);
  assert.doesNotMatch(corpsGrille(grille, false), /Repere/);
});
