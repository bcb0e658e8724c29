// Bytes read one character per byte. The buffer package's own latin1 decoding adds one
// character at a time, seconds on a file of megabytes in the page.
export function latin1VersTexte(octets) {
  let s = '';
  for (let i = 0; i < octets.length; i += 8192) {
    s += String.fromCharCode.apply(null, octets.subarray(i, Math.min(i + 8192, octets.length)));
  }
  return s;
}
