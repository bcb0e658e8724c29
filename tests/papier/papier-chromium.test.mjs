// The worksheet's web page, written by the real writer, printed to A4 by headless Chromium:
// the key starts its own page; the pages are left as PNGs to look at.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import { lancerChromium } from '../pages/outils-navigateur.mjs';
import { ecrireFiches, pagesPdf, pngPages } from './outils-fiches.mjs';

const lignes = (page) => page.split('\n').map((l) => l.replace(/\s+/g, ' ').trim()).filter(Boolean);

let navigateur;
before(async () => {
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
});

test('la fiche imprimée en A4 : les questions, puis le corrigé sur une page à lui', async () => {
  const dossier = ecrireFiches('velmora-papier-html-');
  console.log(`# pages en PNG : ${dossier}`);
  const page = await navigateur.newPage();
  await page.goto(pathToFileURL(path.join(dossier, 'fiche.html')).href);
  // The numbered map is a data address: it must have loaded, not be a broken picture.
  assert.equal(await page.locator('img').evaluate((i) => i.complete && i.naturalWidth), 600);
  const pdf = path.join(dossier, 'fiche.pdf');
  // The page sets no margins of its own: those of the browser's print dialog by default.
  const marge = '1cm';
  fs.writeFileSync(pdf, await page.pdf({ format: 'A4', margin: { top: marge, right: marge, bottom: marge, left: marge } }));
  await page.close();

  const pages = pagesPdf(pdf);
  assert.ok(pages.length >= 2, `${pages.length} page(s)`);
  const corps = lignes(pages.slice(0, -1).join('\n'));
  for (const motif of [
    /^Nom : \.+ Classe : \.+ Date : \.+$/,
    /^Révisions : la France$/,
    /^☐ a\) Paris ☐ b\) Lyon ☐ c\) Marseille ☐ d\) Lille$/,
    /^☐ a\) La Seine, qui se jette dans la Manche ☐ b\) La Loire, le plus long fleuve$/,
    /^2\) Lyon ☐ 2\. Grand Est$/,
    /^3\. \.+$/,
    /^Étiquettes à placer : Lyon Paris Strasbourg$/,
  ])
    assert.ok(corps.some((l) => motif.test(l)), `${motif} absent de\n${corps.join('\n')}`);
  assert.ok(!corps.includes('Corrigé'), 'aucun corrigé avant la dernière page');
  const cle = lignes(pages.at(-1));
  assert.equal(cle[0], 'Corrigé', `le corrigé commence sa page :\n${pages.at(-1)}`);
  assert.equal(cle.at(-1), '3. Lyon');
  // No page left blank by the two breaks asked before the key and its heading.
  for (const [i, p] of pages.entries()) assert.ok(lignes(p).length > 0, `page ${i + 1} vide`);
  assert.equal(pngPages(pdf, path.join(dossier, 'fiche')).length, pages.length);
});

test('la fiche aux textes difficiles : options entières, images affichées, corrigé seul dès la page 1', async () => {
  const dossier = ecrireFiches('velmora-papier-html-riche-');
  console.log(`# pages en PNG : ${dossier}`);
  const page = await navigateur.newPage({ viewport: { width: 794, height: 1123 } });
  await page.goto(pathToFileURL(path.join(dossier, 'riche.html')).href);
  // The pictures that are the answers' partners are drawn, not named.
  const images = await page.locator('td.d img').evaluateAll((l) => l.map((i) => i.complete && i.naturalWidth));
  assert.deepEqual(images, [200, 300]);
  assert.doesNotMatch(await page.locator('body').innerText(), /Squat\.png/);
  // An option never wraps inside itself when it stands beside others: each is one line high.
  const ligne = await page.locator('.opt .o').nth(1).evaluate((o) => o.getBoundingClientRect().height);
  const coteACote = await page.locator('.opt').evaluateAll((l) => l.filter((d) => d.children.length > 1)
    .flatMap((d) => [...d.children].map((o) => o.getBoundingClientRect().height)));
  assert.equal(coteACote.length, 6);
  for (const h of coteACote) assert.ok(h < ligne * 1.5, `option sur plusieurs lignes : ${h} contre ${ligne}`);
  // The three paragraphs of the instructions keep their breaks.
  assert.equal(await page.locator('.consigne br').count(), 5);
  const pdf = path.join(dossier, 'riche.pdf');
  fs.writeFileSync(pdf, await page.pdf({ format: 'A4', margin: { top: '1cm', right: '1cm', bottom: '1cm', left: '1cm' } }));
  await page.setViewportSize({ width: 375, height: 800 });
  await page.screenshot({ path: path.join(dossier, 'riche-375.png'), fullPage: true });
  const pages = pagesPdf(pdf);
  assert.equal(lignes(pages.at(-1))[0], 'Corrigé');
  assert.ok(!lignes(pages.slice(0, -1).join('\n')).includes('Corrigé'));

  // The key alone: its title and its first lines on page 1, no blank page before them.
  await page.goto(pathToFileURL(path.join(dossier, 'riche-corrige.html')).href);
  const pdfCle = path.join(dossier, 'riche-corrige.pdf');
  fs.writeFileSync(pdfCle, await page.pdf({ format: 'A4', margin: { top: '1cm', right: '1cm', bottom: '1cm', left: '1cm' } }));
  await page.close();
  const cle = pagesPdf(pdfCle);
  const premiere = lignes(cle[0]);
  assert.equal(premiere[0], 'Lecture : la forêt — Corrigé');
  assert.match(premiere[1], /^1\. Pourquoi les oiseaux/);
  assert.ok(premiere.some((l) => l.startsWith('2. Les bourgeons')), cle[0]);
  assert.equal(cle.length, 1);
  pngPages(pdf, path.join(dossier, 'riche'));
});
