// The shipped program's front end against its catalogue. The production front end is built
// here as the program's build makes it (no test pages, the program's own site), then packed
// by the program's own build step; its table gives the embedded keys and the policy hashes.
// Pages are parsed by Chromium, as a browser reads them.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { lancerChromium } from '../pages/outils-navigateur.mjs';
import {
  ECARTS, ecartsCles, ecartsEmpreintes, ecartsOral, ecartsOrdre, ecartsRenvois, empreinte, imagesDuManuel, lireTable,
} from './catalogue.mjs';

const executer = promisify(execFile);
const GENERATEUR = process.env.VM_GENERATEUR ?? path.resolve('build/generer_embarques');

let dossier;
let app;
let table;
const pages = new Map();  // key -> { elements, ids }
const octets = (cle) => contenus.get(cle);
const contenus = new Map();

// Elements of a page in document order, parsed without running anything.
function elementsDe(html) {
  const doc = new DOMParser().parseFromString(html, 'text/html');
  const elements = [];
  for (const e of doc.documentElement.querySelectorAll('*')) {
    const nom = e.localName;
    if (nom === 'body') elements.push({ type: 'body' });
    else if (nom === 'link' && e.rel === 'stylesheet') elements.push({ type: 'css', href: e.getAttribute('href') });
    else if (nom === 'script' && e.hasAttribute('src')) elements.push({ type: 'js', src: e.getAttribute('src'), defer: e.hasAttribute('defer') });
    else if (nom === 'script' && e.textContent !== '') elements.push({ type: 'inline', texte: e.textContent });
    else if (nom === 'style') elements.push({ type: 'style' });
    else if (nom === 'img') elements.push({ type: 'img', src: e.getAttribute('src') });
    else if (nom === 'a' && e.hasAttribute('href')) elements.push({ type: 'lien', href: e.getAttribute('href') });
  }
  return { elements, ids: [...doc.querySelectorAll('[id]')].map((e) => e.id) };
}

before(async () => {
  dossier = await mkdtemp(path.join(os.tmpdir(), 'vm-catalogue-'));
  app = path.join(dossier, 'app');
  await executer(process.execPath, ['scripts/construire-web.mjs', '--sortie', app], { maxBuffer: 1 << 24 });
  await executer(GENERATEUR, [app, path.join(dossier, 'emb')], { maxBuffer: 1 << 24 });
  table = lireTable(await readFile(path.join(dossier, 'emb', 'table_embarques.cpp'), 'utf8'));
  for (const cle of table.cles) contenus.set(cle, await readFile(path.join(app, cle)));
  const navigateur = await lancerChromium();
  try {
    const onglet = await navigateur.newPage();
    for (const cle of table.cles.filter((c) => c.endsWith('.html'))) {
      pages.set(cle, await onglet.evaluate(`(${elementsDe})(${JSON.stringify(octets(cle).toString('utf8'))})`));
    }
  } finally {
    await navigateur.close();
  }
});

after(async () => {
  if (dossier) await rm(dossier, { recursive: true, force: true });
});

test('the production build embeds exactly the catalogue\'s files, with the later decisions', () => {
  assert.ok(table.cles.length > 100, `${table.cles.length} clés lues`);
  assert.deepEqual(ecartsCles(table.cles, pages), []);
  // Each decision says why in one line.
  for (const [fichier, , pourquoi] of ECARTS) assert.match(pourquoi, /^[^\n]{20,}$/, fichier);
});

test('each page loads its files in the catalogue\'s order, and every file it names is embedded', () => {
  assert.ok(pages.size >= 16, [...pages.keys()].join(' '));
  const fautes = [];
  for (const [cle, page] of pages) fautes.push(...ecartsOrdre(cle, page.elements), ...ecartsRenvois(cle, page, table.cles));
  assert.deepEqual(fautes, []);
  // The manual pages carry no script at all.
  for (const [cle, page] of pages) if (cle.startsWith('manuel/')) assert.ok(!page.elements.some((e) => /js|inline/.test(e.type)), cle);
});

test('the oral manifest lists the engine files, and the engine carries the oral page scripts as they are', () => {
  const manifeste = JSON.parse(octets('oral/manifeste.json'));
  assert.deepEqual(ecartsOral(table.cles, manifeste, octets, JSON.parse(octets('moteur-fichiers.json'))), []);
});

test('every page\'s policy hashes are exactly those of its inline scripts', () => {
  assert.deepEqual(ecartsEmpreintes(pages, table, octets), []);
  // The home page has its one inline script; the hashes are not all empty by chance.
  assert.equal(table.parPage.get('accueil.html').length, 1);
});

