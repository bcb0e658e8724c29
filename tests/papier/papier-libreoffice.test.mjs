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
convertir(dossier, ['fiche.odt', 'diapos.odp', 'riche.odt', 'diapos-riche.odp', 'diapos-long.odp', 'diapos-linearite.odp', 'texte-a-trous.odt',
  'diapos-ecoute.odp']);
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
    ['titre des étiquettes de la carte', /^Étiquettes à placer :$/],
    // Alphabetical, not in the zones' order (Paris, Strasbourg, Lyon).
    ['étiquettes de la carte', /^Lyon · Paris · Strasbourg$/],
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
  assert.ok(lignes(pages[6]).includes('Étiquettes à placer : Lyon · Paris · Strasbourg'), pages[6]);
  assert.ok(lignes(pages[7]).includes('3. Combien la France a-t-elle de régions métropolitaines ? → 13 / treize'));
  const images = executer('pdfimages', ['-list', '-f', '6', '-l', '6', pdf]);
  assert.match(images, /\b600\s+400\b/, images);
  assert.equal(pngPages(pdf, path.join(dossier, 'diapos')).length, titres.length);
});

// The text blocks of each page with their boxes, in points, as pdftotext lays them out.
function blocs(pdf) {
  const xml = executer('pdftotext', ['-bbox-layout', pdf, '-']);
  return xml.split('<page ').slice(1).map((p) => {
    const [largeur, hauteur] = [/width="([\d.]+)"/.exec(p)[1], /height="([\d.]+)"/.exec(p)[1]].map(Number);
    const boites = [...p.matchAll(/<block xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([\s\S]*?)<\/block>/g)]
      .map((m) => ({
        x1: +m[1], y1: +m[2], x2: +m[3], y2: +m[4],
        texte: [...m[5].matchAll(/<word[^>]*>([^<]*)<\/word>/g)].map((w) => w[1]).join(' '),
      }));
    return { largeur, hauteur, boites };
  });
}

const SCHEMAS = path.resolve('..', 'shared', 'fixtures', 'odf-schema');

