// The page's ZIP writer on the table shared with the host's tests; archives read back by
// unzip, zipinfo and Python's zipfile.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  ErreurZip, HORODATAGE_FIXE, TEXTE_LIMITES_ZIP, crc32, fabriquerZip, nomEntreeSur, refusZip,
} from '../../web/src/hote/zip.js';
import { TABLE_ZIP, descriptions } from './zip-table.mjs';

const hex = (octets) => Buffer.from(octets).toString('hex').toUpperCase();
const deHex = (h) => new Uint8Array(Buffer.from(h, 'hex'));

test('CRC-32 of the table', () => {
  for (const [texte, attendu] of TABLE_ZIP.crc) {
    assert.equal(crc32(new TextEncoder().encode(texte)).toString(16).toUpperCase().padStart(8, '0'), attendu, texte);
  }
});

test('archives of the table, byte for byte', () => {
  for (const cas of TABLE_ZIP.archives) {
    const entrees = cas.entrees.map(([nom, donnees]) => ({ nom, donnees: deHex(donnees) }));
    assert.equal(hex(fabriquerZip(entrees, HORODATAGE_FIXE)), cas.hex, cas.quoi);
  }
});

test('text data is stored as UTF-8, the name length counts bytes, flag bit 11 everywhere', () => {
  const z = fabriquerZip([{ nom: 'été/é.txt', donnees: 'é' }, { nom: 'b', donnees: new Uint8Array([1]) }]);
  const v = new DataView(z.buffer);
  assert.equal(v.getUint16(26, true), 12); // "été/é.txt" is 12 bytes
  assert.equal(v.getUint16(6, true), 0x0800);
  assert.deepEqual([...z.slice(30 + 12, 30 + 12 + 2)], [0xc3, 0xa9]);
  assert.equal(v.getUint32(18, true), 2);
  const central = v.getUint32(z.length - 6, true);
  assert.equal(v.getUint32(central, true), 0x02014b50);
  assert.equal(v.getUint16(central + 8, true), 0x0800);
});

test('refused names, with the text of the refusal, before any byte is copied', () => {
  for (const nom of TABLE_ZIP.nomsRefuses) {
    assert.equal(nomEntreeSur(nom), false, JSON.stringify(nom));
    assert.throws(() => fabriquerZip([{ nom: 'ok', donnees: '1' }, { nom, donnees: '2' }]),
      (e) => e instanceof ErreurZip && e.message === `Nom refusé dans l'archive : ${nom}`, JSON.stringify(nom));
  }
  for (const nom of TABLE_ZIP.nomsAcceptes) assert.equal(nomEntreeSur(nom), true, nom);
  // A repeated name, compared exactly: the letter case makes another name.
  assert.throws(() => fabriquerZip([{ nom: 'index.htm', donnees: '' }, { nom: 'INDEX.htm', donnees: '' }, { nom: 'index.htm', donnees: '' }]),
    { message: "Nom refusé dans l'archive : index.htm" });
  // "$&" in a name is not read as a replacement pattern.
  assert.equal(refusZip([{ nom: '/$&', taille: 0 }]), "Nom refusé dans l'archive : /$&");
});

test('limits of the format through the size descriptions', () => {
  for (const cas of TABLE_ZIP.limites) {
    assert.equal(refusZip(descriptions(cas)), cas.refuse ? TEXTE_LIMITES_ZIP : null, cas.quoi);
  }
});

test('unzip, zipinfo and Python read the archive: stored, 1980-01-01, names and bytes', (t) => {
  const dossier = mkdtempSync(path.join(tmpdir(), 'vm-zip-'));
  t.after(() => rmSync(dossier, { recursive: true, force: true }));
  const grand = new Uint8Array(70000).fill(0x5a);
  const entrees = [
    { nom: 'imsmanifest.xml', donnees: '<manifest/>\n' },
    { nom: 'Leçon 1.htm', donnees: '<p>é</p>' },
    { nom: 'vide.txt', donnees: '' },
    { nom: 'images/carte é.png', donnees: grand },
  ];
  const chemin = path.join(dossier, 'essai.zip');
  writeFileSync(chemin, fabriquerZip(entrees, HORODATAGE_FIXE));
  const test = spawnSync('unzip', ['-t', chemin], { encoding: 'utf8' });
  assert.equal(test.status, 0, test.stdout + test.stderr);
  assert.match(test.stdout, /No errors detected/);
  const info = execFileSync('zipinfo', ['-l', '-T', chemin], { encoding: 'utf8' });
  assert.equal((info.match(/ stor 19800101\.000000 /g) || []).length, entrees.length, info);
  const py = execFileSync('python3', ['-c', `
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    for i in z.infolist():
        print(i.filename, i.file_size, i.compress_type, i.date_time, sep='\\t')
`, chemin], { encoding: 'utf8' });
  assert.equal(py,
    'imsmanifest.xml\t12\t0\t(1980, 1, 1, 0, 0, 0)\n' +
    'Leçon 1.htm\t9\t0\t(1980, 1, 1, 0, 0, 0)\n' +
    'vide.txt\t0\t0\t(1980, 1, 1, 0, 0, 0)\n' +
    'images/carte é.png\t70000\t0\t(1980, 1, 1, 0, 0, 0)\n');
});

// Info-ZIP reads the names of a DOS-made archive through the DOS code page, UTF-8 flag or not.
test('unzip lists and extracts accented names under C.UTF-8, as readable files; 7z and Python agree', (t) => {
  const dossier = mkdtempSync(path.join(tmpdir(), 'vm-zip-'));
  t.after(() => rmSync(dossier, { recursive: true, force: true }));
  const chemin = path.join(dossier, 'accents.zip');
  writeFileSync(chemin, fabriquerZip([
    { nom: 'Linéarité.htm', donnees: '<p>é</p>' },
    { nom: 'images/carte é.png', donnees: 'png' },
  ]));
  const env = { ...process.env, LC_ALL: 'C.UTF-8' };
  assert.equal(execFileSync('unzip', ['-Z1', chemin], { encoding: 'utf8', env }),
    'Linéarité.htm\nimages/carte é.png\n');
  const sortie = path.join(dossier, 'sortie');
  execFileSync('unzip', ['-q', chemin, '-d', sortie], { env });
  assert.equal(readFileSync(path.join(sortie, 'Linéarité.htm'), 'utf8'), '<p>é</p>');
  for (const nom of ['Linéarité.htm', 'images/carte é.png']) {
    assert.equal(statSync(path.join(sortie, nom)).mode & 0o777, 0o644, nom);
  }
  const sept = spawnSync('7z', ['t', chemin], { encoding: 'utf8' });
  assert.equal(sept.status, 0, sept.stdout + sept.stderr);
  assert.match(sept.stdout, /Everything is Ok/);
  const py = execFileSync('python3', ['-c', `
import sys, zipfile
for i in zipfile.ZipFile(sys.argv[1]).infolist(): print(i.filename, oct(i.external_attr >> 16), i.create_system)
`, chemin], { encoding: 'utf8' });
  assert.equal(py, 'Linéarité.htm 0o100644 3\nimages/carte é.png 0o100644 3\n');
});
