// The menu channel: order of the handlers and its error rules.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { creerCanal } from '../../web/src/hote/canal.js';
import { assemblerHp } from '../../web/src/hote/hp.js';
import { membresJournal } from '../../web/src/hote/membres/journal.js';

function canalAvecJournal() {
  const canal = creerCanal();
  const journal = [];
  const handler = (etiquette) => (...args) => journal.push([etiquette, ...args]);
  return { canal, journal, handler };
}

test('every handler gets exactly the channel name and its arguments, in registration order', () => {
  const { canal, journal, handler } = canalAvecJournal();
  const a = handler('a');
  canal.ajouter(a);
  canal.ajouter(handler('b'));
  canal.ajouter(a);
  canal.diffuser('creer', 'jmh');
  canal.diffuser('nouveau');
  canal.diffuser('inserer', 'car', 'é');
  assert.deepEqual(journal, [
    ['a', 'creer', 'jmh'],
    ['b', 'creer', 'jmh'],
    ['a', 'creer', 'jmh'],
    ['a', 'nouveau'],
    ['b', 'nouveau'],
    ['a', 'nouveau'],
    ['a', 'inserer', 'car', 'é'],
    ['b', 'inserer', 'car', 'é'],
    ['a', 'inserer', 'car', 'é'],
  ]);
});

test('an empty list does nothing and raises nothing', () => {
  assert.equal(creerCanal().diffuser('enregistrer-puis-fermer'), undefined);
});

test('a handler registered during a dispatch is first called at the next one', () => {
  const { canal, journal, handler } = canalAvecJournal();
  canal.ajouter((nom) => {
    journal.push(['premier', nom]);
    if (nom === 'un') canal.ajouter(handler('tardif'));
  });
  canal.diffuser('un');
  canal.diffuser('deux');
  assert.deepEqual(journal, [['premier', 'un'], ['premier', 'deux'], ['tardif', 'deux']]);
});

test('a handler that throws ends the dispatch and the exception reaches the dispatcher', () => {
  const { canal, journal, handler } = canalAvecJournal();
  canal.ajouter(handler('1'));
  canal.ajouter(() => {
    throw new Error('échec du second');
  });
  canal.ajouter(handler('3'));
  assert.throws(() => canal.diffuser('enregistrer'), /échec du second/);
  assert.deepEqual(journal, [['1', 'enregistrer']]);
});

test('asynchronous work of a handler is not waited for', async () => {
  const canal = creerCanal();
  let fini = false;
  canal.ajouter(async () => {
    await new Promise((r) => setTimeout(r, 5));
    fini = true;
  });
  assert.equal(canal.diffuser('enregistrer'), undefined);
  assert.equal(fini, false);
  await new Promise((r) => setTimeout(r, 20));
  assert.equal(fini, true);
});

test('hp.onMenu appends to the page channel; a non-function is not kept', () => {
  const { canal, journal, handler } = canalAvecJournal();
  const hp = assemblerHp([membresJournal], { canal });
  assert.equal(hp.onMenu(handler('x')), undefined);
  hp.onMenu('pas une fonction');
  hp.onMenu(undefined);
  assert.doesNotThrow(() => canal.diffuser('apercu'));
  assert.deepEqual(journal, [['x', 'apercu']]);
});

test('hp assembly keeps every group and refuses a member defined twice', () => {
  const hp = assemblerHp(
    [(h, ctx) => ({ a: 1, lireB: () => h.b, ctx }), () => ({ b: 2 })],
    { canal: 'c' },
  );
  assert.equal(hp.lireB(), 2);
  assert.deepEqual(hp.ctx, { canal: 'c' });
  assert.throws(() => assemblerHp([() => ({ a: 1 }), () => ({ a: 2 })], {}), /défini deux fois : a/);
});