test('les textes difficiles en ODF : valides, paragraphes gardés, images imprimées, rien ne se chevauche', () => {
  // One run of the validator per schema: it fails (and the call throws) on the first invalid file.
  const membres = [];
  const manifestes = [];
  for (const fichier of ['riche.odt', 'diapos-riche.odp', 'riche-en.odt', 'diapos-riche-en.odp', 'diapos-riche-corrige.odp', 'diapos-ecoute.odp']) {
    const sortie = path.join(dossier, fichier + '.d');
    executer('unzip', ['-q', '-o', '-d', sortie, path.join(dossier, fichier)]);
    membres.push(...['content.xml', 'styles.xml', 'meta.xml'].map((x) => path.join(sortie, x)));
    manifestes.push(path.join(sortie, 'META-INF', 'manifest.xml'));
  }
  executer('jing', ['-i', path.join(SCHEMAS, 'OpenDocument-v1.3-schema.rng'), ...membres]);
  executer('jing', ['-i', path.join(SCHEMAS, 'OpenDocument-v1.3-manifest-schema.rng'), ...manifestes]);

  const pdf = path.join(dossier, 'riche.pdf');
  const pages = pagesPdf(pdf);
  const corps = lignes(pages.slice(0, -1).join('\n'));
  // The line breaks of the instructions and of a question are kept, each line its own.
  const suite = (debut, attendu) => {
    const i = corps.indexOf(debut);
    assert.ok(i >= 0, `${debut} absent de\n${corps.join('\n')}`);
    assert.deepEqual(corps.slice(i, i + attendu.length), attendu);
  };
  suite('Au printemps, la forêt se réveille.', [
    'Au printemps, la forêt se réveille.', 'Les oiseaux reviennent.', 'En été, les arbres donnent de l’ombre.',
    'En automne, les feuilles tombent.',
  ]);
  suite('4. Que vaut 2*3 ? Écris_le <en> chiffres :', ['4. Que vaut 2*3 ? Écris_le <en> chiffres :', '- six', '# non']);
  // Options side by side are whole on their line; a long sentence to write gets two lines.
  assert.ok(corps.includes('☐ a) des chênes très anciens ☐ b) des hêtres aux troncs gris'), corps.join('\n'));
  suite('3. matin / les / le / chantent / oiseaux / dans / la / forêt / tôt / très / ce', [
    '3. matin / les / le / chantent / oiseaux / dans / la / forêt / tôt / très / ce',
    `Réponse : ${'.'.repeat(55)}`, '.'.repeat(65),
  ]);
  // The two pictures of the matching are printed, and never named.
  const images = executer('pdfimages', ['-list', pdf]);
  assert.match(images, /\b300\s+200\b/, images);
  assert.match(images, /\b200\s+300\b/, images);
  assert.doesNotMatch(corps.join('\n'), /Squat\.png|\[image/);

  // Slides: no text block runs over another or off the slide; a long question has a short title.
  const diapos = path.join(dossier, 'diapos-riche.pdf');
  surSaDiapo(diapos);
  const titres = pagesPdf(diapos).map((p) => lignes(p)[0]);
  assert.equal(titres[1], '1. Pourquoi les oiseaux qui étaient…');
  assert.ok(lignes(pagesPdf(diapos)[1]).includes('☐ c) Parce que les arbres perdent leurs feuilles et qu’il y a moins de bruit'));
  const imagesDiapos = executer('pdfimages', ['-list', diapos]);
  assert.match(imagesDiapos, /\b300\s+200\b/, imagesDiapos);
  pngPages(pdf, path.join(dossier, 'riche'));
  pngPages(diapos, path.join(dossier, 'diapos-riche'));
});

// Every text block of a slide show lies on its slide and over no other.
function surSaDiapo(pdf) {
  for (const [i, p] of blocs(pdf).entries()) {
    for (const b of p.boites) {
      assert.ok(b.x1 >= 0 && b.y1 >= 0 && b.x2 <= p.largeur && b.y2 <= p.hauteur, `diapositive ${i + 1} : « ${b.texte} » hors de la page`);
    }
    for (const [k, a] of p.boites.entries())
      for (const b of p.boites.slice(k + 1)) {
        const chevauche = a.x1 < b.x2 - 0.5 && b.x1 < a.x2 - 0.5 && a.y1 < b.y2 - 0.5 && b.y1 < a.y2 - 0.5;
        assert.ok(!chevauche, `diapositive ${i + 1} : « ${a.texte} » sur « ${b.texte} »`);
      }
  }
}

test('les diapositives d’un texte plus long qu’une diapositive : tout le texte, dans l’ordre, sur la diapositive ; les lignes d’une question gardées', () => {
  const pdf = path.join(dossier, 'diapos-long.pdf');
  surSaDiapo(pdf);
  const pages = pagesPdf(pdf);
  // The text as read across its slides, each slide's repeated title left out.
  const tout = lignes(pages.join('\n')).filter((l) => l !== 'Texte à trous : la rivière').join(' ');
  // Each sentence and each numbered gap of the text is printed, in order.
  let depuis = 0;
  for (let k = 1; k <= 60; k++) {
    const i = tout.indexOf(`Phrase ${k} : la rivière descend lentement vers la vallée`, depuis);
    assert.ok(i >= depuis, `Phrase ${k} absente ou hors de l’ordre :\n${tout}`);
    depuis = i;
  }
  for (let n = 1; n <= 9; n++) assert.match(tout, new RegExp(`\\(${n}\\) _+`), `trou ${n}`);
  // A break in a question or a label keeps its lines apart, beside pictures too.
  const corps = lignes(pages.join('\n'));
  const ligne = (t) => corps.findIndex((l) => l.includes(t));
  for (const [premiere, seconde] of [['Regarde les deux images.', 'Laquelle montre l’hiver ?'], ['Première ligne', 'seconde ligne']]) {
    assert.ok(ligne(premiere) >= 0 && ligne(seconde) > ligne(premiere), `${premiere} / ${seconde} :\n${corps.join('\n')}`);
    assert.ok(!corps[ligne(premiere)].includes(seconde), corps[ligne(premiere)]);
  }
  pngPages(pdf, path.join(dossier, 'diapos-long'));
});

test('un vrai texte à trous de 662 mots et 4 images : tout le texte sur des diapositives qui le tiennent, chaque trou numéroté, puis le corrigé', () => {
  const pdf = path.join(dossier, 'diapos-linearite.pdf');
  surSaDiapo(pdf);
  const pages = pagesPdf(pdf);
  const tout = lignes(pages.join('\n')).join(' ');
  let depuis = 0;
  for (let n = 1; n <= 7; n++) {
    const i = tout.indexOf(`(${n}) ___`, depuis);
    assert.ok(i >= depuis, `trou ${n} absent ou hors de l’ordre :\n${tout}`);
    depuis = i;
  }
  assert.match(tout, /autour de la valeur \(7\) _+\./);
  assert.ok(pages.length >= 4, `${pages.length} diapositive(s)`);
  assert.equal(lignes(pages.at(-1))[0], 'Corrigé');
  // The pictures are drawn, each where the text shows it (two of them twice).
  const images = executer('pdfimages', ['-list', pdf]);
  assert.ok(images.split('\n').filter((l) => /^\s*\d+\s+\d+\s+image\b/.test(l)).length >= 6, images);
  pngPages(pdf, path.join(dossier, 'diapos-linearite'));
});

test('la fiche d’un texte à trous : le texte et ses trous numérotés, la liste des mots, aucune ligne « Réponse : » ; le corrigé', () => {
  const pdf = path.join(dossier, 'texte-a-trous.pdf');
  const pages = pagesPdf(pdf);
  const fiche = lignes(pages.slice(0, -1).join('\n'));
  assert.ok(fiche.some((l) => /^Le \(1\) _+ \(un animal\) dort sur le \(2\) _+\.$/.test(l)), fiche.join('\n'));
  assert.ok(fiche.includes('Mots à placer : chat · tapis · très'), fiche.join('\n'));
  assert.ok(!fiche.some((l) => l.startsWith('Réponse')), fiche.join('\n'));
  assert.deepEqual(lignes(pages.at(-1)), ['Corrigé', '1. un animal → chat / matou', '2. → tapis', '3. → très']);
  pngPages(pdf, path.join(dossier, 'texte-a-trous'));
});

// The words of each page with their boxes, in points, as pdftotext reads them.
function mots(pdf) {
  const xml = executer('pdftotext', ['-bbox', pdf, '-']);
  return xml.split('<page ').slice(1).map((p) =>
    [...p.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)]
      .map((m) => ({ x1: +m[1], y1: +m[2], x2: +m[3], y2: +m[4], texte: m[5] })));
}

