// The VQuiz worksheet builder: which questions are printed, the option orders of two
// versions and their keys, the listening document, plain texts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CAS, hasard, versionsDe, versionsNommees } from './aides/papier-cas.mjs';
import { printVersions } from '../../web/src/moteur/jquiz/papier.js';
import { texteBrut } from '../../web/src/moteur/papier/commun.js';

const cas = (nom) => CAS.jquiz.find((c) => c.nom === nom);

// What the model says of each printed question: its kept answers and the right ones.
function attendus(m) {
  return m.questions
    .map((q) => {
      const gardees = q.reponses.filter((r) => texteBrut(r.texte) !== '');
      return { question: texteBrut(q.texte), type: q.type, textes: gardees.map((r) => texteBrut(r.texte)),
        justes: gardees.filter((r) => r.correct).map((r) => texteBrut(r.texte)) };
    })
    .filter((q) => q.textes.length);
}

test('every version of every table prints each kept question once, numbered in its own order, its key naming the right answers', async () => {
  for (const c of CAS.jquiz) {
    const m = c.modele();
    const voulus = attendus(m);
    const versions = await versionsNommees('jquiz', c);
    assert.equal(versions.length, c.n, c.nom);
    versions.forEach((v, i) => {
      assert.deepEqual(v.items.map((it) => it.number), voulus.map((_, k) => k + 1), c.nom);
      assert.deepEqual(v.items.map((it) => it.question).sort(), voulus.map((q) => q.question).sort(), c.nom);
      assert.equal(v.title.endsWith(' — B'), i === 1, c.nom);
      assert.deepEqual(v.metadata, { module: 'VQuiz' });
      const restants = [...voulus];
      for (const it of v.items) {
        const q = restants.splice(restants.findIndex((x) => x.question === it.question), 1)[0];
        if (q.type === '2' || q.type === '3') {
          assert.equal(it.kind, 'shortAnswer', c.nom);
          assert.deepEqual(it.reponses, q.justes, c.nom);
        } else {
          assert.equal(it.kind, 'multipleChoice', c.nom);
          assert.deepEqual([...it.options].sort(), [...q.textes].sort(), c.nom);
          assert.deepEqual(it.correct.map((k) => it.options[k]).sort(), [...q.justes].sort(), `${c.nom} : ${it.question}`);
        }
      }
    });
  }
});

test('a question whose answers are all blank is left out and the numbers close the gap', async () => {
  const [a, b] = await versionsDe('jquiz', cas('question sans réponse écrite retirée, numéros resserrés'));
  assert.deepEqual(a.items.map((it) => [it.number, it.question]), [[1, 'Capitale de la France ?'], [2, 'Deux plus deux ?']]);
  assert.deepEqual(b.items.map((it) => it.number), [1, 2]);
  assert.equal(a.title, 'Quiz court');
  assert.equal(b.title, 'Quiz court — B');
  assert.deepEqual(a.items[1].reponses, ['4', 'quatre']);
});

test('a multi-select question keeps the new places of its right answers, increasing in version A, followed in version B', async () => {
  const c = cas('choix multiples justes aux places 1 et 3');
  for (let g = 1; g <= 40; g++) {
    const [a, b] = printVersions(c.modele(), 2, hasard(g));
    const ia = a.items[0];
    assert.deepEqual(ia.correct, [ia.options.indexOf('2'), ia.options.indexOf('4')].sort((x, y) => x - y));
    const ib = b.items[0];
    // Version B maps each right place of A, in A's order, to its new place.
    assert.deepEqual(ib.correct, ia.correct.map((k) => ib.options.indexOf(ia.options[k])));
  }
});

test('the right answer is not always printed first', () => {
  const places = new Set();
  for (let g = 1; g <= 30; g++) {
    const [a] = printVersions(cas('question sans réponse écrite retirée, numéros resserrés').modele(), 1, hasard(g));
    places.add(a.items[0].correct[0]);
  }
  assert.ok(places.size > 1);
});

test('the listening document, the default title and plain texts', async () => {
  const [v] = await versionsDe('jquiz', cas('écoute et texte balisé'));
  assert.deepEqual(v.audio, { fichier: 'sons/dialogue.mp3', ecoutes: 0 });
  assert.equal(v.title, 'Exercice');
  // The picture is listed once and marked by its index, never written by its name.
  assert.equal(v.items[0].question, 'Qui parle ? \uFFFC0\uFFFC');
  assert.deepEqual(v.images, [{ fichier: 'images/Mon chat.png' }]);
  assert.deepEqual(v.items[0].reponses, ['Le « chat » & moi']);
  const ecoutes = printVersions({ ...cas('écoute et texte balisé').modele(), son: { actif: true, fichier: 'a.mp3', ecoutes: '3' } }, 1, hasard(1));
  assert.deepEqual(ecoutes[0].audio, { fichier: 'a.mp3', ecoutes: 3 });
  const coupe = printVersions({ ...cas('écoute et texte balisé').modele(), son: { actif: false, fichier: 'a.mp3', ecoutes: '3' } }, 1, hasard(1));
  assert.equal(coupe[0].audio, null);
  const traduit = printVersions({ questions: [] }, 2, hasard(1), { T: (t) => `<${t}>` });
  assert.deepEqual(traduit.map((x) => x.title), ['<Exercice>', '<Exercice> — B']);
  assert.deepEqual(traduit.map((x) => x.items), [[], []]);
});
