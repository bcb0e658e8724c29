import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ouvrirPage, pageAvecLangue, ORIGINE } from './outils-pages.mjs';

// A small German dictionary registered before langue.js runs, so no file is loaded.
const DE = {
  'Page créée : {0}': 'Seite erstellt: {0}',
  "Impossible d'ouvrir « {0} » : {1}": '„{0}“ kann nicht geöffnet werden: {1}',
  Fermer: 'Schließen',
  ' — modifié': ' — geändert',
  Vide: '',
  Réglages: 'Einstellungen',
  'Votre nom': 'Ihr Name',
  'Texte libre': 'Freier Text',
  'Bonjour\ntout le monde': 'Hallo\nzusammen',
  Annuler: 'Abbrechen',
  'défaire\u0004Annuler': 'Rückgängig',
};
const enAllemand = { stockage: { 'vm-langue': 'de' }, avant: (w) => (w.VM_LANGUES = { de: DE }) };

test('T: translation, placeholders and French fallback', async () => {
  const { w } = await ouvrirPage(pageAvecLangue(), enAllemand);
  const cas = [
    [['Page créée : {0}', 'x.htm'], 'Seite erstellt: x.htm'],
    [['Page créée : {0}'], 'Seite erstellt: {0}'],
    [["Impossible d'ouvrir « {0} » : {1}", 'a.jqz'], '„a.jqz“ kann nicht geöffnet werden: {1}'],
    [["Impossible d'ouvrir « {0} » : {1}", 'a', 'b'], '„a“ kann nicht geöffnet werden: b'],
    [['Absent {1} et {0}', 1, null], 'Absent null et 1'],
    [['Absent {0}{0} {10} {x}', 7], 'Absent 77 {10} {x}'],
    [['Absent {0}', undefined], 'Absent {0}'],
    [[' — modifié'], ' — geändert'],
    [['Fermer '], 'Fermer '],  // exact keys only
    [['Vide'], 'Vide'],        // an empty translation gives the French text
    [['toString'], 'toString'], // inherited properties are no entries
    [['Bonjour\ntout le monde'], 'Hallo\nzusammen'],
    // One French text, two uses: the key's use picks the translation.
    [['Annuler'], 'Abbrechen'],
    [['défaire\u0004Annuler'], 'Rückgängig'],
    [['autre\u0004Fermer'], 'Fermer'], // an untranslated use shows the text alone
  ];
  for (const [args, attendu] of cas) assert.equal(w.T(...args), attendu, JSON.stringify(args));
  assert.equal(w.VM_LANGUE.T, w.T);
  assert.equal(w.VM_LANGUE.langue(), 'de');
  assert.equal(w.VM_LANGUE.dico('de'), DE);
  assert.equal(w.VM_LANGUE.dico('fr'), null);
  assert.equal(w.VM_LANGUE.dico('it'), null);
});

test('the stored choice: only the seven codes, anything else is French', async () => {
  for (const [stocke, attendu] of [['en', 'en'], ['nl', 'nl'], ['EN', 'fr'], ['xx', 'fr'], [' de', 'fr'], [undefined, 'fr']]) {
    const stockage = stocke === undefined ? {} : { 'vm-langue': stocke };
    const { w } = await ouvrirPage(pageAvecLangue(), { stockage, avant: (f) => (f.VM_LANGUES = { de: DE }) });
    assert.equal(w.VM_LANGUE.langue(), attendu, String(stocke));
  }
  // Storage that cannot be read gives French.
  const { w } = await ouvrirPage(pageAvecLangue(), {
    avant: (f) => Object.defineProperty(f, 'localStorage', { get() { throw new Error('refusé'); } }),
  });
  assert.equal(w.VM_LANGUE.langue(), 'fr');
});

test('French never looks at a dictionary', async () => {
  const { w } = await ouvrirPage(pageAvecLangue('<p>Fermer</p>'), {
    stockage: { 'vm-langue': 'fr' },
    avant: (f) => (f.VM_LANGUES = { fr: { Fermer: 'Fermé' } }),
  });
  assert.equal(w.T('Fermer'), 'Fermer');
  assert.equal(w.T('Page créée : {0}', 'a'), 'Page créée : a');
  assert.equal(w.T('défaire\u0004Annuler'), 'Annuler');
  w.traduirePage();
  assert.equal(w.document.body.innerHTML, '<p>Fermer</p>');
  assert.equal(w.document.title, 'Réglages');
  assert.equal(w.document.documentElement.lang, 'fr');
});

