// Opens a page of web/ in jsdom as the host would serve it: its scripts run, files are read
// from web/ (no network), and local storage may be prepared before the page parses.
import jsdom from 'jsdom';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const { JSDOM, requestInterceptor, VirtualConsole } = jsdom;
export const WEB = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../web');
export const ORIGINE = 'http://velmora.test';

export async function ouvrirPage(html, { stockage = {}, avant } = {}) {
  const demandes = [];
  const erreurs = [];
  const console_ = new VirtualConsole();
  console_.on('jsdomError', (e) => erreurs.push(e));
  const servir = requestInterceptor(async (requete) => {
    demandes.push(requete.url);
    const chemin = path.join(WEB, decodeURIComponent(new URL(requete.url).pathname));
    try {
      return new Response(await readFile(chemin), { headers: { 'Content-Type': 'text/javascript' } });
    } catch {
      return new Response('', { status: 404 });
    }
  });
  const dom = new JSDOM(html, {
    url: `${ORIGINE}/page.html`,
    runScripts: 'dangerously',
    resources: { interceptors: [servir] },
    virtualConsole: console_,
    beforeParse(w) {
      for (const [k, v] of Object.entries(stockage)) w.localStorage.setItem(k, v);
      if (avant) avant(w);
    },
  });
  await new Promise((r) => dom.window.addEventListener('load', r));
  return { w: dom.window, demandes, erreurs };
}

// A page that loads langue.js from the web folder, optionally with a dictionary already there.
export const pageAvecLangue = (corps = '', tete = '') =>
  `<!DOCTYPE html><html lang="fr"><head><meta charset="utf-8"><title>Réglages</title>` +
  `<script src="langue.js"></script>${tete}</head><body>${corps}</body></html>`;
