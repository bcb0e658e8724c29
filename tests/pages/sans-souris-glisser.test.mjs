// Dragging at phone width and on scrolled pages, in headless Chromium: a finger holding a
// card near the window's edge scrolls the page, map labels end centred on their zones on
// one line without breaking a word, and drag-the-words drops land in the aimed gap of a page
// scrolled to the bottom, the lifted word moving nothing under it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { preparerVMatch, exercice, paire, pageVMatch } from './vmatch-outils.mjs';
import { preparerVMap, carte, pageVMap } from './vmap-outils.mjs';
import { preparerVCloze, cloze, pageVCloze } from './vcloze-outils.mjs';
import { ATTENTE, BUREAU, TELEPHONE, navigateurPour, ouvrir, centre, glisserSouris, PILOTES, doigt } from './sans-souris-outils.mjs';

navigateurPour(preparerVMatch, preparerVMap, preparerVCloze);

test('at phone width a card held near the top edge scrolls the page up to a zone out of sight', async () => {
  const paires = Array.from({ length: 14 }, (_, i) => paire(`Gauche ${i + 1}`, `Droite ${i + 1}`));
  for (const format of ['glisser', 'jmh', 'jms']) {
    const { page, ctx, erreurs } = await ouvrir(pageVMatch(exercice({ paires, format })), TELEPHONE);
    await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
    const [carteId, gaucheId] = await page.evaluate(() => [
      [...document.querySelectorAll('#CardPool .CardStyle')].pop().id,
      document.querySelector('.MatchLeft > .CardStyle').id,
    ]);
    await page.locator('#' + carteId).scrollIntoViewIfNeeded();
    const depart = await page.evaluate(() => window.scrollY);
    const zone = `.MatchRow:has(#${gaucheId}) .DropZone`;
    assert.ok(await page.evaluate((z) => document.querySelector(z).getBoundingClientRect().bottom < 0, zone), `${format}: the first zone starts out of sight`);
    const toucher = await doigt(page);
    const a = await centre(page, '#' + carteId);
    await toucher('touchStart', a);
    await toucher('touchMove', { x: a.x, y: a.y - 20 });
    await toucher('touchMove', { x: a.x, y: 8 });
    await page.waitForFunction((z) => document.querySelector(z).getBoundingClientRect().top > 80, zone, ATTENTE);
    assert.ok((await page.evaluate(() => window.scrollY)) < depart, format);
    // Out of the edge band the page stops scrolling; the zone is measured once it stands still,
    // or a busy machine lets it slide away between the measure and the move.
    await toucher('touchMove', { x: a.x, y: Math.round(TELEPHONE.viewport.height / 2) });
    // Polled: a promise answered to the wait would count as true at once, whatever it held.
    await page.waitForFunction(() => {
      const y = window.scrollY;
      const immobile = window.__dernierY === y;
      window.__dernierY = y;
      return immobile;
    }, null, { ...ATTENTE, polling: 100 });
    const b = await centre(page, zone);
    await toucher('touchMove', b);
    await toucher('touchEnd');
    assert.equal(await page.evaluate(([c, g]) => !!document.getElementById(c).parentNode.closest('.MatchRow')?.contains(document.getElementById(g)), [carteId, gaucheId]), true, format);
    assert.deepEqual(erreurs, [], format);
    await ctx.close();
  }
});