test('traduirePage: texts, attributes, white space and skipped elements', async () => {
  const corps =
    '<div id="r" title="Fermer"><p>  Fermer </p><span>Fermer</span><b>Inconnu</b>' +
    '<textarea placeholder="Votre nom">Texte libre</textarea>' +
    '<input placeholder=" Votre nom " aria-label="Fermer" alt=""><img alt="Fermer">' +
    '<style>.Fermer{}</style><pre>Bonjour\ntout le monde</pre></div><p id="hors">Fermer</p>';
  const { w } = await ouvrirPage(pageAvecLangue(corps), enAllemand);
  const d = w.document;
  // A sub-tree: only it changes, the title and language stay.
  w.traduirePage(d.getElementById('r'));
  assert.equal(d.getElementById('hors').textContent, 'Fermer');
  assert.equal(d.title, 'Réglages');
  assert.equal(d.documentElement.lang, 'fr');
  const r = d.getElementById('r');
  assert.equal(r.getAttribute('title'), 'Schließen');
  assert.equal(r.querySelector('p').firstChild.nodeValue, '  Schließen ');
  assert.equal(r.querySelector('span').textContent, 'Schließen');
  assert.equal(r.querySelector('b').textContent, 'Inconnu');
  assert.equal(r.querySelector('textarea').value, 'Texte libre');
  assert.equal(r.querySelector('textarea').getAttribute('placeholder'), 'Ihr Name');
  const champ = r.querySelector('input');
  assert.equal(champ.getAttribute('placeholder'), ' Ihr Name ');
  assert.equal(champ.getAttribute('aria-label'), 'Schließen');
  assert.equal(champ.getAttribute('alt'), '');
  assert.equal(r.querySelector('img').getAttribute('alt'), 'Schließen');
  assert.equal(r.querySelector('style').textContent, '.Fermer{}');
  assert.equal(r.querySelector('pre').textContent, 'Hallo\nzusammen');

  // The whole page: the title and the language attribute too.
  w.traduirePage();
  assert.equal(d.getElementById('hors').textContent, 'Schließen');
  assert.equal(d.title, 'Einstellungen');
  assert.equal(d.documentElement.lang, 'de');
  // Keys with surrounding spaces are never found by traduirePage.
  const p = d.createElement('p');
  p.textContent = '— modifié';
  d.body.append(p);
  w.traduirePage(p);
  assert.equal(p.textContent, '— modifié');
});

test('choisirLangue stores the choice and tells the host; invalid codes do nothing', async () => {
  const appels = [];
  const { w } = await ouvrirPage(pageAvecLangue(), {
    stockage: { 'vm-langue': 'en' },
    avant: (f) => (f.hp = { choisirLangue: async (c) => appels.push(c) }),
  });
  await w.VM_LANGUE.choisirLangue('xx');
  await w.VM_LANGUE.choisirLangue('DE');
  assert.deepEqual(appels, []);
  assert.equal(w.localStorage.getItem('vm-langue'), 'en');
  assert.equal(w.VM_LANGUE.langue(), 'en');

  await w.VM_LANGUE.choisirLangue('de');
  assert.deepEqual(appels, ['de']);
  assert.equal(w.localStorage.getItem('vm-langue'), 'de');
  assert.equal(w.VM_LANGUE.langue(), 'de');

  // A failing host and a refusing storage are both ignored.
  w.hp.choisirLangue = () => Promise.reject('hôte absent');
  Object.defineProperty(w, 'localStorage', { get() { throw new Error('plein'); } });
  await w.VM_LANGUE.choisirLangue('pt');
  assert.equal(w.VM_LANGUE.langue(), 'pt');
  w.hp.choisirLangue = () => { throw new Error('synchrone'); };
  await w.VM_LANGUE.choisirLangue('nl');
  assert.equal(w.VM_LANGUE.langue(), 'nl');

  // definirLangue sets this page only.
  w.VM_LANGUE.definirLangue('it');
  w.VM_LANGUE.definirLangue('zz');
  assert.equal(w.VM_LANGUE.langue(), 'it');
});

test('languages and manuals', async () => {
  const { w } = await ouvrirPage(pageAvecLangue());
  const L = w.VM_LANGUE;
  assert.deepEqual(
    Array.from(L.LANGUES, (l) => [l.code, l.nom]),
    [['fr', 'Français'], ['en', 'English'], ['es', 'Español'], ['de', 'Deutsch'], ['it', 'Italiano'], ['pt', 'Português'], ['nl', 'Nederlands']],
  );
  assert.equal(L.manuelDe('fr'), 'manuel-utilisateur.html');
  assert.equal(L.manuelDe('de'), 'manuel-utilisateur-de.html');
  assert.equal(L.manuelDe('nl'), 'manuel-utilisateur-nl.html');
  assert.equal(L.manuelDe('xx'), 'manuel-utilisateur-en.html');
  assert.equal(L.manuelDe(undefined), 'manuel-utilisateur-en.html');
});

test('the loader writes exactly the chosen dictionary right after langue.js', async () => {
  for (const code of ['de', 'en', 'es', 'it', 'nl', 'pt']) {
    const { w, demandes } = await ouvrirPage(pageAvecLangue('<p>Fermer</p>', '<script src="apres.js"></script>'), {
      stockage: { 'vm-langue': code },
    });
    const scripts = [...w.document.querySelectorAll('script')].map((s) => s.getAttribute('src'));
    assert.deepEqual(scripts, ['langue.js', `${ORIGINE}/langue-${code}.js`, 'apres.js'], code);
    assert.equal(demandes.filter((u) => /langue-/.test(u)).length, 1);
    assert.equal(w.T('Fermer'), w.VM_LANGUES[code].Fermer);
  }
  // French: no dictionary at all.
  const fr = await ouvrirPage(pageAvecLangue('', '<script src="apres.js"></script>'));
  assert.equal(fr.w.document.querySelectorAll('script').length, 2);
  assert.ok(!fr.demandes.some((u) => /langue-/.test(u)));
  // A query string on langue.js is dropped; a dictionary already registered is not loaded again.
  const q = await ouvrirPage(pageAvecLangue().replace('langue.js', 'langue.js?v=2'), { stockage: { 'vm-langue': 'it' } });
  assert.deepEqual(q.demandes, [`${ORIGINE}/langue.js?v=2`, `${ORIGINE}/langue-it.js`]);
  const deja = await ouvrirPage(pageAvecLangue(), enAllemand);
  assert.ok(!deja.demandes.some((u) => /langue-/.test(u)));
});
