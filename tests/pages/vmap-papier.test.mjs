// The VMap worksheet's annotated pictures in headless Chromium: a red box at each zone, a
// number box at its corner, and version B's numbers following its shuffled zones (read from
// the canvas pixels).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';
import { lancerChromium, servir } from './outils-navigateur.mjs';
import { attente } from '../lenteur.mjs';

const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const ATTENTE = attente(30000);

// The page's builder and its annotation, bundled for the browser, with a seeded source.
const ENTREE = `
import { printVersions } from './web/src/moteur/jmm/papier.js';
import { imageAnnotee } from './web/src/editeurs/jmm/annotee.js';
import { hasard } from './tests/web/aides/hasard.mjs';
window.versions = (modele, graine) => printVersions(modele, 2, hasard(graine), { annoter: imageAnnotee });
// A plain white picture, so that two number boxes with the same digit are the same pixels.
window.blanche = (w, h) => {
  const c = document.createElement('canvas');
  Object.assign(c, { width: w, height: h });
  const x = c.getContext('2d');
  x.fillStyle = '#fff';
  x.fillRect(0, 0, w, h);
  return c.toDataURL('image/png');
};
// The pixels of a data address: [r, g, b, a] at (x, y), and a rectangle as one text.
window.pixels = async (data) => {
  const img = new Image();
  img.src = data;
  await img.decode();
  const c = document.createElement('canvas');
  Object.assign(c, { width: img.naturalWidth, height: img.naturalHeight });
  const x = c.getContext('2d');
  x.drawImage(img, 0, 0);
  const d = x.getImageData(0, 0, c.width, c.height).data;
  const at = (px, py) => Array.from(d.slice((py * c.width + px) * 4, (py * c.width + px) * 4 + 4));
  return { largeur: c.width, hauteur: c.height, at, zone: (x0, y0, l, h) => {
    const t = [];
    for (let y = y0; y < y0 + h; y++) for (let x = x0; x < x0 + l; x++) t.push(at(x, y).join(','));
    return t.join(';');
  } };
};
`;

let navigateur;
let serveur;
let page;
before(async () => {
  const paquet = await build({
    stdin: { contents: ENTREE, resolveDir: RACINE, loader: 'js' }, bundle: true, write: false, format: 'iife', platform: 'browser',
  });
  serveur = await servir({
    '/page.html': '<!DOCTYPE html><meta charset="utf-8"><title>carte</title><script src="/essai.js"></script>',
    '/essai.js': { type: 'text/javascript', corps: paquet.outputFiles[0].text },
  });
  navigateur = await lancerChromium();
  page = await navigateur.newPage();
  await page.goto(`${serveur.adresse}/page.html`);
  await page.waitForFunction(() => typeof window.versions === 'function', null, ATTENTE);
});
after(async () => {
  await navigateur?.close();
  await serveur?.fermer();
});

const ZONES = [
  { x1: 20, y1: 20, x2: 120, y2: 90, label: 'Nord' },
  { x1: 360, y1: 30, x2: 260, y2: 110, label: 'Est' },
  { x1: 40, y1: 220, x2: 150, y2: 320, label: 'Sud' },
  { x1: 300, y1: 230, x2: 440, y2: 330, label: 'Ouest' },
];

// Reads, for each version, the annotated picture's pixels at the places the test needs.
async function lire(graine) {
  return page.evaluate(async ({ zones, graine }) => {
    const modele = { titre: 'Carte', format: 'jhs', zones, jmmImage: { nom: 'carte.png', w: 480, h: 360, dataUrl: window.blanche(480, 360) } };
    const versions = await window.versions(modele, graine);
    const resultat = [];
    for (const v of versions) {
      const it = v.items[0];
      const p = await window.pixels(it.image.data);
      resultat.push({
        title: v.title,
        taille: [p.largeur, p.hauteur],
        zones: it.zones.map((z) => {
          const x = Math.min(z.x1, z.x2);
          const y = Math.min(z.y1, z.y2);
          const bas = Math.max(z.y1, z.y2);
          return {
            label: z.label,
            bordGauche: p.at(x, Math.round((y + bas) / 2)),
            bordDroit: p.at(Math.max(z.x1, z.x2), Math.round((y + bas) / 2)),
            milieu: p.at(Math.round((z.x1 + z.x2) / 2), Math.round((z.y1 + z.y2) / 2)),
            fondNumero: p.at(x + 4, y + 4),
            numero: p.zone(x + 3, y + 3, 12, 17),
          };
        }),
      });
    }
    return resultat;
  }, { zones: ZONES, graine });
}

const rouge = ([r, g, b]) => r > 170 && g < 90 && b < 90;
const blanc = ([r, g, b]) => r > 245 && g > 245 && b > 245;
const sombre = ([r, g, b]) => r < 110 && g < 110 && b < 110;

test('each zone is a red box with a dark number box at its top-left corner, on the picture’s own size', async () => {
  const [a] = await lire(3);
  assert.deepEqual(a.taille, [480, 360]);
  for (const z of a.zones) {
    assert.ok(rouge(z.bordGauche), `${z.label} gauche ${z.bordGauche}`);
    assert.ok(rouge(z.bordDroit), `${z.label} droit ${z.bordDroit}`);
    assert.ok(blanc(z.milieu), `${z.label} milieu ${z.milieu}`);
    assert.ok(sombre(z.fondNumero), `${z.label} numéro ${z.fondNumero}`);
  }
});

test('version B: its zones in another order, and the number drawn on each is its place in that order', async () => {
  const ordres = new Set();
  for (const graine of [1, 2, 5]) {
    const [a, b] = await lire(graine);
    assert.equal(b.title, 'Carte — B');
    assert.deepEqual(a.zones.map((z) => z.label), ['Nord', 'Est', 'Sud', 'Ouest']);
    assert.deepEqual(b.zones.map((z) => z.label).sort(), ['Est', 'Nord', 'Ouest', 'Sud']);
    // On a white picture the box of one digit is the same pixels wherever it stands: the
    // number on B's i-th zone is A's number i + 1, and no other.
    b.zones.forEach((z, i) => {
      a.zones.forEach((za, j) => {
        if (i === j) assert.equal(z.numero, za.numero, `graine ${graine} : ${z.label} porte ${i + 1}`);
        else assert.notEqual(z.numero, za.numero, `graine ${graine} : ${z.label} ne porte pas ${j + 1}`);
      });
    });
    ordres.add(b.zones.map((z) => z.label).join());
  }
  ordres.delete('Nord,Est,Sud,Ouest');
  assert.ok(ordres.size > 0, 'B never reordered its zones');
});

test('a picture that cannot be read gives no annotated picture', async () => {
  const items = await page.evaluate(async () => {
    const modele = { zones: [{ x1: 1, y1: 1, x2: 5, y2: 5, label: 'x' }], jmmImage: { nom: 'casse.png', w: 10, h: 10, dataUrl: 'data:image/png;base64,AAAA' } };
    return (await window.versions(modele, 1)).map((v) => v.items[0].image);
  });
  assert.deepEqual(items, [{ fichier: 'casse.png', w: 10, h: 10 }, { fichier: 'casse.png', w: 10, h: 10 }]);
});
