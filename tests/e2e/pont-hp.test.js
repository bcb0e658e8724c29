// The page side of the bridge in the real web view: hp reaches a real command and gets its
// answer; a refusal arrives as the host's plain text.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora } from './lib/pilote.mjs';

test('hp appelle une vraie commande et reçoit la réponse ou le texte du refus', async () => {
  const v = await Velmora.lancer();
  try {
    const page = await v.page('accueil.html');
    assert.deepEqual(await page.evaluer(`[typeof hp, typeof __vmMenu, typeof vmMoteur]`),
      ['object', 'function', 'object']);
    assert.deepEqual(await page.evaluer(`hp.fichiersRecentsObtenirListe()`), []);
    const refus = await page.evaluer(`hp.choisirLangue('xx').then(() => 'accepté', (e) => [typeof e, e])`);
    assert.deepEqual(refus, ['string', 'langue inconnue']);
    // An accepted choice reaches the settings folder.
    await page.evaluer(`hp.choisirLangue('de')`);
    const texte = await readFile(path.join(v.dossiers.config, 'Velmora', 'langue.txt'), 'utf8');
    assert.equal(texte.trim(), 'de');
  } finally {
    await v.arreter();
  }
});
