// The model's text for a save: written in slices, started again after a change, and written
// in one go when the changes never stop; always the text of one state of the model.
import { test, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { jsonDuModele, RELANCES } from '../../web/src/editeur/json-modele.js';
import { compteurs } from '../../web/src/editeur/document.js';

afterEach(() => {
  delete globalThis.M;
});

// A model long enough to be written over several slices.
const long = () => ({ titre: 'Été « long »', questions: Array.from({ length: 60000 }, (_, i) => ({ texte: `Question ${i} é`, reponses: ['a', 'b'] })) });
const texte = (json) => new TextDecoder().decode(json);

// Changes the model at every turn of the event loop until `fin` settles.
function changerSansCesse(fin) {
  let n = 0;
  let fini = false;
  fin.finally(() => { fini = true; });
  const tour = () => {
    if (fini) return;
    globalThis.M.titre = `changé ${++n}`;
    compteurs.changements++;
    setTimeout(tour, 0);
  };
  setTimeout(tour, 0);
}

test('no change meanwhile: one try, the text JSON writes, and the count it stands for', async () => {
  globalThis.M = long();
  let essais = 0;
  const r = await jsonDuModele({ avant: () => essais++ });
  assert.equal(essais, 1);
  assert.equal(texte(r.json), JSON.stringify(globalThis.M));
  assert.equal(r.changements, compteurs.changements);
});

test('changes that never stop: started again, then written in one go, of the model as it then stands', async () => {
  globalThis.M = long();
  let essais = 0;
  const fin = jsonDuModele({ avant: () => essais++ });
  changerSansCesse(fin);
  const r = await fin;
  assert.equal(essais, RELANCES + 1);
  assert.equal(r.changements, compteurs.changements, 'the text stands for the latest count');
  assert.equal(texte(r.json), JSON.stringify(globalThis.M));
  assert.match(globalThis.M.titre, /^changé \d+$/);
});

test('another document loaded meanwhile: nothing', async () => {
  globalThis.M = long();
  const fin = jsonDuModele();
  setTimeout(() => { compteurs.chargements++; }, 0);
  assert.equal(await fin, null);
});
