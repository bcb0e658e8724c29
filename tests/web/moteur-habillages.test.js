import { test } from 'node:test';
import assert from 'node:assert/strict';
import { JSDOM } from 'jsdom';
import * as fs from '../../web/src/moteur/fichiers-virtuels.js';
import { transformer, prefixer, habiller, look, LOOKS, DEFAUT, sansCommentaires } from '../../web/src/moteur/habillages.js';
import { navbar, configGlobale, lire } from '../../web/src/moteur/communs.js';
import { tableMoteur, recharger } from './outils-moteur.js';

fs.installerFichiers(await tableMoteur());

const compact = (s) => s.replace(/\s+/g, ' ').trim();

test('prefixer puts the theme class on the root or in front of the selector', () => {
  const cas = [
    [':root', undefined, 'html.vm-sombre'],
    ['html', undefined, 'html.vm-sombre'],
    ['  html.x .y ', undefined, 'html.vm-sombre.x .y'],
    [':root:has(.a) p', undefined, 'html.vm-sombre:has(.a) p'],
    ['body', undefined, 'html.vm-sombre body'],
    ['htmlish', undefined, 'html.vm-sombre htmlish'],
    ['html-x', undefined, 'html.vm-sombre html-x'],
    ['html_x', undefined, 'html.vm-sombre html_x'],
    ['#a > b', 'html:not(.vm-sombre)', 'html:not(.vm-sombre) #a > b'],
    [':root', 'html:not(.vm-sombre)', 'html:not(.vm-sombre)'],
  ];
  for (const [selecteur, prefixe, attendu] of cas) assert.equal(prefixer(selecteur, prefixe), attendu, selecteur);
});

test('transformer rewrites colour-scheme queries into rules on the theme class', () => {
  const cas = [
    [
      'dark alone: unwrapped',
      '@media (prefers-color-scheme: dark) { :root { --a: 1; } body, p:is(.x, .y) { color: red; } }',
      'html.vm-sombre { --a: 1; } html.vm-sombre body, html.vm-sombre p:is(.x, .y) { color: red; }',
    ],
    [
      'dark and a width: the width stays',
      '@media (prefers-color-scheme: dark) and (max-width: 600px) { .x { a: b } }',
      '@media (max-width: 600px) { html.vm-sombre .x { a: b } }',
    ],
    [
      'light, any letter case, with a media type',
      '@MEDIA screen AND (Prefers-Color-Scheme: LIGHT) { a { c: d } }',
      '@media screen { html:not(.vm-sombre) a { c: d } }',
    ],
    [
      'the feature between two conditions leaves one "and"',
      '@media (min-width: 1px) and (prefers-color-scheme: dark) and (max-width: 9px) { p { x: y } }',
      '@media (min-width: 1px) and (max-width: 9px) { html.vm-sombre p { x: y } }',
    ],
    [
      'two dark queries, one empty after removal: unwrapped',
      '@media (prefers-color-scheme: dark), print and (prefers-color-scheme: dark) { p { x: y } }',
      'html.vm-sombre p { x: y }',
    ],
    [
      'one dark and one light query: unchanged',
      '@media (prefers-color-scheme: dark), (prefers-color-scheme: light) { p { x: y } }',
      '@media (prefers-color-scheme: dark), (prefers-color-scheme: light) { p { x: y } }',
    ],
    [
      'one query without the feature: unchanged',
      '@media (prefers-color-scheme: dark), (max-width: 5px) { p { x: y } }',
      '@media (prefers-color-scheme: dark), (max-width: 5px) { p { x: y } }',
    ],
    [
      'kept at-rules inside stay as written, other ones are rewritten',
      '@media (prefers-color-scheme: dark) { @keyframes k { from { a: b } } @supports (x: y) { p { c: d } } }',
      '@keyframes k { from { a: b } } @supports (x: y) { html.vm-sombre p { c: d } }',
    ],
    [
      'an outer at-rule that mentions the feature is rewritten inside',
      '@supports (display: grid) { q { e: f } @media (prefers-color-scheme: dark) { p { x: y } } }',
      '@supports (display: grid) { q { e: f } html.vm-sombre p { x: y } }',
    ],
    [
      'a brace inside a string does not end the rule',
      '@media (prefers-color-scheme: dark) { a::before { content: "}{"; } b { c: \'{\' } }',
      'html.vm-sombre a::before { content: "}{"; } html.vm-sombre b { c: \'{\' }',
    ],
    [
      'a comma inside a string or an attribute selector does not split',
      '@media (prefers-color-scheme: dark) { a[title="x, y"], b { c: d } }',
      'html.vm-sombre a[title="x, y"], html.vm-sombre b { c: d }',
    ],
    [
      'loose text inside the block is dropped, loose text outside kept',
      '@media (prefers-color-scheme: dark) { p { x: y } perdu } reste',
      'html.vm-sombre p { x: y } reste',
    ],
    [
      'other rules and queries are kept',
      '@import url("a.css"); body { margin: 0 } @media (max-width: 600px) { p { a: b } } @font-face { font-family: x }',
      '@import url("a.css"); body { margin: 0 } @media (max-width: 600px) { p { a: b } } @font-face { font-family: x }',
    ],
  ];
  for (const [nom, entree, attendu] of cas) assert.equal(compact(transformer(entree)), attendu, nom);
});

const PAGE = '<html><head><style>p{}</style></head><body></body></html>';
const blocDe = (page) => {
  const m = /<!-- Habillage Velmora : ([^ ]+) -->\n[\s\S]*?<\/style>\n/.exec(page);
  return m ? { nom: m[1], texte: m[0], debut: m.index } : null;
};

