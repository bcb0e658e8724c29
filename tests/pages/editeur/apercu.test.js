// The previews in a real browser: the page preview overlay and the live panel show the test
// kind's real pupil page, loaded from the host double's preview address into a sandboxed frame.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { appels, attendreQue, lancerNavigateur, ouvrirEditeur, sansChromium, taper } from './outils.mjs';

let navigateur;
before(async () => { if (!sansChromium) navigateur = await lancerNavigateur(); });
after(async () => { await navigateur?.close(); });

const QUIZ = { texte: 'Quelle planète est la plus grande ?', reponses: ['Mars', 'Jupiter'], bonne: 1 };

// The frame `id` once it has loaded a page newer than the last one this test saw there.
const vus = new WeakMap();
async function cadreCharge(page, id) {
  const deja = vus.get(page) ?? {};
  vus.set(page, deja);
  const src = await attendreQue(page, ([i, ancien]) => {
    const s = document.getElementById(i)?.src ?? '';
    return /\/apercu\//.test(s) && s !== ancien && s;
  }, `${id}: new address`, [id, deja[id]]);
  deja[id] = src;
  for (const fin = Date.now() + 20000; Date.now() < fin;) {
    const cadre = page.frames().find((f) => f.url() === src);
    if (cadre && await cadre.evaluate(() => document.readyState === 'complete').catch(() => false)) return cadre;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`délai dépassé : page de ${id}`);
}

// As cadreCharge, the page's paused clock moving on in small steps meanwhile: a rebuild asked
// for during another one waits for its own timer, and the rebuild writes a long model in
// slices, each after a zero-delay timer.
async function cadreChargeEnAvancant(page, id) {
  const attente = cadreCharge(page, id);
  let arrive = false;
  attente.then(() => { arrive = true; }, () => { arrive = true; });
  while (!arrive) {
    await page.clock.runFor(50);
    await new Promise((r) => setTimeout(r, 100));
  }
  return attente;
}

