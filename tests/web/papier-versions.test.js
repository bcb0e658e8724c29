// The worksheet versions the host's reader test reads (tests/donnees/papier-versions.json)
// are exactly what the builders give now for the tables of cases. After a builder or a table
// changes, rewrite the file with: VM_ECRIRE_PAPIER=1 node --test tests/web/papier-versions.test.js
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { JSON_VERSIONS, toutesLesVersions } from './aides/papier-cas.mjs';

test('the committed versions are the builders’ own', async () => {
  const texte = JSON.stringify(await toutesLesVersions(), null, 1) + '\n';
  if (process.env.VM_ECRIRE_PAPIER === '1') writeFileSync(JSON_VERSIONS, texte);
  assert.equal(readFileSync(JSON_VERSIONS, 'utf8'), texte);
});
