import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as chemins from '../../web/src/fichiers/chemins.js';

const { estWindows, estAbsolu, normaliser, dossier, nom, joindre, relatif, memes } = chemins;

test('style and absoluteness', () => {
  const cas = [
    // path, estWindows, estAbsolu
    ['C:\\a', true, true],
    ['c:/a', true, true],
    ['c:', true, false],
    ['c:x', false, false],
    ['\\\\srv\\part\\a', true, true],
    ['\\\\', true, false],
    ['a\\b', true, false],
    ['a\\b/c', false, false],
    ['/home/u', false, true],
    ['rel/a', false, false],
    ['', false, false],
  ];
  for (const [p, win, abs] of cas) {
    assert.equal(estWindows(p), win, `estWindows ${p}`);
    assert.equal(estAbsolu(p), abs, `estAbsolu ${p}`);
  }
  assert.equal(estWindows(null), false);
});

test('normaliser, dossier and nom', () => {
  const cas = [
    // path, normaliser, dossier, nom
    ['C:\\a\\..\\b', 'C:\\b', 'C:\\', 'b'],
    ['/a/../../b', '/b', '/', 'b'],
    ['../a/..', '..', '../..', '..'],
    ['a.txt', 'a.txt', '.', 'a.txt'],
    ['', '.', '.', ''],
    ['./a//b/./c', 'a/b/c', 'a/b', 'c'],
    ['/', '/', '/', ''],
    ['c:', 'c:\\', 'c:\\', ''],
    ['c:/x/y', 'c:\\x\\y', 'c:\\x', 'y'],
    ['\\\\srv\\part\\d\\e.htm', '\\\\srv\\part\\d\\e.htm', '\\\\srv\\part\\d', 'e.htm'],
    ['\\\\srv//part/..\\..\\x', '\\\\srv\\part\\x', '\\\\srv\\part\\', 'x'],
    ['a\\..\\..\\b', '..\\b', '..', 'b'],
    ['/Mes cours/été.htm', '/Mes cours/été.htm', '/Mes cours', 'été.htm'],
  ];
  for (const [p, n, d, f] of cas) {
    assert.equal(normaliser(p), n, `normaliser ${p}`);
    assert.equal(dossier(p), d, `dossier ${p}`);
    assert.equal(nom(p), f, `nom ${p}`);
  }
  assert.equal(normaliser(undefined), '.');
});

test('joindre', () => {
  const cas = [
    [['/a/', '/b', 'c.htm'], '/a/b/c.htm'],
    [['C:\\Cours\\', 'u1/p.htm'], 'C:\\Cours\\u1\\p.htm'],
    [['rel', null, '', undefined, 'x'], 'rel/x'],
    [['/a', '/etc/passwd'], '/a/etc/passwd'], // a later absolute part does not restart
    [['a', '../b'], 'b'],
    [[], '.'],
    [[null, ''], '.'],
  ];
  for (const [parts, attendu] of cas) assert.equal(joindre(...parts), attendu, JSON.stringify(parts));
});

test('relatif and memes', () => {
  const cas = [
    ['C:\\Cours', 'c:\\cours\\u1\\p.htm', 'u1/p.htm'],
    ['/a/b', '/a/c/d.htm', '../c/d.htm'],
    ['cours', '/a/p.htm', null],
    ['/a', 'C:\\a', null],
    ['C:\\a', 'D:\\a\\b', null],
    ['/a/b', '/a/b', ''],
    ['/A/b', '/a/b/c', '../../a/b/c'], // POSIX is case-sensitive
    ['..', 'x', null],
    ['a/../..', 'b', null],
    ['a', 'a/b/c.htm', 'b/c.htm'],
    ['\\\\srv\\part\\x', '\\\\SRV\\Part\\y\\z', '../y/z'],
  ];
  for (const [de, vers, attendu] of cas) assert.equal(relatif(de, vers), attendu, `relatif ${de} ${vers}`);

  const paires = [
    ['C:\\A\\b.htm', 'c:/a/B.HTM', true],
    ['/a/b', '/a//b/', true],
    ['/a/B', '/a/b', false],
    ['/a/b', 'a/b', false],
    ['C:\\a', '/a', false],
    ['a\\b', 'a/b', false],
    ['x/../y', 'y', true],
  ];
  for (const [a, b, attendu] of paires) assert.equal(memes(a, b), attendu, `memes ${a} ${b}`);
});
