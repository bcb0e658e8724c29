// The manual printed to PDF by headless Chromium, as a teacher prints it: A4 pages on a white
// background, and no heading left alone at the foot of a page (its text must not be the last
// line of a page). The PDF is read back with poppler's pdfinfo, pdftotext and pdftoppm.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, readdir, rm, symlink, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { LANGUES, assembler, nomPage } from '../../scripts/manuel.mjs';
import { lancerChromium } from './outils-navigateur.mjs';
import { attente } from '../lenteur.mjs';

const executer = promisify(execFile);
const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const SOURCES = path.join(RACINE, 'web/src/manuel');

const dossier = await mkdtemp(path.join(os.tmpdir(), 'vm-manuel-'));
const navigateur = await lancerChromium();
after(async () => {
  await navigateur.close();
  await rm(dossier, { recursive: true, force: true });
});
// The pages beside the real picture folders, as the program embeds them.
for (const nom of await readdir(path.join(RACINE, 'web/manuel'))) {
  await symlink(path.join(RACINE, 'web/manuel', nom), path.join(dossier, nom));
}
const cadre = await readFile(path.join(SOURCES, 'page.html'), 'utf8');

const blancs = (t) => t.replace(/\s+/g, ' ').trim();

async function imprimer(code) {
  const html = assembler(cadre, code, await readFile(path.join(SOURCES, `${code}.html`), 'utf8'));
  const fichier = path.join(dossier, nomPage(code));
  await writeFile(fichier, html);
  const onglet = await navigateur.newPage();
  try {
    await onglet.goto(pathToFileURL(fichier).href);
    await onglet.waitForFunction(() => [...document.images].every((i) => i.complete), null, attente(60000));
    const titres = await onglet.evaluate(() => [...document.querySelectorAll('h2, h3, h4')].map((h) => h.textContent));
    const pdf = path.join(dossier, `${code}.pdf`);
    await onglet.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
    return { pdf, titres: titres.map(blancs) };
  } finally {
    await onglet.close();
  }
}

// The last line of text of each page.
async function finsDePage(pdf) {
  const { stdout } = await executer('pdftotext', ['-layout', pdf, '-']);
  return stdout.split('\f').slice(0, -1).map((page) => blancs(page.split('\n').filter((l) => l.trim()).at(-1) ?? ''));
}

// Grey level of the top-left corner of page n, drawn small.
async function coin(pdf, n) {
  const racine = path.join(dossier, `coin-${path.basename(pdf)}-${n}`);
  await executer('pdftoppm', ['-gray', '-r', '20', '-f', String(n), '-l', String(n), '-singlefile', pdf, racine]);
  const octets = await readFile(`${racine}.pgm`);
  // "P5\n<w> <h>\n255\n" then one byte a pixel.
  let fin = 0;
  for (let lignes = 0; lignes < 3; fin++) if (octets[fin] === 0x0a) lignes++;
  return octets[fin];
}

for (const code of LANGUES) {
  test(`manuel ${code} : A4, fond blanc, aucun titre seul en bas de page`, async () => {
    const { pdf, titres } = await imprimer(code);
    const { stdout: info } = await executer('pdfinfo', [pdf]);
    assert.match(info, /Page size:\s+59[45]\.\d+ x 84[12]\.\d+ pts \(A4\)/);
    const nPages = Number(/Pages:\s+(\d+)/.exec(info)[1]);
    assert.ok(nPages >= 8, `${nPages} pages`);
    const fins = await finsDePage(pdf);
    assert.equal(fins.length, nPages);
    fins.forEach((fin, i) => {
      const seul = titres.find((t) => fin !== '' && (t === fin || t.startsWith(fin)));
      assert.equal(seul, undefined, `page ${i + 1} se termine par le titre « ${seul} »`);
    });
    for (const n of [2, Math.ceil(nPages / 2)]) assert.equal(await coin(pdf, n), 255, `page ${n}`);
  });
}
