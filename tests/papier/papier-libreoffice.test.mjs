// The worksheet's text document and slide show, written by the real writers, opened and
// printed to PDF by LibreOffice; the PDF text is checked and the pages are left as PNGs.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { test } from 'node:test';

import { ecrireFiches, executer, pagesPdf, pngPages } from './outils-fiches.mjs';

// Both converted by one LibreOffice run, in a private profile so that parallel runs never
// share (or lock) the user's own.
function convertir(dossier, fichiers) {
  const profil = pathToFileURL(path.join(dossier, 'profil-libreoffice')).href;
  executer('soffice', [
    '--headless', '--norestore', `-env:UserInstallation=${profil}`,
    '--convert-to', 'pdf', '--outdir', dossier,
    ...fichiers.map((f) => path.join(dossier, f)),
  ]);
}

const dossier = ecrireFiches('velmora-papier-lo-');
convertir(dossier, ['fiche.odt', 'diapos.odp']);
console.log(`# pages en PNG : ${dossier}`);

// Lines of a page without the layout's runs of spaces.
const lignes = (page) => page.split('\n').map((l) => l.replace(/\s+/g, ' ').trim()).filter(Boolean);

test('le document texte : ligne du nom, options par 4 et par 2, appariement, zones, corrigé seul en dernière page', () => {
  const pdf = path.join(dossier, 'fiche.pdf');
  assert.ok(fs.existsSync(pdf), 'LibreOffice n’a pas produit fiche.pdf');
  const pages = pagesPdf(pdf);
  assert.ok(pages.length >= 2, `${pages.length} page(s)`);
  const corps = lignes(pages.slice(0, -1).join('\n'));
  const cas = [
    ['ligne du nom', /^Nom : \.+ Classe : \.+ Date : \.+$/],
    ['titre', /^Révisions : la France$/],
    ['écoutes', /^🎧 Document audio : dialogue\.mp3 — à faire écouter 2 fois en classe\.$/],
    ['options courtes, quatre par ligne', /^☐ a\) Paris ☐ b\) Lyon ☐ c\) Marseille ☐ d\) Lille$/],
    ['la cinquième seule', /^☐ e\) Nantes$/],
    ['options moyennes, deux par ligne', /^☐ a\) La Seine, qui se jette dans la Manche ☐ b\) La Loire, le plus long fleuve$/],
    ['ligne de réponse', /^Réponse : \.+$/],
    ['en-têtes du tableau', /^Ville Région$/],
    ['rangée du tableau', /^2\) Lyon ☐ 2\. Grand Est$/],
    ['ligne de zone', /^3\. \.+$/],
  ];
  for (const [nom, motif] of cas) assert.ok(corps.some((l) => motif.test(l)), `${nom} : absent de\n${corps.join('\n')}`);
  // The picture is drawn: the first page holds an image the size the writer asked.
  const images = executer('pdfimages', ['-list', '-f', '1', '-l', '1', pdf]);
  assert.match(images, /\b600\s+400\b/, images);

  const cle = lignes(pages.at(-1));
  assert.equal(cle[0], 'Corrigé', 'le corrigé commence sa page');
  assert.deepEqual(cle.slice(1), [
    '1. Quelle est la capitale de la France ? → a',
    '2. Quel fleuve traverse Paris ? → a',
    '3. Combien la France a-t-elle de régions métropolitaines ? → 13 / treize',
    '1. Auvergne-Rhône-Alpes → 2',
    '2. Grand Est → 3',
    '3. Bretagne → 1',
    '1. Paris',
    '2. Strasbourg',
    '3. Lyon',
  ]);
  assert.ok(!corps.includes('Corrigé'), 'aucun corrigé avant la dernière page');
  assert.equal(pngPages(pdf, path.join(dossier, 'fiche')).length, pages.length);
});

test('les diapositives : une par partie, dans l’ordre, le corrigé en dernier', () => {
  const pdf = path.join(dossier, 'diapos.pdf');
  assert.ok(fs.existsSync(pdf), 'LibreOffice n’a pas produit diapos.pdf');
  const pages = pagesPdf(pdf);
  // Title, two multiple choices, short answer, matching, the picture and its list, key.
  const titres = [
    'Révisions : la France',
    '1. Quelle est la capitale de la France ?',
    '2. Quel fleuve traverse Paris ?',
    '3. Combien la France a-t-elle de',
    'Ville / Région',
    null,
    'Écris le nom de chaque zone',
    'Corrigé',
  ];
  assert.equal(pages.length, titres.length, pages.join('\n=====\n'));
  titres.forEach((titre, i) => {
    const l = lignes(pages[i]);
    if (titre === null) assert.deepEqual(l, [], `diapositive ${i + 1} : l’image seule`);
    else assert.equal(l[0], titre, `diapositive ${i + 1}`);
  });
  assert.ok(lignes(pages[0]).some((l) => /^Nom : _+ Classe : _+ Date : _+$/.test(l)));
  assert.ok(lignes(pages[1]).includes('☐ e) Nantes'));
  assert.ok(lignes(pages[4]).includes('☐ 3. Bretagne'));
  assert.ok(lignes(pages[7]).includes('3. Combien la France a-t-elle de régions métropolitaines ? → 13 / treize'));
  const images = executer('pdfimages', ['-list', '-f', '6', '-l', '6', pdf]);
  assert.match(images, /\b600\s+400\b/, images);
  assert.equal(pngPages(pdf, path.join(dossier, 'diapos')).length, titres.length);
});