describe('page preview', { skip: sansChromium }, () => {
  test('Ctrl+P shows the skinned pupil page, sandboxed; Escape inside it closes it; the focus comes back', async () => {
    const page = await ouvrirEditeur(navigateur);
    await page.evaluate((q) => { M.questions = [q]; dessiner(); marquer(); }, QUIZ);
    await page.locator('#titre').fill('Le système solaire');
    await page.locator('#items textarea').first().click();
    await page.keyboard.press('Control+p');
    const cadre = await cadreCharge(page, 'apercu-cadre');
    assert.equal(await page.locator('#voile-apercu').isVisible(), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'apercu-x');
    assert.equal(await page.locator('#apercu-cadre').getAttribute('sandbox'), 'allow-scripts allow-modals');
    // The rest of the editor is out of reach, its shortcuts off.
    assert.deepEqual(await page.evaluate(() => [...document.body.children]
      .filter((e) => e.id !== 'voile-apercu' && e.tagName !== 'SCRIPT' && !e.inert).map((e) => e.id || e.className)), []);
    await page.keyboard.press('Control+z');
    assert.equal(await page.evaluate(() => M.titre), 'Le système solaire');

    // The real page: skinned, its scripts answer a click, yet it reaches neither the editor
    // nor the application's storage.
    assert.equal(await cadre.evaluate(() => !!document.querySelector('style, link[rel=stylesheet]')), true);
    await cadre.locator('#Q_0_1_Btn').click();
    assert.equal(await cadre.evaluate(() => document.getElementById('Q_0').className), 'QuizQuestion Right');
    assert.deepEqual(await cadre.evaluate(() => {
      const essai = (f) => { try { f(); return 'atteint'; } catch (e) { return e.name; } };
      return [self.origin, essai(() => parent.document.title), essai(() => localStorage.length), typeof window.hp];
    }), ['null', 'SecurityError', 'SecurityError', 'undefined']);

    // The same message from elsewhere is ignored; Escape pressed inside the page closes it.
    await page.evaluate(() => window.postMessage('vm-apercu-echap', '*'));
    await page.clock.runFor(100);
    assert.equal(await page.locator('#voile-apercu').isVisible(), true);
    await cadre.locator('h2, h1, body').first().click();
    await page.keyboard.press('Escape');
    await attendreQue(page, () => document.getElementById('voile-apercu').hidden, 'overlay closed');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Élément 1');
    assert.equal(await page.locator('#apercu-cadre').getAttribute('src'), 'about:blank');
    assert.deepEqual(await page.evaluate(() => [...document.body.children].filter((e) => e.inert).length), 0);
    // The host's copy is dropped with the closed preview.
    await attendreQue(page, () => !('apercu-cadre' in window.__hote.apercus), 'copy dropped');
    assert.deepEqual(page.erreurs, []);
  });

  test('Escape in the editor and the close button close it; "Créer la page" closes it and creates', async () => {
    const page = await ouvrirEditeur(navigateur);
    for (const fermer of [() => page.keyboard.press('Escape'), () => page.locator('#apercu-x').click()]) {
      await page.evaluate(() => window.__vmMenu('apercu'));
      await cadreCharge(page, 'apercu-cadre');
      await fermer();
      await attendreQue(page, () => document.getElementById('voile-apercu').hidden, 'overlay closed');
    }
    await page.evaluate(() => window.apercuPage());
    await cadreCharge(page, 'apercu-cadre');
    await page.evaluate(() => { window.__hote.reponses.confirmer = [true]; });
    await page.locator('#apercu-creer').click();
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'creerPage'), 'page created');
    assert.equal(await page.locator('#voile-apercu').isHidden(), true);
  });

  test('what the preview answers instead of a page', async () => {
    const cas = [
      { nom: 'no preview in this version', avant: () => { delete window.hp.apercuHtml; },
        message: "L'aperçu n'existe pas dans cette version." },
      { nom: 'the page refuses', avant: () => { window.refuserApercu = () => 'La grille est vide.'; },
        message: 'La grille est vide.' },
      { nom: 'generation fails', avant: () => { window.__hote.erreurApercu = 'gabarit absent'; },
        message: "Impossible de fabriquer l'aperçu : gabarit absent" },
    ];
    for (const c of cas) {
      const page = await ouvrirEditeur(navigateur);
      await page.evaluate(c.avant);
      await page.keyboard.press('Control+p');
      await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'info'), `${c.nom}: message`);
      assert.deepEqual((await appels(page, 'info')).map((a) => a[1]), [c.message], c.nom);
      assert.equal(await page.locator('#voile-apercu').isHidden(), true, c.nom);
      assert.deepEqual(await appels(page, 'apercuDeposer'), [], c.nom);
      await page.close();
    }
  });

  test('the preview text: map picture from the model, no autofocus, the added script before the last </body>', async () => {
    const page = await ouvrirEditeur(navigateur);
    const cas = [
      { page: '<html><body><img src="carte.png"><img src="autre.png"></body></html>',
        modele: { jmmImage: { nom: 'carte.png', dataUrl: 'data:image/png;base64,QUJD' } },
        contient: ['<img src="data:image/png;base64,QUJD">', '<img src="autre.png">'] },
      { page: '<BUTTON class="a" AUTOFOCUS>x</BUTTON><button autofocus="autofocus" id="b">y</button><input autofocus></BODY>',
        modele: {}, contient: ['<BUTTON class="a">x</BUTTON>', '<button id="b">y</button>', '<input autofocus>'] },
      { page: '<p>sans fin de corps</p>', modele: {}, finit: true },
      // A long page: an earlier end of body is passed over, and the last one straddles two of
      // the slices the page is searched in from its end.
      { page: `<p>a</BODY>${'y'.repeat(70000)}</Body>${'z'.repeat(65532)}`, modele: {}, suite: `</Body>${'z'.repeat(65532)}` },
    ];
    for (const c of cas) {
      const r = await page.evaluate(async (x) => {
        window.hp.apercuHtml = async () => x.page;
        return [await htmlApercu(x.modele, true), scriptApercu(true)];
      }, c);
      const [html, script] = r;
      for (const morceau of c.contient ?? []) assert.ok(html.includes(morceau), `${morceau} in ${html}`);
      if (c.finit) assert.ok(html.endsWith(script));
      else if (c.suite) assert.ok(html === c.page.slice(0, -c.suite.length) + script + c.suite);
      else assert.match(html, /<script>[^]*<\/script><\/BODY>$|<script>[^]*<\/script><\/body><\/html>$/);
      assert.doesNotMatch(html.replace(/<input autofocus>/, ''), /autofocus/i);
    }
  });
});

