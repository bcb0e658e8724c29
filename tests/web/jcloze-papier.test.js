// The VCloze worksheet builder: the text printed as body text with numbered lines (and their
// clues) in place of the gaps, the word list when the page shows one, one item per gap for
// the key, version B numbering the gaps in another order.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CAS, versionsDe, versionsNommees } from './aides/papier-cas.mjs';
import { lireTrou } from '../../web/src/moteur/jcloze/document.js';
import { texteBrut } from '../../web/src/moteur/papier/commun.js';

const cas = (nom) => CAS.jcloze.find((c) => c.nom === nom);
const TROU = /\[\[([\s\S]*?)\]\]/g;
const NUMERO = /\((\d+)\) _{10}/g;

test('every version: the text without its answers, each number once, and each item the answers of the gap at that number', async () => {
  for (const c of CAS.jcloze) {
    const m = c.modele();
    const trous = [...m.texte.matchAll(TROU)].map((x) => lireTrou(x[1]));
    const versions = await versionsNommees('jcloze', c);
    if (!trous.length) {
      assert.deepEqual(versions, [], c.nom);
      continue;
    }
    assert.equal(versions.length, c.n, c.nom);
    versions.forEach((v, i) => {
      assert.equal(v.title.endsWith(' — B'), i === 1, c.nom);
      assert.deepEqual(v.metadata, { module: 'VCloze' });
      assert.equal(v.audio, null);
      // The text is no instruction (printed in italics): it is the sheet's body text.
      assert.equal(v.instructions, null, c.nom);
      const numeros = [...v.text.matchAll(NUMERO)].map((x) => Number(x[1]));
      assert.deepEqual([...numeros].sort((x, y) => x - y), trous.map((_, k) => k + 1), c.nom);
      // The text around the lines is the exercise's own text, as plain text, each clue beside its line.
      let k = 0;
      const attendu = texteBrut(m.texte.replace(TROU, (tout, corps) => {
        const indice = texteBrut(lireTrou(corps).indice).trim();
        return `(${numeros[k++]}) ${'_'.repeat(10)}${indice ? ` (${indice})` : ''}`;
      }));
      // Then the word list, when the page shows one.
      const liste = m.jc['include-word-list'] === '1' ? '\n\nMots à placer : ' : null;
      assert.equal(liste ? v.text.slice(0, v.text.indexOf(liste)) : v.text, attendu, c.nom);
      assert.ok(!v.text.includes('[['), c.nom);
      numeros.forEach((n, position) => {
        const it = v.items[n - 1];
        assert.equal(it.number, n);
        assert.deepEqual(it.reponses, trous[position].reponses.map(texteBrut), `${c.nom} n°${n}`);
        assert.equal(it.question, texteBrut(trous[position].indice), `${c.nom} n°${n}`);
      });
    });
  }
});

test('the clue is the prompt, an extra-word gap has an empty one, markup becomes text', async () => {
  const [a, b] = await versionsDe('jcloze', cas('trous, indice, mot en trop'));
  assert.equal(a.text, 'Le (1) __________ (un animal) dort sur le (2) __________.\nIl (3) __________ ronronne fort & longtemps.');
  assert.deepEqual(a.items.map((it) => [it.number, it.question, it.reponses]), [
    [1, 'un animal', ['chat', 'matou']],
    [2, '', ['tapis']],
    [3, '', ['très']],
  ]);
  assert.equal(a.title, 'Le chat');
  assert.equal(b.title, 'Le chat — B');
  assert.notDeepEqual(b.items.map((it) => it.reponses[0]), ['chat', 'tapis', 'très']);
});

test('no sheet of the teachers’ files shows a gap’s answer as its prompt', async () => {
  for (const c of CAS.jcloze) {
    for (const v of await versionsDe('jcloze', c)) {
      for (const it of v.items) assert.ok(!it.reponses.includes(it.question) || it.question === '', `${c.nom} : ${it.question}`);
    }
  }
});

test('the word list is printed under the text when the page shows one, as the page sorts it; never for a dictation', async () => {
  const base = cas('trous, indice, mot en trop');
  const avec = (jc, format) => ({ ...base, modele: () => {
    const m = base.modele();
    Object.assign(m.jc, jc);
    if (format) m.format = format;
    return m;
  } });
  const [coche] = await versionsDe('jcloze', avec({ 'include-word-list': '1' }));
  assert.ok(coche.text.endsWith('longtemps.\n\nMots à placer : chat · tapis · très'), coche.text);
  for (const [jc, format] of [[{ 'include-word-list': '0' }], [{ 'include-word-list': '1' }, 'dictee']]) {
    const [v] = await versionsDe('jcloze', avec(jc, format));
    assert.doesNotMatch(v.text, /Mots à placer/, JSON.stringify(jc));
  }
});
