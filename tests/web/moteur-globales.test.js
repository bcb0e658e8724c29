import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import {
  configGlobale,
  valeursGlobales,
  envoi,
  navbar,
  clavier,
  teinter,
  texteContraste,
  VERSION_PAGES,
} from '../../web/src/moteur/communs.js';
import { RACINE } from './outils-moteur.js';
import { mediasCites } from '../../web/src/fichiers/noms-medias.js';

test('the global record takes its defaults for missing or empty keys', () => {
  const g = configGlobale(undefined);
  assert.equal(Object.keys(g).length, 40);
  assert.equal(g.include_back, true);
  assert.equal(g.include_contents, false);
  assert.equal(g.include_next_ex, false);
  assert.equal(g.include_scorm, '0');
  assert.equal(g.back_caption, '<=');
  assert.equal(g.correct_indicator, '&#x2714;');
  assert.equal(g.vlink_color, '#ffd5d5');
  assert.equal(g.times_up, 'Time is over!');
  const lu = configGlobale({ 'include-back': '0', 'include-contents': '1', 'font-size': '', 'include-scorm-12': '1', 'title-color': '#123456' });
  assert.equal(lu.include_back, false);
  assert.equal(lu.include_contents, true);
  assert.equal(lu.font_size, 'medium');
  assert.equal(lu.include_scorm, '1');
  assert.equal(lu.title_color, '#123456');
  assert.equal(configGlobale({ 'include-next-ex': 'oui' }).include_next_ex, false);
});

test('colours', () => {
  const cas = [
    [teinter, ['#008000', 0.35], '#59ac59'],
    [teinter, ['#008000', -0.35], '#005300'],
    [teinter, ['#FFFFFF', 0.35], '#ffffff'],
    [teinter, ['#000000', -1], '#000000'],
    [teinter, ['#abc', 0.35], '#abc'],
    [teinter, ['008000', 0.35], '#59ac59'],
    [teinter, ['#GGGGGG', 0.35], '#GGGGGG'],
    [teinter, ['#808080', 2], '#ffffff'],
    [texteContraste, ['#008000'], '#ffffff'],
    [texteContraste, ['#FFFF00'], '#000000'],
    [texteContraste, ['#abc'], '#000000'],
    [texteContraste, ['#zzzzzz'], '#000000'],
  ];
  for (const [f, args, attendu] of cas) assert.equal(f(...args), attendu, `${f.name}(${args.join(', ')})`);
});

test('keypad', () => {
  assert.equal(
    clavier('é ç'),
    `<button onclick="TypeChars('é'); return false;">é</button>\n<button onclick="TypeChars('ç'); return false;">ç</button>`,
  );
  assert.equal(clavier(''), '');
  assert.equal(clavier(' \t\n'), '');
  const speciaux = clavier(`'\\"<&\u{1F600}`).split('\n');
  assert.deepEqual(speciaux, [
    `<button onclick="TypeChars('\\''); return false;">'</button>`,
    `<button onclick="TypeChars('\\\\'); return false;">\\</button>`,
    `<button onclick="TypeChars('&quot;'); return false;">"</button>`,
    `<button onclick="TypeChars('<'); return false;">&lt;</button>`,
    `<button onclick="TypeChars('&'); return false;">&amp;</button>`,
    `<button onclick="TypeChars('\u{1F600}'); return false;">\u{1F600}</button>`,
  ]);
});

test('global values', () => {
  const g = configGlobale({
    'next-q-caption': '=>',
    'last-q-caption': '<=',
    'show-one-by-one-caption': "l'un",
    'formmail-url': "http://x/?a='b'",
    'nav-bar-color': '#008000',
    'header-code': '<link rel="x">',
    'keypad-characters': 'é',
  });
  const v = valeursGlobales(g);
  assert.equal(v.NextQCaption, '=&gt;');
  assert.equal(v.LastQCaption, '&lt;=');
  assert.equal(v.ShowOneByOneCaptionJS, "l\\'un");
  assert.equal(v.FormMailURL, "http://x/?a=\\'b\\'");
  assert.equal(v.HeaderCode, '<link rel="x">');
  assert.equal(v.NavTextColor, '#ffffff');
  assert.equal(v.NavLightColor, '#59ac59');
  assert.equal(v.FuncLightColor, '#59ac59');
  assert.equal(v.NavShadeColor, '#005300');
  assert.equal(v.FuncShadeColor, '#005300');
  assert.equal(v.Keypad, clavier('é'));
  assert.equal(v.CorrectIndicator, '&#x2714;');
});

test('a background picture named with blanks, quotes and brackets stays one address in CSS that the page cites', () => {
  for (const nom of ["images/Fond d'été (2).png", 'images/"x" \\ y.png', '  fond.png  ']) {
    const adresse = valeursGlobales(configGlobale({ 'graphic-url': nom })).GraphicURL;
    assert.doesNotMatch(adresse, /[\s()'"\\]/, adresse);
    assert.equal(decodeURIComponent(adresse), nom.trim());
    assert.deepEqual(mediasCites(`body { background-image: url(${adresse}); }`), [nom.trim()]);
  }
  assert.equal(valeursGlobales(configGlobale({ 'graphic-url': '   ' })).GraphicURL, '');
});

test('send flags and the escaped title', () => {
  const r = envoi(configGlobale({ 'include-scorm-12': '1' }), '1', 'Le "quiz" d\'été');
  assert.deepEqual(r, {
    drapeaux: { SendResults: true, 'Scorm1.2': true },
    valeurs: { EscapedExerciseTitle: "Le &quot;quiz&quot; d\\'été" },
  });
  assert.deepEqual(envoi(configGlobale({}), '0', '').drapeaux, { SendResults: false, 'Scorm1.2': false });
});

test('navigation bar', () => {
  const piece =
    '<div id="[strNavBarID]">[inclBack]<b>[strBackCaption]</b>[/inclBack][inclContents]<a href="[strContentsURL]">[strContentsCaption]</a>[/inclContents]' +
    '[inclNextEx]<a href="[strNextExURL]">[strNextExCaption]</a>[/inclNextEx][strAutre][strClueNum]</div>';
  const g = configGlobale({ 'include-back': '1', 'include-contents': '0', 'include-next-ex': '1', 'next-ex-caption': '[strAutre]=>' });
  assert.equal(navbar(piece, g), '<div id="TopNavBar"><b>&lt;=</b><a href="">[strAutre]=&gt;</a>[strClueNum]</div>');
  g.next_ex_url = 'suite.htm';
  g.include_contents = true;
  assert.equal(
    navbar(piece, g, 'BottomNavBar'),
    '<div id="BottomNavBar"><b>&lt;=</b><a href="">Index</a><a href="suite.htm">[strAutre]=&gt;</a>[strClueNum]</div>',
  );
});

test('pages carry the application version', () => {
  const paquet = JSON.parse(readFileSync(path.join(RACINE, 'package.json'), 'utf8'));
  assert.equal(VERSION_PAGES, paquet.version + ' (Velmora)');
  assert.equal(paquet.version, '0.24.0-beta-1');
});
