import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { tableMoteur, RACINE } from './outils-moteur.js';

test('the engine\'s files ship beside the page bundle, which no longer carries them', async () => {
  const dossier = mkdtempSync(path.join(tmpdir(), 'vm-paquet-'));
  try {
    execFileSync(process.execPath, [path.join(RACINE, 'scripts/construire-web.mjs'), '--sortie', dossier]);
    const script = readFileSync(path.join(dossier, 'hote-api.js'), 'utf8');
    const table = await tableMoteur();
    assert.ok(Object.keys(table).includes('/moteur/english7.cfg'));
    assert.deepEqual(JSON.parse(readFileSync(path.join(dossier, 'moteur-fichiers.json'), 'utf8')), table);
    // The script carries only what an editor reads as it starts; parsing the whole table with
    // it held up each editor's first paint.
    assert.ok(script.includes(JSON.stringify(table['/moteur/english7.cfg'])));
    assert.ok(!script.includes(table['/moteur/templates/player4.js']));
    assert.ok(script.includes('moteur-fichiers.json'));
    assert.ok(script.includes('vmMoteur'));
    // The home page's script carries neither the engine (whose kinds name their templates'
    // folders) nor the means to read its files.
    const accueil = readFileSync(path.join(dossier, 'hote-accueil.js'), 'utf8');
    for (const dossierGenre of ['/moteur/templates-hp7', '/moteur/templates/habillages']) {
      assert.ok(script.includes(dossierGenre) && !accueil.includes(dossierGenre), dossierGenre);
    }
    assert.ok(!accueil.includes('moteur-fichiers.json'));
    // Nor the XML reader and the buffer package, two thirds of it once, which its first paint
    // waited on; the editors' script has both.
    for (const marque of [/DOMParser/, /Unknown encoding/]) {
      assert.match(script, marque);
      assert.doesNotMatch(accueil, marque);
    }
    // The previews' page builder, a worker, carries the engine and reads its files, but none of
    // the page's machinery (the host's command channel); no editor's own script carries the engine.
    const fond = readFileSync(path.join(dossier, 'apercu-fond.js'), 'utf8');
    for (const dossierGenre of ['/moteur/templates-hp7', '/moteur/templates/habillages']) {
      assert.ok(fond.includes(dossierGenre), dossierGenre);
      for (const e of readdirSync(dossier).filter((f) => /^editeur-.+\.js$/.test(f))) {
        assert.ok(!readFileSync(path.join(dossier, e), 'utf8').includes(dossierGenre), `${e} ${dossierGenre}`);
      }
    }
    assert.ok(fond.includes('moteur-fichiers.json'));
    assert.ok(script.includes('__vmCadre') && !fond.includes('__vmCadre'));
    // Nor does an editor's own script carry a second XML parser: it was most of each one's
    // size, parsed before the editor's first paint. The engine's, in hote-api.js, serves.
    assert.match(script, /DOMParser/);
    const editeurs = readdirSync(dossier).filter((f) => /^editeur-.+\.js$/.test(f));
    assert.ok(editeurs.length >= 9, editeurs.join(' '));
    for (const e of editeurs) assert.doesNotMatch(readFileSync(path.join(dossier, e), 'utf8'), /DOMParser/, e);
  } finally {
    rmSync(dossier, { recursive: true, force: true });
  }
});
