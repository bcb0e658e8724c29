// A unit whose exercise files have names holding "#", "?", "%", "&", accents and spaces,
// and a timeline whose picture is cited only in its page's script data: built into a new
// folder and opened from the disk in headless Chromium, every contents-page link and the
// Start button reach their page and every picture loads; its SCORM packages name their
// SCOs as a one-exercise package does, validate against the XSDs and launch under
// scorm-again.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL, fileURLToPath } from 'node:url';
import { TYPES } from '../../web/src/moteur/registre.js';
import * as masher from '../../web/src/moteur/masher.js';
import * as unites from '../../web/src/moteur/unites.js';
import { integrerPlayer } from '../../web/src/hote/exercices.js';
import '../../web/src/hote/branchements.js';
import { preparerMoteur, quiz, ecrireFichier, accesDisque } from '../web/aides/unites-outils.mjs';
import { lireZip, validerSchema } from '../scorm/verifier-paquet.mjs';
import { lancerChromium, servir } from './outils-navigateur.mjs';
import { attente } from '../lenteur.mjs';

const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const ATTENTE = attente(30000);
const SCORM = {
  '1.2': fs.readFileSync(path.join(RACINE, 'node_modules/scorm-again/dist/scorm12.min.js'), 'utf8'),
  2004: fs.readFileSync(path.join(RACINE, 'node_modules/scorm-again/dist/scorm2004.min.js'), 'utf8'),
};
// A 1x1 PNG.
const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==', 'base64');

let navigateur;
let tmp;
const serveurs = [];
before(async () => {
  await preparerMoteur();
  for (const k of ['jcloze', 'jmix', 'jtl']) await import(`../../web/src/moteur/${k}/index.js`);
  tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vm-unites-noms-'));
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  for (const s of serveurs) await s.fermer();
  if (tmp) fs.rmSync(tmp, { recursive: true, force: true });
});

const EXERCICES = ['Quiz #3.jqz', '50 % juste?.jcl', 'Élève & co.jmx', 'frise/Révolution.jtl'];

function uniteSurDisque() {
  const racine = fs.mkdtempSync(path.join(tmp, 'unite-'));
  ecrireFichier(racine, 'Quiz #3.jqz', quiz('Quiz trois'));
  const texte = TYPES.jcloze.modeleVide();
  texte.titre = 'Cinquante';
  ecrireFichier(racine, '50 % juste?.jcl', Buffer.from(TYPES.jcloze.ecrire(texte)));
  const phrase = TYPES.jmix.modeleVide();
  phrase.titre = 'Élève';
  ecrireFichier(racine, 'Élève & co.jmx', Buffer.from(TYPES.jmix.ecrire(phrase)));
  const frise = TYPES.jtl.modeleVide();
  frise.titre = 'Révolution';
  frise.evenements = [{ date: '1789', label: 'Bastille', image: 'bastille.png', son: null, ordre: 0 }];
  frise.medias = [{ nom: 'bastille.png', dossier: 'images', source: path.join(racine, 'frise/images/bastille.png') }];
  ecrireFichier(racine, 'frise/Révolution.jtl', Buffer.from(TYPES.jtl.ecrire(frise)));
  ecrireFichier(racine, 'frise/images/bastille.png', PNG);
  const unite = {
    ...masher.modeleVide(),
    titre: 'Noms étranges',
    chemin: path.join(racine, 'u.vmu'),
    exercices: EXERCICES.map((f) => ({ fichier: path.join(racine, f), titre: '' })),
  };
  return { racine, unite };
}

const acces = () => ({ ...accesDisque(), integrerPlayer });

