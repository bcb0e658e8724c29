// Every format of every kind, in every look, light and dark: once the exercise is over and
// its message box closed, the pupil still sees the score, in a line of the page inside
// the window.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { lancerChromium, servir } from './outils-navigateur.mjs';
import { rm } from 'node:fs/promises';
import { preparerTout, modelesDeChaqueFormat, documentsDe, genererPage, NOMS_LOOKS, finirPage } from './toutes-pages.mjs';
import { preparerVSpeak, exercice as exerciceOral, fabriquerWav, dossierTemporaire, lancerAvecMicro, documentsRecogniseur } from './vspeak-outils.mjs';
import { attente } from '../lenteur.mjs';

const ATTENTE = attente(30000);
let navigateur;
let serveur;
const pages = [];

before(async () => {
  await preparerTout();
  const documents = {};
  for (const look of NOMS_LOOKS) {
    // The glossary is a text to read: it has no score.
    for (const e of modelesDeChaqueFormat({ g: { 'page-look': look } }).filter((e) => e.format !== 'jg')) {
      const nom = `/${e.cle}-${e.format}-${look}.html`;
      documents[nom] = documentsDe(genererPage(e))['/page.html'];
      pages.push({ ...e, look, nom });
    }
  }
  documents['/carte.png'] = documentsDe('')['/carte.png'];
  serveur = await servir(documents);
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  await serveur?.fermer();
});

async function fermerBoite(page) {
  const ok = page.locator('#FeedbackOKButton');
  if (await ok.isVisible()) await ok.click();
  await page.waitForFunction(() => !document.getElementById('FeedbackDialog')?.open, null, ATTENTE);
}

for (const schema of ['light', 'dark']) {
  test(`the score stays visible after the box is closed, every format and look (${schema})`, async () => {
    const ctx = await navigateur.newContext({ viewport: { width: 1280, height: 800 }, colorScheme: schema });
    const page = await ctx.newPage();
    const erreurs = [];
    page.on('pageerror', (e) => erreurs.push(e.message));
    const manques = [];
    try {
      for (const p of pages) {
       try {
        await page.goto(serveur.adresse + p.nom);
        await page.waitForFunction(() => document.readyState === 'complete', null, ATTENTE);
        // A pupil who scrolled to the page's end before it ended.
        await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
        await finirPage(page, p.format);
        await page.waitForFunction(() => document.getElementById('VmScore')?.textContent.length > 0, null, attente(5000));
        await fermerBoite(page);
        // A look may scroll smoothly: the line has a moment to come into view.
        await page.waitForFunction(() => {
          const r = document.getElementById('VmScore').getBoundingClientRect();
          return r.top >= 0 && r.bottom <= window.innerHeight;
        }, null, attente(5000)).catch(() => {});
        const ligne = await page.evaluate(() => {
          const el = document.getElementById('VmScore');
          const s = getComputedStyle(el);
          const r = el.getBoundingClientRect();
          return {
            texte: el.textContent,
            score: window.Score,
            affiche: s.display !== 'none' && s.visibility === 'visible' && Number(s.opacity) > 0 && r.width > 0 && r.height > 0,
            dedans: r.top >= 0 && r.bottom <= window.innerHeight,
          };
        });
        const attendu = new RegExp(`(^|\\s)${ligne.score}%$`);
        if (!ligne.affiche || !ligne.dedans || !attendu.test(ligne.texte)) manques.push(`${p.cle} ${p.format} ${p.look}: ${JSON.stringify(ligne)}`);
       } catch (e) {
        manques.push(`${p.cle} ${p.format} ${p.look}: ${e.message.split('\n')[0]}`);
       }
      }
    } finally {
      await ctx.close();
    }
    assert.deepEqual(manques, []);
    assert.deepEqual(erreurs, []);
  });
}

// The oral page: no look, no message box; its score line once the last item is done, light
// and dark, with a microphone that hears silence and a recogniser that answers as scripted.
test('the oral page keeps its score in the score line at the end, light and dark', async () => {
  const oral = await preparerVSpeak();
  const dossier = await dossierTemporaire();
  const micro = await lancerAvecMicro(fabriquerWav(dossier, 'silence.wav', { silence: 12 }));
  const s = await servir({ ...(await documentsRecogniseur('/oral/')), '/oral.html': oral.genererHtm(exerciceOral({ items: ['Hello', 'Good morning', 'Thank you'], jsk: { essais: '1' } })) });
  try {
    for (const colorScheme of ['light', 'dark']) {
      const ctx = await micro.newContext({ viewport: { width: 1280, height: 800 }, colorScheme });
      const page = await ctx.newPage();
      const erreurs = [];
      page.on('pageerror', (e) => erreurs.push(e.message));
      await page.addInitScript(() => { window.__reponses = ['hello', 'good evening', 'thank you']; });
      await page.goto(s.adresse + '/oral.html');
      for (let i = 0; i < 3; i++) {
        await page.waitForFunction(() => !document.getElementById('o-parler').disabled, null, ATTENTE);
        await page.click('#o-parler');
        await page.waitForFunction(() => document.getElementById('o-parler').textContent.startsWith('⏹'), null, ATTENTE);
        await page.click('#o-parler');
        await page.waitForFunction(() => !document.getElementById('o-suivant').disabled, null, ATTENTE);
        await page.click('#o-suivant');
      }
      await page.waitForFunction(() => document.getElementById('VmScore'), null, ATTENTE);
      const ligne = await page.evaluate(() => {
        const el = document.getElementById('VmScore');
        const r = el.getBoundingClientRect();
        return { texte: el.textContent, affiche: getComputedStyle(el).display !== 'none' && r.height > 0, dedans: r.top >= 0 && r.bottom <= window.innerHeight };
      });
      assert.deepEqual(ligne, { texte: 'Your score is 67 %', affiche: true, dedans: true }, colorScheme);
      assert.deepEqual(erreurs, [], colorScheme);
      await ctx.close();
    }
  } finally {
    await micro.close();
    await s.fermer();
    await rm(dossier, { recursive: true, force: true });
  }
});
