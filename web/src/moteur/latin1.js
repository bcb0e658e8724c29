// Bytes read one character per byte. The buffer package's own latin1 decoding adds one
// character at a time, seconds on a file of megabytes in the page.
export function latin1VersTexte(octets) {
  let s = '';
  for (let i = 0; i < octets.length; i += 8192) {
    s += String.fromCharCode.apply(null, octets.subarray(i, Math.min(i + 8192, octets.length)));
  }
  return s;
}

// Text of characters up to U+00FF as one byte each (what the buffer package's latin1 encoding
// gives, which goes through an array of numbers: seconds and much garbage on a large file).
export function octetsLatin1(texte) {
  const octets = new Uint8Array(texte.length);
  for (let i = 0; i < texte.length; i++) octets[i] = texte.charCodeAt(i);
  return octets;
}
