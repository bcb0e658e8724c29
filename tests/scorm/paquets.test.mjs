// The page modules zip and scorm against the host's own answers (the same bytes and texts),
// then packages made of those answers checked as a platform would read them.
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { fabriquerZip, HORODATAGE_FIXE } from '../../web/src/hote/zip.js';
import {
  echapperXml, enteteManifeste, identifiant, injecterPont2004, manifesteScorm,
} from '../../web/src/hote/scorm.js';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
// The editors' connections: the page's package writer reads the bridge through the engine's files.
import '../../web/src/hote/branchements.js';
import { tableMoteur } from '../web/outils-moteur.js';
import { TABLE_ZIP } from '../web/zip-table.mjs';
import { lireZip, validerSchema, verifierPaquet } from './verifier-paquet.mjs';

const OUTIL = process.env.VM_SORTIES_SCORM;

before(async () => {
  assert.ok(OUTIL, 'VM_SORTIES_SCORM : lancer par ctest -R scorm_paquets');
  installerFichiers(await tableMoteur());
});

function hote(requetes) {
  const r = spawnSync(OUTIL, [], { input: JSON.stringify(requetes), encoding: 'utf8', maxBuffer: 1 << 28 });
  assert.equal(r.status, 0, r.stderr);
  return JSON.parse(r.stdout);
}

// A small deterministic generator, so that a failure can be replayed.
function alea(graine) {
  let x = graine >>> 0;
  return (n) => {
    x = (Math.imul(x, 1664525) + 1013904223) >>> 0;
    return x % n;
  };
}

const MORCEAUX = ['a', 'é', 'Ü', '日本', '😀', ' ', '-', '.', 'x.png', 'sounds', 'images', '#', '%', "'", '&'];

test('host and page give the same archives and the same refusals', () => {
  const cas = TABLE_ZIP.archives.map((c) => c.entrees.map(([nom, h]) => [nom, Buffer.from(h, 'hex')]));
  const tirer = alea(22);
  for (let i = 0; i < 60; i++) {
    const entrees = [];
    for (let k = tirer(6); k >= 0; k--) {
      const segments = Array.from({ length: 1 + tirer(3) }, () =>
        Array.from({ length: 1 + tirer(3) }, () => MORCEAUX[tirer(MORCEAUX.length)]).join(''));
      const donnees = Buffer.from(Array.from({ length: tirer(3) === 0 ? 0 : tirer(5000) }, () => tirer(256)));
      entrees.push([segments.join('/'), donnees]);
    }
    cas.push(entrees);
  }
  for (const nom of TABLE_ZIP.nomsRefuses) cas.push([['ok', Buffer.from('1')], [nom, Buffer.from('2')]]);
  cas.push([['a', Buffer.alloc(0)], ['a', Buffer.alloc(0)]]);
  const reponses = hote(cas.map((entrees) => ({ zip: entrees.map(([n, d]) => [n, d.toString('base64')]) })));
  let refusees = 0;
  cas.forEach((entrees, i) => {
    let page;
    try {
      page = { zip: Buffer.from(fabriquerZip(entrees.map(([nom, donnees]) => ({ nom, donnees: new Uint8Array(donnees) })), HORODATAGE_FIXE)).toString('base64') };
    } catch (e) {
      page = { refus: e.message };
      refusees++;
    }
    assert.deepEqual(page, reponses[i], JSON.stringify(entrees.map(([n]) => n)));
  });
  assert.ok(refusees > TABLE_ZIP.nomsRefuses.length, 'the random cases hold repeated names too');
});

const TITRES = ['', 'Mon quiz', 'A & B <c> "d" \'e\'', '&amp; déjà', 'Leçon 1 : été 日本 😀', '   ',
  'bip\u0007\u0000 nul\uFFFF\tfin\r\n'];
const PAGES = ['exo.htm', "l'exo & co.htm", 'index.htm', 'Quiz _3.htm'];
const AUTRES = [[], ['sounds/a.mp3'], ['images/chat.png', "sounds/l'été.mp3", 'plan 1.png', 'a&b.png']];

test('host and page give the same manifests, opening lines, identifiers and escapes', () => {
  const requetes = [];
  const page = [];
  for (const version of ['1.2', '2004', '2004 ', 'autre']) {
    for (const titre of TITRES) {
      for (const p of PAGES) {
        const autres = AUTRES[(titre.length + p.length) % AUTRES.length];
        requetes.push({ manifeste: [version, titre, p, autres] });
        page.push({ texte: manifesteScorm(version, titre, p, autres) });
      }
    }
    requetes.push({ entete: [version, 'VELMORA-0000ABCD'] });
    page.push({ texte: enteteManifeste(version, 'VELMORA-0000ABCD') });
  }
  for (const t of TITRES) {
    requetes.push({ echapper: t }, { identifiant: [t, 'exo.htm'] });
    page.push({ texte: echapperXml(t) }, { texte: identifiant(t, 'exo.htm') });
  }
  assert.deepEqual(page, hote(requetes));
});