test('map labels dropped on zones touching each edge end centred on one line; a word never breaks', async () => {
  const zones = [
    { x1: 0, y1: 110, x2: 110, y2: 160, label: 'Ouest' },
    { x1: 290, y1: 110, x2: 400, y2: 160, label: 'Est' },
    { x1: 230, y1: 50, x2: 400, y2: 95, label: 'Nord lointain' },
    { x1: 140, y1: 0, x2: 260, y2: 40, label: 'Nord' },
    { x1: 140, y1: 260, x2: 260, y2: 300, label: 'Sud' },
    { x1: 0, y1: 200, x2: 130, y2: 250, label: 'Sud-Ouest' },
    { x1: 185, y1: 120, x2: 215, y2: 160, label: 'Mairie' },
  ];
  for (const [nom, contexte] of [['1280', BUREAU], ['375', TELEPHONE]]) {
    const { page, ctx, erreurs } = await ouvrir(pageVMap(carte({ format: 'jmm', zones })), contexte);
    for (let k = 0; k < zones.length; k++) {
      if (contexte.hasTouch) await PILOTES.doigt.poser(page, `#Card_${k}`, `#Zone_${k}`);
      else await glisserSouris(page, `#Card_${k}`, `#Zone_${k}`);
      const m = await page.evaluate((n) => {
        const c = document.getElementById('Card_' + n).getBoundingClientRect();
        const z = document.getElementById('Zone_' + n).getBoundingClientRect();
        const r = document.createRange();
        r.selectNodeContents(document.getElementById('Card_' + n));
        const lignes = new Set([...r.getClientRects()].map((x) => Math.round(x.top)));
        // The label's width on one line, measured on a copy.
        const copie = document.getElementById('Card_' + n).cloneNode(true);
        copie.removeAttribute('id');
        copie.style.cssText += ';position:absolute;left:0;top:0;max-width:none;width:max-content;visibility:hidden';
        document.getElementById('MapBox').appendChild(copie);
        const uneLigne = copie.getBoundingClientRect().width;
        copie.remove();
        const mots = document.getElementById('Card_' + n).textContent.trim().split(/[\s-]+/).length;
        return { dx: c.left + c.width / 2 - (z.left + z.width / 2), dy: c.top + c.height / 2 - (z.top + z.height / 2), lignes: lignes.size,
          place: uneLigne <= Math.max(z.width, 60), mots, sur: Cards[n].on };
      }, k);
      const quoi = `${nom} ${zones[k].label} ${JSON.stringify(m)}`;
      assert.equal(m.sur, k, quoi);
      assert.ok(Math.abs(m.dx) <= 2 && Math.abs(m.dy) <= 2, quoi);
      // One line where the zone is wide enough; else lines break only between words or after
      // a hyphen.
      if (m.place) assert.equal(m.lignes, 1, quoi);
      else assert.ok(m.lignes <= m.mots, quoi);
    }
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
});

test('drag-the-words on a page scrolled to the bottom: 20 drops out of 20 land in the aimed gap', async () => {
  const debut = Array.from({ length: 30 }, (_, i) => `Ligne d'introduction numéro ${i + 1}.`).join('<br />');
  const mots = Array.from({ length: 20 }, (_, i) => `mot${i + 1}`);
  const texte = `${debut}<br />${mots.map((m, i) => `Trou ${i + 1} [[${m}]]`).join(', ')}.`;
  for (const [nom, contexte] of [['1280', BUREAU], ['375', TELEPHONE]]) {
    const { page, ctx, erreurs } = await ouvrir(pageVCloze(cloze({ format: 'glisser', texte })), contexte);
    let justes = 0;
    const manques = [];
    for (let n = 0; n < 20; n++) {
      await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
      const k = await page.evaluate((t) => Words.findIndex((w) => w.Text === t && w.In < 0), mots[n]);
      const enVue = (t) => {
        const r = document.getElementById('GapSlot' + t).getBoundingClientRect();
        return r.top > 80 && r.bottom < innerHeight - 80;
      };
      // Aimed where the pupil sees the gap before lifting the word.
      const a = await centre(page, `#Mot${k}`);
      let b = await centre(page, `#GapSlot${n}`);
      const vu = await page.evaluate(enVue, n);
      await page.mouse.move(a.x, a.y);
      await page.mouse.down();
      await page.mouse.move(a.x + 10, a.y - 10, { steps: 2 });
      // A gap out of sight: the word held at the top edge scrolls the page until it shows,
      // then leaves the edge, which stops the scrolling.
      if (!vu) {
        await page.mouse.move(a.x, 8, { steps: 4 });
        await page.waitForFunction(enVue, n, ATTENTE);
        await page.mouse.move(a.x, 200, { steps: 2 });
        b = await centre(page, `#GapSlot${n}`);
      }
      await page.mouse.move(b.x, b.y, { steps: 6 });
      await page.mouse.up();
      if (await page.evaluate(([w, t]) => Words[w].In === t, [k, n])) justes++;
      else manques.push(n);
    }
    assert.equal(justes, 20, `${nom}: missed ${manques}`);
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
});
