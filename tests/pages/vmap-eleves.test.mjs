// VMap pupil pages in headless Chromium: what a pupil does in each mode (drag the labels,
// click the zones, type the labels) and the score it gives, the layout at a narrow width, a
// picture that does not load, the timer's end, SCORM.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { lancerChromium, servir, pageScorm, tenirAuBordBas, contraste, prendreOnglet } from './outils-navigateur.mjs';
import { preparerVMap, pngCarte, carte, QUATRE, pageVMap } from './vmap-outils.mjs';
import { attente } from '../lenteur.mjs';
import { textesEleves } from '../../web/src/moteur/langues.js';

const ATTENTE = attente(30000);
const PNG = pngCarte(400, 300);

let navigateur;
const serveurs = [];
before(async () => {
  await preparerVMap();
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  for (const s of serveurs) await s.fermer();
});

// Time stands still unless the test moves it.
const horlogeArretee = async (p) => {
  await p.clock.install({ time: new Date('2025-03-03T08:00:00') });
  await p.clock.pauseAt(new Date('2025-03-03T08:00:01'));
};

async function ouvrir(modele, { contexte = {}, avant, sansImage = false, largeur = 900 } = {}) {
  const documents = { '/page.html': pageVMap(modele) };
  if (!sansImage) documents['/carte.png'] = { type: 'image/png', corps: PNG };
  const s = await servir(documents);
  serveurs.push(s);
  const { page, ctx } = await prendreOnglet(navigateur, { viewport: { width: largeur, height: 900 }, ...contexte });
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  if (avant) await avant(page);
  await page.goto(`${s.adresse}/page.html`);
  await page.waitForFunction(() => window.Built === true, null, ATTENTE);
  return { page, ctx, erreurs, serveur: s };
}

// Centre of an element, or a point of the picture given in its own pixels.
const centre = (page, id) => page.evaluate((i) => {
  const r = document.getElementById(i).getBoundingClientRect();
  return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
}, id);
const pointImage = (page, x, y) => page.evaluate(([px, py]) => {
  const r = document.getElementById('MapBox').getBoundingClientRect();
  return { x: r.x + px * Echelle, y: r.y + py * Echelle };
}, [x, y]);

async function glisserVers(page, carteId, cible, bouton = 'left') {
  const depart = await centre(page, carteId);
  await page.mouse.move(depart.x, depart.y);
  await page.mouse.down({ button: bouton });
  await page.mouse.move((depart.x + cible.x) / 2, (depart.y + cible.y) / 2, { steps: 4 });
  await page.mouse.move(cible.x, cible.y, { steps: 4 });
  await page.mouse.up({ button: bouton });
}

// A finger on the touch screen, through the browser's own touch events.
async function glisserAuDoigt(page, carteId, cible) {
  const depart = await centre(page, carteId);
  const cdp = await page.context().newCDPSession(page);
  const toucher = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y }] : [] });
  await toucher('touchStart', depart);
  for (let i = 1; i <= 6; i++) {
    await toucher('touchMove', { x: depart.x + ((cible.x - depart.x) * i) / 6, y: depart.y + ((cible.y - depart.y) * i) / 6 });
  }
  await toucher('touchEnd');
}

// The feedback box's text, without the two line breaks the box adds after every message.
const message = (page) => page.evaluate(() => document.getElementById('FeedbackContent').innerHTML.replace(/(<br>){2}$/, ''));

const verifier = async (page) => {
  await page.evaluate(() => CheckAnswers());
  const texte = await message(page);
  await page.evaluate(() => HideFeedback());
  return texte;
};

// Where each card is: the zone it lies on, "plateau" in the tray, or "ailleurs".
const cartes = (page) => page.evaluate(() => Cards.map((C) => {
  if (C.el.parentNode === document.getElementById('Tray')) return 'plateau';
  return C.on > -1 ? C.on : 'ailleurs';
}));

const jmm = (autres = {}) => carte({ format: 'jmm', zones: QUATRE(), ...autres });