test('look takes a known page-look, trimmed, else the default', () => {
  assert.equal(DEFAUT, 'tuiles');
  const cas = [
    [{ 'page-look': ' cartes ' }, 'cartes'],
    [{ 'page-look': 'classique' }, 'classique'],
    [{ 'page-look': '' }, 'tuiles'],
    [{ 'page-look': 'Cartes' }, 'tuiles'],
    [{ 'page-look': 'toString' }, 'tuiles'],
    [{}, 'tuiles'],
    [undefined, 'tuiles'],
  ];
  for (const [g, attendu] of cas) assert.equal(look(g), attendu, JSON.stringify(g));
});

test('habiller inserts the look block before the last head end, or leaves the page alone', () => {
  assert.equal(habiller(PAGE, { 'page-look': 'classique' }), PAGE);
  assert.equal(habiller('<html><body>x</body></html>', { 'page-look': 'cartes' }), '<html><body>x</body></html>');
  for (const g of [{ 'page-look': '' }, { 'page-look': 'inconnu' }, undefined]) {
    const b = blocDe(habiller(PAGE, g));
    assert.equal(b.nom, 'tuiles');
  }
  const double = '<html><head><script>"</head>"</script></head><body></body></html>';
  const sortie = habiller(double, { 'page-look': 'cartes' });
  assert.equal(sortie.indexOf('<!-- Habillage'), double.lastIndexOf('</head>'));
  assert.ok(sortie.endsWith('</head><body></body></html>'));
});

test('the teacher head code placed after the page style still comes after the skin', () => {
  const code = '<style>h2 { color: hotpink; }</style>';
  const apres = `<html><head><style>p{}</style>\n${code}\n</head><body></body></html>`;
  const cas = [
    ['code after the page style', apres, { 'header-code': `  ${code}\n` }, apres.indexOf(code)],
    ['empty code', apres, { 'header-code': '  ' }, apres.lastIndexOf('</head>')],
    [
      'code before the page style',
      `<html><head>${code}<style>p{}</style></head></html>`,
      { 'header-code': code },
      `<html><head>${code}<style>p{}</style>`.length,
    ],
    ['code not in the page', apres, { 'header-code': '<meta name="x">' }, apres.lastIndexOf('</head>')],
  ];
  for (const [nom, page, g, point] of cas) {
    const b = blocDe(habiller(page, { 'page-look': 'sobre', ...g }));
    assert.equal(b.debut, point, nom);
  }
});

test('every look block: its sheets without comments or charset, dark rules on the class', () => {
  for (const [nom, l] of Object.entries(LOOKS)) {
    if (!l) continue;
    const b = blocDe(habiller(PAGE, { 'page-look': nom }));
    assert.equal(b.nom, nom);
    const style = /<style>\n([\s\S]*)<\/style>/.exec(b.texte)[1];
    assert.doesNotMatch(style, /\/\*|@charset|prefers-color-scheme/, nom);
    // The sheets, rewritten, in the look's order.
    let depuis = 0;
    for (const feuille of l.feuilles) {
      const ecrite = lire('/moteur/templates/habillages', feuille).replace(/^@charset "utf-8";/, '');
      const ou = style.indexOf(transformer(sansCommentaires(ecrite)), depuis);
      assert.ok(ou >= depuis, `${nom}: ${feuille}`);
      depuis = ou + 1;
    }
    assert.equal(b.texte.includes('<script>'), l.sombre, nom);
    assert.equal(b.texte.includes('#vmTheme'), l.sombre, nom);
    if (l.sombre) assert.match(style, /html\.vm-sombre \{[^}]*--strPageBGColor: #111827/);
  }
  assert.equal(LOOKS.classique, null);
  assert.equal(LOOKS['quiz-couleurs'].sombre, false);
});

test('a look block is built once for the life of the page', async () => {
  const chemin = '/moteur/templates/habillages/style-A-cartes.css';
  const avant = lire('/moteur/templates/habillages', 'style-A-cartes.css');
  const module = await recharger('habillages.js');
  const premier = module.habiller(PAGE, { 'page-look': 'cartes' });
  fs.writeFileSync(chemin, '.change-dans-la-page { color: red }');
  try {
    assert.equal(module.habiller(PAGE, { 'page-look': 'cartes' }), premier);
    const neuf = await recharger('habillages.js');
    assert.match(neuf.habiller(PAGE, { 'page-look': 'cartes' }), /\.change-dans-la-page/);
  } finally {
    fs.writeFileSync(chemin, avant);
  }
});

test('navigation addresses cannot break out of their script string or attribute', () => {
  const piece = lire('/moteur/templates-hp7', 'hp7navbar.ht_');
  const adresses = ['index.htm', `a'b".htm?x=1&y=<2>`, `'); alert(1); ('`, '" onmouseover="alert(1)', 'c:\\dos\\page.htm', ''];
  for (const url of adresses) {
    const g = { ...configGlobale({ 'include-back': '0', 'include-contents': '1', 'include-next-ex': '1', 'contents-url': url }), next_ex_url: url };
    const html = navbar(piece, g);
    const { document } = new JSDOM(`<body>${html}</body>`).window;
    const boutons = [...document.querySelectorAll('button.NavButton')];
    assert.equal(boutons.length, 2, url);
    for (const b of boutons) {
      assert.deepEqual(b.getAttributeNames(), ['type', 'class', 'data-nav', 'onclick'], url);
      const location = { valeur: null };
      const clic = b.getAttribute('onclick').replace(/^location=/, 'location.valeur=');
      new Function('location', 'history', clic)(location, {});
      assert.equal(location.valeur, url, url);
    }
  }
});
