import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import {
  lireXml,
  decoderOctets,
  htmlUnescape,
  enfant,
  enfants,
  texte,
  dictXml,
} from '../../web/src/moteur/communs.js';
import { RACINE } from './outils-moteur.js';

const DECL_LATIN = '<?xml version="1.0" encoding="ISO-8859-1"?>';
const octets = (...parties) =>
  Uint8Array.from(parties.flatMap((p) => (typeof p === 'string' ? [...Buffer.from(p, 'latin1')] : p)));

test('decoding chooses UTF-8, UTF-16 or Windows-1252', () => {
  const cas = [
    ['declared ISO-8859-1 but valid UTF-8 (check mark)', octets(DECL_LATIN, '<a>', [0xe2, 0x9c, 0x94], '</a>'), '\u2714'],
    ['single byte E9 is é', octets(DECL_LATIN, '<a>', [0xe9], '</a>'), 'é'],
    ['0x93 is a left double quotation mark', octets(DECL_LATIN, '<a>', [0x93, 0x80, 0x97], '</a>'), '\u201c\u20ac\u2014'],
    ['undefined Windows-1252 positions stay control characters', octets('<a>', [0xe9, 0x81, 0x8d, 0x8f, 0x90, 0x9d], '</a>'), 'é\u0081\u008d\u008f\u0090\u009d'],
    ['no declaration, valid UTF-8', octets('<a>', [0xc3, 0xa9], '</a>'), 'é'],
    ['a genuine U+FFFD in valid UTF-8 stays UTF-8', octets('<a>', [0xef, 0xbf, 0xbd, 0xc3, 0xa9], '</a>'), '\ufffdé'],
    ['declared UTF-8 with byte-order mark', octets([0xef, 0xbb, 0xbf], '<?xml version="1.0" encoding="UTF-8"?><a>', [0xc3, 0xa9], '</a>'), 'é'],
    ['byte-order mark without declaration, invalid byte kept as U+FFFD', octets([0xef, 0xbb, 0xbf], '<a>', [0xc3, 0xa9, 0xe9], '</a>'), 'é\ufffd'],
    ["declared 'Utf-8' in single quotes", octets("<?xml version='1.0' encoding='Utf-8'?><a>", [0xc3, 0xa9, 0xe9], '</a>'), 'é\ufffd'],
    ['declared UTF-16', Uint8Array.from(Buffer.from('<?xml version="1.0" encoding="UTF-16"?><a>é✔</a>', 'utf16le')), 'é✔'],
    ['UTF-16 with byte-order mark', Uint8Array.from([0xff, 0xfe, ...Buffer.from('<a>é</a>', 'utf16le')]), 'é'],
    // Big-endian UTF-16 opens as little-endian does: by its byte-order mark, by its
    // declaration, or by where the zero bytes of "<?" stand.
    ['UTF-16BE with byte-order mark', Uint8Array.from([0xfe, 0xff, ...Buffer.from('<a>é✔</a>', 'utf16le').swap16()]), 'é✔'],
    ['declared UTF-16 with big-endian byte-order mark', Uint8Array.from([0xfe, 0xff,
      ...Buffer.from('<?xml version="1.0" encoding="UTF-16"?><a>é</a>', 'utf16le').swap16()]), 'é'],
    ['declared UTF-16BE without mark', Uint8Array.from(Buffer.from('<?xml version="1.0" encoding="UTF-16BE"?><a>é</a>', 'utf16le').swap16()), 'é'],
    ['declared UTF-16, big-endian without mark', Uint8Array.from(Buffer.from('<?xml version="1.0" encoding="UTF-16"?><a>é</a>', 'utf16le').swap16()), 'é'],
    ['declared UTF-16LE with byte-order mark', Uint8Array.from([0xff, 0xfe, ...Buffer.from('<?xml version="1.0" encoding="UTF-16LE"?><a>é</a>', 'utf16le')]), 'é'],
  ];
  for (const [nom, b, attendu] of cas) {
    const { doc, texte: t } = lireXml(b);
    assert.equal(doc.documentElement.textContent, attendu, nom);
    assert.ok(!t.startsWith('\ufeff'), nom);
  }
  assert.equal(decoderOctets(octets([0xef, 0xbb, 0xbf], 'x')), 'x');
});

