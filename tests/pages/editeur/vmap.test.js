// The VMap editor page in headless Chromium, on the built scripts and a host double whose
// files are real .jmt files (the kind's own reader and writer, bundled for the page): the
// picture, zones drawn, moved and resized with the mouse, the zone list, save and reopen.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { pngCarte, preparerVMap, carte } from '../vmap-outils.mjs';
import { affichageParents, appels, attendreQue, dernierTitre, genrePourDouble, lancerNavigateur, ouvrirEditeur, sansChromium } from './outils.mjs';

const DATA_URL = 'data:image/png;base64,' + pngCarte(400, 300).toString('base64');
const petitePng = pngCarte(200, 100).toString('base64');

// The map kind for the host double: reader, writer, empty model and pupil page.
const genreVMap = () => genrePourDouble(`import { TYPES, definirHabillage } from './web/src/moteur/registre.js';
  import { habiller } from './web/src/moteur/habillages.js';
  import './web/src/moteur/jmm/index.js';
  definirHabillage(habiller);
  const g = TYPES.jmm;
  window.genreEssai = { modeleVide: g.modeleVide, lire: g.lire, ecrire: g.ecrire, ext: 'jmt', pageEleve: (m) => g.genererHtm(m) };`);

let navigateur;
let genre;
before(async () => {
  if (sansChromium) return;
  genre = await genreVMap();
  navigateur = await lancerNavigateur();
});
after(async () => { await navigateur?.close(); });

const CHOIX = { nom: 'plan de ville.png', source: '/images/plan de ville.png', dataUrl: DATA_URL };

async function nouvelle(options = {}) {
  const page = await ouvrirEditeur(navigateur, { fichierPage: 'editeur-jmm.html', scripts: [genre], ...options });
  return page;
}

async function avecImage(options) {
  const page = await nouvelle(options);
  await page.evaluate((c) => { window.__hote.reponses.jmmChoisirImage = [c]; }, CHOIX);
  await page.locator('#b-image-vide').click();
  await attendreQue(page, () => !!(M.jmmImage && M.jmmImage.w), 'picture measured');
  return page;
}

// A pointer offset from the picture's corner, in screen pixels.
async function coin(page) {
  const r = await page.locator('#img-carte').boundingBox();
  return { x: r.x, y: r.y };
}
async function glisser(page, de, vers, etapes = 5) {
  const c = await coin(page);
  await page.mouse.move(c.x + de[0], c.y + de[1]);
  await page.mouse.down();
  await page.mouse.move(c.x + vers[0], c.y + vers[1], { steps: etapes });
  await page.mouse.up();
}
const coins = (page) => page.evaluate(() => M.zones.map((z) => [z.x1, z.y1, z.x2, z.y2]));

