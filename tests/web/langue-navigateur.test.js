// In a real browser engine the dictionary written by langue.js must run before the page's
// next script (jsdom does not block its parser on written scripts, so this needs Chromium).
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { test } from 'node:test';
import { chromium } from 'playwright-core';
import { WEB } from './outils-pages.mjs';

const NAVIGATEUR = '/usr/bin/chromium';

test('the dictionary is ready for the scripts that follow langue.js', { skip: !existsSync(NAVIGATEUR) && 'no Chromium' }, async () => {
  const navigateur = await chromium.launch({
    executablePath: NAVIGATEUR,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--no-first-run'],
  });
  try {
    const page = await navigateur.newPage();
    const demandes = [];
    const PAGE = `<!DOCTYPE html><html lang="fr"><head><meta charset="utf-8"><title>Fermer</title>
<script src="langue.js"></script>
<script>window.vuAuChargement = T('Fermer');</script>
</head><body><p>Fermer</p><script>traduirePage();</script></body></html>`;
    await page.route('**/*', async (route) => {
      const url = new URL(route.request().url());
      demandes.push(url.pathname);
      if (url.origin !== 'http://velmora.test') return route.abort();
      if (url.pathname === '/page.html') return route.fulfill({ body: PAGE, contentType: 'text/html' });
      try {
        const corps = await readFile(path.join(WEB, url.pathname));
        return route.fulfill({ body: corps, contentType: 'text/javascript' });
      } catch {
        return route.fulfill({ status: 404, body: '' });
      }
    });
    await page.goto('http://velmora.test/page.html');
    await page.evaluate(() => localStorage.setItem('vm-langue', 'nl'));
    demandes.length = 0;
    await page.reload();
    assert.equal(await page.evaluate(() => window.vuAuChargement), 'Sluiten');
    assert.equal(await page.evaluate(() => document.body.querySelector('p').textContent), 'Sluiten');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'nl');
    assert.deepEqual(demandes, ['/page.html', '/langue.js', '/langue-nl.js']);
  } finally {
    await navigateur.close();
  }
});
