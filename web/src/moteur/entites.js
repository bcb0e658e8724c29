// The second decoding of Hot Potatoes texts, apart from the XML reader: the editors' page
// scripts use it without carrying an XML parser.
const NOMMEES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: '\u00a0' };

// One level of character references, never recursive ("&amp;nbsp;" gives "&nbsp;").
export function htmlUnescape(texte) {
  return String(texte ?? '').replace(/&(#[xX][0-9a-fA-F]+|#[0-9]+|[A-Za-z]+);/g, (tout, code) => {
    if (code[0] !== '#') return Object.prototype.hasOwnProperty.call(NOMMEES, code) ? NOMMEES[code] : tout;
    const hexa = code[1] === 'x' || code[1] === 'X';
    const chiffres = code.slice(hexa ? 2 : 1).replace(/^0+/, '');
    if (chiffres.length > 8) return tout;
    const v = chiffres === '' ? 0 : parseInt(chiffres, hexa ? 16 : 10);
    if (v > 0x10ffff) return tout;
    return v <= 0xffff ? String.fromCharCode(v) : String.fromCodePoint(v);
  });
}

// A title as a platform's outline or a contents list shows it: its markup removed (a line
// break becomes a space, a picture nothing), character references decoded once, spaces
// gathered.
export function texteTitre(texte) {
  const s = String(texte ?? '')
    .replace(/<!--[\s\S]*?-->/g, '')
    .replace(/<(script|style)\b[\s\S]*?<\/\1\s*>/gi, '')
    .replace(/<br\s*\/?>/gi, ' ')
    .replace(/<\/?(p|div|li|h[1-6])\b[^>]*>/gi, ' ')
    .replace(/<\/?[A-Za-z][^>]*>/g, '');
  return htmlUnescape(s).replace(/[\s\u00a0]+/g, ' ').trim();
}