describe('VMap editor', { skip: sansChromium }, () => {
  test('a new map: the placeholder, no zone without a picture, the first warning', async () => {
    const page = await nouvelle();
    assert.equal(await page.isVisible('#vide-jmm'), true);
    assert.equal(await page.isHidden('#scene'), true);
    assert.equal(await page.locator('#etat').textContent(), '0 zone(s) — aucune image');
    assert.equal(await page.locator('.aucune-zone').textContent(), "Aucune zone pour l'instant.");
    await page.locator('#b-ajout-zone').click();
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'info'), 'message');
    assert.deepEqual((await appels(page, 'info')).map((a) => a[1]), ["Choisissez d'abord une image."]);
    assert.deepEqual(await page.evaluate(() => [M.zones.length, M.format]), [0, 'jmm']);
    await page.evaluate(() => { window.__hote.reponses.confirmer = [false]; });
    await page.locator('[data-creer]').click();
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'confirmer'), 'question');
    assert.equal((await appels(page, 'confirmer'))[0][1], "Aucune image n'a été choisie. Créer la page quand même ?");
    assert.deepEqual(page.erreurs, []);
  });

  test('"Choisir l\'image…" by keyboard: cancelled, the focus stays on it; chosen, it goes on to adding a zone', async () => {
    const page = await nouvelle();
    await page.evaluate((c) => { window.__hote.reponses.jmmChoisirImage = [null, c]; }, CHOIX);
    await page.locator('#b-image-vide').focus();
    await page.keyboard.press('Enter');
    await attendreQue(page, () => window.__hote.appels.filter((a) => a[0] === 'jmmChoisirImage').length === 1, 'choix annulé');
    await attendreQue(page, () => document.activeElement.id === 'b-image-vide', 'focus gardé');
    await page.keyboard.press('Enter');
    await attendreQue(page, () => !!(M.jmmImage && M.jmmImage.w), 'picture measured');
    await attendreQue(page, () => document.activeElement.id === 'b-ajout-zone', 'focus sur « + Ajouter une zone »');
    assert.deepEqual(page.erreurs, []);
  });

  test('drawing on the picture: a drag draws a zone, a click or under 5 px draws none', async () => {
    const page = await avecImage();
    await page.locator('#zoom').selectOption('1');
    assert.deepEqual(await page.evaluate(() => [M.jmmImage.nom, M.jmmImage.w, M.jmmImage.h, modifie]), ['plan de ville.png', 400, 300, true]);
    assert.equal(await page.locator('#taille-image').textContent(), '400 × 300 px');
    const cas = [
      ['a drag right and down', [50, 40], [150, 120], [[50, 40, 150, 120]]],
      ['a drag up and left: corners ordered', [300, 250], [220, 180], [[50, 40, 150, 120], [220, 180, 300, 250]]],
      ['a plain click', [200, 20], [200, 20], null],
      ['4 px wide', [10, 200], [14, 280], null],
      ['4 px high', [10, 200], [90, 204], null],
      ['past the picture: kept on it', [350, 260], [480, 390], [[50, 40, 150, 120], [220, 180, 300, 250], [350, 260, 400, 300]]],
    ];
    let attendu = [];
    for (const [nom, de, vers, apres] of cas) {
      await glisser(page, de, vers);
      if (apres) attendu = apres;
      assert.deepEqual(await coins(page), attendu, nom);
    }
    // The new zone's label takes the focus; typing stores it and tags the box.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'etiquette-2');
    await page.keyboard.type('Gare');
    assert.equal(await page.evaluate(() => M.zones[2].label), 'Gare');
    assert.equal(await page.locator('#zone-2 .zone-tag').textContent(), '3 · Gare');
    assert.equal(await page.locator('#etat').textContent(), '3 zone(s) — image plan de ville.png');
    assert.deepEqual(page.erreurs, []);
  });

  test('moving stops at the edge, resizing at 4 × 4, Delete removes, the added zone is a centred quarter', async () => {
    const page = await avecImage();
    await page.locator('#zoom').selectOption('1');
    await page.locator('#b-ajout-zone').click();
    assert.deepEqual(await coins(page), [[150, 113, 250, 188]]);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'etiquette-0');
    // Dragged by its box past the right edge: it stops there, its size kept.
    await glisser(page, [200, 150], [500, 150]);
    assert.deepEqual(await coins(page), [[300, 113, 400, 188]]);
    await glisser(page, [320, 120], [-80, -80]);
    assert.deepEqual(await coins(page), [[0, 0, 100, 75]]);
    // The handle at the bottom right corner: never smaller than 4 × 4.
    const poignee = await page.locator('#zone-0 .poignee').boundingBox();
    const c = await coin(page);
    await glisser(page, [poignee.x - c.x + 6, poignee.y - c.y + 6], [-50, -50]);
    assert.deepEqual(await coins(page), [[0, 0, 4, 4]]);
    // Delete in the label field types; outside a text field it removes the selected zone.
    await page.locator('#etiquette-0').fill('Nord');
    await page.locator('#etiquette-0').press('Delete');
    assert.equal(await page.evaluate(() => M.zones.length), 1);
    await page.locator('#zoom').focus();
    await page.keyboard.press('Delete');
    assert.deepEqual(await page.evaluate(() => [M.zones.length, sel]), [0, -1]);
    assert.equal(await page.locator('#etat').textContent(), '0 zone(s) — image plan de ville.png');
    assert.deepEqual(page.erreurs, []);
  });

  test('at 50 % the corners are twice the pointer offsets; the list edits coordinates', async () => {
    const page = await avecImage();
    await page.locator('#zoom').selectOption('0.5');
    assert.equal((await page.locator('#img-carte').boundingBox()).width, 200);
    await glisser(page, [20, 30], [120, 90]);
    assert.deepEqual(await coins(page), [[40, 60, 240, 180]]);
    await page.getByLabel('Zone 1 : x2').fill('300.6');
    await page.getByLabel('Zone 1 : x2').press('Tab');
    await page.getByLabel('Zone 1 : y1').fill('');
    await page.getByLabel('Zone 1 : y1').press('Tab');
    assert.deepEqual(await coins(page), [[40, 0, 301, 180]]);
    const boite = await page.locator('#zone-0').boundingBox();
    assert.deepEqual([boite.width, boite.height], [130.5, 90]);
    assert.deepEqual(await affichageParents(page, '.rang-zone .etiquette'), ['block']);
    // The number selects the zone and focuses its label; ✕ removes it.
    await page.locator('#rang-zone-0 .num').click();
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Étiquette de la zone 1');
    await page.getByLabel('Supprimer la zone 1').click();
    assert.equal(await page.evaluate(() => M.zones.length), 0);
    assert.deepEqual(page.erreurs, []);
  });

  test('mode, help, status and the warnings before creating the page', async () => {
    const page = await avecImage();
    const aide = () => page.locator('#aide-jmm').textContent();
    assert.match(await aide(), /^Les élèves déplaceront chaque étiquette sur la bonne zone\. Cliquez sur une zone/);
    await page.locator('#mode').selectOption('jhs');
    assert.match(await aide(), /^Mode hotspot : /);
    assert.equal(await page.evaluate(() => M.format), 'jhs');
    assert.equal(await page.locator('#etat').textContent(), '0 zone(s) — image plan de ville.png — hotspot (clic)');
    await page.locator('#mode').selectOption('jct');
    assert.match(await aide(), /^Mode clavier : /);
    assert.match(await page.locator('#etat').textContent(), / — clavier \(taper\)$/);
    const cas = [
      [() => {}, "Aucune zone n'a été tracée. Créer la page quand même ?"],
      [() => { M.zones.push({ x1: 1, y1: 1, x2: 50, y2: 50, label: ' ' }, { x1: 60, y1: 1, x2: 90, y2: 50, label: '' }, { x1: 1, y1: 60, x2: 9, y2: 90, label: 'a' }); }, '2 zone(s) sans étiquette. Créer la page quand même ?'],
    ];
    for (const [i, [preparer, attendu]] of cas.entries()) {
      await page.evaluate(preparer);
      await page.evaluate(() => { window.__hote.reponses.confirmer = [false]; });
      await page.locator('[data-creer]').click();
      await attendreQue(page, (n) => window.__hote.appels.filter((a) => a[0] === 'confirmer').length === n, 'question', i + 1);
      assert.equal((await appels(page, 'confirmer')).at(-1)[1], attendu);
    }
    assert.deepEqual(await appels(page, 'creerPage'), []);
    await page.evaluate(() => { M.zones[0].label = 'x'; M.zones[1].label = 'y'; });
    await page.locator('[data-creer]').click();
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'creerPage'), 'page created');
    const [, type, modele] = (await appels(page, 'creerPage'))[0];
    assert.equal(type, 'jmm');
    assert.equal(modele.paires.length, 4);
    assert.match(modele.paires[0].g, /^<img src="plan de ville.png" alt="plan de ville.png" width="400" height="300" usemap="#map" \/>/);
    assert.deepEqual(page.erreurs, []);
  });

  test('saved, reopened with the picture found beside; a missing picture is named, zones still listed', async () => {
    const page = await avecImage();
    await page.locator('#zoom').selectOption('1');
    await glisser(page, [10, 10], [110, 90]);
    await page.keyboard.type('Mairie & "place"');
    await page.locator('#titre').fill('Ma ville');
    await page.evaluate(() => window.__vmMenu('enregistrer'));
    await attendreQue(page, () => window.__hote.dialogue !== null, 'save dialog');
    await page.evaluate(() => window.__hote.dialogue.repondre('/classe/ville.jmt'));
    await attendreQue(page, () => !window.modifie, 'saved');
    const fichier = await page.evaluate(() => window.__hote.fichiers['/classe/ville.jmt']);
    assert.match(fichier, /<!-- variante-affichage: jmm -->/);
    assert.equal(await dernierTitre(page), 'VMap — ville.jmt — Velmora');

    for (const [nom, reponse, message] of [
      ['found beside', { nom: 'plan de ville.png', source: '/classe/plan de ville.png', dataUrl: DATA_URL }, null],
      ['missing', null, "L'image « plan de ville.png » est introuvable à côté du fichier.\nUtilisez « Choisir l'image… » pour la remplacer."],
    ]) {
      const autre = await nouvelle({
        requete: '?f=' + encodeURIComponent('/classe/ville.jmt'),
        avant: ([f, r]) => { window.__hoteDepart = { fichiers: { '/classe/ville.jmt': f }, reponses: { jmmChargerImage: [r] } }; },
        arg: [fichier, reponse],
      });
      await attendreQue(autre, () => window.__hote.appels.some((a) => a[0] === 'jmmChargerImage'), 'picture asked');
      assert.deepEqual((await appels(autre, 'jmmChargerImage'))[0].slice(1), ['/classe/ville.jmt', 'plan de ville.png'], nom);
      assert.deepEqual(await autre.evaluate(() => M.zones), [{ x1: 10, y1: 10, x2: 110, y2: 90, label: 'Mairie & "place"' }], nom);
      assert.equal(await autre.locator('#etiquette-0').inputValue(), 'Mairie & "place"', nom);
      if (message) {
        await attendreQue(autre, () => window.__hote.appels.some((a) => a[0] === 'info'), 'message');
        assert.deepEqual((await appels(autre, 'info')).map((a) => a[1]), [message], nom);
        assert.equal(await autre.isVisible('#vide-jmm'), true, nom);
      } else {
        await attendreQue(autre, () => !document.getElementById('scene').hidden, 'picture shown');
        assert.deepEqual(await autre.evaluate(() => [M.jmmImage.w, M.jmmImage.h, modifie]), [400, 300, false], nom);
        assert.deepEqual(await appels(autre, 'info'), [], nom);
      }
      assert.deepEqual(autre.erreurs, [], nom);
    }
    assert.deepEqual(page.erreurs, []);
  });

  test('an unreadable picture changes nothing, one of another size warns; undo never brings back a half-drawn zone', async () => {
    const page = await avecImage();
    await page.locator('#zoom').selectOption('1');
    // Drawn at once after the picture: the picture's pending snapshot is taken before the drag.
    await glisser(page, [10, 10], [110, 90]);
    await page.clock.runFor(700);
    await page.evaluate((c) => { window.__hote.reponses.jmmChoisirImage = [c]; }, { ...CHOIX, nom: 'autre.png', dataUrl: 'data:image/png;base64,' + btoa('x') });
    // Through the "⋯" menu, where the tool bar's button lives.
    await page.locator('#t-plus').click();
    await page.locator('#b-image').click();
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'info'), 'message');
    assert.deepEqual((await appels(page, 'info')).map((a) => a[1]), ["L'image « autre.png » n'a pas pu être lue."]);
    assert.equal(await page.evaluate(() => M.jmmImage.nom), 'plan de ville.png');
    await page.evaluate(() => window.__vmMenu('annuler'));
    await attendreQue(page, () => M.zones.length === 0, 'undone');
    assert.equal(await page.evaluate(() => M.jmmImage.nom), 'plan de ville.png');
    await page.evaluate(() => window.__vmMenu('retablir'));
    await attendreQue(page, () => M.zones.length === 1, 'redone');
    assert.deepEqual(await coins(page), [[10, 10, 110, 90]]);
    assert.equal(await page.isVisible('#scene'), true);
    assert.equal(await page.locator('.zone-boite').count(), 1);
    // Another picture of another size: the zones keep their pixels, the teacher is told.
    const petite = { nom: 'petite.png', source: '/images/petite.png', dataUrl: 'data:image/png;base64,' + petitePng };
    await page.evaluate((c) => { window.__hote.reponses.jmmChoisirImage = [c]; }, petite);
    await page.locator('#t-plus').click();
    await page.locator('#b-image').click();
    await attendreQue(page, () => M.jmmImage.nom === 'petite.png', 'picture replaced');
    assert.deepEqual((await appels(page, 'info')).map((a) => a[1]).at(-1),
      "La nouvelle image n'a pas la même taille que l'ancienne : vérifiez la position des zones.");
    assert.deepEqual(await page.evaluate(() => [M.jmmImage.w, M.jmmImage.h]), [200, 100]);
    assert.deepEqual(await coins(page), [[10, 10, 110, 90]]);
    assert.deepEqual(page.erreurs, []);
  });
  test('tags and the handle stay whole at the picture\'s edges: a tag too long for what is left there ends with an ellipsis', async () => {
    const page = await avecImage();
    for (const zoom of ['1', '1.5', '0.5']) {
      await page.locator('#zoom').selectOption(zoom);
      const vu = await page.evaluate(() => {
        M.zones = [
          { x1: 10, y1: 10, x2: 150, y2: 90, label: 'Nord' },
          { x1: 340, y1: 140, x2: 399, y2: 165, label: 'Une zone au bord droit du plan, bien trop longue' },
          { x1: 385, y1: 290, x2: 400, y2: 300, label: 'Coin' },
        ];
        window.sel = 2;
        dessiner();
        const img = document.getElementById('img-carte').getBoundingClientRect();
        // The point each corner shows, from the engine's own hit test: a clipped part shows the picture.
        const montre = (e, x, y) => e.contains(document.elementFromPoint(x, y));
        return [...document.querySelectorAll('.zone-tag')].map((t) => {
          const r = t.getBoundingClientRect();
          return { dedans: r.right <= img.right + 8, entier: montre(t, r.right - 1, r.top + 1), coupe: t.scrollWidth > t.clientWidth };
        }).concat((() => {
          const p = document.querySelector('.poignee').getBoundingClientRect();
          return [{ poignee: montre(document.querySelector('.poignee'), p.right - 1, p.bottom - 1) }];
        })());
      });
      assert.deepEqual(vu, [
        { dedans: true, entier: true, coupe: false },
        { dedans: true, entier: true, coupe: true },
        { dedans: true, entier: true, coupe: true },
        { poignee: true },
      ], `zoom ${zoom}`);
    }
    assert.deepEqual(page.erreurs, []);
  });
  test('of two zones in one place, the later shows on top, and the selected one above it, whatever their numbers', async () => {
    const page = await avecImage();
    await page.locator('#zoom').selectOption('1');
    // Zone 0 and zone 450 lie on one another (far apart in number); the others elsewhere.
    await page.evaluate(() => {
      M.zones = Array.from({ length: 500 }, (_, i) => (i === 0 || i === 450
        ? { x1: 100, y1: 100, x2: 200, y2: 200, label: `Z${i}` }
        : { x1: 300, y1: (i % 100) * 2, x2: 304, y2: (i % 100) * 2 + 1, label: '' }));
    });
    const dessus = async (sel) => {
      await page.evaluate((s) => { window.sel = s; dessiner(); }, sel);
      await attendreQue(page, () => document.querySelectorAll('.zone-boite').length === 500, 'all boxes');
      return page.evaluate(() => {
        const i = document.getElementById('img-carte').getBoundingClientRect();
        // The middle of the shared place, and the selected box's handle at its corner.
        const k = (x, y) => document.elementFromPoint(i.left + x, i.top + y)?.closest('.zone-boite')?.dataset.k;
        return [k(150, 150), k(199, 199)];
      });
    };
    assert.deepEqual(await dessus(-1), ['450', '450']);
    assert.deepEqual(await dessus(0), ['0', '0']);
    assert.deepEqual(await dessus(450), ['450', '450']);
    assert.deepEqual(page.erreurs, []);
  });
  test('undo and redo of moved, added and deleted zones restore the model and the boxes drawn', async () => {
    const page = await avecImage();
    await page.locator('#zoom').selectOption('1');
    await glisser(page, [10, 10], [110, 90]);
    await glisser(page, [200, 150], [260, 200]);
    await page.evaluate(() => histFixer());
    // What the picture shows: each box's number, place, size and text; the selected zone's
    // box alone marked, with its handle.
    const boites = async () => {
      const { vues, choix } = await page.evaluate(() => {
        // Where the box shows on the picture, at the zoom of 1 set above: picture pixels.
        const placeSurImage = (b) => {
          const i = document.getElementById('img-carte').getBoundingClientRect();
          const r = b.getBoundingClientRect();
          return [r.left - i.left, r.top - i.top, r.width, r.height].map(Math.round);
        };
        return {
          vues: [...document.querySelectorAll('#scene .zone-boite')].map((b) =>
            [b.id, b.dataset.k, ...placeSurImage(b), b.textContent]),
          choix: [...document.querySelectorAll('#scene .zone-boite')].map((b, k) =>
            b.className === 'zone-boite' + (k === sel ? ' sel' : '') && !!b.querySelector('.poignee') === (k === sel)),
        };
      });
      assert.ok(choix.every(Boolean), 'selection drawn');
      return vues;
    };
    // What the zone list shows against the model: each row's number, label, corners, selection.
    const ecartsListe = () => page.evaluate(() => {
      const rangs = [...document.querySelectorAll('#liste-zones .rang-zone')];
      const faux = rangs.length === M.zones.length ? [] : [`${rangs.length} rows for ${M.zones.length} zones`];
      rangs.forEach((r, k) => {
        const z = M.zones[k];
        const vu = [r.id, r.querySelector('.etiquette').value, ...[...r.querySelectorAll('[data-coord]')].map((c) => c.value),
          r.classList.contains('sel')];
        const attendu = [`rang-zone-${k}`, z.label, String(z.x1), String(z.y1), String(z.x2), String(z.y2), k === sel];
        if (JSON.stringify(vu) !== JSON.stringify(attendu)) faux.push(JSON.stringify(vu));
      });
      return faux;
    });
    const etats = [[await page.evaluate(() => JSON.stringify(M)), await boites()]];
    await glisser(page, [50, 50], [150, 100]);
    await page.evaluate(() => histFixer());
    etats.push([await page.evaluate(() => JSON.stringify(M)), await boites()]);
    await page.locator('#rang-zone-0 .suppr').click();
    await page.evaluate(() => histFixer());
    etats.push([await page.evaluate(() => JSON.stringify(M)), await boites()]);
    assert.deepEqual(etats.map(([, b]) => b.length), [2, 2, 1]);
    assert.notDeepEqual(etats[1][1][0], etats[0][1][0], 'the first zone moved');
    for (const [sens, ordre] of [['annuler', [1, 0]], ['retablir', [1, 2]]]) {
      for (const i of ordre) {
        await page.evaluate((f) => window[f](), sens);
        assert.equal(await page.evaluate(() => JSON.stringify(M)), etats[i][0], `${sens} → ${i}`);
        assert.deepEqual(await boites(), etats[i][1], `${sens} → ${i}`);
        assert.deepEqual(await ecartsListe(), [], `${sens} → ${i}`);
      }
    }
    // A label typed then undone: the field keeps the focus, shows the label back, and so does its box.
    await page.locator('#etiquette-0').fill('Gare');
    await page.evaluate(() => { document.activeElement.dataset.marque = 'oui'; histFixer(); annuler(); });
    assert.deepEqual(await page.evaluate(() => [document.activeElement.dataset.marque, document.activeElement.value, M.zones[0].label]),
      ['oui', '', '']);
    assert.equal(await page.locator('#zone-0 .zone-tag').textContent(), '1');
    assert.deepEqual(await ecartsListe(), []);
    await page.evaluate(() => retablir());
    assert.deepEqual(await page.evaluate(() => [document.activeElement.value, M.zones[0].label]), ['Gare', 'Gare']);
    assert.equal(await page.locator('#zone-0 .zone-tag').textContent(), '1 · Gare');
    // The boxes kept in place are those a drawing from nothing gives.
    await page.evaluate(() => annuler());
    const gardees = await boites();
    await page.evaluate(() => { for (const b of document.querySelectorAll('.zone-boite')) b.remove(); dessiner(); });
    assert.deepEqual(await boites(), gardees);
    assert.deepEqual(page.erreurs, []);
  });

  test('a map of two thousand zones draws its boxes over a few frames; an undo meanwhile ends drawn as the model', async () => {
    const genreNode = await preparerVMap();
    const zones = Array.from({ length: 2000 }, (_, i) => {
      const x = (i % 50) * 8;
      const y = Math.floor(i / 50) * 7;
      return { x1: x, y1: y, x2: x + 6, y2: y + 5, label: `Zone ${i + 1}` };
    });
    const fichier = Buffer.from(genreNode.ecrire(carte({ titre: 'Deux mille', zones, image: { nom: 'carte.png', w: 400, h: 300 } }))).toString('latin1');
    const page = await nouvelle({
      requete: '?f=' + encodeURIComponent('/classe/deux-mille.jmt'),
      avant: ([f, r]) => { window.__hoteDepart = { fichiers: { '/classe/deux-mille.jmt': f }, reponses: { jmmChargerImage: [r] } }; },
      arg: [fichier, { nom: 'carte.png', source: '/classe/carte.png', dataUrl: DATA_URL }],
    });
    await attendreQue(page, () => !document.getElementById('scene').hidden, 'picture shown');
    await page.locator('#zoom').selectOption('1');
    // Every box drawn where its zone is, with its number and label, the selection alone marked.
    const ecarts = () => page.evaluate(() => {
      // Where the box shows on the picture, at the zoom of 1 set above: picture pixels.
      const placeSurImage = (b) => {
        const i = document.getElementById('img-carte').getBoundingClientRect();
        const r = b.getBoundingClientRect();
        return [r.left - i.left, r.top - i.top, r.width, r.height].map(Math.round);
      };
      const boites = [...document.querySelectorAll('#scene .zone-boite')];
      const faux = [];
      if (boites.length !== M.zones.length) faux.push(`${boites.length} boxes for ${M.zones.length} zones`);
      boites.forEach((b, k) => {
        const z = M.zones[k];
        const vu = [b.id, ...placeSurImage(b), b.textContent, b.classList.contains('sel')];
        const attendu = [`zone-${k}`, z.x1, z.y1, z.x2 - z.x1, z.y2 - z.y1, `${k + 1} · ${z.label}`, k === sel];
        if (JSON.stringify(vu) !== JSON.stringify(attendu)) faux.push(JSON.stringify(vu));
      });
      return faux.slice(0, 3);
    });
    await attendreQue(page, () => document.querySelectorAll('.zone-boite').length === 2000, 'all boxes');
    assert.deepEqual(await ecarts(), []);
    const avant = await page.evaluate(() => JSON.stringify(M));

    // Drawn again from nothing, a zone deleted and the deletion undone before the boxes are all there.
    const enCours = await page.evaluate(() => {
      for (const b of document.querySelectorAll('.zone-boite')) b.remove();
      dessiner();
      const premiers = document.querySelectorAll('.zone-boite').length;
      document.querySelector('#rang-zone-0 .suppr').click();
      histFixer();
      annuler();
      return [premiers, document.querySelectorAll('.zone-boite').length];
    });
    assert.ok(enCours.every((n) => n > 0 && n < 2000), `boxes drawn at once: ${enCours}`);
    assert.equal(await page.evaluate(() => JSON.stringify(M)), avant);
    await attendreQue(page, () => document.querySelectorAll('.zone-boite').length === 2000, 'all boxes after the undo');
    assert.deepEqual(await ecarts(), []);

    await page.evaluate(() => retablir());
    assert.deepEqual(await page.evaluate(() => [M.zones.length, M.zones[0].label]), [1999, 'Zone 2']);
    assert.deepEqual(await ecarts(), []);
    assert.deepEqual(page.erreurs, []);
  });
});
