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
