// Screenshots of an oral pupil page, light and dark: a card after a try, the hidden text
// with its bars, and the final screen; written to a temporary folder (printed at the end).
// Not a test: for looking.
//   node tests/pages/vspeak-captures.mjs
import { mkdtemp } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { servir } from './outils-navigateur.mjs';
import { preparerVSpeak, exercice, fabriquerWav, lancerAvecMicro, documentsRecogniseur } from './vspeak-outils.mjs';

const vspeak = await preparerVSpeak();
const sortie = await mkdtemp(path.join(os.tmpdir(), 'vm-vspeak-captures-'));
const wav = fabriquerWav(sortie, 'voix.wav', { texte: 'I like potatoes', silence: 10 });
const documents = await documentsRecogniseur('/oral/');
const items = ['I like potatoes.', "It's a lovely day", 'See you tomorrow'];
documents['/visible.htm'] = vspeak.genererHtm(exercice({ titre: 'My day', items }));
documents['/cache.htm'] = vspeak.genererHtm(exercice({ titre: 'My day', items, jsk: { texte: 'cache' } }));
const serveur = await servir(documents);
const navigateur = await lancerAvecMicro(wav);

async function essai(page, reponse) {
  await page.evaluate((r) => { window.__reponses = [r]; }, reponse);
  await page.click('#o-parler');
  await page.waitForFunction(() => document.getElementById('o-parler').textContent.startsWith('⏹'));
  await page.click('#o-parler');
  await page.waitForFunction(() => document.getElementById('o-parler').textContent.startsWith('🎤'));
}

for (const schema of ['light', 'dark']) {
  const contexte = await navigateur.newContext({ colorScheme: schema, viewport: { width: 900, height: 640 } });
  const page = await contexte.newPage();
  await page.goto(serveur.adresse + '/visible.htm');
  await page.waitForFunction(() => document.getElementById('o-etat').textContent.startsWith('Ready'));
  await essai(page, 'I like potato');
  await page.screenshot({ path: path.join(sortie, `carte-${schema}.png`) });
  await page.goto(serveur.adresse + '/cache.htm');
  await page.waitForFunction(() => document.getElementById('o-etat').textContent.startsWith('Ready'));
  await essai(page, "it's a day");
  await page.screenshot({ path: path.join(sortie, `cache-${schema}.png`) });
  for (const r of ["it's a lovely day", 'see you tomorrow']) {
    await page.click('#o-suivant');
    await essai(page, r);
  }
  await page.click('#o-suivant');
  await page.screenshot({ path: path.join(sortie, `fin-${schema}.png`) });
  await contexte.close();
}
await navigateur.close();
await serveur.fermer();
console.log(sortie);
