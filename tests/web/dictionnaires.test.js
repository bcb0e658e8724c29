import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import {
  CODES,
  appelsNonMarques,
  clesDuScript,
  textesDesMenus,
  textesDeLaPage,
  textesSpecConfig,
  textesATraduire,
  verifierDictionnaires,
} from '../../scripts/verifier-dictionnaires.mjs';
import { WEB } from './outils-pages.mjs';

test('every text of the pages is in every dictionary, placeholders kept', async () => {
  const { textes, problemes } = await verifierDictionnaires(WEB);
  assert.deepEqual(problemes, []);
  assert.ok(textes.size > 0);
});

test('keys are read from T( and trad( literals', () => {
  const source = String.raw`
    const a = T("Page créée : {0}", nom);
    x.textContent = VM_LANGUE.T('L\'exercice\n"modifié"');
    trad(${'`'}Simple${'`'}); T(${'`'}Calculé ${'${'}n}${'`'}); T(variable); monT("pas une clé");
    T( "Espacé \u00e9\x41" )`;
  assert.deepEqual(clesDuScript(source), [
    'Page créée : {0}',
    'L\'exercice\n"modifié"',
    'Simple',
    'Espacé éA',
  ]);
});

test('texts handed to T in a variable are known by their aTraduire mark', async () => {
  assert.deepEqual(clesDuScript(`const L = [['i', aTraduire('Choisir une image')], ['s', aTraduire("Choisir un son")]];
    b.title = trad(L[0][1]); aTraduire(nom);`), ['Choisir une image', 'Choisir un son']);
  const web = await mkdtemp(path.join(tmpdir(), 'vm-dicos-'));
  try {
    await writeFile(path.join(web, 'page.html'), '<p>Ouvrir</p><script src="page.js"></script>');
    await writeFile(path.join(web, 'page.js'),
      "const MEDIAS = [aTraduire('Choisir une image')];\n// MEDIAS marks its texts aTraduire.\nfor (const l of MEDIAS) bouton.title = T(l);");
    const ecrire = (code, d) =>
      writeFile(path.join(web, `langue-${code}.js`), `(window.VM_LANGUES = window.VM_LANGUES || {}).${code} = ${JSON.stringify(d)};`);
    for (const c of CODES) await ecrire(c, { Ouvrir: 'Open' });
    const { problemes } = await verifierDictionnaires(web);
    assert.equal(problemes.length, CODES.length, problemes.join('\n'));
    assert.ok(problemes.every((p) => p.includes('manque "Choisir une image" (page.js)')), problemes.join('\n'));
    for (const c of CODES) await ecrire(c, { Ouvrir: 'Open', 'Choisir une image': 'Choose a picture' });
    assert.deepEqual((await verifierDictionnaires(web)).problemes, []);
  } finally {
    await rm(web, { recursive: true, force: true });
  }
});

test('a text handed to T in a variable fails the check unless a comment beside the call names its aTraduire mark', async () => {
  const cas = [
    // [script, unmarked calls expected]
    ['b.title = T(DEFAUTS[b.id]);', ['T(DEFAUTS[b.id])']],
    ['x(trad(libelle, i + 1), T(a.b));', ['trad(libelle)', 'T(a.b)']],
    ['// DEFAUTS marks its texts aTraduire.\nb.title = T(DEFAUTS[b.id]);', []],
    ['b.title = T(DEFAUTS[b.id]);  /* DEFAUTS: aTraduire */', []],
    ['// marked above\nb.title = T(DEFAUTS[b.id]);', ['T(DEFAUTS[b.id])']],
    ["h.textContent = trad(tri ? 'Catégorie' : \"Élément\");", []],
    ["T('Fixe'); T();", []],
    ["T(`Calculé ${n}`);", ["T(`Calculé ${n}`)"]],
    ["T('Page ' + n);", ["T('Page ' + n)"]],
    ['function T(cle) { return cle; }\nconst o = { T(cle, ...v) { return cle; } };', []],
  ];
  for (const [source, attendus] of cas) {
    assert.deepEqual(appelsNonMarques(source).map((a) => a.appel), attendus, source);
  }
  assert.deepEqual(clesDuScript("h.textContent = trad(tri ? 'Catégorie' : \"Élément\");"), ['Catégorie', 'Élément']);

  const web = await mkdtemp(path.join(tmpdir(), 'vm-dicos-'));
  try {
    await writeFile(path.join(web, 'page.html'), '<p>Ouvrir</p><script>var L = { a: "Choisir" };\nfor (var k in L) T(L[k]);</script>');
    const dico = { Ouvrir: 'Open', Choisir: 'Choose' };
    for (const c of CODES) {
      await writeFile(path.join(web, `langue-${c}.js`), `(window.VM_LANGUES = window.VM_LANGUES || {}).${c} = ${JSON.stringify(dico)};`);
    }
    const { problemes } = await verifierDictionnaires(web);
    assert.equal(problemes.length, 1, problemes.join('\n'));
    assert.match(problemes[0], /^page\.html : T\(L\[k\]\) .*aTraduire/);
  } finally {
    await rm(web, { recursive: true, force: true });
  }
});

test('the menus of every kind and the About text are read from the menus module', async () => {
  const textes = await textesDesMenus(WEB);
  for (const t of ['Fichier', 'Fichiers récents', "Créer l'unité", 'Créer la page Web ({0})', 'tri par catégories, JMS',
    'mots mêlés, définitions seulement', 'Caractères spéciaux', 'Allemand']) {
    assert.ok(textes.includes(t), t);
  }
  assert.ok(textes.some((t) => t.startsWith("Éditeur d'exercices")));
  assert.ok(!textes.includes('ß'), 'the special characters are not texts');
  assert.deepEqual(await textesDesMenus(path.join(WEB, 'moteur')), []);
});

// The checks made before a page is built live with each kind's engine, beside its page
// templates, yet their questions are the teacher's to read.
test('the engine\'s checks before a page is made are interface texts; its templates are not', async () => {
  const { textes } = await textesATraduire(WEB);
  const fichiers = textes.get('{0} question(s) sans réponse correcte. Créer la page quand même ?');
  assert.ok(fichiers && [...fichiers].some((f) => f.endsWith(path.join('moteur', 'jquiz', 'verifier.js'))), JSON.stringify(fichiers && [...fichiers]));
  assert.ok(![...textes.values()].some((f) => [...f].some((n) => n.startsWith(`moteur${path.sep}`))));
});

test('VLine’s media buttons are translated in every language', async () => {
  const { chargerDictionnaires } = await import('../../scripts/verifier-dictionnaires.mjs');
  const dicos = await chargerDictionnaires(WEB);
  for (const c of CODES) {
    for (const t of ['Choisir une image', 'Choisir un son']) {
      assert.ok(dicos[c][t] && dicos[c][t] !== t, `${c}: ${t}`);
    }
  }
});

test('each dictionary speaks to the teacher one way: Italian "fai clic" (tu), Spanish pupils\' "resultados"', async () => {
  const { chargerDictionnaires } = await import('../../scripts/verifier-dictionnaires.mjs');
  const dicos = await chargerDictionnaires(WEB);
  // Words that break the dictionary's own voice: the plural "voi" beside the "tu" used
  // everywhere else, "clicca" (tu) beside "fai clic"; a bank's "balance" for a pupil's results.
  const ecarts = { it: /\b(Fate|fate) clic\b|\b[Cc]licca per\b/, es: /\bbalance\b/ };
  for (const [code, motif] of Object.entries(ecarts)) {
    const fautifs = Object.values(dicos[code]).filter((t) => motif.test(t));
    assert.deepEqual(fautifs, [], code);
  }
});

test('the configuration dialog\'s texts are written in French: English renders each of them with other words', async () => {
  const { chargerDictionnaires } = await import('../../scripts/verifier-dictionnaires.mjs');
  const { readFile } = await import('node:fs/promises');
  const dicos = await chargerDictionnaires(WEB);
  const textes = textesSpecConfig(await readFile(path.join(WEB, 'config-spec.js'), 'utf8'));
  // Words both languages write alike.
  const communs = ['Messages', 'CGI', 'Navigation'];
  assert.deepEqual(textes.filter((t) => dicos.en[t] === t && !communs.includes(t)), []);
});

test('static texts are read as traduirePage will look them up', () => {
  const html = `<!DOCTYPE html><html><head><title> Accueil </title><style>p{}</style></head><body>
    <h1>Velmora</h1><p>  Bonjour  </p><p>12 / 34 — ×</p>
    <input placeholder="Votre nom" title="Nom" aria-label="Champ"><img alt="Logo" src="x.png">
    <textarea>Brouillon</textarea><span translate="no">Hot Potatoes <b>7</b></span>
    <script>document.title = T("Depuis le script");</script></body></html>`;
  assert.deepEqual(textesDeLaPage(html).sort(), ['Accueil', 'Bonjour', 'Champ', 'Depuis le script', 'Logo', 'Nom', 'Votre nom'].sort());
});

test('the check fails on a missing key, a changed placeholder or a lopsided dictionary', async () => {
  const web = await mkdtemp(path.join(tmpdir(), 'vm-dicos-'));
  try {
    await writeFile(path.join(web, 'page.html'), '<p>Ouvrir</p><script src="page.js"></script>');
    await writeFile(path.join(web, 'page.js'), 'T("Page créée : {0}", n); T("De {0} à {1}", a, b);');
    const bon = { Ouvrir: 'Open', 'Page créée : {0}': 'Page created: {0}', 'De {0} à {1}': 'To {1} from {0}' };
    const ecrire = (code, d) =>
      writeFile(path.join(web, `langue-${code}.js`), `(window.VM_LANGUES = window.VM_LANGUES || {}).${code} = ${JSON.stringify(d)};`);
    for (const c of CODES) await ecrire(c, bon);
    assert.deepEqual((await verifierDictionnaires(web)).problemes, []);

    await ecrire('de', { ...bon, 'Page créée : {0}': 'Seite erstellt' });
    await ecrire('it', { Ouvrir: 'Apri', 'De {0} à {1}': 'Da {0} a {1}' });
    await ecrire('nl', { ...bon, 'Page créée : {0}': '' , Extra: 'Extra {0}' });
    const { problemes } = await verifierDictionnaires(web);
    const de = problemes.filter((p) => p.startsWith('langue-de.js'));
    assert.equal(de.length, 2, problemes.join('\n'));  // placeholder lost + lacks "Extra"
    assert.ok(de.some((p) => p.includes('Page créée') && p.includes('[{0}]')));
    assert.ok(problemes.some((p) => p.startsWith('langue-it.js') && p.includes('Page créée') && p.includes('page.js')));
    assert.ok(problemes.some((p) => p.startsWith('langue-nl.js') && p.includes('manque "Page créée : {0}"')));
    assert.ok(problemes.some((p) => p.startsWith('langue-nl.js') && p.includes('"Extra"') && p.includes('[]')));
    assert.ok(problemes.some((p) => p.startsWith('langue-en.js') && p.includes('"Extra"')));
  } finally {
    await rm(web, { recursive: true, force: true });
  }
});

test('the configuration dialog’s tab names, help texts, labels and list labels are read for every kind', () => {
  const source = `(function (r) {
    r.SECTIONS = { jquiz: 'jq', jmm: 'jm' };
    r.AIDE_ONGLETS = { Boutons: 'Aide des boutons' };
    r.specConfig = (type) => ({ Boutons: type === 'jmm'
      ? [['groupe', '', 'Navigation'], ['jm', 'next-caption', 'Légende « Suivant »']]
      : [['g', 'page-look', 'Look', 'choix', { options: [['a', 'Tuiles (mode sombre)']] }], ['g', 'font-size', 'Taille', 'choix:small,large']] });
  })(globalThis);`;
  assert.deepEqual(textesSpecConfig(source).sort(),
    ['Aide des boutons', 'Boutons', 'Look', 'Légende « Suivant »', 'Navigation', 'Taille', 'Tuiles (mode sombre)'].sort());
});
