// Shared by the reader tests of the worksheets: the files written by the real writers, the
// PDF tools of poppler-utils, and a folder kept for the pictures to look at.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// Waits for a converter on a busy machine: generous, never a fixed delay.
export const LIMITE_MS = 300_000;

export function executer(programme, args, options = {}) {
  return execFileSync(programme, args, { encoding: 'utf8', timeout: LIMITE_MS, maxBuffer: 64 << 20, ...options });
}

// A fresh folder holding fiche.odt, fiche.odp and fiche.html. It is removed when the test
// process ends, unless VM_GARDER_FICHES is set: then it is kept so the PNG pages can be looked at.
export function ecrireFiches(prefixe) {
  const programme = process.env.VM_ECRIRE_FICHES;
  if (!programme) throw new Error('VM_ECRIRE_FICHES : le programme qui écrit les fiches n’est pas donné');
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), prefixe));
  if (!process.env.VM_GARDER_FICHES) process.on('exit', () => fs.rmSync(dossier, { recursive: true, force: true }));
  executer(programme, [dossier]);
  return dossier;
}

// The text of each page of a PDF (pdftotext separates pages with a form feed).
export function pagesPdf(pdf) {
  const texte = executer('pdftotext', ['-layout', pdf, '-']);
  const pages = texte.split('\f');
  if (pages.at(-1).trim() === '') pages.pop();
  return pages;
}

// Every page as a PNG beside the PDF; answers their paths.
export function pngPages(pdf, prefixe) {
  executer('pdftoppm', ['-png', '-r', '60', pdf, prefixe]);
  const dossier = path.dirname(prefixe);
  const base = path.basename(prefixe);
  return fs
    .readdirSync(dossier)
    .filter((n) => n.startsWith(base + '-') && n.endsWith('.png'))
    .sort()
    .map((n) => path.join(dossier, n));
}
