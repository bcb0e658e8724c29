// Headless Chromium (Debian's) driven by playwright-core, and small local HTTP servers on
// 127.0.0.1 that serve generated pages and catch what they post.
import http from 'node:http';
import { chromium } from 'playwright-core';

export const DRAPEAUX = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--no-first-run',
  '--disable-sync',
];

// Playwright gives each launch a fresh temporary profile (--user-data-dir).
export function lancerChromium() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: DRAPEAUX, headless: true });
}

// A server of fixed documents: { '/page.html': text or Buffer or {type, corps} }.
// Posted bodies are kept, in order, in `recus`.
export async function servir(documents) {
  const recus = [];
  const serveur = http.createServer((req, res) => {
    const chemin = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    if (req.method === 'POST') {
      const morceaux = [];
      req.on('data', (m) => morceaux.push(m));
      req.on('end', () => {
        recus.push({ chemin, type: req.headers['content-type'], corps: Buffer.concat(morceaux).toString('utf8') });
        res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
        res.end('<!DOCTYPE html><title>ok</title><p>ok</p>');
      });
      return;
    }
    // Browsers ask for it on their own; the answer "nothing" is not an error.
    if (chemin === '/favicon.ico') {
      res.writeHead(204);
      res.end();
      return;
    }
    const doc = documents[chemin];
    if (doc === undefined) {
      res.writeHead(404);
      res.end();
      return;
    }
    const { type, corps } =
      typeof doc === 'object' && !Buffer.isBuffer(doc) ? doc : { type: 'text/html; charset=utf-8', corps: doc };
    res.writeHead(200, { 'Content-Type': type });
    res.end(corps);
  });
  await new Promise((r) => serveur.listen(0, '127.0.0.1', r));
  const adresse = `http://127.0.0.1:${serveur.address().port}`;
  return { adresse, recus, documents, fermer: () => new Promise((r) => serveur.close(r)) };
}