test('the manifests as the Part fixes them: identifier, titles, escapes, mastery score', () => {
  // CRC-32 of "|exo.htm": the empty title is hashed as it is, then shown as "Exercice".
  const vide = manifesteScorm('1.2', '', 'exo.htm', []);
  assert.match(vide, new RegExp(`identifier="${identifiant('', 'exo.htm')}"`));
  assert.equal(identifiant('', 'exo.htm'), identifiant('', 'exo.htm'));
  assert.notEqual(identifiant('T', 'a.htm'), identifiant('T', 'b.htm'));
  assert.match(identifiant('x', 'y'), /^VELMORA-[0-9A-F]{8}$/);
  assert.equal((vide.match(/<title>Exercice<\/title>/g) || []).length, 2);
  assert.match(manifesteScorm('1.2', '   ', 'exo.htm', []), /<title> {3}<\/title>/);
  const m = manifesteScorm('2004', 'A & <b> &amp;', "l'exo.htm", []);
  assert.match(m, /<title>A &amp; &lt;b&gt; &amp;amp;<\/title>/);
  assert.match(m, /href="l&apos;exo.htm">\n {6}<file href="l&apos;exo.htm"\/>\n {4}<\/resource>/);
  assert.doesNotMatch(m, /masteryscore/);
  assert.match(manifesteScorm('1.2', 'x', 'p.htm', []), /\n {8}<adlcp:masteryscore>80<\/adlcp:masteryscore>\n/);
  assert.ok(m.endsWith('</manifest>\n'));
  assert.equal(echapperXml('a\u0001b\u000Bc\tok\n'), 'abc\tok\n');
  // A lone surrogate (which never reaches the host: its JSON reader refuses it) becomes U+FFFD.
  assert.equal(echapperXml('seul \uD800 demi \uDC00'), 'seul \uFFFD demi \uFFFD');
  validerSchema(manifesteScorm('2004', 'seul \uD800 demi', 'exo.htm', []), '2004');
});

test('every manifest validates against its schemas, titles and names of every kind', () => {
  for (const version of ['1.2', '2004']) {
    for (const titre of TITRES) {
      validerSchema(manifesteScorm(version, titre, PAGES[1], AUTRES[2]), version);
    }
  }
});

test('host and page insert the same bridge at the same place', () => {
  const pages = ['<html><body><p>x</p></body></html>', '<HTML><BODY>x</BODY></HTML>',
    '<body>a</body><p>b</p></Body>', 'sans fin de corps', '', '<body>İstanbul ǅ</body>'];
  const reponses = hote(pages.map((p) => ({ pont: p })));
  pages.forEach((p, i) => {
    const avec = injecterPont2004(p);
    assert.equal(avec, reponses[i].texte, p);
    assert.ok(!avec.includes('\n<script>') && avec.includes('<script>(function () {'));
  });
  const [, capitales, deux, sans] = pages.map(injecterPont2004);
  assert.ok(capitales.endsWith('})();</script></BODY></HTML>'));
  assert.ok(deux.startsWith('<body>a</body><p>b</p><script>') && deux.endsWith('</script></Body>'));
  assert.ok(sans.startsWith('sans fin de corps<script>') && sans.endsWith('</script>'));
});

test('the package names a platform launches', () => {
  const cas = [['anglais.zip', 'anglais.htm'], ['Quiz #3.zip', 'Quiz _3.htm'], ['a?b%c.zip', 'a_b_c.htm'],
    ['Quiz.ZIP', 'index.htm'], ['exo', 'index.htm'], ['.zip', 'index.htm'], ['/d/sous/exo.zip', 'exo.htm'],
    ['c:\\d\\exo.zip', 'exo.htm'], ['Mon quiz_ partie 1.zip', 'Mon quiz_ partie 1.htm']];
  const reponses = hote(cas.map(([n]) => ({ nomPage: n })));
  cas.forEach(([n, attendu], i) => assert.equal(reponses[i].texte, attendu, n));
});

test('a package made of the host answers reads as a platform reads it, in both versions', () => {
  for (const version of ['1.2', '2004']) {
    const autres = ['sounds/a.mp3', 'images/chat é.png'];
    const [manifeste, page] = hote([{ manifeste: [version, 'Leçon 1', 'lecon.htm', autres] },
      { pont: '<html><body>x</body></html>' }]);
    const html = version === '2004' ? page.texte : '<html><body>x</body></html>';
    const entrees = [['imsmanifest.xml', manifeste.texte], ['lecon.htm', html], ['sounds/a.mp3', 'son'], ['images/chat é.png', 'png']];
    const [zip] = hote([{ zip: entrees.map(([n, d]) => [n, Buffer.from(d).toString('base64')]) }]);
    const octets = Buffer.from(zip.zip, 'base64');
    const { entrees: lues } = verifierPaquet(octets, version);
    assert.deepEqual(lues.map((e) => e.nom), entrees.map(([n]) => n));
    assert.equal(lireZip(octets)[1].donnees.toString('utf8'), html);
  }
});