// No word is drawn over another: the boxes of two lines that follow each other may touch
// (a box holds the font's whole height), never cover a third of one another.
function aucunMotSurUnAutre(pdf) {
  for (const [i, page] of mots(pdf).entries())
    for (const [k, a] of page.entries())
      for (const b of page.slice(k + 1)) {
        const dx = Math.min(a.x2, b.x2) - Math.max(a.x1, b.x1);
        const dy = Math.min(a.y2, b.y2) - Math.max(a.y1, b.y1);
        const sur = dx > 0.5 && dy > Math.min(a.y2 - a.y1, b.y2 - b.y1) / 3;
        assert.ok(!sur, `diapositive ${i + 1} : « ${a.texte} » sur « ${b.texte} »`);
      }
}

test('le quiz d’écoute d’un enseignant en diapositives : chaque cadre tient toutes les lignes de son texte, aucun mot sur un autre', () => {
  const pdf = path.join(dossier, 'diapos-ecoute.pdf');
  const premiere = lignes(pagesPdf(pdf)[1]);
  // The sound file's long name and the picture that could not be read (named) come before the options.
  const son = premiere.findIndex((l) => l.startsWith('listeningDocumentKD28_1.mp'));
  const image = premiere.indexOf('[image : ../image/listeningSoalKD28_1.png]');
  assert.ok(image >= 0 && son > image, premiere.join('\n'));
  assert.ok(premiere.indexOf('☐ a) (C) The customers are demanding menus.') > son, premiere.join('\n'));
  for (const f of ['diapos-ecoute.pdf', 'diapos-riche.pdf', 'diapos-long.pdf', 'diapos-linearite.pdf']) aucunMotSurUnAutre(path.join(dossier, f));
  pngPages(pdf, path.join(dossier, 'diapos-ecoute'));
});
