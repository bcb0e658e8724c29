// The VCloze file (.jcl): the gap syntax, round trips on the edge cases, feedback kept
// through edits, well-formed XML, and the teachers' real files.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { Buffer } from 'buffer/index.js';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { modeleVide, decouper, lireJcl, ecrireJcl } from '../../web/src/moteur/jcloze/document.js';
import { RACINE, tableMoteur } from './outils-moteur.js';

installerFichiers(await tableMoteur());
const FIXTURES = path.resolve(RACINE, '../shared/fixtures/hotpot/jcloze');
const TMP = mkdtempSync(path.join(tmpdir(), 'vcloze-'));
after(() => rmSync(TMP, { recursive: true, force: true }));

const texteDe = (m) => Buffer.from(ecrireJcl(m)).toString('latin1');
function cloze(texte, autres = {}) {
  return { ...modeleVide(), texte, ...autres };
}

test('decouper splits a text into text parts and gaps', () => {
  const trou = (reponses, indice = '', enTrop = false) => ({ type: 'trou', reponses, indice, enTrop });
  const cas = [
    ['no gap', 'Just text.', [{ type: 'texte', contenu: 'Just text.' }]],
    ['answers and clue, trimmed', 'A [[ is | are ||  a verb ]].', [
      { type: 'texte', contenu: 'A ' }, trou(['is', 'are'], 'a verb'), { type: 'texte', contenu: '.' }]],
    ['empty answers dropped, clue keeps a later "||"', '[[a||b||c]][[|x||]]', [trou(['a'], 'b||c'), trou(['x'], '', true)]],
    ['a clue only', '[[||only a clue]]', [trou([], 'only a clue')]],
    ['a bar alone is no extra word', '[[|]]', [trou([])]],
    ['spans lines, shortest match', '[[a\nb]] ]]', [trou(['a\nb']), { type: 'texte', contenu: ' ]]' }]],
    ['an unclosed "[[" is plain text', 'x [[y', [{ type: 'texte', contenu: 'x [[y' }]],
    ['a repeated alternative stays', '[[h|h|v]]', [trou(['h', 'h', 'v'])]],
  ];
  for (const [nom, texte, attendu] of cas) assert.deepEqual(decouper(texte), attendu, nom);
});

test('a written exercise reads back to the same model', () => {
  const cas = [
    ['no gap', cloze('Rien à trouver.\nDeux lignes.')],
    ['extra word and its comment', cloze('The [[cats|dogs]] sat [[|of]] on [[|the|a]] mat.', { format: 'fia' })],
    ['a clue-only gap', cloze('Un [[||indice seul]] ici.')],
    ['an unclosed "[["', cloze('Début [[ouvert sans fin')],
    ['HTML and entities stay literal', cloze('<i>c</i>&sdot;L &nsbp;= [[chat & "rat"||l\'indice "x" <b>]]', { titre: 'Ω & <x>' })],
    ['[strong] typed by the teacher', cloze('[strong] [[a]]', { format: 'glisser' })],
    ['settings and timer', cloze('[[x]]', { minuteur: { actif: true, secondes: '90' }, lecture: { actif: true, titre: 'T', texte: 'L <b>1</b>' } })],
  ];
  for (const [nom, m] of cas) {
    const attendu = structuredClone(m);
    attendu.createur = 'Velmora';
    assert.deepEqual(lireJcl(ecrireJcl(m)), attendu, nom);
  }
});

test('the trailing comments: format, older key, unknown value, extra-word numbers', () => {
  const t = texteDe(cloze('[[a]] [[|b]] [[c]] [[|d|e]]', { format: 'dictee' }));
  assert.match(t, /<\/hotpot-config-file>\n<!-- variante-affichage: dictee -->\n<!-- vcloze-mots-en-trop: 2,4 -->\n<\/hotpot-jcloze-file>\n$/);
  // The bar is carried by the comment, not written as an answer.
  assert.match(t, /<answer><text>b<\/text><feedback><\/feedback><correct>1<\/correct><\/answer><clue><\/clue>/);
  const sans = texteDe(cloze('[[a]]'));
  assert.doesNotMatch(sans, /vcloze-mots-en-trop/);
  const avec = (commentaire) => lireJcl(Buffer.from(sans.replace(/<!-- variante-affichage: standard -->/, commentaire), 'latin1'));
  const cas = [
    ['<!-- format-affichage: glisser -->', 'glisser'],
    ['<!--format-affichage:jg-->', 'jg'],
    ['<!-- variante-affichage: inconnu -->', 'standard'],
  ];
  for (const [c, format] of cas) assert.equal(avec(c).format, format, c);
  // A Hot Potatoes file has no comment: no extra-word gap; unreadable numbers are skipped.
  const hp = sans.replace(/<!-- variante-affichage: standard -->\n/, '');
  assert.equal(lireJcl(Buffer.from(hp, 'latin1')).texte, '[[a]]');
  const m = cloze('[[a]] [[b]] [[c]]');
  const trois = texteDe(m).replace('</hotpot-jcloze-file>', '<!-- vcloze-mots-en-trop: ,3 ,, 99 -->\n</hotpot-jcloze-file>');
  assert.equal(lireJcl(Buffer.from(trois, 'latin1')).texte, '[[a]] [[b]] [[|c]]');
  // A format that is not a word cannot end the comment.
  assert.match(texteDe(cloze('', { format: 'x -->' })), /<!-- variante-affichage: standard -->/);
});

