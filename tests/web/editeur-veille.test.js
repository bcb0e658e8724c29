// A save tells the host's watch that the page is busy for every step that holds its thread
// on a large exercise: the model's text taken, then the text handed to the host.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { enregistrer } from '../../web/src/editeur/cycle.js';

test('the watch is told the page is busy from the start of a save to the host’s answer', async (t) => {
  let occupee = 0;
  const pendant = [];
  globalThis.TYPE = 'jquiz';
  globalThis.chemin = '/classe/volcans.jqz';
  globalThis.modifie = true;
  globalThis.M = { titre: 'Volcans', questions: [] };
  // The status line and the window title are drawn without a page.
  globalThis.document = { getElementById: () => null, title: '' };
  globalThis.hp = {
    veilleOccupee: async (oui) => { occupee += oui ? 1 : -1; },
    enregistrer: async (type, m, chemin) => { pendant.push(occupee); return chemin; },
    secoursEffacer: async () => {},
  };
  t.after(() => {
    for (const k of ['TYPE', 'chemin', 'modifie', 'M', 'hp', 'document']) delete globalThis[k];
  });
  assert.equal(await enregistrer(false), true);
  assert.deepEqual(pendant, [1], 'busy while the host writes');
  assert.equal(occupee, 0, 'free once saved');
});
