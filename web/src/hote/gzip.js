// The engine copies a request's body on the page's main thread, even a worker's: bodies of
// megabytes go gzipped (a page's or an exercise's text shrinks many times), which the host
// inflates. `octets`: bytes, or a text (some kinds write their file as text), sent in UTF-8.
// Null where the page cannot compress.
//
// The bytes are written to the compressor as they are: wrapping them in a Blob to stream it
// copied megabytes once more for nothing.
export async function gzip(octets) {
  if (typeof CompressionStream !== 'function') return null;
  try {
    const flux = new CompressionStream('gzip');
    const ecriture = flux.writable.getWriter();
    // Not awaited: the compressor takes the bytes only as its output is read below. A failed
    // write fails that reading too.
    ecriture.write(typeof octets === 'string' ? new TextEncoder().encode(octets) : octets).catch(() => {});
    ecriture.close().catch(() => {});
    return new Uint8Array(await new Response(flux.readable).arrayBuffer());
  } catch {
    return null;
  }
}
