// The VMatch file (.jmt): round trips on the edge cases, the exact bytes of a small
// exercise, well-formed XML, the display-variant comment and the teachers' real files.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { Buffer } from 'buffer/index.js';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { modeleVide, lireJmt, ecrireJmt, imageJmm } from '../../web/src/moteur/jmatch/document.js';
import { estJmm } from '../../web/src/moteur/registre.js';
import { RACINE, tableMoteur } from './outils-moteur.js';

installerFichiers(await tableMoteur());
const FIXTURES = path.resolve(RACINE, '../shared/fixtures/hotpot/jmatch');
const TMP = mkdtempSync(path.join(tmpdir(), 'vmatch-'));
after(() => rmSync(TMP, { recursive: true, force: true }));

const paire = (g, d, gfixe = false, dfixe = false) => ({ g, gfixe, d, dfixe });
function exercice(modif) {
  const m = modeleVide();
  modif(m);
  return m;
}
const avecCommentaire = (commentaire) =>
  Buffer.from(`<?xml version="1.0" encoding="ISO-8859-1"?>\r\n<hotpot-jmatch-file><data><title>t</title></data>\r\n${commentaire}\r\n</hotpot-jmatch-file>`, 'latin1');

test('a written exercise reads back to the same model', () => {
  const cas = [
    ['the sorting variant, left-only fixed, "<b>" in the title, the euro sign', exercice((m) => {
      m.format = 'jms';
      m.titre = 'Les <b>fruits</b> & "légumes"';
      m.paires = [paire('Fruit', 'pomme €', true, false), paire('Légume', 'poireau\nvert [strong]'), paire('', 'caillou')];
      m.minuteur = { actif: true, secondes: '45' };
      m.lecture = { actif: true, titre: 'Lire', texte: 'Ligne 1\nLigne 2 &nbsp;' };
      m.defautDroite = 'Choisis une réponse, puis vérifie.';
    })],
    ['an unknown configuration key, a user string', exercice((m) => {
      m.format = 'cartes';
      m.jm['clé-inconnue'] = 'valeur <x>';
      m.g['user-string-1'] = '1';
    })],
    ['no pair at all', exercice((m) => {
      m.paires = [];
      m.format = 'jmem';
    })],
  ];
  for (const [nom, m] of cas) {
    const relu = lireJmt(ecrireJmt(m));
    assert.deepEqual(relu, { ...structuredClone(m), createur: 'Velmora' }, nom);
    assert.deepEqual(Object.keys(relu.jm), Object.keys(m.jm), nom);
  }
  const t = Buffer.from(ecrireJmt(cas[0][1])).toString('latin1');
  assert.match(t, /<title>Les &amp;#x003C;b&amp;#x003E;fruits&amp;#x003C;\/b&amp;#x003E; &amp;#x0026; &quot;l\xe9gumes&quot;<\/title>/);
  assert.match(t, /<text>pomme &#x20AC;<\/text>/);
});

test('the display variant comes from the first variant comment', () => {
  const cas = [
    ['<!-- format-affichage: jms -->', 'jms'],
    ['<!-- variante-affichage: djmatch7 -->', 'glisser'],
    ['<!--variante-affichage:jmsv-->', 'jmsv'],
    ['<!-- variante-affichage: inconnu -->', 'liste'],
    ['<!-- variante-affichage: jmm --><!-- variante-affichage: cartes -->', 'jmm'],
    ['<!-- autre: cartes -->', 'liste'],
    ['', 'liste'],
  ];
  for (const [commentaire, format] of cas) {
    const octets = avecCommentaire(commentaire);
    assert.equal(lireJmt(octets).format, format, commentaire);
    // The host's map rule agrees: only the map variants open as maps.
    assert.equal(estJmm(octets), ['jmm', 'jhs', 'jct'].includes(format), commentaire);
  }
});

test('the bytes of a small exercise are those of the hand-written file', () => {
  const m = modeleVide();
  m.titre = 'Capitales';
  m.paires = [paire('France', 'Paris', true, false), paire('', 'Rome')];
  m.jm = { 'guess-correct': 'Bravo & <bien>' };
  m.g = { 'your-score-is': 'Score : ' };
  m.format = 'glisser';
  const attendu = [
    '<?xml version="1.0" encoding="ISO-8859-1"?>',
    '',
    '<hotpot-jmatch-file>',
    '<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns:dc="http://purl.org/dc/elements/1.1/">',
    '  <rdf:Description rdf:about="">',
    '    <dc:creator>Velmora</dc:creator>',
    '    <dc:title>Capitales</dc:title>',
    '  </rdf:Description>',
    '</rdf:RDF><version>6</version>',
    '',
    '<data>',
    '<title>Capitales</title>',
    '',
    '<timer><seconds>60</seconds><include-timer>0</include-timer></timer>',
    '',
    '<reading>',
    '<include-reading>0</include-reading>',
    '<reading-title></reading-title>',
    '<reading-text></reading-text>',
    '',
    '</reading>',
    '',
    '<matching-exercise>',
    '<default-right-item>???</default-right-item>',
    '',
    '<pair>',
    '<left-item><text>France</text>',
    '<fixed>1</fixed>',
    '</left-item>',
    '<right-item><text>Paris</text>',
    '<fixed>0</fixed>',
    '</right-item></pair>',
    '',
    '<pair>',
    '<left-item><text></text>',
    '<fixed>0</fixed>',
    '</left-item>',
    '<right-item><text>Rome</text>',
    '<fixed>0</fixed>',
    '</right-item></pair>',
    '</matching-exercise>',
    '</data>',
    '',
    '<hotpot-config-file>',
    '<jmatch>',
    '<guess-correct>Bravo &amp;#x0026; &amp;#x003C;bien&amp;#x003E;</guess-correct>',
    '</jmatch>',
    '',
    '<global>',
    '<your-score-is>Score : </your-score-is>',
    '</global>',
    '</hotpot-config-file>',
    '<!-- variante-affichage: glisser -->',
    '</hotpot-jmatch-file>',
    '',
  ].join('\n');
  assert.deepEqual(Buffer.from(ecrireJmt(m)), Buffer.from(attendu, 'latin1'));
  // Without pairs the closing tag follows the empty line at once.
  m.paires = [];
  assert.match(Buffer.from(ecrireJmt(m)).toString('latin1'), /<default-right-item>\?\?\?<\/default-right-item>\n\n<\/matching-exercise>\n/);
});

test('written files are well-formed XML for xmllint', () => {
  const m = modeleVide();
  m.titre = 'A & B < C "D" Ω';
  m.paires = [paire('<img src="a b.png" /> & x', "l'Œuf -- <!-- -->")];
  m.format = 'n\'importe -- quoi';
  const fichier = path.join(TMP, 'bien-forme.jmt');
  writeFileSync(fichier, ecrireJmt(m));
  execFileSync('xmllint', ['--noout', fichier]);
  assert.equal(lireJmt(ecrireJmt(m)).format, 'liste');
  for (const nom of readdirSync(FIXTURES)) {
    const copie = path.join(TMP, nom);
    writeFileSync(copie, ecrireJmt(lireJmt(readFileSync(path.join(FIXTURES, nom)))));
    execFileSync('xmllint', ['--noout', copie]);
  }
});

test('the real files open and read back to the same model after a save', () => {
  const noms = readdirSync(FIXTURES).filter((n) => n.endsWith('.jmt'));
  assert.equal(noms.length, 2);
  for (const nom of noms) {
    const lu = lireJmt(readFileSync(path.join(FIXTURES, nom)));
    assert.deepEqual(lireJmt(ecrireJmt(lu)), lu, nom);
  }
  const lu = (nom) => lireJmt(readFileSync(path.join(FIXTURES, nom)));
  const fn = lu('funciones-es-latin1-crlf.jmt');
  // Raw ISO-8859-1 author, references escaped twice, a sentence as the default right item.
  assert.equal(fn.createur, 'Emilio Peña');
  assert.equal(fn.paires.length, 5);
  assert.match(fn.paires[0].d, /^son las funciones determinadas con el objetivo de extender la definición de las razones trigonométricas/);
  assert.equal(fn.defautDroite, 'el argumento x se presenta como un exponente.');
  assert.deepEqual(fn.paires.map((p) => [p.gfixe, p.dfixe]), Array(5).fill([true, false]));
  assert.equal(fn.format, 'liste');
  const cf = lu('crossfit-es-images-crlf.jmt');
  assert.ok(cf.paires.some((p) => /<img /.test(p.g + p.d)));
  assert.equal(imageJmm(cf), /<img\b[^>]*src="([^"]*)"/.exec(cf.paires[0].g)?.[1]);
});

test('the picture of a map is the first picture of the first left item', () => {
  const cas = [
    ['<p>x</p><img alt="" src="carte.png"><img src="autre.png">', 'carte.png'],
    ["<IMG SRC='plan 1.jpg' />", 'plan 1.jpg'],
    ['<img src=nu.gif>', 'nu.gif'],
    ['pas d\'image', undefined],
  ];
  for (const [g, attendu] of cas) assert.equal(imageJmm({ paires: [paire(g, 'x')] }), attendu, g);
  assert.equal(imageJmm({ paires: [] }), undefined);
});

test('hand-made files: CRLF, missing elements and repeated ones take their defaults', () => {
  const m = lireJmt(Buffer.from(
    '<?xml version="1.0" encoding="ISO-8859-1"?>\r\n<hotpot-jmatch-file><data><title>Caf\xe9 &amp;#x0026;nbsp;</title>' +
    '<matching-exercise><pair><left-item><text>a\r\nb</text></left-item></pair><pair><right-item><fixed>1</fixed></right-item></pair>' +
    '</matching-exercise></data></hotpot-jmatch-file>', 'latin1'));
  assert.equal(m.titre, 'Café &nbsp;');
  assert.equal(m.createur, '');
  assert.equal(m.defautDroite, '???');
  assert.deepEqual(m.minuteur, { actif: false, secondes: '60' });
  assert.deepEqual(m.paires, [paire('a\nb', '', false, false), paire('', '', false, true)]);
  assert.throws(() => lireJmt(Buffer.from('<hotpot-jmatch-file><data>')));
});
