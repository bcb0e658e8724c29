// Undo snapshots: a model comes back from its snapshot exactly, long texts are held once in
// the store and stand as a key, and a text that merely looks like a key stays a text.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { SEUIL_GROS, nouveauxGros, prendre, prendreEnTranches, relire, relireEnTranches } from '../../web/src/editeur/instantanes.js';

const image = 'data:image/png;base64,' + 'A'.repeat(SEUIL_GROS);

const cas = [
    ['vide', {}],
    ['mille questions', { titre: 'Quiz', questions: Array.from({ length: 1000 }, (_, i) =>
      ({ texte: `Q ${i} « é » "x"`, reponses: [{ texte: String(i), juste: i % 2 === 0, poids: 0.5 }], vide: null })) }],
    ['image', { titre: 'Carte', jmmImage: { nom: 'a.png', dataUrl: image }, zones: [{ x1: 1, label: 'Nord' }] }],
    ['texte à la limite', { t: 'b'.repeat(SEUIL_GROS - 1) }],
    ['texte pareil à une clé', { t: '\u0000gros0', u: '\\u0000gros0' }],
    ['image et clés piégées', JSON.parse(JSON.stringify({ jmmImage: { dataUrl: image }, zones: [{ x1: 1, label: image }, null, [image, 2]] })
      .replace('{', '{"__proto__":{"a":"' + 'c'.repeat(SEUIL_GROS) + '"},"constructor":"x",'))],
  ['tableaux et objets vides', { a: [], b: [null, 1, []], c: { d: [] }, e: {} }],
  ['pas un objet simple', [1, { a: image }]],
];

test('un instantané rend le modèle tel quel, avec ou sans long texte', () => {
  for (const [nom, modele] of cas) {
    const stock = nouveauxGros();
    const texte = prendre(modele, stock);
    assert.deepEqual(relire(texte, stock), modele, nom);
  }
});

test('un long texte est gardé une fois et les instantanés ne portent que sa clé', () => {
  const stock = nouveauxGros();
  const a = prendre({ zones: [], jmmImage: { dataUrl: image } }, stock);
  const b = prendre({ zones: [{ x1: 2 }], jmmImage: { dataUrl: image } }, stock);
  assert.equal(stock.gros.size, 1);
  assert.ok(a.length < 200 && b.length < 200, `${a.length} ${b.length}`);
  assert.equal(relire(b, stock).jmmImage.dataUrl, image);
  // Without any long text, the snapshot is the model's plain JSON.
  const modele = { questions: [{ texte: 'x', reponses: [1, 2] }] };
  assert.equal(prendre(modele, stock), JSON.stringify(modele));
});

// A clock that moves one millisecond at each reading: with a budget of 3, a slice every few pieces.
const horloge = () => {
  let t = 0;
  return () => t++;
};

test('écrit puis relu par tranches, un instantané est le même texte et rend le même modèle', async () => {
  for (const [nom, modele] of cas) {
    for (const budget of [0, 3, 1e9]) {
      const stock = nouveauxGros();
      const { texte, plan } = await prendreEnTranches(modele, stock, { budget, maintenant: horloge() });
      assert.equal(texte, prendre(modele, nouveauxGros()), `${nom}, budget ${budget}`);
      const relu = await relireEnTranches(texte, stock, plan, { budget, maintenant: horloge() });
      assert.deepEqual(relu, relire(texte, stock), `${nom}, budget ${budget}`);
      assert.deepEqual(relu, modele, `${nom}, budget ${budget}`);
    }
  }
});

test('une écriture ou une lecture abandonnée entre deux tranches ne rend rien', async () => {
  const modele = { titre: 'T', questions: Array.from({ length: 40 }, (_, i) => ({ i })) };
  const stock = nouveauxGros();
  const options = () => ({ budget: 3, maintenant: horloge(), abandon: () => true });
  assert.equal(await prendreEnTranches(modele, stock, options()), null);
  const { texte, plan } = await prendreEnTranches(modele, stock, { budget: 3, maintenant: horloge() });
  assert.equal(await relireEnTranches(texte, stock, plan, options()), null);
});
