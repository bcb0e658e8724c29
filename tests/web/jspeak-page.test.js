// The oral pupil page as generated: its configuration from the settings, where the page
// looks for the recogniser, where the score may go, and a text that no teacher's title can
// break out of. Also the recogniser libraries as the build copies them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import vm from 'node:vm';
import { builtinModules } from 'node:module';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { modeleVide, genererHtm } from '../../web/src/moteur/jspeak/index.js';
import { exerciceOral, oralBase, reglagesJsk } from '../../web/src/moteur/jspeak/page.js';
import { ajouterModeleOral, copierBibliothequesOral, pointerVersRuntime, MODELE, RUNTIME } from '../../scripts/bibliotheques-oral.mjs';
import { RACINE, tableMoteur } from './outils-moteur.js';

const table = await tableMoteur();
installerFichiers(table);

const modele = (jsk = {}, autres = {}) => {
  const m = modeleVide();
  Object.assign(m.jsk, jsk);
  return Object.assign(m, autres);
};

test('the page scripts in the engine are the oral folder\'s files, byte for byte', async () => {
  for (const nom of ['oral.js', 'exercice.js']) {
    const source = await readFile(path.join(RACINE, 'web/oral', nom));
    assert.ok(Buffer.from(table[`/moteur/templates/speak/${nom}`], 'base64').equals(source), nom);
  }
});

test('settings are clamped and mapped into the page options', () => {
  const cas = [
    [{}, { niveau: 'normale', essais: 3, seuil: 0.85, texteVisible: true, echecsAvantTexte: 2, revelation: 'auto' }],
    [{ essais: '0', seuil: '5', echecs: '12' }, { essais: 1, seuil: 0.1, echecsAvantTexte: 9 }],
    [{ essais: '50', seuil: '100', echecs: '0' }, { essais: 10, seuil: 1, echecsAvantTexte: 1 }],
    [{ essais: 'abc', seuil: '', echecs: 'x' }, { essais: 3, seuil: 0.85, echecsAvantTexte: 2 }],
    [{ essais: ' +4 tries', seuil: '70%', echecs: '-3' }, { essais: 4, seuil: 0.7, echecsAvantTexte: 1 }],
    [{ niveau: 'souple', texte: 'cache', revelation: 'indice' }, { niveau: 'souple', texteVisible: false, revelation: 'indice' }],
    [{ niveau: 'STRICTE', texte: 'apres', revelation: 'Indice' }, { niveau: 'normale', texteVisible: 'apres', revelation: 'auto' }],
    [{ texte: 'n’importe' }, { texteVisible: true }],
  ];
  for (const [jsk, attendu] of cas) {
    const o = exerciceOral(modele(jsk)).options;
    for (const [cle, valeur] of Object.entries(attendu)) assert.equal(o[cle], valeur, `${JSON.stringify(jsk)} → ${cle}`);
  }
});

test('items are trimmed and blank ones dropped; the instructions and title pass as texts', () => {
  const c = exerciceOral(modele({ instructions: '' }, { titre: 'T', items: ['  Hello ', '', '   ', 13, 'Bye'] }));
  assert.deepEqual(c.items, ['Hello', '13', 'Bye']);
  assert.equal(c.consignes, '');
  assert.equal(c.titre, 'T');
  assert.equal(c.textes, undefined);
});

test('the recogniser folder: an https address or a path on the site, else the folder beside the page', () => {
  const cas = [
    ['local', 'https://ecole.example/oral/', 'oral/'],
    ['adresse', '', 'oral/'],
    ['adresse', '   ', 'oral/'],
    ['adresse', ' https://ecole.example/oral/ ', 'https://ecole.example/oral/'],
    ['partage', '/commun/oral/', '/commun/oral/'],
    ['adresse', '../oral', '../oral'],
    ['adresse', 'http://ecole.example/oral/', 'oral/'],
    ['adresse', '//autre.example/oral/', 'oral/'],
    ['adresse', '/\\autre.example/oral/', 'oral/'],
    ['adresse', '\\\\autre.example/oral/', 'oral/'],
    ['adresse', '/\t/autre.example/', 'oral/'],
    ['adresse', 'javascript:alert(1)', 'oral/'],
    ['adresse', 'data:text/javascript,1', 'oral/'],
    ['adresse', 'HTTPS://ECOLE.EXAMPLE/o/', 'HTTPS://ECOLE.EXAMPLE/o/'],
  ];
  for (const [moteur, moteurUrl, attendu] of cas) {
    assert.equal(oralBase(reglagesJsk(modele({ moteur, moteurUrl }))), attendu, `${moteur} ${JSON.stringify(moteurUrl)}`);
  }
});

