import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as fs from '../../web/src/moteur/fichiers-virtuels.js';
import { lireCfg } from '../../web/src/moteur/defauts.js';
import { tableMoteur } from './outils-moteur.js';
import { ENGLISH7, ORDRE_FICHIER } from './donnees/english7.js';

fs.installerFichiers(await tableMoteur());
const OCTETS = fs.readFileSync('/moteur/english7.cfg');
const TEXTE = OCTETS.toString('latin1');

// How Hot Potatoes stores each value in this file: quotes as &quot;, angle brackets
// escaped twice, the two marks as single character references.
function stocke(cle, valeur) {
  if (cle.endsWith('correct-indicator')) return '&#x' + valeur.codePointAt(0).toString(16).toUpperCase() + ';';
  return valeur.replace(/"/g, '&quot;').replace(/</g, '&amp;#x003C;').replace(/>/g, '&amp;#x003E;');
}

test('english7.cfg is byte for byte the base configuration', () => {
  assert.ok(OCTETS.every((o) => o < 0x80), 'ASCII only');
  let attendu = '<?xml version="1.0" encoding="ISO-8859-1"?>\n\n<hotpot-config-file>';
  for (const s of ORDRE_FICHIER) {
    attendu += `<${s}>` + ENGLISH7[s].map(([k, v]) => `<${k}>${stocke(k, v)}</${k}>`).join('') + `</${s}>`;
  }
  attendu += '<version>6</version></hotpot-config-file>\n';
  assert.equal(TEXTE, attendu);
  assert.equal(OCTETS.length, 7284);
});

test('english7.cfg reads back to its tables', () => {
  const cfg = lireCfg('/moteur/english7.cfg');
  assert.deepEqual(Object.keys(cfg), ['jcloze', 'jmatch', 'jcross', 'jmix', 'jquiz', 'jtl', 'global']);
  assert.deepEqual(cfg.jtl, {});
  for (const s of ORDRE_FICHIER) assert.deepEqual(Object.entries(cfg[s]), ENGLISH7[s], s);
  assert.equal(Object.keys(cfg.global).length, 47);
  assert.equal(cfg.global['last-q-caption'], '<=');
  assert.equal(cfg.global['next-q-caption'], '=>');
  assert.equal(cfg.global['correct-indicator'], '\u2714');
  assert.equal(cfg.global['graphic-url'], '');
  assert.equal(cfg.jquiz.instructions, '');
  assert.deepEqual(['user-string-1', 'user-string-2', 'user-string-3'].map((k) => cfg.global[k]), ['one', 'two', 'three']);
});

test('the placeholder addresses can reach no real third party', () => {
  const cfg = lireCfg('/moteur/english7.cfg');
  assert.match(cfg.global.email, /^[^@\s]+@([a-z0-9-]+\.)*invalid$/);
  assert.equal(new URL(cfg.global['formmail-url']).hostname.split('.').pop(), 'invalid');
});
