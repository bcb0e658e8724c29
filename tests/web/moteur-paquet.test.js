import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { tableMoteur, RACINE } from './outils-moteur.js';

test('the page bundle packs every engine file and the engine entry', async () => {
  const dossier = mkdtempSync(path.join(tmpdir(), 'vm-paquet-'));
  try {
    execFileSync(process.execPath, [path.join(RACINE, 'scripts/construire-web.mjs'), '--sortie', dossier]);
    const script = readFileSync(path.join(dossier, 'hote-api.js'), 'utf8');
    const table = await tableMoteur();
    assert.ok(Object.keys(table).includes('/moteur/english7.cfg'));
    for (const [chemin, b64] of Object.entries(table)) {
      assert.ok(script.includes(JSON.stringify(chemin) + ':' + JSON.stringify(b64)), chemin);
    }
    assert.ok(script.includes('vmMoteur'));
  } finally {
    rmSync(dossier, { recursive: true, force: true });
  }
});
