import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  resoudre,
  appliquerConditions,
  substituer,
  protegerScripts,
  morceau,
  lire,
} from '../../web/src/moteur/communs.js';
import * as fs from '../../web/src/moteur/fichiers-virtuels.js';
import { tableMoteur } from './outils-moteur.js';

const TABLE = await tableMoteur();
fs.installerFichiers(TABLE);

test('a template that names no Finish script needs no Finish file', () => {
  const { '/moteur/templates-hp7/hp7finish.js_': _finish, ...sansFinish } = TABLE;
  fs.installerFichiers(sansFinish);
  try {
    assert.equal(resoudre('[strA]', {}, { A: 1 }), '1');
    assert.throws(() => resoudre('[strJSFinish]'), { message: 'ENOENT: /moteur/templates-hp7/hp7finish.js_' });
  } finally {
    fs.installerFichiers(TABLE);
  }
});

test('conditional blocks', () => {
  const cas = [
    ['[inclA]x[/inclA]', { A: true }, 'x'],
    ['[inclA]x[/inclA]', { A: false }, ''],
    ['[inclA]x[/inclA]', {}, ''],
    ['[inclA]x[/inclA]', { A: 1 }, 'x'],
    ['[inclA]\nligne\n[/inclA]', { A: true }, '\nligne\n'],
    ['[inclA]x[/inclA]y[/inclA]', { A: true }, 'xy[/inclA]'],
    ['[inclA]x[/inclA]y[/inclA]', { A: false }, 'y[/inclA]'],
    ['[inclA]a[inclB]b[/inclB]c[/inclA]', { A: true }, 'ac'],
    ['[inclA]a[inclB]b[/inclB]c[/inclA]', { B: true }, ''],
    ['[inclA]a[inclA]b[/inclA]c[/inclA]', { A: true }, 'abc'],
    ['[inclA]a[inclA]b[/inclA]c[/inclA]', { A: false }, 'c[/inclA]'],
    ['[inclA]x sans fin', { A: true }, '[inclA]x sans fin'],
    ['[inclA]x[/inclB]', { A: true, B: true }, '[inclA]x[/inclB]'],
    ['[inclScorm1.2]s[/inclScorm1.2]', { 'Scorm1.2': true }, 's'],
  ];
  for (const [t, d, attendu] of cas) {
    assert.equal(resoudre(t, d, {}), attendu, `${t} ${JSON.stringify(d)}`);
    assert.equal(appliquerConditions(t, d), attendu, `${t} ${JSON.stringify(d)}`);
  }
});

test('value markers and the kept run-time names', () => {
  const cas = [
    ['<h1>[strTitle]</h1>', {}, '<h1></h1>'],
    ['<h1>[strTitle]</h1>', { Title: 'T' }, '<h1>T</h1>'],
    ['[strN] / [strZ]', { N: 10, Z: 0 }, '10 / 0'],
    ['[strVide]', { Vide: null }, ''],
    ['[strClueNum][strClue][strBoxId][strEditSize][strMaxLength][strParams]', {}, '[strClueNum][strClue][strBoxId][strEditSize][strMaxLength][strParams]'],
    ['[strClueNum]', { ClueNum: 3 }, '3'],
    ['[intSeconds] [V7Cards] [str] [str-x]', { Seconds: 1 }, '[intSeconds] [V7Cards] [str] [str-x]'],
  ];
  for (const [t, v, attendu] of cas) {
    assert.equal(resoudre(t, {}, v), attendu, t);
    assert.equal(substituer(t, v), attendu, t);
  }
});

test('colour and picture flags follow their values unless the caller sets them', () => {
  const t = '[inclPageBGColor]p[/inclPageBGColor][inclExBGColor]e[/inclExBGColor][inclNavBarColor]n[/inclNavBarColor][inclGraphicURL]g[/inclGraphicURL]';
  assert.equal(resoudre(t, {}, { PageBGColor: '#fff', ExBGColor: '  ', GraphicURL: 'a.png' }), 'pg');
  assert.equal(resoudre(t, { PageBGColor: false, NavBarColor: true }, { PageBGColor: '#fff' }), 'n');
});