describe('live preview', { skip: sansChromium }, () => {
  test('rebuilt 400 ms after the last keystroke, in the forced theme; remembered for the next window', async () => {
    const page = await ouvrirEditeur(navigateur, { stockage: { 'vm-mode': 'sombre' } });
    // From here the page's time moves only when the test moves it, however slow the machine.
    await page.clock.pauseAt(new Date('2025-03-10T10:00:00'));
    await page.locator('#t-apercu-live').click();
    assert.equal(await page.locator('#t-apercu-live').getAttribute('aria-pressed'), 'true');
    assert.equal(await page.evaluate(() => localStorage.getItem('vm-apercu-live')), '1');
    let cadre = await cadreChargeEnAvancant(page, 'apercu-live-cadre');
    assert.equal(await cadre.evaluate(() => document.documentElement.classList.contains('vm-sombre')), true);
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('travail')).gridTemplateColumns.split(' ').length), 2);

    const avant = (await appels(page, 'apercuHtml')).length;
    await taper(page, 0, 'Jupiter');
    for (let i = 0; i < 3; i++) {
      await page.keyboard.type('!');
      await page.clock.runFor(300);
    }
    assert.equal((await appels(page, 'apercuHtml')).length, avant, 'nothing while typing');
    await page.clock.runFor(150);
    cadre = await cadreCharge(page, 'apercu-live-cadre');
    assert.equal((await appels(page, 'apercuHtml')).length, avant + 1);
    assert.match(await cadre.locator('#Q_0').textContent(), /Jupiter!!!/);
    // The typing went on in the editor, not in the frame.
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Élément 1');

    // The theme switch rebuilds it in the newly forced theme.
    await page.evaluate(() => vmMode.choisir('clair'));
    await page.clock.runFor(450);
    cadre = await cadreChargeEnAvancant(page, 'apercu-live-cadre');
    assert.deepEqual(await cadre.evaluate(() => [...document.documentElement.classList].filter((c) => c.startsWith('vm-'))), ['vm-clair']);

    // Undo shows the undone exercise there too.
    await page.keyboard.press('Control+z');
    await page.clock.runFor(450);
    cadre = await cadreChargeEnAvancant(page, 'apercu-live-cadre');
    assert.doesNotMatch(await cadre.locator('#Q_0').textContent(), /Jupiter/);

    // The next editor opens with the panel, on its first exercise.
    const suivante = await ouvrirEditeur(navigateur, { stockage: { 'vm-apercu-live': '1' } });
    assert.equal(await suivante.evaluate(() => document.body.classList.contains('apercu-live')), true);
    await suivante.clock.runFor(450);
    await cadreCharge(suivante, 'apercu-live-cadre');
    await suivante.locator('#apercu-live-x').click();
    assert.deepEqual(await suivante.evaluate(() => [document.body.classList.contains('apercu-live'),
      localStorage.getItem('vm-apercu-live'), document.getElementById('t-apercu-live').getAttribute('aria-pressed')]),
    [false, '0', 'false']);
    assert.deepEqual(page.erreurs, []);
  });

  test('one build at a time: one asked for meanwhile supersedes it; no page shown once a newer change waits', async () => {
    const page = await ouvrirEditeur(navigateur);
    await page.clock.pauseAt(new Date('2025-03-10T10:00:00'));
    await page.evaluate(() => basculerApercuLive(true));
    await cadreCharge(page, 'apercu-live-cadre');
    // Builds take as long as the test says: each page is made from the model as it was asked
    // for, and handed over when the test lets it go.
    await page.evaluate(() => {
      const construire = window.hp.apercuHtml;
      window.__tenues = [];
      window.hp.apercuHtml = (type, m) => {
        const texte = construire(type, m);
        return new Promise((r) => window.__tenues.push(() => r(texte)));
      };
    });
    const lacher = () => page.evaluate(() => window.__tenues.shift()());
    const builds = async () => (await appels(page, 'apercuHtml')).length;
    const depots = async () => (await appels(page, 'apercuDeposer')).length;
    const [b0, d0] = [await builds(), await depots()];

    await taper(page, 0, 'A');
    await page.clock.runFor(450);
    assert.equal(await builds(), b0 + 1);
    // A rebuild asked for while that one runs waits for it and supersedes it.
    await taper(page, 0, 'B');
    await page.clock.runFor(450);
    assert.equal(await builds(), b0 + 1);
    await lacher();
    await attendreQue(page, (n) => window.__hote.appels.filter((a) => a[0] === 'apercuHtml').length === n, 'next build', b0 + 2);
    assert.equal(await depots(), d0, 'the superseded page is not shown');
    // A change made while it builds: that page is out of date before it is shown.
    await taper(page, 0, 'C');
    await page.clock.runFor(100);
    await lacher();
    await page.clock.runFor(350);
    assert.equal(await builds(), b0 + 3);
    assert.equal(await depots(), d0);
    await lacher();
    const cadre = await cadreCharge(page, 'apercu-live-cadre');
    assert.equal(await depots(), d0 + 1);
    assert.match(await cadre.locator('#Q_0').textContent(), /ABC/);
    assert.deepEqual(page.erreurs, []);
  });

  test('a refusing page keeps the last preview; columns follow the window width', async () => {
    const page = await ouvrirEditeur(navigateur, { largeur: 1280 });
    await page.evaluate(() => basculerApercuLive(true));
    await cadreCharge(page, 'apercu-live-cadre');
    const colonnes = () => page.evaluate(() => document.getElementById('travail').style.gridTemplateColumns);
    assert.equal(await colonnes(), 'minmax(0px, 1fr) minmax(300px, 42%)');
    await page.setViewportSize({ width: 1000, height: 800 });
    await attendreQue(page, () => document.getElementById('travail').style.gridTemplateColumns === '1fr', 'one column');
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('panneau-apercu')).position), 'absolute');

    const depots = (await appels(page, 'apercuDeposer')).length;
    await page.evaluate(() => { window.refuserApercu = () => 'Rien à montrer'; });
    await taper(page, 0, 'x');
    await page.clock.runFor(450);
    assert.equal((await appels(page, 'apercuDeposer')).length, depots);
    assert.deepEqual(await appels(page, 'info'), []);
    assert.match(await page.locator('#apercu-live-cadre').getAttribute('src'), /\/apercu\/apercu-live-cadre\?v=/);
  });

  test('where the host shows it in a view of its own: the frame only holds the place; the view hides under layers, stops above bars, closes with the panel', async () => {
    const page = await ouvrirEditeur(navigateur);
    // The host's views, as the page tells them: each state in order, the live panel's in
    // __vue, the page preview's in __vuePage.
    await page.evaluate(() => {
      window.__vue = [];
      window.__vuePage = [];
      window.hp.apercuVue = async (etat) => {
        const liste = { 'apercu-live-cadre': window.__vue, 'apercu-cadre': window.__vuePage }[etat.cadre];
        if (!liste) throw new Error(`vue inconnue : ${etat.cadre}`);
        liste.push(JSON.parse(JSON.stringify(etat)));
      };
    });
    await page.evaluate(() => basculerApercuLive(true));
    const derniere = () => page.evaluate(() => window.__vue.at(-1));
    const adresse = await attendreQue(page, () => window.__vue.find((e) => /\/apercu\//.test(e.adresse ?? ''))?.adresse, 'page montrée');
    assert.match(await page.evaluate(() => window.__hote.apercus['apercu-live-cadre']), /<html/i);
    assert.match(adresse, /\/apercu\/apercu-live-cadre\?v=/);
    assert.equal(await page.locator('#apercu-live-cadre').getAttribute('src'), 'about:blank');
    await attendreQue(page, () => window.__vue.at(-1)?.visible === true, 'vue montrée');
    const cadre = await page.evaluate(() => {
      const r = document.getElementById('apercu-live-cadre').getBoundingClientRect();
      return { x: r.left, y: r.top, largeur: r.width, bas: Math.min(r.bottom, innerHeight) };
    });
    const { zone } = await derniere();
    assert.deepEqual([zone.x, zone.y, zone.largeur], [cadre.x, cadre.y, cadre.largeur]);
    assert.ok(zone.hauteur > 100 && zone.y + zone.hauteur <= cadre.bas, JSON.stringify({ zone, cadre }));

    // A new page for the view moves nothing in the editor: it goes without a hit test of what
    // lies over the panel. A panel moved by a style rule, which changes no element, is looked at
    // again and the view follows it.
    const nouvellePage = async () => {
      const n = await page.evaluate(() => window.__vue.length);
      await page.evaluate(() => majApercuLive());
      await page.clock.runFor(450);
      await attendreQue(page, (k) => window.__vue.slice(k).some((e) => /\/apercu\//.test(e.adresse ?? '')), 'nouvelle page', n);
      return page.evaluate(() => ({ tests: window.__tests, etat: window.__vue.at(-1) }));
    };
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await page.evaluate(() => {
      const tester = document.elementFromPoint.bind(document);
      window.__tests = 0;
      document.elementFromPoint = (x, y) => { window.__tests++; return tester(x, y); };
    });
    const meme = await nouvellePage();
    assert.equal(meme.tests, 0);
    assert.deepEqual([meme.etat.zone, meme.etat.visible], [zone, true]);
    await page.evaluate(() => {
      const regle = document.createElement('style');
      regle.id = 'regle-essai';
      regle.textContent = '#panneau-apercu { transform: translateY(30px); }';
      document.head.append(regle);
    });
    const deplacee = await nouvellePage();
    assert.ok(deplacee.tests > 0);
    assert.deepEqual([deplacee.etat.zone.x, deplacee.etat.zone.y, deplacee.etat.visible], [zone.x, zone.y + 30, true]);
    await page.evaluate(() => { document.getElementById('regle-essai').remove(); delete document.elementFromPoint; });
    await nouvellePage();

    // A modal layer over the panel hides the view; once it has gone, the view shows again,
    // with no new page. That layer, the page preview, shows its page in a view of its own over
    // its frame, which loads nothing; closed, that view is emptied and hidden.
    await page.keyboard.press('Control+p');
    await attendreQue(page, () => window.__vue.at(-1)?.visible === false, 'cachée sous l’aperçu de la page');
    assert.equal((await derniere()).adresse, null);
    const adressePage = await attendreQue(page, () => window.__vuePage.find((e) => /\/apercu\//.test(e.adresse ?? ''))?.adresse, 'aperçu de la page montré');
    assert.match(adressePage, /\/apercu\/apercu-cadre\?v=/);
    assert.match(await page.evaluate(() => window.__hote.apercus['apercu-cadre']), /<html/i);
    await attendreQue(page, () => window.__vuePage.at(-1)?.visible === true, 'vue de l’aperçu de la page montrée');
    const cadrePage = await page.evaluate(() => {
      const r = document.getElementById('apercu-cadre').getBoundingClientRect();
      return [r.left, r.top, r.width];
    });
    const zonePage = (await page.evaluate(() => window.__vuePage.at(-1))).zone;
    assert.deepEqual([zonePage.x, zonePage.y, zonePage.largeur], cadrePage);
    assert.equal(await page.locator('#apercu-cadre').getAttribute('src'), 'about:blank');
    await page.locator('#apercu-x').click();
    await attendreQue(page, () => window.__vue.at(-1)?.visible === true, 'revenue');
    await attendreQue(page, () => window.__vuePage.at(-1)?.visible === false && window.__vuePage.at(-1)?.adresse === '', 'vue de l’aperçu de la page vidée');

    // A bar laid over the panel's lower part shortens the view to stop above it; over its top,
    // the view hides.
    const bas = zone.y + zone.hauteur;
    await page.evaluate((haut) => {
      const b = document.createElement('div');
      b.id = 'barre-essai';
      b.style.cssText = `position:fixed;left:0;right:0;top:${haut}px;height:40px;z-index:50;background:#333`;
      document.body.append(b);
    }, bas - 60);
    await attendreQue(page, (h) => Math.abs(window.__vue.at(-1).zone.y + window.__vue.at(-1).zone.hauteur - h) < 0.5 &&
      window.__vue.at(-1).visible, 'raccourcie au-dessus de la barre', bas - 60);
    await page.evaluate((haut) => { document.getElementById('barre-essai').style.top = `${haut}px`; }, zone.y - 10);
    await attendreQue(page, () => window.__vue.at(-1).visible === false, 'cachée sous un menu');
    await page.evaluate(() => document.getElementById('barre-essai').remove());
    await attendreQue(page, () => window.__vue.at(-1).visible === true, 'revenue après le menu');

    // Closing the panel empties and hides the view.
    await page.locator('#apercu-live-x').click();
    await attendreQue(page, () => window.__vue.at(-1).visible === false, 'fermée');
    assert.equal((await derniere()).adresse, '');
    assert.deepEqual(page.erreurs, []);
  });
});