test('the score report goes only to an http or https handler named in the global section', () => {
  const cas = [
    ['1', ' https://ecole.example/formmail.php ', 'prof@ecole.example', { url: 'https://ecole.example/formmail.php', email: 'prof@ecole.example' }],
    ['1', 'http://127.0.0.1:8080/r', undefined, { url: 'http://127.0.0.1:8080/r', email: '' }],
    ['1', '   ', 'x', null],
    ['0', 'https://ecole.example/f', 'x', null],
    ['1', 'javascript:alert(1)', 'x', null],
    ['1', 'mailto:prof@ecole.example', 'x', null],
    ['1', '/formmail.php', 'x', null],
  ];
  for (const [envoi, url, email, attendu] of cas) {
    const g = { 'formmail-url': url };
    if (email !== undefined) g.email = email;
    assert.deepEqual(exerciceOral(modele({ envoi }, { g })).envoi, attendu, `${envoi} ${url}`);
  }
});

// The page's first script, run as the browser would.
function configuration(page) {
  const m = /<script>(window\.EXERCICE_ORAL = [^\n]*)<\/script>/.exec(page);
  assert.ok(m, 'configuration script');
  const w = {};
  vm.runInNewContext(m[1], { window: w });
  return w;
}

test('the page: its pieces line by line, a title that cannot close the script, no skin', () => {
  const titre = 'Say "</script><img src=x onerror=alert(1)>" & go\u2028now';
  const m = modele({}, { titre, items: ['</SCRIPT> a\u2029b'] });
  const page = genererHtm(m);
  const lignes = page.split('\n');
  assert.equal(lignes[0], '<!DOCTYPE html>');
  assert.equal(lignes[1], '<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">');
  assert.equal(lignes[2], '<title>Say &quot;&lt;/script&gt;&lt;img src=x onerror=alert(1)&gt;&quot; &amp; go\u2028now</title>');
  assert.match(lignes[3], /^<!-- Made with VSpeak \(Velmora\) : l'élève répète/);
  assert.equal(lignes[4], '</head><body>');
  assert.equal(lignes[5], '<main id="oral-app"></main>');
  assert.ok(page.endsWith('</body></html>\n'));
  const script = lignes[6];
  assert.ok(!/<\/script/i.test(script.slice(0, -'</script>'.length)), 'nothing closes the configuration early');
  assert.ok(!/[\u2028\u2029]/.test(script));
  assert.ok(script.includes('\\u003c/script>'));
  const w = configuration(page);
  assert.equal(w.EXERCICE_ORAL.titre, titre);
  assert.equal(w.EXERCICE_ORAL.items[0], '</SCRIPT> a\u2029b');
  assert.equal(w.ORAL_BASE, 'oral/');
  // Only the three script elements: the page scripts cannot be ended early either.
  assert.equal((page.match(/<script>/g) || []).length, 3);
  assert.equal((page.match(/<\/script>/gi) || []).length, 3);
  assert.ok(!page.includes('<style'), 'no skin block');
  assert.equal(genererHtm(modeleVide()).split('\n')[2], '<title>VSpeak</title>');
});

test('a missing page script is named', () => {
  const sans = { ...table };
  delete sans['/moteur/templates/speak/exercice.js'];
  installerFichiers(sans);
  try {
    assert.throws(() => genererHtm(modeleVide()), { message: 'Script VSpeak introuvable : exercice.js' });
  } finally {
    installerFichiers(table);
  }
});

// Static imports, re-exports and literal dynamic imports of a module's text.
const SPECIFICATEURS = [
  /\bimport\s*(?:[\w$*{}\s,]+?\s*from\s*)?["']([^"']+)["']/g,
  /\bexport\s*(?:\*|\{[^}]*\})\s*from\s*["']([^"']+)["']/g,
  /\bimport\s*\(\s*["']([^"']+)["']\s*\)/g,
];
// The runtime's loader also runs under Node.js, where it imports Node's own modules; that
// branch never runs in a page.
const nus = (texte) =>
  SPECIFICATEURS.flatMap((r) => [...texte.matchAll(r)].map((m) => m[1]))
    .filter((s) => !/^(\.{1,2}\/|\/|[a-z]+:)/.test(s) && !builtinModules.includes(s));