test('template pieces are resolved in the following rounds, at most six', () => {
  const v = { Piece: morceau('<[strInner]>'), Inner: morceau('[inclOn]in[/inclOn]'), Final: 'f' };
  assert.equal(resoudre('[strPiece][strFinal]', { On: true }, v), '<in>f');
  const boucle = { A: morceau('[strB]'), B: morceau('[strA]') };
  assert.equal(resoudre('[strA]', {}, boucle), '[strA]');
  assert.equal(resoudre('[strA]', {}, boucle, 1), '[strB]');
  assert.equal(resoudre('[strA]', {}, boucle, 3), '[strB]');
  const croissant = { A: morceau('x[strA]') };
  assert.equal(resoudre('[strA]', {}, croissant), 'xxxxxx[strA]');
});

test('teacher and document texts are never read again as markup', () => {
  const d = { X: true, Title: true };
  const v = {
    Title: 'Les balises [strong] et [inclX]caché[/inclX] et [strTitle] [strClueNum]',
    Piece: morceau('<p>[strTitle]</p>'),
    Autre: 'a [/inclX] b',
  };
  const attendu = '<p>Les balises [strong] et [inclX]caché[/inclX] et [strTitle] [strClueNum]</p>';
  assert.equal(resoudre('[strPiece]', d, v), attendu);
  assert.equal(resoudre('[inclX][strAutre][/inclX]', d, v), 'a [/inclX] b');
  assert.equal(resoudre('[inclX]1[strAutre]2[/inclX]', { X: false }, v), '');
  assert.equal(resoudre('[incl[strN]]oui[/inclA]', { A: true }, { N: 'A' }), '[inclA]oui[/inclA]');
});

test('private-use characters in templates and values come out unchanged', () => {
  const t = '\uE000 0\uE001 [strA] \uE0001\uE001';
  assert.equal(resoudre(t, {}, { A: '\uE0000\uE001' }), '\uE000 0\uE001 \uE0000\uE001 \uE0001\uE001');
  assert.equal(resoudre('[strP]', {}, { P: morceau('\uE0000\uE001[strA]'), A: 'a' }), '\uE0000\uE001a');
});

test('the common Finish script is read once and resolved in the rounds after the kind script', () => {
  fs.writeFileSync('/moteur/templates-hp7/hp7finish.js_', 'F([inclFinish]"[strFinishWarning]"[/inclFinish])');
  const v = { KindScript: morceau('k();[strJSFinish]'), FinishWarning: 'reste [n]' };
  assert.equal(resoudre('<script>[strKindScript]</script>', { Finish: true }, v), '<script>k();F("reste [n]")</script>');
  assert.equal(resoudre('[strJSFinish]', {}, { JSFinish: 'propre' }), 'propre');
  fs.writeFileSync('/moteur/templates-hp7/hp7finish.js_', 'changé');
  assert.equal(resoudre('[strJSFinish]', { Finish: false }, {}), 'F()');
});

test('protegerScripts puts values into scripts as script text', () => {
  const t = '<h1>[strTitle]</h1><script>var t = \'[strTitle]\', u = \'[strAutre]\', w = \'[strVide]\';</script>' +
    '<SCRIPT type="text/javascript">x(\'[strTitle]\')</script ><script>[strTitle]</Script>';
  const v = { Title: "l'a</script>[strX]\n", Autre: 'a' };
  const p = protegerScripts(t, v, ['Title', 'Vide']);
  assert.equal(
    p,
    "<h1>[strTitle]</h1><script>var t = 'l\\'a<\\/script>\\x5BstrX]\\n', u = '[strAutre]', w = '';</script>" +
      "<SCRIPT type=\"text/javascript\">x('l\\'a<\\/script>\\x5BstrX]\\n')</script ><script>l\\'a<\\/script>\\x5BstrX]\\n</Script>",
  );
  const page = resoudre(p, {}, { ...v, X: 'NON' });
  assert.ok(page.startsWith("<h1>l'a</script>[strX]\n</h1>"));
  assert.ok(!page.includes('NON'));
  assert.equal(new Function("return '" + "l\\'a<\\/script>\\x5BstrX]\\n" + "'")(), v.Title);
});

test('lire takes the kind folder first, then the common folder', () => {
  fs.writeFileSync('/moteur/templates-hp7/commun.ht_', 'commun é');
  fs.writeFileSync('/moteur/templates/variantes/jg/commun.ht_', 'propre');
  assert.equal(lire('/moteur/templates/variantes/jg', 'commun.ht_'), 'propre');
  assert.equal(lire('/moteur/templates/variantes/jmem', 'commun.ht_'), 'commun é');
  assert.throws(() => lire('/moteur/templates', 'absent.ht_'), {
    message: 'ENOENT: /moteur/templates-hp7/absent.ht_',
    code: 'ENOENT',
  });
});
