// The VMix file (.jmx): round trips of the model with its following sentences, the
// comments' escapes, well-formed XML, and the teachers' real files.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { Buffer } from 'buffer/index.js';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { modeleVide, lireJmx, ecrireJmx } from '../../web/src/moteur/jmix/document.js';
import { RACINE, tableMoteur } from './outils-moteur.js';

installerFichiers(await tableMoteur());
const FIXTURES = path.resolve(RACINE, '../shared/fixtures/hotpot/jmix');
const TMP = mkdtempSync(path.join(tmpdir(), 'vmix-'));
after(() => rmSync(TMP, { recursive: true, force: true }));

function exercice(modif) {
  const m = modeleVide();
  modif(m);
  return m;
}
const texteDe = (octets) => Buffer.from(octets).toString('latin1');

function xmlValide(octets, nom) {
  const f = path.join(TMP, nom.replace(/[^a-z0-9]+/gi, '-') + '.jmx');
  writeFileSync(f, octets);
  execFileSync('xmllint', ['--noout', f]);
}

test('a written exercise reads back to the same model', () => {
  const cas = [
    ['one sentence, standard', exercice((m) => {
      m.titre = '¿Qué? Tom & Jerry <b>"Ω"</b>';
      m.createur = 'Zoë & <Ŵ>';
      m.segments = ['Le', 'chat', ' ', 'dort', '[strong]'];
      m.alternatives = ['chat le dort'];
      m.minuteur = { actif: true, secondes: '90' };
      m.lecture = { actif: true, titre: 'Texte', texte: 'Ligne 1\nLigne 2' };
    }), 'standard'],
    ['following sentences with "->", "<b>", a character above U+00FF and "&#x41;"', exercice((m) => {
      m.segments = ['a', 'b'];
      m.phrasesSuivantes = [
        { segments: ['x -> y', '<b>gras</b>', '-->'], alternatives: ['<b>gras</b> x -> y -->'] },
        { segments: ['Ŵŵ ☃ 𝄞', '&#x41;', 'é&amp;', ''], alternatives: [] },
      ];
      m.format = 'glisser';
    }), 'glisserplusieurs'],
    ['standard with following sentences', exercice((m) => {
      m.segments = ['un'];
      m.phrasesSuivantes = [{ segments: ['deux', 'trois'], alternatives: ['trois deux'] }];
    }), 'plusieurs'],
    ['lines stay lines', exercice((m) => {
      m.segments = ['A: Bonjour', 'B: Salut'];
      m.phrasesSuivantes = [{ segments: ['x'], alternatives: [] }];
      m.format = 'lignes';
    }), 'lignes'],
  ];
  for (const [nom, m, format] of cas) {
    const octets = ecrireJmx(m);
    xmlValide(octets, nom);
    const relu = lireJmx(octets);
    const attendu = { ...structuredClone(m), format };
    if (!attendu.createur) attendu.createur = 'Velmora';
    assert.deepEqual(relu, attendu, nom);
    // Nothing in the comment can end it early, whatever the sentences hold.
    const fin = texteDe(octets).split('<!-- vmix-phrases-suivantes: ')[1] || '';
    assert.equal(fin.indexOf('-->'), fin.indexOf(' -->\n</hotpot-jmix-file>') + 1 || -1, nom);
  }
});

test('one standard sentence is written without any trailing comment', () => {
  const m = exercice((x) => {
    x.segments = ['a', 'b'];
  });
  const t = texteDe(ecrireJmx(m));
  assert.doesNotMatch(t, /<!--/);
  assert.match(t, /<\/hotpot-config-file>\n<\/hotpot-jmix-file>\n$/);
  assert.match(t, /<jumbled-order-exercise><main-order><segment>a<\/segment>\n<segment>b<\/segment>\n<\/main-order>\n<\/jumbled-order-exercise>\n<\/data>/);
});