// A file with feedback on its answers, as Hot Potatoes writes it.
const AVEC_RETOURS = `<?xml version="1.0"?><hotpot-jcloze-file><data><gap-fill>A <question-record><question></question>
<answer><text>is</text><feedback>Bien : singulier</feedback><correct>1</correct></answer>
<answer><text>was</text><feedback>Passé</feedback><correct>1</correct></answer><clue></clue></question-record> B
<question-record><question></question><answer><text>cat</text><feedback>Chat !</feedback><correct>1</correct></answer><clue>animal</clue></question-record></gap-fill></data></hotpot-jcloze-file>`;

const retours = (texte) =>
  [...texte.matchAll(/<question-record>([\s\S]*?)<\/question-record>/g)].map((r) =>
    [...r[1].matchAll(/<text>(.*?)<\/text><feedback>(.*?)<\/feedback>/g)].map((a) => `${a[1]}=${a[2]}`));

test('answer feedback read from a file is written back for the answers gaps still hold', () => {
  const lu = lireJcl(Buffer.from(AVEC_RETOURS));
  assert.equal(lu.texte, 'A [[is|was]] B\n[[cat||animal]]');
  const cas = [
    ['unchanged', (t) => t, [['is=Bien : singulier', 'was=Passé'], ['cat=Chat !']]],
    ['an answer added, one removed', (t) => t.replace('is|was', 'is|are'), [['is=Bien : singulier', 'are='], ['cat=Chat !']]],
    ['the clue edited', (t) => t.replace('animal', 'un animal'), [['is=Bien : singulier', 'was=Passé'], ['cat=Chat !']]],
    ['a gap inserted before', (t) => '[[new]] ' + t, [['new='], ['is=Bien : singulier', 'was=Passé'], ['cat=Chat !']]],
    ['gaps swapped', () => '[[cat]] [[is|was]]', [['cat=Chat !'], ['is=Bien : singulier', 'was=Passé']]],
  ];
  for (const [nom, edit, attendu] of cas) {
    const m = structuredClone(lu);
    m.texte = edit(m.texte);
    const t = texteDe(m);
    assert.deepEqual(retours(t), attendu, nom);
    // And again after a second read: a re-save never drops them.
    assert.deepEqual(retours(texteDe(lireJcl(ecrireJcl(m)))), attendu, nom + ', re-read');
  }
});

test('written files are well-formed XML', () => {
  const m = cloze('<b>x</b> & [[a "b" <c>||d & e]] --> [[|z]]', { titre: "l'été & <b>", createur: 'Zoë', format: 'glisser' });
  m.jc['clé'] = '<&>';
  const fichier = path.join(TMP, 'essai.jcl');
  writeFileSync(fichier, ecrireJcl(m));
  execFileSync('xmllint', ['--noout', fichier]);
});

test('every real file reads, writes well-formed XML and reads back to the same model', () => {
  const fichiers = readdirSync(FIXTURES).filter((f) => f.endsWith('.jcl'));
  assert.ok(fichiers.length >= 3);
  for (const f of fichiers) {
    const m = lireJcl(readFileSync(path.join(FIXTURES, f)));
    assert.ok(decouper(m.texte).some((p) => p.type === 'trou'), f);
    const copie = path.join(TMP, f);
    writeFileSync(copie, ecrireJcl(m));
    execFileSync('xmllint', ['--noout', copie]);
    assert.deepEqual(lireJcl(readFileSync(copie)), m, f);
  }
});

test('the real files: entities stay literal, accents, repeated alternatives, clues with quotes', () => {
  const lire = (f) => lireJcl(readFileSync(path.join(FIXTURES, f)));
  const identifier = lire('identifier-fr-html-named-entities.jcl');
  assert.ok(identifier.texte.includes('mol&sdot;L<span class="exposant">-1</span>'));
  assert.ok(identifier.texte.includes('100&nsbp;mL'));
  assert.ok(identifier.texte.includes("[[main d'oeuvre]]"));
  const conceptos = lire('conceptos-es-clues-alternatives-latin1-crlf.jcl');
  assert.equal(conceptos.createur, 'Sánchez Carro José Alejandro');
  assert.ok(conceptos.texte.includes('[[horizontales|horizontales|verticales||en plural]]'));
  assert.ok(conceptos.texte.includes('[[dependencia||necesitar uno del otro, la palabra termina en "cia"]]'));
  assert.ok(!conceptos.texte.includes('\r'));
  const linearite = lire('linearite-fr-img-accented-src.jcl');
  assert.ok(linearite.texte.includes('src="Medias/analyserésidus.jpg"'));
});
