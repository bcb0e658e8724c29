// A real editor page in jsdom, with the editor scripts as the build bundles them and the host
// API replaced by a recording double: enough for the worksheet dialog's rules.
import jsdom from 'jsdom';
import { after, before } from 'node:test';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { hpFactice } from './pages-coque.mjs';
import { RACINE, tableMoteur } from '../outils-moteur.js';
import { installerFichiers } from '../../../web/src/moteur/fichiers-virtuels.js';

const { JSDOM, requestInterceptor, VirtualConsole } = jsdom;
// The empty models the double answers are the engine's own.
installerFichiers(await tableMoteur());
let dossier;
const ouvertes = [];

before(async () => {
  dossier = await mkdtemp(path.join(tmpdir(), 'vm-papier-'));
  await promisify(execFile)(process.execPath, ['scripts/construire-web.mjs', '--sortie', dossier], { cwd: RACINE });
});
after(async () => {
  for (const w of ouvertes) w.close();
  await rm(dossier, { recursive: true, force: true });
});

// genre: the kind (jquiz…); stockage: local-storage entries before load; reponses: the hp
// double's answers (modeleVide answers the kind's empty model unless given).
export async function ouvrirEditeur(genre, { stockage = {}, reponses = {} } = {}) {
  const { modeleVide } = await import(`../../../web/src/moteur/${genre}/document.js`);
  const hp = hpFactice({ modeleVide: () => modeleVide(), exportPapier: null, info: null, ...reponses });
  const erreurs = [];
  const console_ = new VirtualConsole();
  console_.on('jsdomError', (e) => erreurs.push(e));
  const servir = requestInterceptor(async (requete) => {
    const nom = decodeURIComponent(new URL(requete.url).pathname).slice(1);
    if (nom === 'hote-api.js') return new Response('', { headers: { 'Content-Type': 'text/javascript' } });
    try {
      const type = nom.endsWith('.css') ? 'text/css' : 'text/javascript';
      return new Response(await readFile(path.join(dossier, nom)), { headers: { 'Content-Type': type } });
    } catch {
      return new Response('', { status: 404 });
    }
  });
  const html = await readFile(path.join(dossier, `editeur-${genre}.html`), 'utf8');
  const dom = new JSDOM(html, {
    url: `http://velmora.test/editeur-${genre}.html`,
    runScripts: 'dangerously',
    resources: { interceptors: [servir] },
    pretendToBeVisual: true,
    virtualConsole: console_,
    beforeParse(w) {
      for (const [k, v] of Object.entries(stockage)) w.localStorage.setItem(k, v);
      w.matchMedia = () => ({ matches: false, addEventListener() {} });
      // No layout here, so nothing is ever resized: an observer that never reports.
      w.ResizeObserver = class { observe() {} unobserve() {} disconnect() {} };
      w.hp = hp;
    },
  });
  ouvertes.push(dom.window);
  const w = dom.window;
  await new Promise((r) => w.addEventListener('load', r));
  // The start-up load ends with the first drawing of the empty exercise.
  for (let i = 0; i < 200 && !w.M; i++) await new Promise((r) => setTimeout(r, 10));
  return { w, d: w.document, hp, erreurs };
}

// Waits for a condition of the page, a few seconds at most.
export async function attendre(condition, quoi) {
  for (let i = 0; i < 500; i++) {
    if (condition()) return;
    await new Promise((r) => setTimeout(r, 10));
  }
  throw new Error('jamais vrai : ' + quoi);
}