test('the parser expands no declared entity and loads no outside definition', () => {
  const xml = '<!DOCTYPE a [<!ENTITY e "BOUM">]><a>&e;&amp;#x0026;</a>';
  const { doc } = lireXml(Buffer.from(xml));
  assert.equal(doc.documentElement.textContent, '&e;&#x0026;');
  const ext = lireXml(Buffer.from('<!DOCTYPE a SYSTEM "file:///etc/passwd"><a>y</a>'));
  assert.equal(ext.doc.documentElement.textContent, 'y');
});

test('a malformed file raises the parser error', () => {
  assert.throws(() => lireXml(Buffer.from('<a><b></a>')), /mismatch/);
  assert.throws(() => lireXml(Buffer.from('')), /root/);
});

test('second decoding of character references', () => {
  const cas = [
    ['&#x41;&#X41;&#65;', 'AAA'],
    ['&#x110000;', '&#x110000;'],
    ['&#99999999999;', '&#99999999999;'],
    ['&#x10FFFF;', '\u{10FFFF}'],
    ['&#xD83D;&#xDE00;', '\u{1F600}'],
    ['&amp;&lt;&gt;&quot;&apos;&nbsp;', '&<>"\'\u00a0'],
    ['&sdot; &nsbp; &AMP;', '&sdot; &nsbp; &AMP;'],
    ['&amp;nbsp;', '&nbsp;'],
    ['&#x0026;#x00E9;', '&#x00E9;'],
    ['a & b; &#xZZ; &;', 'a & b; &#xZZ; &;'],
  ];
  for (const [entree, attendu] of cas) assert.equal(htmlUnescape(entree), attendu, entree);
});

test('XML helpers', () => {
  const { doc } = lireXml(
    Buffer.from('<r><k>un</k><k>deux</k><v>&amp;#x00E9;t&amp;#x00E9;</v><vide></vide><__proto__>p</__proto__></r>'),
  );
  const r = doc.documentElement;
  assert.equal(enfant(r, 'k').textContent, 'un');
  assert.equal(enfant(r, 'absent'), undefined);
  assert.equal(enfant(undefined, 'k'), undefined);
  assert.deepEqual(enfants(r, 'k').map((e) => e.textContent), ['un', 'deux']);
  assert.deepEqual(enfants(null, 'k'), []);
  assert.equal(texte(r, 'v'), 'été');
  assert.equal(texte(r, 'vide', 'défaut'), 'défaut');
  assert.equal(texte(r, 'absent', 'défaut'), 'défaut');
  assert.equal(texte(r, 'absent'), '');
  const d = dictXml(r);
  assert.deepEqual(Object.keys(d), ['k', 'v', 'vide', '__proto__']);
  assert.equal(d.k, 'deux');
  assert.equal(Object.getPrototypeOf(d), Object.prototype);
  assert.deepEqual(dictXml(null), {});
});

function fichiers(dossier) {
  return readdirSync(dossier).flatMap((n) => {
    const p = path.join(dossier, n);
    if (statSync(p).isDirectory()) return fichiers(p);
    return n.endsWith('.md') ? [] : [p];
  });
}

test('every teacher-made Hot Potatoes file reads through the decoding layer', () => {
  const dossier = path.resolve(RACINE, '../shared/fixtures/hotpot');
  const liste = fichiers(dossier);
  assert.ok(liste.length >= 16, 'fixtures found: ' + liste.length);
  for (const f of liste) {
    const { doc, texte: t } = lireXml(readFileSync(f));
    assert.match(doc.documentElement.nodeName, /^hotpot-[a-z]+-file$/, f);
    assert.ok(!t.includes('\ufffd'), f);
  }
});

test('raw Latin-1 and double-escaped texts of real files decode as written', () => {
  const lire = (f) => lireXml(readFileSync(path.resolve(RACINE, '../shared/fixtures/hotpot', f))).doc;
  const createur = (doc) => doc.getElementsByTagName('dc:creator')[0].textContent;
  assert.match(createur(lire('jmatch/funciones-es-latin1-crlf.jmt')), /Emilio Peña/);
  assert.match(createur(lire('jcloze/conceptos-es-clues-alternatives-latin1-crlf.jcl')), /Sánchez Carro José/);
  const ident = lire('jcloze/identifier-fr-html-named-entities.jcl');
  const tout = htmlUnescape(ident.documentElement.textContent);
  assert.ok(tout.includes('&nbsp;') && tout.includes('&sdot;') && tout.includes('&nsbp;'));
  const jms = lire('masher/niveau3-fr-windows-paths-latin1.jms');
  assert.ok(jms.documentElement.textContent.includes('Linéarité.jcl'));
});
