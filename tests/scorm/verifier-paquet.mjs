// What a learning platform needs of a package and no schema checks: "imsmanifest.xml" first,
// every identifier reference resolved, every href an entry and every entry listed, the exact
// schema version, no mastery score in 2004; then the manifest against the version's schemas.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { DOMParser } from '@xmldom/xmldom';

const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const XSD = path.resolve(RACINE, '../shared/fixtures/scorm-xsd');

// The entries of a stored archive, read from its central directory: [{nom, donnees}].
export function lireZip(octets) {
  const b = Buffer.from(octets);
  const fin = b.length - 22;
  assert.equal(b.readUInt32LE(fin), 0x06054b50, 'enregistrement de fin');
  const nombre = b.readUInt16LE(fin + 10);
  let pos = b.readUInt32LE(fin + 16);
  const entrees = [];
  for (let i = 0; i < nombre; i++) {
    assert.equal(b.readUInt32LE(pos), 0x02014b50);
    assert.equal(b.readUInt16LE(pos + 10), 0, 'stocké');
    const taille = b.readUInt32LE(pos + 24);
    const lg = b.readUInt16LE(pos + 28);
    const local = b.readUInt32LE(pos + 42);
    const nom = b.toString('utf8', pos + 46, pos + 46 + lg);
    const debut = local + 30 + b.readUInt16LE(local + 26) + b.readUInt16LE(local + 28);
    entrees.push({ nom, donnees: b.subarray(debut, debut + taille) });
    pos += 46 + lg;
  }
  return entrees;
}

export function validerSchema(manifeste, version) {
  const dossier = mkdtempSync(path.join(tmpdir(), 'vm-xsd-'));
  try {
    const fichier = path.join(dossier, 'imsmanifest.xml');
    writeFileSync(fichier, manifeste);
    const schema = version === '2004'
      ? path.join(XSD, '2004-4ed/scorm2004-manifest.xsd')
      : path.join(XSD, '1.2/adlcp_rootv1p2.xsd');
    const r = spawnSync('xmllint', ['--nonet', '--noout', '--schema', schema, fichier], { encoding: 'utf8' });
    assert.equal(r.status, 0, `${version} : ${r.stderr}`);
    assert.match(r.stderr, /validates/);
  } finally {
    rmSync(dossier, { recursive: true, force: true });
  }
}

// Checks a whole package; answers its entries and the manifest's document.
export function verifierPaquet(octets, version) {
  const entrees = lireZip(octets);
  assert.equal(entrees[0].nom, 'imsmanifest.xml');
  const texte = entrees[0].donnees.toString('utf8');
  validerSchema(texte, version);
  const doc = new DOMParser().parseFromString(texte, 'text/xml');
  const tous = (nom) => Array.from(doc.getElementsByTagName(nom));
  assert.equal(tous('schemaversion')[0].textContent, version === '2004' ? '2004 4th Edition' : '1.2');
  assert.equal(tous('adlcp:masteryscore').length, version === '2004' ? 0 : 1);
  if (version !== '2004') assert.equal(tous('adlcp:masteryscore')[0].textContent, '80');
  const ids = new Set([...tous('organization'), ...tous('item'), ...tous('resource')].map((e) => e.getAttribute('identifier')));
  assert.ok(ids.has(tous('organizations')[0].getAttribute('default')));
  for (const item of tous('item')) assert.ok(ids.has(item.getAttribute('identifierref')), item.getAttribute('identifierref'));
  const noms = entrees.slice(1).map((e) => e.nom);
  const hrefs = tous('file').map((f) => f.getAttribute('href'));
  assert.deepEqual(hrefs, noms, 'chaque entrée listée, chaque href une entrée, dans l’ordre');
  const sco = tous('resource')[0];
  assert.equal(sco.getAttribute('href'), noms[0]);
  assert.equal(sco.getAttribute(version === '2004' ? 'adlcp:scormType' : 'adlcp:scormtype'), 'sco');
  return { entrees, doc };
}
