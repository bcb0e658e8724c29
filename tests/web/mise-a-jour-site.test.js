// The web site the built page script sends teachers to for updates: the manifest's, or the one
// the build is given in its place (test builds).
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { JSDOM, VirtualConsole } from 'jsdom';

const dossiers = [];
after(() => Promise.all(dossiers.map((d) => rm(d, { recursive: true, force: true }))));

async function construire(...options) {
  const dossier = await mkdtemp(path.join(tmpdir(), 'vm-site-'));
  dossiers.push(dossier);
  await promisify(execFile)(process.execPath, ['scripts/construire-web.mjs', '--sortie', dossier, ...options]);
  return readFile(path.join(dossier, 'hote-api.js'), 'utf8');
}

// What the built script's update check asks the host, and its download page. The host reads
// the version file on its own build's site: the page names no address.
async function adresses(script) {
  const w = new JSDOM('<body></body>', { url: 'http://localhost/accueil.html', runScripts: 'outside-only',
    virtualConsole: new VirtualConsole() }).window;
  const demandes = [];
  w.__vmCadre = {
    invoquer: async (nom, args) => {
      if (nom !== 'lire_version_maj') return null;
      demandes.push([nom, args]);
      if (demandes.length === 1) return '{"version":"0.1.0"}';
      throw new Error('le site a répondu 404');
    },
  };
  w.fetch = async (url) => {
    throw new Error(`the page fetched ${url} itself`);
  };
  w.eval(script);
  assert.equal((await w.hp.verifierMaj()).etat, 'a-jour');
  const echec = await w.hp.verifierMaj();
  assert.equal(echec.message, 'le site a répondu 404');
  return { demandes, page: echec.page };
}

test('the manifest site by default, the given one in its place', async () => {
  const { site } = JSON.parse(await readFile('manifest/site.json', 'utf8'));
  assert.match(site, /^https:\/\/[^/]+$/);
  const publie = await adresses(await construire());
  assert.deepEqual(publie.demandes, [['lire_version_maj', undefined], ['lire_version_maj', undefined]]);
  assert.equal(publie.page, `${site}/velmora/`);

  const essai = await construire('--site', 'http://localhost:4321');
  assert.ok(!essai.includes(site), 'no trace of the published site');
  const local = await adresses(essai);
  assert.equal(local.demandes.length, 2);
  assert.equal(local.page, 'http://localhost:4321/velmora/');
});