test('contents-page links and the Start button reach every page; the timeline picture is copied and loads', async () => {
  const { racine, unite } = uniteSurDisque();
  const sortie = path.join(tmp, 'sortie');
  const r = await unites.creer(unite, racine, acces(), { dossierSortie: sortie });
  assert.deepEqual(r.avertissements, []);
  assert.ok(fs.existsSync(path.join(sortie, 'frise/images/bastille.png')), 'picture cited in the script data copied');
  const pages = ['Quiz #3.htm', '50 % juste?.htm', 'Élève & co.htm', 'frise/Révolution.htm'];
  for (const p of pages) assert.ok(fs.existsSync(path.join(sortie, p)), p);

  const ctx = await navigateur.newContext();
  const page = await ctx.newPage();
  const echecs = [];
  page.on('requestfailed', (q) => echecs.push(q.url()));
  page.on('response', (rep) => { if (rep.status() >= 400) echecs.push(rep.url()); });
  const sommaire = pathToFileURL(path.join(sortie, 'index.htm')).href;
  const fichierOuvert = () => page.evaluate(() => decodeURIComponent(location.pathname));
  const nbLiens = await (async () => {
    await page.goto(sommaire);
    return page.locator('li.MasherExercice a').count();
  })();
  assert.equal(nbLiens, pages.length);
  for (let i = 0; i < pages.length; i++) {
    await page.goto(sommaire);
    await page.locator('li.MasherExercice a').nth(i).click();
    await page.waitForFunction((n) => decodeURIComponent(location.pathname).endsWith('/' + n), pages[i], ATTENTE);
    assert.ok((await fichierOuvert()).endsWith('/' + pages[i]), pages[i]);
    assert.notEqual(await page.title(), '', pages[i]);
  }
  // The timeline shows its card picture, loaded from beside its page.
  await page.waitForFunction(() => [...document.images].some((i) => /bastille\.png$/.test(i.src) && i.complete && i.naturalWidth > 0), null, ATTENTE);

  await page.goto(sommaire);
  await page.locator('.MasherCommencer button').click();
  await page.waitForFunction((n) => decodeURIComponent(location.pathname).endsWith('/' + n), pages[0], ATTENTE);
  assert.deepEqual(echecs, []);
  await ctx.close();
});

// A platform's page: the version's API, and the SCO in a frame.
const lanceur = (version, adresse) => `<!DOCTYPE html><html><head><meta charset="utf-8"><title>LMS</title>
<script>${SCORM[version]}</script>
<script>
  window.${version === '2004' ? 'API_1484_11' : 'API'} = new ${version === '2004' ? 'Scorm2004API' : 'Scorm12API'}({ logLevel: 5 });
</script></head><body><iframe id="exo" src="${adresse}" style="width:900px;height:700px"></iframe></body></html>`;

test('the unit packages name their SCOs as a one-exercise package does, validate and launch each SCO', async () => {
  const { racine, unite } = uniteSurDisque();
  for (const version of ['1.2', '2004']) {
    const r = await unites.scorm(unite, racine, acces(), version);
    assert.deepEqual(r.avertissements, [], version);
    const entrees = lireZip(r.donnees);
    assert.deepEqual(entrees.map((e) => e.nom),
      ['imsmanifest.xml', 'Quiz _3.htm', '50 _ juste_.htm', 'Élève & co.htm', 'frise/Révolution.htm', 'frise/images/bastille.png'], version);
    const manifeste = entrees[0].donnees.toString('utf8');
    validerSchema(manifeste, version);
    const hrefs = [...manifeste.matchAll(/<resource [^>]*adlcp:scorm[tT]ype="sco" href="([^"]*)"/g)].map((m) => m[1].replace(/&amp;/g, '&'));
    assert.deepEqual(hrefs, ['Quiz _3.htm', '50 _ juste_.htm', 'Élève & co.htm', 'frise/Révolution.htm'], version);

    const documents = {};
    for (const e of entrees.slice(1)) {
      documents['/' + e.nom] = e.nom.endsWith('.png') ? { type: 'image/png', corps: e.donnees } : e.donnees.toString('utf8');
    }
    const s = await servir(documents);
    serveurs.push(s);
    for (const href of hrefs) {
      // A platform percent-encodes the manifest's href to frame it.
      s.documents['/lms.html'] = lanceur(version, encodeURI(href));
      const ctx = await navigateur.newContext();
      const page = await ctx.newPage();
      const echecs = [];
      page.on('requestfailed', (q) => echecs.push(q.url()));
      page.on('response', (rep) => { if (rep.status() >= 400) echecs.push(rep.url()); });
      await page.goto(`${s.adresse}/lms.html`);
      const api = version === '2004' ? 'API_1484_11' : 'API';
      await page.waitForFunction((a) => window[a].isInitialized(), api, ATTENTE);
      if (href.startsWith('frise/')) {
        await page.frameLocator('#exo').locator('img[src$="bastille.png"]').first().waitFor(ATTENTE);
        const chargee = await page.frameLocator('#exo').locator('img[src$="bastille.png"]').first()
          .evaluate((i) => new Promise((ok) => (i.complete ? ok(i.naturalWidth > 0) : i.addEventListener('load', () => ok(i.naturalWidth > 0)))));
        assert.ok(chargee, version);
      }
      assert.deepEqual(echecs, [], `${version} ${href}`);
      await ctx.close();
    }
  }
});