test('jmm: drags with the mouse and the score they give', async () => {
  const cas = [
    ['three right after two penalties: 50', async (page) => {
      await glisserVers(page, 'Card_0', await centre(page, 'Zone_1'));
      await glisserVers(page, 'Card_1', await centre(page, 'Zone_0'));
      assert.equal(await verifier(page), 'Your score is  0%.<br>Try again.');
      await page.waitForFunction(() => Cards.every((C) => C.on === -1), null, ATTENTE);
      for (const k of [0, 1, 2]) await glisserVers(page, `Card_${k}`, await centre(page, `Zone_${k}`));
      assert.equal(await verifier(page), 'Your score is  50%.<br>Try again.');
      return { score: 50, penalites: 2, fini: false, cartes: [0, 1, 2, 'plateau'] };
    }],
    ['all right at once: 100 and finished', async (page) => {
      for (const k of [3, 1, 0, 2]) await glisserVers(page, `Card_${k}`, await centre(page, `Zone_${k}`));
      assert.equal(await verifier(page), 'Correct!<br>Your score is  100%.');
      return { score: 100, penalites: 0, fini: true, cartes: [0, 1, 2, 3] };
    }],
    ['a card dropped off the zones returns to the tray', async (page) => {
      await glisserVers(page, 'Card_2', await pointImage(page, 5, 5));
      await glisserVers(page, 'Card_3', await pointImage(page, 200, 150));
      return { score: 0, penalites: 0, fini: false, cartes: ['plateau', 'plateau', 'plateau', 'plateau'] };
    }],
    ['a card dropped on a held zone sends the other one back', async (page) => {
      await glisserVers(page, 'Card_0', await centre(page, 'Zone_1'));
      await glisserVers(page, 'Card_1', await centre(page, 'Zone_1'));
      return { score: 0, penalites: 0, fini: false, cartes: ['plateau', 1, 'plateau', 'plateau'] };
    }],
    ['a zone held by a locked card sends the dropped card back', async (page) => {
      await glisserVers(page, 'Card_0', await centre(page, 'Zone_0'));
      await verifier(page);
      await glisserVers(page, 'Card_1', await centre(page, 'Zone_0'));
      // The locked card cannot be lifted again.
      await glisserVers(page, 'Card_0', await centre(page, 'Zone_3'));
      return { score: 25, penalites: 0, fini: false, cartes: [0, 'plateau', 'plateau', 'plateau'] };
    }],
    ['the right button starts no drag', async (page) => {
      await glisserVers(page, 'Card_2', await centre(page, 'Zone_2'), 'right');
      return { score: 0, penalites: 0, fini: false, cartes: ['plateau', 'plateau', 'plateau', 'plateau'] };
    }],
  ];
  for (const [nom, actions] of cas) {
    const { page, ctx, erreurs } = await ouvrir(jmm());
    const attendu = await actions(page);
    const etat = await page.evaluate(() => ({ score: Score, penalites: Penalties, fini: Finished }));
    assert.deepEqual({ ...etat, cartes: await cartes(page) }, attendu, nom);
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
});

test('jmm: a card dragged with a finger lands on its zone', async () => {
  const { page, ctx, erreurs } = await ouvrir(jmm(), { contexte: { hasTouch: true } });
  await glisserAuDoigt(page, 'Card_2', await centre(page, 'Zone_2'));
  assert.deepEqual(await cartes(page), ['plateau', 'plateau', 2, 'plateau']);
  // Centred on its zone.
  const [c, z] = [await centre(page, 'Card_2'), await centre(page, 'Zone_2')];
  assert.ok(Math.abs(c.x - z.x) <= 1 && Math.abs(c.y - z.y) <= 1, JSON.stringify([c, z]));
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('jmm: a card held at the bottom edge scrolls to the page\'s end and stops there', async () => {
  for (const moyen of ['doigt', 'souris']) {
    const { page, ctx, erreurs } = await ouvrir(jmm(), { largeur: 375, contexte: { viewport: { width: 375, height: 420 }, hasTouch: moyen === 'doigt' } });
    const fin = await page.evaluate(() => document.documentElement.scrollHeight - innerHeight);
    assert.ok(fin > 100, `${moyen}: the page scrolls (${fin})`);
    await page.evaluate(() => document.getElementById('Card_0').scrollIntoView({ block: 'start' }));
    const a = await centre(page, 'Card_0');
    const bas = { x: a.x, y: 420 - 4 };
    const y = await tenirAuBordBas(page, ctx, moyen, a, bas, fin, ATTENTE);
    assert.ok(Math.abs(y - fin) <= 1, `${moyen}: scrollY ${y}, the page's end ${fin}`);
    assert.deepEqual(erreurs, [], moyen);
    await ctx.close();
  }
});

test('jmm: a checked card, right or wrong, reads at 4.5:1 on its colour', async () => {
  for (const schema of ['light', 'dark']) {
    const { page, ctx, erreurs } = await ouvrir(jmm(), { contexte: { colorScheme: schema } });
    await glisserVers(page, 'Card_0', await centre(page, 'Zone_0'));
    await glisserVers(page, 'Card_1', await centre(page, 'Zone_2'));
    await verifier(page);
    const couleurs = await page.evaluate(() => ['Card_0', 'Card_1'].map((id) => {
      const e = document.getElementById(id);
      return { classe: e.className, couleur: getComputedStyle(e).color, fond: getComputedStyle(e).backgroundColor };
    }));
    assert.deepEqual(couleurs.map((c) => /Right/.test(c.classe) ? 'Right' : /Wrong/.test(c.classe) ? 'Wrong' : c.classe), ['Right', 'Wrong'], schema);
    for (const c of couleurs) assert.ok(contraste(c.couleur, c.fond) >= 4.5, `${schema} ${JSON.stringify(c)}`);
    assert.deepEqual(erreurs, [], schema);
    await ctx.close();
  }
});

test('jmm practice mode: each drop is judged at once, a wrong card goes back after 700 ms', async () => {
  const { page, ctx, erreurs } = await ouvrir(jmm({ g: { 'user-string-3': '1' } }), { avant: horlogeArretee });
  await glisserVers(page, 'Card_0', await centre(page, 'Zone_3'));
  const etat = () => page.evaluate(() => ({ rouge: Cards[0].el.classList.contains('Wrong'), sur: Cards[0].on, penalites: Penalties }));
  assert.deepEqual(await etat(), { rouge: true, sur: 3, penalites: 1 });
  await page.clock.runFor(690);
  assert.deepEqual(await etat(), { rouge: true, sur: 3, penalites: 1 });
  await page.clock.runFor(20);
  assert.deepEqual(await etat(), { rouge: false, sur: -1, penalites: 1 });
  assert.deepEqual(await cartes(page), ['plateau', 'plateau', 'plateau', 'plateau']);
  await glisserVers(page, 'Card_1', await centre(page, 'Zone_1'));
  assert.deepEqual(await page.evaluate(() => [Cards[1].locked, Cards[1].el.className, Score]), [true, 'JMMCard Right', 12]);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

const jhs = (zones = QUATRE()) => carte({ format: 'jhs', zones });
const cible = (page) => page.evaluate(() => Ordre[Position]);
const retour = (page) => page.evaluate(() => {
  const fb = document.getElementById('FB');
  return [fb.className, fb.textContent, document.getElementById('Consigne').textContent];
});

test('jhs: clicks on the picture, the right zone shows the next label, a wrong one costs half', async () => {
  const { page, ctx, erreurs } = await ouvrir(jhs(), { avant: horlogeArretee });
  const labels = QUATRE().map((z) => z.label);
  const premiere = await cible(page);
  assert.equal((await retour(page))[2], labels[premiere]);
  const autre = (premiere + 1) % 4;
  await page.mouse.click(...Object.values(await centre(page, `Zone_${autre}`)));
  assert.deepEqual(await retour(page), ['Ko', 'Try again.', labels[premiere]]);
  assert.equal(await page.evaluate((k) => document.getElementById(`Zone_${k}`).classList.contains('Wrong'), autre), true);
  await page.clock.runFor(710);
  assert.equal(await page.evaluate((k) => document.getElementById(`Zone_${k}`).classList.contains('Wrong'), autre), false);
  // A click off every zone costs half an answer too.
  await page.mouse.click(...Object.values(await pointImage(page, 200, 150)));
  for (let n = 0; n < 4; n++) {
    const k = await cible(page);
    await page.mouse.click(...Object.values(await centre(page, `Zone_${k}`)));
    const [classe, texte, consigne] = await retour(page);
    assert.deepEqual([classe, texte], ['Ok', 'Correct!']);
    if (n < 3) assert.equal(consigne, labels[await cible(page)]);
  }
  assert.deepEqual(await page.evaluate(() => [Score, Penalties, Finished, Locked]), [75, 2, true, true]);
  assert.equal(await message(page), 'Correct!<br>Your score is 75%.');
  assert.equal(await page.evaluate(() => document.querySelectorAll('#MapBox .JMMCard.Right').length), 4);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('jhs: by keyboard, Tab to a zone then Enter or Space', async () => {
  const { page, ctx, erreurs } = await ouvrir(jhs());
  for (const touche of ['Enter', ' ', 'Enter']) {
    const k = await cible(page);
    await page.evaluate(() => document.getElementById('RestartButton').focus());
    for (let i = 0; i < 10 && (await page.evaluate(() => document.activeElement.id)) !== `Zone_${k}`; i++) await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), `Zone ${k + 1}`);
    await page.keyboard.press(touche === ' ' ? 'Space' : touche);
    assert.equal((await retour(page))[0], 'Ok', touche);
  }
  // A wrong zone by keyboard.
  const k = await cible(page);
  const faux = [0, 1, 2, 3].find((z) => z !== k);
  await page.focus(`#Zone_${faux}`);
  await page.keyboard.press('Enter');
  assert.deepEqual(await page.evaluate(() => [Trouves, Penalties, Score]), [3, 1, 62]);
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('jhs: zones given with reversed corners hit alike, edges included', async () => {
  const zones = [
    { x1: 300, y1: 200, x2: 100, y2: 50, label: 'Inversée' },
    { x1: 320, y1: 10, x2: 390, y2: 40, label: 'Droite' },
  ];
  const cas = [
    ['top left corner', 100, 50, 0], ['bottom right corner', 300, 200, 0], ['inside', 150, 120, 0],
    ['just right of the edge', 301.5, 120, -1], ['just above', 150, 48.5, -1], ['the other zone\'s edge', 390, 40, 1],
  ];
  const { page, ctx, erreurs } = await ouvrir(jhs(zones));
  // Mouse events carry whole pixels: the picture is put on whole pixels so that its edges can be hit.
  await page.evaluate(() => {
    const boite = document.getElementById('MapBox');
    const r = boite.getBoundingClientRect();
    boite.style.left = Math.round(r.x) - r.x + 'px';
    boite.style.top = Math.round(r.y) - r.y + 'px';
  });
  await page.evaluate(() => {
    window.touchees = [];
    window.Cliquer = (k) => touchees.push(k);
  });
  for (const [, x, y] of cas) await page.mouse.click(...Object.values(await pointImage(page, x, y)));
  assert.deepEqual(await page.evaluate(() => touchees), cas.map((c) => c[3]));
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

const jct = (labels, jm = {}) => carte({ format: 'jct', zones: QUATRE().map((z, k) => ({ ...z, label: labels[k] })), jm });
const LABELS = ['paris', 'Lyon', 'Nice', '<b>Lille</b>'];
const cases = (page) => page.evaluate(() => [...document.querySelectorAll('#JctCases .JctCas')].map((c) => {
  const i = c.querySelector('input');
  return i ? ['in', i.value] : ['fixe', c.querySelector('.JctFixe').textContent];
}));

test('jct: Enter moves on and checks from the last box; typing survives the rebuild', async () => {
  const { page, ctx, erreurs } = await ouvrir(jct(LABELS));
  await page.click('#JctIn0');
  for (const [k, texte] of [[0, '  Paris '], [1, 'Lion'], [2, ''], [3, 'lille']]) {
    assert.equal(await page.evaluate(() => document.activeElement.id), `JctIn${k}`);
    await page.keyboard.type(texte);
    await page.keyboard.press('Enter');
  }
  await page.waitForFunction(() => document.getElementById('FeedbackDialog').open, null, ATTENTE);
  assert.equal(await message(page),
    'Your score is 25%.<br>Try again.<br>2 / 4');
  await page.evaluate(() => HideFeedback());
  assert.deepEqual(await cases(page), [['fixe', 'paris'], ['in', 'Lion'], ['in', ''], ['fixe', 'Lille']]);
  assert.deepEqual(await page.evaluate(() => [0, 1, 2, 3].map((k) => document.getElementById('Zone_' + k).className)),
    ['Zone Right', 'Zone Wrong', 'Zone Wrong', 'Zone Right']);
  assert.equal(await page.evaluate(() => document.getElementById('JctIn1').classList.contains('Wrong')), true);
  // Box 3 is gone with its fixed zone: Enter in box 2 checks.
  await page.fill('#JctIn1', 'lyon');
  await page.fill('#JctIn2', 'NICE');
  await page.press('#JctIn1', 'Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'JctIn2');
  await page.press('#JctIn2', 'Enter');
  await page.waitForFunction(() => Finished === true, null, ATTENTE);
  assert.deepEqual(await page.evaluate(() => [Score, Penalties, Locked, document.querySelectorAll('#JctCases input').length]), [75, 2, true, 0]);
  assert.equal(await message(page), 'Correct!<br>Your score is 75%.');
  assert.deepEqual(erreurs, []);
  await ctx.close();
});

test('jct: blanks around the answer never count; letter case counts only when asked', async () => {
  const cas = [
    ['case ignored', {}, '  Paris ', ['fixe', 'paris']],
    ['case-sensitive', { 'case-sensitive': '1' }, '  Paris ', ['in', '  Paris ']],
    ['case-sensitive, same case', { 'case-sensitive': '1' }, ' paris', ['fixe', 'paris']],
  ];
  for (const [nom, jm, texte, attendu] of cas) {
    const { page, ctx, erreurs } = await ouvrir(jct(LABELS, jm));
    await page.fill('#JctIn0', texte);
    await verifier(page);
    assert.deepEqual((await cases(page))[0], attendu, nom);
    assert.deepEqual(erreurs, [], nom);
    await ctx.close();
  }
});

// Every zone box lies over the picture, which fits its container.
const disposition = (page) => page.evaluate(() => {
  const img = document.getElementById('MapImage').getBoundingClientRect();
  const cont = document.getElementById('MainDiv').getBoundingClientRect();
  const dedans = [...document.querySelectorAll('#MapBox .Zone')].every((z) => {
    const r = z.getBoundingClientRect();
    return r.left >= img.left - 0.5 && r.right <= img.right + 0.5 && r.top >= img.top - 0.5 && r.bottom <= img.bottom + 0.5;
  });
  return { dedans, tient: img.right <= cont.right && img.left >= cont.left, echelle: Echelle, zones: document.querySelectorAll('#MapBox .Zone').length };
});

test('all modes: zones stay on the picture at a narrow width and after a resize', async () => {
  for (const format of ['jmm', 'jhs', 'jct']) {
    const { page, ctx, erreurs } = await ouvrir(carte({ format, zones: QUATRE() }), { largeur: 340 });
    const etroit = await disposition(page);
    assert.ok(etroit.dedans && etroit.tient && etroit.echelle < 1 && etroit.zones === 4, `${format} ${JSON.stringify(etroit)}`);
    if (format === 'jmm') await glisserVers(page, 'Card_1', await centre(page, 'Zone_1'));
    await page.setViewportSize({ width: 1000, height: 900 });
    await page.waitForFunction(() => Echelle === 1, null, ATTENTE);
    assert.ok((await disposition(page)).dedans, format);
    if (format === 'jmm') {
      const [c, z] = [await centre(page, 'Card_1'), await centre(page, 'Zone_1')];
      assert.ok(Math.abs(c.x - z.x) <= 1 && Math.abs(c.y - z.y) <= 1, 'the placed card follows its zone');
    }
    assert.deepEqual(erreurs, [], format);
    await ctx.close();
  }
});

test('zones are named in the page\'s language for screen readers', async () => {
  const cas = [['jmm', 'en', 'Zone 2'], ['jmm', 'de', 'Bereich 2'], ['jhs', 'ar', 'المنطقة 2'], ['jhs', 'es', 'Zona 2'], ['jmm', 'fr', 'Zone 2']];
  for (const [format, code, nom] of cas) {
    const { sec, g } = textesEleves(code, 'jmatch');
    const { page, ctx, erreurs } = await ouvrir(carte({ format, zones: QUATRE(), jm: sec, g }));
    assert.equal(await page.evaluate(() => document.documentElement.lang), code, `${format} ${code}`);
    assert.equal(await page.getAttribute('#Zone_1', 'aria-label'), nom, `${format} ${code}`);
    assert.deepEqual(erreurs, [], `${format} ${code}`);
    await ctx.close();
  }
});

test('right to left: zones keep their place on the picture and dropped labels sit centred on them', async () => {
  for (const format of ['jmm', 'jhs', 'jct']) {
    for (const largeur of [1280, 375]) {
      const { page, ctx, erreurs } = await ouvrir(carte({ format, zones: QUATRE(), g: { 'process-for-rtl': '1' } }), { largeur });
      assert.equal(await page.evaluate(() => getComputedStyle(document.body).direction), 'rtl');
      // Each zone lies where its corners say, counted from the picture's left edge.
      const places = await page.evaluate(() => {
        const b = document.getElementById('MapBox').getBoundingClientRect();
        return [0, 1, 2, 3].map((k) => {
          const r = document.getElementById('Zone_' + k).getBoundingClientRect();
          return [Math.round((r.x - b.x) / Echelle), Math.round((r.y - b.y) / Echelle)];
        });
      });
      for (const [k, [x, y]] of places.entries()) {
        assert.ok(Math.abs(x - QUATRE()[k].x1) <= 2 && Math.abs(y - QUATRE()[k].y1) <= 2, `${format} ${largeur} zone ${k}: ${x},${y}`);
      }
      if (format === 'jmm') {
        for (const k of [0, 1, 2, 3]) await glisserVers(page, `Card_${k}`, await centre(page, `Zone_${k}`));
        assert.deepEqual(await cartes(page), [0, 1, 2, 3], String(largeur));
        for (const k of [0, 1, 2, 3]) {
          const [c, z] = [await centre(page, `Card_${k}`), await centre(page, `Zone_${k}`)];
          assert.ok(Math.abs(c.x - z.x) <= 2 && Math.abs(c.y - z.y) <= 2, `${largeur} card ${k}: ${JSON.stringify([c, z])}`);
        }
        assert.equal(await verifier(page), 'Correct!<br>Your score is  100%.');
      }
      assert.deepEqual(erreurs, [], format);
      await ctx.close();
    }
  }
});

test('all modes: a picture that fails to load still builds, with the sizes of the zone data', async () => {
  for (const format of ['jmm', 'jhs', 'jct']) {
    const { page, ctx, erreurs } = await ouvrir(carte({ format, zones: QUATRE() }), { sansImage: true });
    const etat = await page.evaluate(() => ({
      taille: [ImgW, ImgH, document.getElementById('MapBox').style.width],
      zones: document.querySelectorAll('#MapBox .Zone').length,
      zone3: document.getElementById('Zone_3').style.cssText,
    }));
    assert.deepEqual(etat, { taille: [400, 300, '400px'], zones: 4, zone3: 'left: 220px; top: 170px; width: 160px; height: 110px;' }, format);
    assert.deepEqual(erreurs, [], format);
    await ctx.close();
  }
});

test('all modes: the timer\'s end locks the page, shows the score and sends it once', async () => {
  for (const format of ['jmm', 'jhs', 'jct']) {
    const s = await servir({});
    serveurs.push(s);
    const m = carte({ format, zones: QUATRE(), jm: { 'send-email': '1' }, g: { 'formmail-url': `${s.adresse}/recu`, 'times-up': 'Fini !' } });
    m.minuteur = { actif: true, secondes: '3' };
    const { page, ctx, erreurs } = await ouvrir(m, { avant: horlogeArretee });
    if (format === 'jct') await page.fill('#JctIn0', 'Nord-Ouest');
    if (format === 'jmm') await glisserVers(page, 'Card_0', await centre(page, 'Zone_0'));
    await page.clock.runFor(4000);
    assert.equal(await page.textContent('#TimerText'), 'Fini !', format);
    assert.equal(await message(page), 'Fini !<br>Your score is  0%.', format);
    assert.deepEqual(await page.evaluate(() => [Locked, TimeOver]), [true, true], format);
    await page.clock.runFor(100);
    await page.waitForFunction(() => true);
    for (let i = 0; i < 100 && s.recus.length < 1; i++) await new Promise((r) => setTimeout(r, 100));
    assert.equal(s.recus.length, 1, format);
    assert.match(s.recus[0].corps, /Score=0%25/, format);
    // Locked: checks and drags change nothing any more.
    await page.evaluate(() => CheckAnswers());
    assert.equal(await page.evaluate(() => Penalties), 0, format);
    await page.clock.runFor(60000);
    assert.equal(s.recus.length, 1, format);
    assert.deepEqual(erreurs, [], format);
    await ctx.close();
  }
});

test('all modes under scorm-again\'s SCORM 1.2 API: completed with the score, no call answers an error', async () => {
  const finir = {
    jmm: async (exo, page) => {
      for (const k of [0, 1, 2, 3]) {
        const a = await exo.locator(`#Card_${k}`).boundingBox();
        const b = await exo.locator(`#Zone_${k}`).boundingBox();
        await page.mouse.move(a.x + a.width / 2, a.y + a.height / 2);
        await page.mouse.down();
        await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2, { steps: 5 });
        await page.mouse.up();
      }
      await exo.locator('#CheckButton1').click();
    },
    jhs: async (exo) => {
      for (let n = 0; n < 4; n++) {
        const k = await exo.locator('body').evaluate(() => Ordre[Position]);
        await exo.locator(`#Zone_${k}`).click();
      }
    },
    jct: async (exo) => {
      for (const [k, z] of QUATRE().entries()) await exo.locator(`#JctIn${k}`).fill(z.label);
      await exo.locator('#CheckButton1').click();
    },
  };
  const attendu = { jmm: ['objJmm', 'intJmm', 'performance'], jhs: ['objJhs', 'intJhs', 'performance'], jct: ['objJct', 'intJct', 'fill-in'] };
  for (const format of ['jmm', 'jhs', 'jct']) {
    const s = await servir({
      '/page.html': pageVMap(carte({ format, zones: QUATRE(), g: { 'include-scorm-12': '1' } })),
      '/carte.png': { type: 'image/png', corps: PNG },
    });
    serveurs.push(s);
    s.documents['/lms.html'] = pageScorm('/page.html');
    const ctx = await navigateur.newContext({ viewport: { width: 1000, height: 900 } });
    const page = await ctx.newPage();
    await page.goto(`${s.adresse}/lms.html`);
    const exo = page.frameLocator('#exo');
    await page.waitForFunction(() => window.API.cmi.core.lesson_status === 'browsed', null, ATTENTE);
    await exo.locator('#MapImage').waitFor();
    await page.frames()[1].waitForFunction(() => window.Built === true, null, ATTENTE);
    await finir[format](exo, page);
    await page.waitForFunction(() => window.API.cmi.core.lesson_status === 'completed', null, ATTENTE);
    const bilan = await page.evaluate(() => ({
      score: window.API.cmi.core.score.raw,
      objectif: [window.ecrit['cmi.objectives.0.id'], window.ecrit['cmi.objectives.0.status'], window.ecrit['cmi.objectives.0.score.raw']],
      interaction: [window.ecrit['cmi.interactions.0.id'], window.ecrit['cmi.interactions.0.type']],
      fautifs: window.appels.filter((a) => a.resultat !== 'true' || a.erreur !== '0'),
      fini: window.appels.filter((a) => a.nom === 'LMSFinish').length,
    }));
    const [objectif, interaction, type] = attendu[format];
    assert.deepEqual(bilan, { score: '100', objectif: [objectif, 'completed', '100'], interaction: [interaction, type], fautifs: [], fini: 1 }, format);
    await ctx.close();
  }
});
