import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync as lireDisque } from 'node:fs';
import path from 'node:path';
import { join, resolve, dirname, basename, extname } from '../../web/src/moteur/chemins.js';
import * as fs from '../../web/src/moteur/fichiers-virtuels.js';
import { tableMoteur, StockageMemoire, StockageRefuse, RACINE, recharger } from './outils-moteur.js';

const TABLE = await tableMoteur();
const stockage = new StockageMemoire();
globalThis.localStorage = stockage;
fs.installerFichiers(TABLE);

test('path functions', () => {
  const cas = [
    [join, ['/moteur', 'templates-hp7'], '/moteur/templates-hp7'],
    [join, ['/a', '..', '..'], '/'],
    [join, ['a', '..', '..'], '..'],
    [join, ['a', '', 'b/./c/'], 'a/b/c'],
    [join, ['', ''], '.'],
    [join, ['/moteur/templates', '../templates-hp7', 'x.ht_'], '/moteur/templates-hp7/x.ht_'],
    [resolve, ['/a', '', 'b'], '/a/b'],
    [resolve, ['a', '../../b'], '../b'],
    [dirname, ['/moteur/english7.cfg'], '/moteur'],
    [dirname, ['english7.cfg'], '.'],
    [dirname, ['/english7.cfg'], '/'],
    [basename, ['/moteur/english7.cfg'], 'english7.cfg'],
    [basename, ['/moteur/english7.cfg', '.cfg'], 'english7'],
    [basename, ['/moteur/english7.cfg', '.txt'], 'english7.cfg'],
    [extname, ['/moteur/english7.cfg'], '.cfg'],
    [extname, ['.cfg'], ''],
    [extname, ['/moteur/.cfg'], ''],
    [extname, ['/a.b/c'], ''],
    [extname, ['archive.tar.gz'], '.gz'],
  ];
  for (const [f, args, attendu] of cas) assert.equal(f(...args), attendu, `${f.name}(${args.join(', ')})`);
});

test('embedded files are read as their bytes', () => {
  assert.equal(fs.existsSync('/moteur/english7.cfg'), true);
  const octets = fs.readFileSync('/moteur/english7.cfg');
  assert.deepEqual([...octets], [...lireDisque(path.join(RACINE, 'web/moteur/english7.cfg'))]);
  assert.equal(fs.readFileSync('/moteur/english7.cfg', 'latin1').slice(0, 5), '<?xml');
});

test('a missing file raises ENOENT with its path', () => {
  for (const chemin of ['/moteur/templates/absent.ht_', '/user/rien.cfg', '/tmp/rien']) {
    assert.equal(fs.existsSync(chemin), false);
    assert.throws(() => fs.readFileSync(chemin), (e) => e.message === 'ENOENT: ' + chemin && e.code === 'ENOENT');
  }
});

test('writes: memory for every path, local storage only for user files', () => {
  fs.writeFileSync('/tmp/charge.cfg', new Uint8Array([0xe9, 0x00, 0xff]));
  assert.deepEqual([...fs.readFileSync('/tmp/charge.cfg')], [0xe9, 0x00, 0xff]);
  fs.writeFileSync('/tmp/texte.txt', 'é✔');
  assert.equal(fs.readFileSync('/tmp/texte.txt', 'utf8'), 'é✔');
  assert.equal(fs.readFileSync('/tmp/texte.txt', 'latin1'), 'Ã©â\u009c\u0094');
  assert.equal(stockage.getItem('vm-fichier:/tmp/charge.cfg'), null);

  fs.writeFileSync('/user/english8.cfg', 'abc');
  assert.equal(stockage.getItem('vm-fichier:/user/english8.cfg'), Buffer.from('abc').toString('base64'));
});

test('after a reload, user files come back from local storage and other files are gone', async () => {
  fs.writeFileSync('/user/garde.cfg', 'gardé');
  fs.writeFileSync('/tmp/perdu.cfg', 'perdu');
  const apres = await recharger('fichiers-virtuels.js');
  apres.installerFichiers(TABLE);
  assert.equal(apres.readFileSync('/user/garde.cfg', 'utf8'), 'gardé');
  assert.equal(apres.existsSync('/tmp/perdu.cfg'), false);
});

test('the embedded templates can never be overridden from local storage', async () => {
  stockage.setItem('vm-fichier:/moteur/english7.cfg', Buffer.from('piégé').toString('base64'));
  stockage.setItem('vm-fichier:/tmp/x', Buffer.from('piégé').toString('base64'));
  const apres = await recharger('fichiers-virtuels.js');
  apres.installerFichiers(TABLE);
  assert.equal(apres.readFileSync('/moteur/english7.cfg', 'latin1').slice(0, 5), '<?xml');
  assert.equal(apres.existsSync('/tmp/x'), false);
});

