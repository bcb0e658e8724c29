// Request bodies gzipped for the host: what it inflates is the bytes given, whatever view of
// a buffer holds them, or a text in UTF-8; a page without a compressor sends them as they are.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { gunzipSync } from 'node:zlib';
import { gzip } from '../../web/src/hote/gzip.js';

test('the host inflates the very bytes given', async () => {
  const grand = new Uint8Array(6e6).map((_, i) => (i * 7919) % 251);
  const tampon = new Uint8Array(64).map((_, i) => i);
  const cas = [
    ['empty', new Uint8Array(0)],
    ['UTF-8 text', new TextEncoder().encode('Ça « déjà » — œ€ 😀 <p>&amp;</p>')],
    ['megabytes', grand],
    // A view into a larger buffer: only its own bytes go.
    ['view with an offset', tampon.subarray(10, 40)],
  ];
  for (const [nom, octets] of cas) {
    const compresse = await gzip(octets);
    assert.ok(compresse instanceof Uint8Array, nom);
    assert.deepEqual(gunzipSync(compresse), Buffer.from(octets.buffer, octets.byteOffset, octets.byteLength), nom);
  }
  // A kind that writes its file as text: the text in UTF-8.
  const texte = `Ça « déjà » — œ€ 😀\n${'{"date": "1789"}'.repeat(20000)}`;
  assert.equal(gunzipSync(await gzip(texte)).toString('utf8'), texte);
  assert.ok((await gzip(grand)).length < grand.length / 10, 'compressed');
});

test('without a compressor, or should it fail, the answer is null', async () => {
  const reel = globalThis.CompressionStream;
  try {
    globalThis.CompressionStream = undefined;
    assert.equal(await gzip(new Uint8Array([1, 2, 3])), null);
    globalThis.CompressionStream = class {
      constructor() { throw new TypeError('format inconnu'); }
    };
    assert.equal(await gzip(new Uint8Array([1, 2, 3])), null);
    // One that fails on the bytes: the answer comes all the same.
    globalThis.CompressionStream = class extends TransformStream {
      constructor() { super({ transform() { throw new Error('abîmé'); } }); }
    };
    assert.equal(await gzip(new Uint8Array([1, 2, 3])), null);
  } finally {
    globalThis.CompressionStream = reel;
  }
});