test('the library copied for the pages imports the runtime beside it and no bare name', async () => {
  assert.equal(pointerVersRuntime('import*as e from"onnxruntime-common";import * as t from \'onnxruntime-web\';import("onnxruntime-web")'),
    `import*as e from"${RUNTIME}";import * as t from "${RUNTIME}";import("${RUNTIME}")`);
  const dossier = await mkdtemp(path.join(os.tmpdir(), 'vm-oral-lib-'));
  try {
    await copierBibliothequesOral(RACINE, dossier);
    assert.deepEqual((await readdir(dossier)).sort(),
      ['ort-wasm-simd-threaded.jsep.mjs', 'ort-wasm-simd-threaded.jsep.wasm', 'ort.bundle.min.mjs', 'transformers.web.min.js']);
    const lib = await readFile(path.join(dossier, 'transformers.web.min.js'), 'utf8');
    assert.ok(lib.includes(`from"${RUNTIME}"`));
    for (const nom of ['transformers.web.min.js', 'ort.bundle.min.mjs', 'ort-wasm-simd-threaded.jsep.mjs']) {
      assert.deepEqual(nus(await readFile(path.join(dossier, nom), 'utf8')), [], nom);
    }
    const wasm = await readFile(path.join(dossier, 'ort-wasm-simd-threaded.jsep.wasm'));
    assert.equal(wasm.subarray(0, 4).toString('latin1'), '\0asm');
  } finally {
    await rm(dossier, { recursive: true, force: true });
  }
});

// What the library reads for the English Whisper tiny model at "q8" from a local folder.
const FICHIERS_MODELE = ['config.json', 'generation_config.json', 'preprocessor_config.json', 'tokenizer.json',
  'tokenizer_config.json', 'onnx/encoder_model_quantized.onnx', 'onnx/decoder_model_merged_quantized.onnx'];

test('the recogniser manifest lists the whole recogniser: scripts, runtime, then the model', async () => {
  assert.deepEqual(JSON.parse(await readFile(path.join(RACINE, 'web/oral/manifeste.json'), 'utf8')), [
    'lib/ort-wasm-simd-threaded.jsep.mjs', 'lib/ort.bundle.min.mjs', 'lib/transformers.web.min.js',
    'lib/ort-wasm-simd-threaded.jsep.wasm',
    ...FICHIERS_MODELE.map((f) => `modeles/${MODELE}/${f}`),
  ]);
  // The page script asks for the same identifier and "q8".
  const oral = await readFile(path.join(RACINE, 'web/oral/oral.js'), 'utf8');
  assert.ok(oral.includes(`'${MODELE}'`) && oral.includes("dtype: 'q8'"));
});

test('an embedded model folder adds only the files the manifest lacks', async () => {
  const racine = await mkdtemp(path.join(os.tmpdir(), 'vm-oral-modele-'));
  try {
    const source = path.join(racine, 'source');
    const oral = path.join(racine, 'oral');
    await mkdir(path.join(source, 'onnx'), { recursive: true });
    await mkdir(oral);
    for (const f of [...FICHIERS_MODELE, 'vocab.json']) await writeFile(path.join(source, f), f);
    const liste = JSON.parse(await readFile(path.join(RACINE, 'web/oral/manifeste.json'), 'utf8'));
    await writeFile(path.join(oral, 'manifeste.json'), JSON.stringify(liste));
    await ajouterModeleOral(source, oral);
    assert.deepEqual(JSON.parse(await readFile(path.join(oral, 'manifeste.json'), 'utf8')),
      [...liste, `modeles/${MODELE}/vocab.json`]);
    for (const f of liste.filter((x) => x.startsWith('modeles/'))) {
      assert.equal(await readFile(path.join(oral, f), 'utf8'), f.split('/').slice(3).join('/'));
    }
  } finally {
    await rm(racine, { recursive: true, force: true });
  }
});
