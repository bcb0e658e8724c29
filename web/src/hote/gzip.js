// The engine copies a request's body on the page's main thread, even a worker's: bodies of
// megabytes go gzipped (a page's or an exercise's text shrinks many times), which the host
// inflates. Null where the page cannot compress.
export async function gzip(octets) {
  if (typeof CompressionStream !== 'function') return null;
  try {
    const flux = new Blob([octets]).stream().pipeThrough(new CompressionStream('gzip'));
    return new Uint8Array(await new Response(flux).arrayBuffer());
  } catch {
    return null;
  }
}
