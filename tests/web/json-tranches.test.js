// The model's JSON written a slice at a time: the same bytes as JSON.stringify's text in UTF-8,
// whatever is cut where, the event loop let through between slices, and given up on request.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { jsonEnTranches } from '../../web/src/editeur/json-tranches.js';

const texte = (octets) => new TextDecoder().decode(octets);

// A clock that moves one millisecond at each reading: with a budget of 3, a slice every few items.
const horloge = () => {
  let t = 0;
  return () => t++;
};

const objetAvecProto = JSON.parse('{"__proto__":{"x":1},"a":[1]}');

test('the bytes are JSON.stringify’s text in UTF-8, for every shape a model takes', async () => {
  const cas = [
    ['quiz of many questions', { titre: 'Quiz « été »', questions: Array.from({ length: 50 }, (_, i) => ({ texte: `Q${i} — ’`, r: [i, true, null] })) }],
    ['empty arrays and objects', { a: [], b: {}, c: [[]] }],
    ['what JSON leaves out or writes as null', { u: undefined, f() {}, s: Symbol('s'), tab: [undefined, () => 1, Symbol('t'), NaN, Infinity], n: null }],
    ['only left-out members', { u: undefined, v: undefined }],
    ['a left-out member first', { u: undefined, a: [1, 2], b: 'x' }],
    ['escapes, a lone surrogate, astral characters', { t: 'guillemet " barre \\ ligne\n tab\t \u0001 \ud800 😀', l: ['\u2028', '\ud83d'] }],
    ['a toJSON on an item and on an array', { d: [new Date(0), { toJSON: () => 'moi' }], t: Object.assign([1, 2], { toJSON: () => 'tableau' }) }],
    ['a "__proto__" key of its own', objetAvecProto],
    ['a long string', { image: 'data:image/png;base64,' + 'A'.repeat(100000), zones: [{ x: 1 }] }],
    ['not a plain object', [1, { a: 2 }]],
    ['a string alone', 'été'],
    ['null', null],
    ['an object with toJSON', { toJSON: () => ({ remplace: [1] }) }],
  ];
  for (const [nom, valeur] of cas) {
    for (const budget of [0, 3, 1e9]) {
      const octets = await jsonEnTranches(valeur, { budget, maintenant: horloge() });
      assert.ok(octets instanceof Uint8Array, nom);
      assert.equal(texte(octets), JSON.stringify(valeur), `${nom}, budget ${budget}`);
    }
  }
});

test('long strings, written once and kept, still give the model’s own text at every writing', async () => {
  const image = 'data:image/png;base64,' + 'iVBOR'.repeat(8000);
  const echappes = `« été » "guillemets" \\ \n \u0000 \u2028 😀 \ud800 `.repeat(1000);
  const modele = {
    titre: 'Carte',
    image: { nom: 'carte.png', dataUrl: image, w: 400 },
    zones: [{ x: 1, fond: image }, { x: 2, texte: echappes }, { x: 3, d: { toJSON: () => echappes } }],
    // A short text shaped like the marks the long ones get.
    piege: '\u0000abc:0',
    fin: image,
  };
  const ecritures = [];
  for (const budget of [0, 3, 1e9]) {
    const octets = await jsonEnTranches(modele, { budget, maintenant: horloge() });
    assert.equal(texte(octets), JSON.stringify(modele), `budget ${budget}`);
    ecritures.push(octets);
  }
  // Each writing is the caller's own: handing one over (its buffer detached) spoils no other.
  structuredClone(ecritures[0], { transfer: [ecritures[0].buffer] });
  assert.equal(ecritures[0].length, 0);
  assert.equal(texte(ecritures[1]), JSON.stringify(modele));
  // A long string changed in place, at the same length, then taken out: the text follows.
  modele.image.dataUrl = image.replace('iVBOR', 'XXXXX');
  assert.equal(texte(await jsonEnTranches(modele, { budget: 3, maintenant: horloge() })), JSON.stringify(modele));
  delete modele.image;
  assert.equal(texte(await jsonEnTranches(modele)), JSON.stringify(modele));
  // A long string alone, the whole value.
  assert.equal(texte(await jsonEnTranches(image)), JSON.stringify(image));
});

test('between slices a frame is drawn where the page has frames; none coming, or the page hidden, the writing still ends', async () => {
  const modele = { titre: 'T', questions: Array.from({ length: 30 }, (_, i) => ({ i })) };
  // A display drawing a frame every 15 ms, slower than the writing; each reading of the clock
  // records how many frames were drawn before it.
  let demandes = [];
  let images = 0;
  globalThis.requestAnimationFrame = (f) => demandes.push(f);
  const ecran = setInterval(() => {
    const prets = demandes;
    demandes = [];
    images++;
    for (const f of prets) f();
  }, 15);
  try {
    const vues = [];
    const t = horloge();
    const maintenant = () => { vues.push(images); return t(); };
    assert.equal(texte(await jsonEnTranches(modele, { budget: 3, maintenant })), JSON.stringify(modele));
    // Readings at a slice's start follow a pause: every one of them saw a new frame.
    const debuts = vues.filter((_, i) => i > 0 && vues[i] !== vues[i - 1]).length;
    assert.ok(debuts >= 8, `${debuts} slices after a frame`);
  } finally {
    clearInterval(ecran);
  }
  // No frame ever comes (a window not drawn): the writing ends all the same.
  globalThis.requestAnimationFrame = () => {};
  try {
    const petit = { a: [1, 2, 3, 4, 5, 6] };
    assert.equal(texte(await jsonEnTranches(petit, { budget: 3, maintenant: horloge() })), JSON.stringify(petit));
    // A hidden page does not wait for frames at all.
    let demandees = 0;
    globalThis.requestAnimationFrame = () => { demandees++; };
    globalThis.document = { visibilityState: 'hidden' };
    assert.equal(texte(await jsonEnTranches(modele, { budget: 3, maintenant: horloge() })), JSON.stringify(modele));
    assert.equal(demandees, 0);
  } finally {
    delete globalThis.requestAnimationFrame;
    delete globalThis.document;
  }
});

test('between slices the event loop runs, and a request to give up ends the writing with null', async () => {
  const modele = { titre: 'T', questions: Array.from({ length: 40 }, (_, i) => ({ i })) };
  let tours = 0;
  const minuteur = setInterval(() => tours++, 0);
  try {
    const octets = await jsonEnTranches(modele, { budget: 3, maintenant: horloge() });
    assert.equal(texte(octets), JSON.stringify(modele));
    assert.ok(tours >= 3, `the event loop ran ${tours} times`);
  } finally {
    clearInterval(minuteur);
  }
  let demandes = 0;
  assert.equal(await jsonEnTranches(modele, { budget: 3, maintenant: horloge(), abandon: () => ++demandes >= 2 }), null);
  assert.equal(demandes, 2);
  // Within its budget a model is written at once, never asked about giving up.
  assert.equal(texte(await jsonEnTranches(modele, { budget: 1e9, abandon: () => assert.fail('asked') })), JSON.stringify(modele));
});
