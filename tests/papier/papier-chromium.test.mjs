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
