// The autosave copy's timing in the editor base, on mocked timers: steady typing never puts
// the copy off, a save or a load stops it, and a copy keeps coming while changes go on.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { SECOURS, secoursAnnuler, secoursPlanifier } from '../../web/src/editeur/secours.js';

const MINUTE = 60000;

// An editor page with a host that records the moments the copy is written, and what it holds.
function page(t, { chemin = '/classe/volcans.jqz' } = {}) {
  t.mock.timers.enable({ apis: ['setTimeout', 'Date'] });
  const ecrits = [];
  const effaces = [];
  globalThis.TYPE = 'jquiz';
  globalThis.chemin = chemin;
  globalThis.modifie = false;
  globalThis.M = { texte: '' };
  globalThis.hp = {
    secoursEcrire: async (type, m, c) => ecrits.push({ ms: Date.now(), texte: m.texte, chemin: c }),
    // An exercise without a file: its copy goes to the program's data folder.
    secoursSansFichierEcrire: async (type, m) => ecrits.push({ ms: Date.now(), texte: m.texte, chemin: null }),
    secoursSansFichierEffacer: async () => effaces.push(Date.now()),
    secoursEffacer: async () => {},
  };
  SECOURS.minuteur = null;
  t.after(() => {
    if (SECOURS.minuteur !== null) clearTimeout(SECOURS.minuteur);
    SECOURS.minuteur = null;
    for (const k of ['TYPE', 'chemin', 'modifie', 'M', 'hp']) delete globalThis[k];
  });
  // One change as the editor base makes it: the model grows, the page is modified, the
  // change listeners run.
  const taper = (lettre) => {
    globalThis.M.texte += lettre;
    globalThis.modifie = true;
    secoursPlanifier();
  };
  // Mocked time moves one second at a time, so that the copy's asynchronous write settles
  // and re-arms before the next tick.
  const avancer = async (ms) => {
    for (let i = 0; i < ms; i += 1000) {
      t.mock.timers.tick(1000);
      await new Promise((r) => setImmediate(r));
    }
  };
  return { ecrits, effaces, taper, avancer };
}

test('one character every 10 s for 5 minutes: a copy two minutes after the first change, then every two minutes', async (t) => {
  const { ecrits, taper, avancer } = page(t);
  for (let s = 0; s < 300; s += 10) {
    taper('a');
    await avancer(10000);
  }
  assert.deepEqual(ecrits.map((e) => e.ms), [2 * MINUTE, 4 * MINUTE]);
  // Each copy holds what had been typed by then: 12 letters by 120 s (0 s to 110 s), 24 by 240 s.
  assert.deepEqual(ecrits.map((e) => e.texte.length), [12, 24]);
  assert.ok(ecrits.every((e) => e.chemin === '/classe/volcans.jqz'));
});

test('after the typing stops, the copy keeps coming every two minutes while the exercise stays unsaved', async (t) => {
  const { ecrits, taper, avancer } = page(t);
  await avancer(30000);
  taper('x');
  await avancer(7 * MINUTE);
  assert.deepEqual(ecrits.map((e) => e.ms), [2.5 * MINUTE, 4.5 * MINUTE, 6.5 * MINUTE]);
});

test('saved or reloaded meanwhile: no copy; a new exercise without a path: its own copy on the same schedule, gone at its save', async (t) => {
  const { ecrits, effaces, taper, avancer } = page(t);
  taper('a');
  await avancer(MINUTE);
  // A real save leaves the page unmodified and re-plans: the pending copy is dropped.
  globalThis.modifie = false;
  secoursPlanifier();
  await avancer(3 * MINUTE);
  assert.deepEqual(ecrits, []);

  // The next change starts a new two minutes from itself.
  taper('b');
  await avancer(2 * MINUTE);
  assert.deepEqual(ecrits.map((e) => e.ms), [6 * MINUTE]);

  // An exercise never saved: its copy comes on the same schedule, in the program's folder.
  globalThis.chemin = null;
  taper('c');
  await avancer(5 * MINUTE);
  assert.deepEqual(ecrits.slice(1).map((e) => [e.ms, e.chemin, e.texte]), [[8 * MINUTE, null, 'abc'], [10 * MINUTE, null, 'abc']]);
  assert.deepEqual(effaces, []);
  // Saved: the copy without a file goes, and no more copies come while nothing changes.
  globalThis.chemin = '/classe/nouveau.jqz';
  globalThis.modifie = false;
  secoursAnnuler({ enregistre: true });
  secoursPlanifier();
  await avancer(5 * MINUTE);
  assert.equal(effaces.length, 1);
  assert.equal(ecrits.length, 3);
});
