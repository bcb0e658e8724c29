// Escapers that put a text into HTML, a script string, JSON or Hot Potatoes XML.

const texteDe = (v) => (v === undefined || v === null ? '' : String(v));

// A lone CR and U+2028/U+2029 are escaped too: none of them may end a script line.
export function jsString(texte) {
  const s = texteDe(texte)
    .replace(/\\/g, '\\\\')
    .replace(/'/g, "\\'")
    .replace(/\r\n|\n/g, '\\n')
    .replace(/\r/g, '\\r')
    .replace(/\u2028/g, '\\u2028')
    .replace(/\u2029/g, '\\u2029')
    .replace(/<(\/script)/gi, '<\\$1')
    .replace(/<!--/g, '<\\!--');
  return "'" + s + "'";
}

export function unicodeJs(texte) {
  const s = texteDe(texte);
  let r = '';
  for (let i = 0; i < s.length; i++) {
    r += '\\u' + s.charCodeAt(i).toString(16).toUpperCase().padStart(4, '0');
  }
  return "'" + r + "'";
}

export function jsonCompact(valeur) {
  if (valeur && typeof valeur.toJSON === 'function') valeur = valeur.toJSON();
  if (Array.isArray(valeur)) {
    return '[' + valeur.map((v) => (v === undefined || typeof v === 'function' ? 'null' : jsonCompact(v))).join(', ') + ']';
  }
  if (valeur !== null && typeof valeur === 'object') {
    const paires = [];
    for (const [k, v] of Object.entries(valeur)) {
      if (v === undefined || typeof v === 'function') continue;
      paires.push(JSON.stringify(k) + ': ' + jsonCompact(v));
    }
    return '{' + paires.join(', ') + '}';
  }
  const s = JSON.stringify(valeur);
  return s === undefined ? 'null' : s;
}

// Keeps the teacher's tags, shows stray angle brackets as characters.
export function echapperIsoles(texte) {
  const s = texteDe(texte);
  let r = '';
  let i = 0;
  while (i < s.length) {
    const c = s[i];
    if (c === '<') {
      const j = s[i + 1] === '/' ? i + 2 : i + 1;
      const ouvre = /[A-Za-z!]/.test(s[j] || '');
      const fin = ouvre ? s.indexOf('>', j) : -1;
      if (fin >= 0) {
        r += s.slice(i, fin + 1);
        i = fin + 1;
        continue;
      }
      r += '&lt;';
    } else if (c === '>') {
      r += '&gt;';
    } else {
      r += c;
    }
    i++;
  }
  return r;
}

const BLOC =
  /(<\/?(?:ol|ul|li|table|tbody|thead|tr|td|th|p|div|h[1-6]|br|hr|blockquote|pre|audio|video|map|area)(?=[\s/>])[^>]*>)[ \t]*(?:\r\n|\r|\n)/gi;

export function nl2br(texte) {
  return texteDe(texte).replace(BLOC, '$1').replace(/\r\n|\r|\n/g, '<br />');
}

export function titreHtml(texte) {
  return nl2br(echapperIsoles(texte));
}

// Hot Potatoes' double escaping of element text.
export function esc(texte) {
  return texteDe(texte)
    .replace(/&/g, '&amp;#x0026;')
    .replace(/</g, '&amp;#x003C;')
    .replace(/>/g, '&amp;#x003E;')
    .replace(/"/g, '&quot;')
    .replace(/'/g, '&apos;');
}

// Plain XML text; character references typed by the teacher pass through.
export function xmlBrut(texte) {
  return texteDe(texte).replace(/&(?!#)/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

const INDICATEURS = new Set(['correct-indicator', 'incorrect-indicator']);

export function champ(cle, valeur) {
  const v = INDICATEURS.has(cle) ? xmlBrut(valeur) : esc(valeur);
  return '<' + cle + '>' + v + '</' + cle + '>';
}

export function champsG(dict) {
  return Object.entries(dict || {})
    .map(([k, v]) => champ(k, v))
    .join('\n');
}

// Characters above U+00FF as references, so the document can be encoded as ISO-8859-1. A
// whole file goes through here: only those characters are visited.
// Characters past U+00FF as character references, a pair of surrogates as one. Most texts
// have none: a plain search finds that first, many times faster on a file of megabytes than
// the replacement's walk through every character.
const HORS_LATIN1 = /[\u0100-\uffff]/;
const HORS_LATIN1_TOUS = /[\ud800-\udbff][\udc00-\udfff]|[\u0100-\uffff]/g;

export function latin1(texte) {
  const t = texteDe(texte);
  if (!HORS_LATIN1.test(t)) return t;
  return t.replace(HORS_LATIN1_TOUS, (c) => '&#x' + c.codePointAt(0).toString(16).toUpperCase().padStart(4, '0') + ';');
}

export function lectureHtml(modele) {
  const l = modele && modele.lecture;
  if (!l || !l.actif) return '';
  const titre = texteDe(l.titre);
  const tete = titre.trim() ? '<h3 class="ExerciseSubtitle">' + titre + '</h3>' : '';
  return tete + '<div class="ReadingText">' + nl2br(l.texte) + '</div>';
}