test('the comment of following sentences is plain ASCII without "&", "-", "<" or ">"', () => {
  const m = exercice((x) => {
    x.segments = ['a'];
    x.phrasesSuivantes = [{ segments: ['-> <b> & é Ω &#x41;'], alternatives: [] }];
  });
  const commentaire = /<!-- vmix-phrases-suivantes: (.*) -->/.exec(texteDe(ecrireJmx(m)))[1];
  assert.match(commentaire, /^[\x20-\x7e]+$/);
  assert.doesNotMatch(commentaire, /[&<>-]/);
  assert.equal(lireJmx(ecrireJmx(m)).phrasesSuivantes[0].segments[0], '-> <b> & é Ω &#x41;');
});

test('reading: blanks, character references in the comment, a broken comment, the format word', () => {
  const base = texteDe(ecrireJmx(exercice((x) => {
    x.segments = ['a'];
  })));
  const avec = (remplacer, ajout = '') =>
    Buffer.from(base.replace('<main-order><segment>a</segment>', remplacer).replace('</hotpot-jmix-file>', ajout + '</hotpot-jmix-file>'), 'latin1');
  const cas = [
    ['a blank alternative is dropped, a blank part kept',
      avec('<main-order><segment>a</segment>\n<segment> </segment>', '').toString('latin1').replace('</main-order>', '</main-order><alternate>  </alternate><alternate>a</alternate>'),
      (m) => {
        assert.deepEqual(m.segments, ['a', ' ']);
        assert.deepEqual(m.alternatives, ['a']);
      }],
    ['character references in the comment are decoded once',
      avec('<main-order><segment>a</segment>', '<!-- vmix-phrases-suivantes: [{"segments":["&#x00E9;t&#233;","&#x1D11E;","&amp;#x41;"],"alternatives":["", "x"]}] -->\n'),
      (m) => {
        assert.deepEqual(m.phrasesSuivantes, [{ segments: ['été', '𝄞', '&amp;#x41;'], alternatives: ['x'] }]);
        assert.equal(m.format, 'plusieurs');
      }],
    ['a comment that is not JSON gives no following sentence',
      avec('<main-order><segment>a</segment>', '<!-- vmix-phrases-suivantes: [{"segments": ["a"],] -->\n'),
      (m) => {
        assert.deepEqual(m.phrasesSuivantes, []);
        assert.equal(m.format, 'standard');
      }],
    ['the first known format word wins, older key accepted',
      avec('<main-order><segment>a</segment>', '<!-- format-affichage: inconnu -->\n<!-- format-affichage: glisser -->\n<!-- variante-affichage: lignes -->\n'),
      (m) => assert.equal(m.format, 'glisser')],
  ];
  for (const [nom, octets, verifier] of cas) verifier(lireJmx(Buffer.from(octets, 'latin1')), nom);
});

test('text that is not well-formed XML fails with the parser error', () => {
  assert.throws(() => lireJmx(Buffer.from('<hotpot-jmix-file><data>', 'latin1')));
});

test('every real file opens and reads back to the same model after a save', () => {
  const fichiers = readdirSync(FIXTURES).filter((f) => f.endsWith('.jmx'));
  assert.ok(fichiers.length >= 2);
  for (const f of fichiers) {
    const m = lireJmx(readFileSync(path.join(FIXTURES, f)));
    assert.ok(m.segments.length > 1, f);
    const octets = ecrireJmx(m);
    xmlValide(octets, f);
    assert.deepEqual(lireJmx(octets), m, f);
  }
  const utp = lireJmx(readFileSync(path.join(FIXTURES, 'cable-utp-es-alternates-timer.jmx')));
  assert.equal(utp.titre, '¿Qué es un Cable UTP?');
  assert.deepEqual(utp.minuteur, { actif: true, secondes: '180' });
  assert.equal(utp.alternatives.length, 3);
  assert.equal(utp.segments[9], 'Estos conectores también se conocen como');
  const inversa = lireJmx(readFileSync(path.join(FIXTURES, 'funcion-inversa-es-latin1-crlf.jmx')));
  assert.equal(inversa.createur, 'S\u00e1nchez Carro Jos\u00e9 Alejandro');
  assert.deepEqual(inversa.segments.filter((s) => s === '('), ['(', '(']);
  assert.equal(inversa.format, 'standard');
  assert.deepEqual(inversa.phrasesSuivantes, []);
});
