// The VSpeak editor's check for the speech model, against the recogniser folder's manifest,
// and for items the English-only recogniser cannot hear.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { modeleManquant, itemsNonAnglais } from '../../web/src/editeurs/jspeak/index.js';

const MANIFESTE = [
  'lib/transformers.web.min.js',
  'modeles/velmora/whisper-tiny.en/config.json',
  'modeles/velmora/whisper-tiny.en/onnx/encoder_model_quantized.onnx',
];

// A folder holding `presents`; every other path answers 404, `panne` a network failure.
const dossier = (presents, panne = false) => async (chemin) => {
  if (panne) throw new TypeError('Load failed');
  if (chemin === 'oral/manifeste.json') return new Response(JSON.stringify(MANIFESTE));
  return new Response('x', { status: presents.includes(chemin) ? 200 : 404 });
};

test('the model files are named when the folder lacks them, and nothing is said otherwise', async () => {
  const cas = [
    ['no model in this build', dossier(['oral/lib/transformers.web.min.js']), MANIFESTE.slice(1)],
    ['the model is there', dossier(['oral/modeles/velmora/whisper-tiny.en/config.json']), null],
    ['the manifest cannot be read', dossier([], true), null],
  ];
  for (const [nom, lire, attendu] of cas) assert.deepEqual(await modeleManquant(lire), attendu, nom);
});

test('items holding letters English does not use are counted before a page is created', () => {
  const cas = [
    [['Hello', 'How are you?', 'It’s “fine” — thanks…'], 0],
    [['Je m’appelle Léa', 'Hello'], 1],
    [['Grüß Gott', 'Mañana', 'Ça va ?', 'Привет'], 4],
    [['5 + 3 = 8', '« OK »'], 0],
  ];
  for (const [liste, attendu] of cas) assert.equal(itemsNonAnglais(liste), attendu, liste.join(' / '));
});
