// An editor opening an old file before the engine's files have come: the language its texts
// are in is found once the table is read ahead, never by a read that holds the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { installerFichiers, sansAttente, lireEnAvance, readFileSync as lireVirtuel } from '../../web/src/moteur/fichiers-virtuels.js';
import { TYPES } from '../../web/src/moteur/registre.js';
import '../../web/src/moteur/jquiz/index.js';
import { tableMoteur, RACINE } from './outils-moteur.js';

const FICHIER = path.resolve(RACINE, '../shared/fixtures/hotpot/jquiz/vocabulaire-fr-multiselect-type4.jqz');

// The table as the page has it: the start-up files at once, the whole table by a read that
// holds the page (counted) or by one ahead of need that the test lets through.
async function installer() {
  const table = await tableMoteur();
  const etat = { bloquantes: 0, enAvance: 0 };
  let livrer;
  const arrivee = new Promise((r) => { livrer = () => r(table); });
  installerFichiers(() => { etat.bloquantes++; return table; }, { '/moteur/english7.cfg': table['/moteur/english7.cfg'] },
    () => { etat.enAvance++; return arrivee; });
  return { etat, livrer };
}

test('an old French file waits for the table read ahead, then gets its French Finish texts', async () => {
  const { etat, livrer } = await installer();
  const octets = readFileSync(FICHIER);
  // The file has French pupil texts and no Finish caption of its own.
  assert.doesNotMatch(octets.toString('latin1'), /finish-caption/);
  const vide = await sansAttente(() => TYPES.jquiz.lire(Buffer.from('<?xml version="1.0"?><hotpot-jquiz-file/>')));
  assert.ok(vide.jq, 'a file without pupil text needs no table');
  assert.equal(etat.enAvance, 0);
  let fini = false;
  const lu = sansAttente(() => TYPES.jquiz.lire(octets)).then((m) => { fini = true; return m; });
  await new Promise((r) => setTimeout(r, 30));
  assert.equal(fini, false, 'the model waits for the table');
  assert.equal(etat.enAvance, 1);
  livrer();
  const m = await lu;
  assert.equal(m.jq['finish-caption'], 'Terminer');
  assert.match(m.jq['finish-warning'], /Cliquez encore pour terminer/);
  assert.equal(etat.bloquantes, 0, 'no read that holds the page');
  // Once there, the table serves every later look-up at once.
  await lireEnAvance();
  assert.equal((await sansAttente(() => TYPES.jquiz.lire(octets))).jq['finish-caption'], 'Terminer');
  assert.equal(etat.enAvance, 1);
  assert.equal(etat.bloquantes, 0);
});

test('a read ahead that fails leaves the look-up to the read at once', async () => {
  const table = await tableMoteur();
  let bloquantes = 0;
  installerFichiers(() => { bloquantes++; return table; }, { '/moteur/english7.cfg': table['/moteur/english7.cfg'] },
    () => Promise.reject(new Error('hors ligne')));
  const gabarit = await sansAttente(() => lireVirtuel('/moteur/templates-hp7/jquiz7.ht_', 'utf8'));
  assert.match(gabarit, /ExerciseTitle/);
  assert.equal(bloquantes, 1);
});
