// The error journal of the real program, in the temporary folder the launch was given.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';
import { Velmora } from './lib/pilote.mjs';

test('log_erreur ajoute une ligne nettoyée et répond null', async () => {
  const v = await Velmora.lancer();
  try {
    const page = await v.page('accueil.html');
    const avant = Math.floor(Date.now() / 1000);
    assert.equal(await page.evaluer(`__vmCadre.invoquer('log_erreur', { module: 'mode', message: 'bascule\\nratée', erreur: '' })`), null);
    const refus = await page.evaluer(`__vmCadre.invoquer('log_erreur', { module: 'mode', message: 'x' }).catch((e) => e)`);
    assert.equal(refus, 'invalid args `erreur` for command `log_erreur`: command log_erreur missing required key erreur');
    const dossier = path.join(v.dossiers.tmp, 'Velmora-logs');
    const texte = await readFile(path.join(dossier, 'velmora-errors.log'), 'utf8');
    // The start-up update check may have journalled its own failure beside it.
    const lignes = texte.split('\n').filter((l) => l.includes('[page:mode]'));
    assert.equal(lignes.length, 1, texte);
    const m = /^\[(\d+)s\] \[page:mode\] bascule ratée: $/.exec(lignes[0]);
    assert.ok(m, texte);
    assert.ok(Number(m[1]) >= avant && Number(m[1]) <= avant + 60);
    assert.equal((await stat(dossier)).mode & 0o777, 0o700);
  } finally {
    await v.arreter();
  }
});