test('a refused local storage neither fails a write nor loses the memory copy', async () => {
  const apres = await recharger('fichiers-virtuels.js');
  apres.installerFichiers(TABLE);
  globalThis.localStorage = new StockageRefuse();
  try {
    apres.writeFileSync('/user/english8.cfg', 'mémoire');
    assert.equal(apres.readFileSync('/user/english8.cfg', 'utf8'), 'mémoire');
    assert.equal(apres.existsSync('/user/autre.cfg'), false);
  } finally {
    globalThis.localStorage = stockage;
  }
});

test('the latest stored version of a user file wins over the window copy', () => {
  fs.writeFileSync('/user/commun.cfg', 'ancien');
  stockage.setItem('vm-fichier:/user/commun.cfg', Buffer.from('récent').toString('base64'));
  assert.equal(fs.readFileSync('/user/commun.cfg', 'utf8'), 'ancien');
  assert.equal(fs.lireDerniereVersion('/user/commun.cfg', 'utf8'), 'récent');
  assert.equal(fs.lireDerniereVersion('/moteur/english7.cfg', 'latin1').slice(0, 5), '<?xml');
});

test('a table given as a function is read once, at the first look-up, and not before', async () => {
  const apres = await recharger('fichiers-virtuels.js');
  let lectures = 0;
  apres.installerFichiers(() => (lectures++, JSON.parse(JSON.stringify(TABLE))));
  apres.writeFileSync('/tmp/note.txt', 'x');
  assert.equal(apres.readFileSync('/tmp/note.txt', 'utf8'), 'x', 'a file in memory needs no table');
  // The user's files are never embedded: an editor asking for its configuration fetches nothing.
  assert.equal(apres.existsSync('/user/jamais-ecrit.cfg'), false);
  assert.equal(lectures, 0);
  assert.equal(apres.readFileSync('/moteur/english7.cfg', 'latin1').slice(0, 5), '<?xml');
  assert.equal(apres.existsSync('/moteur/absent.cfg'), false);
  assert.equal(lectures, 1);
  // A later installation replaces the pending one.
  apres.installerFichiers({ '/moteur/seul.txt': Buffer.from('seul').toString('base64') });
  assert.equal(apres.existsSync('/moteur/english7.cfg'), false);
  assert.equal(apres.readFileSync('/moteur/seul.txt', 'utf8'), 'seul');
});

test('a table that could not be read is asked for again at the next look-up', async () => {
  const apres = await recharger('fichiers-virtuels.js');
  let lectures = 0;
  apres.installerFichiers(() => {
    lectures++;
    if (lectures === 1) throw new Error('Fichiers du moteur illisibles');
    return JSON.parse(JSON.stringify(TABLE));
  });
  assert.throws(() => apres.readFileSync('/moteur/english7.cfg', 'latin1'), /illisibles/);
  assert.equal(apres.readFileSync('/moteur/english7.cfg', 'latin1').slice(0, 5), '<?xml');
  assert.equal(apres.existsSync('/moteur/english7.cfg'), true);
  assert.equal(lectures, 2);
});

test('the files an editor reads as it starts are there at once; the whole table read ahead spares the reader', async () => {
  const apres = await recharger('fichiers-virtuels.js');
  let lectures = 0;
  const premiers = { '/moteur/english7.cfg': TABLE['/moteur/english7.cfg'] };
  apres.installerFichiers(() => (lectures++, JSON.parse(JSON.stringify(TABLE))), premiers);
  assert.equal(apres.readFileSync('/moteur/english7.cfg', 'latin1').slice(0, 5), '<?xml');
  assert.equal(lectures, 0);
  apres.completerFichiers(JSON.parse(JSON.stringify(TABLE)));
  assert.equal(apres.existsSync('/moteur/templates/player4.js'), true);
  assert.equal(lectures, 0);
  // Without the read-ahead, the first look-up of another file reads the table, once.
  apres.installerFichiers(() => (lectures++, JSON.parse(JSON.stringify(TABLE))), premiers);
  assert.equal(apres.existsSync('/moteur/templates/player4.js'), true);
  assert.equal(apres.existsSync('/moteur/absent.js'), false);
  assert.equal(lectures, 1);
  // A read-ahead that comes after changes nothing.
  apres.completerFichiers({});
  assert.equal(apres.existsSync('/moteur/templates/player4.js'), true);
});