// The same checks on the real build, changed by one file each time.
test('the checks find a missing, an extra or a misordered file', () => {
  const cles = table.cles;
  const manifeste = JSON.parse(octets('oral/manifeste.json'));
  const virtuels = JSON.parse(octets('moteur-fichiers.json'));
  const sans = (c) => cles.filter((x) => x !== c);
  const imageFr = [...imagesDuManuel(pages)].find((i) => i.startsWith('manuel/images/'));
  const avecPage = (cle, changer) => new Map([...pages].map(([k, p]) => [k, k === cle ? { ...p, elements: changer(p.elements) } : p]));
  const echanger = (els, a, b) => {
    const l = [...els];
    const i = l.findIndex((e) => e.src === a || e.href === a);
    const j = l.findIndex((e) => e.src === b || e.href === b);
    [l[i], l[j]] = [l[j], l[i]];
    return l;
  };
  const cas = [
    ['file missing', ecartsCles(sans('coque.js'), pages), /^manquant : coque\.js$/],
    ['unlisted file', ecartsCles([...cles, 'export-moodle.js'], pages), /^en trop : export-moodle\.js$/],
    ['editor backup', ecartsCles([...cles, 'editeur-jcloze.html.bak'], pages), /^en trop : editeur-jcloze\.html\.bak$/],
    ['test page', ecartsCles([...cles, 'editeur-essai.html'], pages), /^en trop : editeur-essai\.html$/],
    ['picture no page shows', ecartsCles([...cles, 'manuel/images/config-autres.png'], pages), /aucune page ne la montre/],
    ['picture a page shows', ecartsCles(sans(imageFr), pages), new RegExp(`^manquant : ${imageFr}$`)],
    ['editor scripts swapped', ecartsOrdre('editeur-jmix.html', echanger(pages.get('editeur-jmix.html').elements, 'config-spec.js', 'editeur-base.js')),
      /config-spec\.js après js:editeur-base\.js/],
    ['style sheets swapped', ecartsOrdre('accueil.html', echanger(pages.get('accueil.html').elements, 'theme.css', 'modern.css')),
      /modern\.css restyle theme\.css/],
    ['dictionary loader late', ecartsOrdre('editeur-jtl.html', echanger(pages.get('editeur-jtl.html').elements, 'langue.js', 'hote-api.js')),
      /langue\.js ne précède pas hote-api\.js/],
    ['oral script outside the quiz editor', ecartsOrdre('editeur-jcross.html',
      [{ type: 'js', src: 'oral/oral.js' }, ...pages.get('editeur-jcross.html').elements]), /editeur-jcross\.html : ordre/],
    ['picture not embedded', ecartsRenvois('manuel/manuel-utilisateur.html', pages.get('manuel/manuel-utilisateur.html'), sans(imageFr)),
      /introuvable/],
    ['manifest one short', ecartsOral(cles, manifeste.filter((f) => !f.includes('transformers')), octets, virtuels),
      /oral\/lib\/transformers\.web\.min\.js absent de la liste/],
    ['engine file not listed', ecartsOral([...cles, 'oral/lib/autre.mjs'], manifeste, octets, virtuels), /oral\/lib\/autre\.mjs absent de la liste/],
    ['manifest names a file not embedded', ecartsOral(sans('oral/lib/ort.bundle.min.mjs'), manifeste, octets, virtuels),
      /lib\/ort\.bundle\.min\.mjs n'est pas embarqué/],
    ['engine copy differs', ecartsOral(cles, manifeste, octets,
      { ...virtuels, '/moteur/templates/speak/oral.js': Buffer.from('//').toString('base64') }), /speak\/oral\.js diffère/],
    ['inline script not hashed', ecartsEmpreintes(pages, { ...table, parPage: new Map([...table.parPage, ['accueil.html', []]]) }, octets),
      /^accueil\.html : empreintes \(aucune\)/],
    ['hash of no inline script', ecartsEmpreintes(pages, { ...table,
      parPage: new Map([...table.parPage, ['editeur-jmm.html', [empreinte('alert(1)')]]]) }, octets), /^editeur-jmm\.html : empreintes 'sha256-/],
    ['inline script added', ecartsEmpreintes(avecPage('editeur-jquiz.html', (l) => [...l, { type: 'inline', texte: 'x()' }]), table, octets),
      /^editeur-jquiz\.html : empreintes/],
  ];
  // A misordered file breaks a rule the scripts rely on and the page's listed order: two faults.
  const deux = new Set(['editor scripts swapped', 'style sheets swapped', 'dictionary loader late']);
  for (const [nom, fautes, motif] of cas) {
    assert.equal(fautes.length, deux.has(nom) ? 2 : 1, `${nom} : ${fautes.join(' | ')}`);
    assert.match(fautes[0], motif, nom);
  }
});
