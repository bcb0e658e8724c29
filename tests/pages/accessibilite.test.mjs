// axe-core over every format of every kind and every look, light and dark, as the page loads
// and once the pupil has finished: no critical or serious violation.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { lancerChromium, servir, documentAxe, axeDans } from './outils-navigateur.mjs';
import { preparerTout, modelesDeChaqueFormat, documentsDe, genererPage, NOMS_LOOKS, finirPage } from './toutes-pages.mjs';
import { attente } from '../lenteur.mjs';

const ATTENTE = attente(30000);
// Colour contrast and target sizes are left out here: they have checks of their own.
const REGLES_A_PART = { 'color-contrast': { enabled: false }, 'target-size': { enabled: false } };
let navigateur;
let serveur;
const pages = [];

before(async () => {
  await preparerTout();
  const documents = { '/carte.png': documentsDe('')['/carte.png'], '/axe.js': documentAxe() };
  // These rules read the page's structure and names, which a look's colours and spacing leave
  // alone: every format in the first look, and each kind's first format in every other look.
  for (const look of NOMS_LOOKS) {
    const genres = new Set();
    for (const e of modelesDeChaqueFormat({ g: { 'page-look': look } })) {
      const premier = !genres.has(e.cle);
      genres.add(e.cle);
      if (look !== NOMS_LOOKS[0] && !premier) continue;
      const nom = `/${e.cle}-${e.format}-${look}.html`;
      documents[nom] = documentsDe(genererPage(e))['/page.html'];
      pages.push({ ...e, look, nom });
    }
  }
  serveur = await servir(documents);
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  await serveur?.fermer();
});

// Finished as a pupil finishes, its box closed. A glossary is a text to read, with no end.
async function finir(page, format) {
  if (format === 'jg') return;
  await finirPage(page, format);
  const ok = page.locator('#FeedbackOKButton');
  if (await ok.isVisible()) await ok.click();
}

async function graves(page) {
  await axeDans(page, serveur.adresse);
  const r = await page.evaluate((regles) => window.axe.run(document, { rules: regles, resultTypes: ['violations'] }), REGLES_A_PART);
  return r.violations.filter((v) => v.impact === 'critical' || v.impact === 'serious')
    .map((v) => `${v.id} (${v.nodes.length}: ${v.nodes.slice(0, 2).map((n) => n.target.join(' ')).join(', ')})`);
}

// Every format in every look as it loads; once finished, every format in the default look
// (what a pupil's path changes is the page's content, not its look).
async function examiner(ctx, p) {
  const page = await ctx.newPage();
  const trouvees = [];
  try {
    await page.goto(serveur.adresse + p.nom);
    await page.waitForFunction(() => document.readyState === 'complete', null, ATTENTE);
    for (const v of await graves(page)) trouvees.push(`${p.cle} ${p.format} ${p.look} au chargement: ${v}`);
    if (p.look === NOMS_LOOKS[0]) {
      // A word dropped into a gap by tapping it, then the gap: the gap holds the word's button.
      if (p.cle === 'jcloze' && p.format === 'glisser') {
        await page.locator('button.Mot').first().click();
        await page.locator('.GapSlot').first().click();
        await page.waitForFunction(() => !!document.querySelector('.GapSlot button.Mot'), null, ATTENTE);
        for (const v of await graves(page)) trouvees.push(`${p.cle} ${p.format} ${p.look} un mot posé: ${v}`);
      }
      await finir(page, p.format);
      for (const v of await graves(page)) trouvees.push(`${p.cle} ${p.format} ${p.look} à la fin: ${v}`);
    }
  } finally {
    await page.close();
  }
  return trouvees;
}

for (const schema of ['light', 'dark']) {
  test(`no critical or serious violation on any page, in any look (${schema})`, async () => {
    const ctx = await navigateur.newContext({ viewport: { width: 1280, height: 800 }, colorScheme: schema });
    const trouvees = [];
    try {
      // A few pages at a time: the table is long.
      const reste = [...pages];
      await Promise.all([1, 2, 3, 4].map(async () => {
        while (reste.length) trouvees.push(...await examiner(ctx, reste.shift()));
      }));
    } finally {
      await ctx.close();
    }
    assert.deepEqual(trouvees.sort(), []);
  });
}
