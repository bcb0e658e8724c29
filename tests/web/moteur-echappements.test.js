import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  jsString,
  unicodeJs,
  jsonCompact,
  echapperIsoles,
  nl2br,
  titreHtml,
  esc,
  xmlBrut,
  champsG,
  latin1,
  lectureHtml,
  lireXml,
  htmlUnescape,
} from '../../web/src/moteur/communs.js';

test('jsString', () => {
  const cas = [
    ["l'eau\r\nfin</SCRIPT>", "'l\\'eau\\nfin<\\/SCRIPT>'"],
    ['a\\b', "'a\\\\b'"],
    ['un\ndeux', "'un\\ndeux'"],
    ['seul\rCR', "'seul\\rCR'"],
    ['ls\u2028ps\u2029', "'ls\\u2028ps\\u2029'"],
    ['<!-- x --></Script >', "'<\\!-- x --><\\/Script >'"],
    ['"double"', "'\"double\"'"],
    [undefined, "''"],
    [42, "'42'"],
  ];
  for (const [entree, attendu] of cas) assert.equal(jsString(entree), attendu, JSON.stringify(entree));
  // Whatever the text, the literal evaluates back to it and cannot close the script.
  for (const t of ["a'\r\n\r\u2028\u2029\\</script><!--", '\\\'', 'x\\\n']) {
    const lit = jsString(t);
    assert.ok(!/[\r\n\u2028\u2029]/.test(lit) && !/<\/script/i.test(lit));
    assert.equal(new Function('return ' + lit)(), t.replace(/\r\n/g, '\n'));
  }
});

test('unicodeJs', () => {
  assert.equal(unicodeJs('Aé'), "'\\u0041\\u00E9'");
  assert.equal(unicodeJs('\u{1F600}'), "'\\uD83D\\uDE00'");
  assert.equal(unicodeJs(''), "''");
});

test('jsonCompact', () => {
  const cas = [
    [{ a: [1, 'x'], b: { c: null } }, '{"a": [1, "x"], "b": {"c": null}}'],
    [[], '[]'],
    [{}, '{}'],
    ['é"\n', '"é\\"\\n"'],
    [[undefined, true], '[null, true]'],
    [{ a: undefined, b: 1 }, '{"b": 1}'],
  ];
  for (const [v, attendu] of cas) assert.equal(jsonCompact(v), attendu);
});

test('echapperIsoles, nl2br and titreHtml', () => {
  const cas = [
    [echapperIsoles, 'a < b > c', 'a &lt; b &gt; c'],
    [echapperIsoles, '<b>gras</b> & <!-- c --> </ i>', '<b>gras</b> & <!-- c --> &lt;/ i&gt;'],
    [echapperIsoles, '<img src="a.png"> 3<4', '<img src="a.png"> 3&lt;4'],
    [echapperIsoles, 'x <b sans fin', 'x &lt;b sans fin'],
    [echapperIsoles, '<1>', '&lt;1&gt;'],
    [nl2br, 'a\r\nb\rc\nd', 'a<br />b<br />c<br />d'],
    [nl2br, '<p>x</p>  \n<LI class="a">\r\ny<br/>\nz<pre>\n', '<p>x</p><LI class="a">y<br/>z<pre>'],
    [nl2br, '<span>\nx', '<span><br />x'],
    [nl2br, '<p>\n\nx', '<p><br />x'],
    [nl2br, '<param>\n', '<param><br />'],
    [titreHtml, 'a < b\nc', 'a &lt; b<br />c'],
    [titreHtml, '<p>un</p>\ndeux', '<p>un</p>deux'],
  ];
  for (const [f, entree, attendu] of cas) assert.equal(f(entree), attendu, `${f.name}(${JSON.stringify(entree)})`);
});

test('Hot Potatoes XML escapers read back through both decodings', () => {
  assert.equal(esc(`a&b<c>"d'`), 'a&amp;#x0026;b&amp;#x003C;c&amp;#x003E;&quot;d&apos;');
  assert.equal(xmlBrut('&#x2714; & <b>'), '&#x2714; &amp; &lt;b&gt;');
  const g = { instructions: '<b>"l\'été" & co</b>', 'correct-indicator': '<span>&#x2714;</span>' };
  const lignes = champsG(g);
  assert.equal(
    lignes,
    '<instructions>&amp;#x003C;b&amp;#x003E;&quot;l&apos;été&quot; &amp;#x0026; co&amp;#x003C;/b&amp;#x003E;</instructions>\n' +
      '<correct-indicator>&lt;span&gt;&#x2714;&lt;/span&gt;</correct-indicator>',
  );
  const doc = lireXml(Buffer.from('<g>' + lignes + '</g>')).doc.documentElement;
  const lu = (n) => htmlUnescape(doc.getElementsByTagName(n)[0].textContent);
  assert.equal(lu('instructions'), g.instructions);
  assert.equal(lu('correct-indicator'), '<span>\u2714</span>');
});

test('latin1', () => {
  assert.equal(latin1('é✔\u{1F600}ÿ'), 'é&#x2714;&#x1F600;ÿ');
  assert.equal(latin1('\u0100'), '&#x0100;');
});

test('lectureHtml', () => {
  const cas = [
    [{}, ''],
    [{ lecture: { actif: false, titre: 'T', texte: 'x' } }, ''],
    [{ lecture: { actif: true, titre: '  ', texte: 'a\nb' } }, '<div class="ReadingText">a<br />b</div>'],
    [
      { lecture: { actif: true, titre: '<i>T</i>', texte: '<p>x</p>\ny' } },
      '<h3 class="ExerciseSubtitle"><i>T</i></h3><div class="ReadingText"><p>x</p>y</div>',
    ],
  ];
  for (const [m, attendu] of cas) assert.equal(lectureHtml(m), attendu);
});
