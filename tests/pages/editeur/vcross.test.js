// The VCross editor page in headless Chromium, on the built scripts and a host double whose
// files are real .jcw files (the kind's own reader and writer, bundled for the page).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { affichageParents, appels, attendreQue, figerHorloge, genreDocument, lancerNavigateur, noterEcrits, ouvrirEditeur, sansChromium, apresPause } from './outils.mjs';

let navigateur;
let genre;
before(async () => {
  if (sansChromium) return;
  genre = await genreDocument('web/src/moteur/jcross/document.js', 'lireJcw', 'ecrireJcw');
  navigateur = await lancerNavigateur();
});
after(async () => { await navigateur?.close(); });

const CROISE = `<?xml version="1.0" encoding="ISO-8859-1"?><hotpot-jcross-file><data><title>Animaux</title><crossword>
<grid><row><cell>C</cell><cell>A</cell><cell>T</cell><cell></cell></row><row><cell>U</cell><cell></cell><cell></cell><cell></cell></row>
<row><cell>P</cell><cell></cell><cell></cell><cell></cell></row></grid>
<clues><item><word>CAT</word><def>chat</def></item></clues></crossword></data></hotpot-jcross-file>
<!-- vcross-mots-hors-grille: ["DOG"] -->`;

function ouvrir(options = {}) {
  return ouvrirEditeur(navigateur, {
    fichierPage: 'editeur-jcross.html',
    scripts: [genre],
    requete: '?f=' + encodeURIComponent('/classe/animaux.jcw'),
    avant: (q) => { window.__hoteDepart = { fichiers: { '/classe/animaux.jcw': q } }; },
    arg: CROISE,
    ...options,
  });
}

const modele = (page) => page.evaluate(() => JSON.parse(JSON.stringify(M)));
const focus = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);
// What the grid and the clue panel show, to be compared with the model and with a drawing
// from nothing.
const dessin = (page) => page.evaluate(() => ({
  lettres: [...document.querySelectorAll('#grille tr')].map((tr) => [...tr.querySelectorAll('input')].map((i) => i.value)),
  pleines: [...document.querySelectorAll('#grille tr')].map((tr) => [...tr.querySelectorAll('input')].map((i) => i.className)),
  indices: [...document.querySelectorAll('.rang-indice input')].map((i) => [i.getAttribute('aria-label'), i.value]),
  rangs: [...document.querySelectorAll('#indices h3, .rang-indice')].map((r) => r.textContent),
}));

const redessine = (page) => page.evaluate(() => {
  document.getElementById('grille').replaceChildren();
  document.getElementById('indices').replaceChildren();
  dessiner();
});

describe('VCross editor', { skip: sansChromium }, () => {
  test('the file on display: word area, clue panel and status', async () => {
    const page = await ouvrir();
    assert.equal(await page.inputValue('#mots'), 'CAT ; chat\nCUP\nDOG');
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('.groupe-indices h3')].map((e) => e.textContent)), ['Horizontalement', 'Verticalement']);
    assert.equal(await page.getAttribute('.rang-indice input', 'aria-label'), 'Définition 1 Horizontalement (CAT)');
    assert.equal(await page.textContent('#etat'), '3 × 4 cases, 2 mot(s) (+ 1 hors grille) — /classe/animaux.jcw');
    assert.deepEqual(await affichageParents(page, '#mots, .rang-indice input'), ['block', 'block', 'block']);
    await page.locator('.rang-indice input').nth(1).fill('tasse');
    assert.equal((await modele(page)).indices.CUP, 'tasse');
    assert.equal(await page.evaluate(() => modifie), true);
  });

  test('typing in the grid: direction, Enter, Space, Backspace, upper case', async () => {
    const page = await ouvrir();
    await page.fill('#g-1-1', 'ab');
    let m = await modele(page);
    assert.equal(m.grille[1][1], 'B', '"ab" keeps B');
    assert.equal(await focus(page), 'g-1-2', 'across: the focus moves one cell right');
    await page.click('#g-0-3');
    await page.keyboard.press('Enter');
    assert.equal(await page.textContent('#b-sens'), 'Sens de saisie : ↓');
    await page.keyboard.type('s');
    assert.equal(await focus(page), 'g-1-3', 'down after a letter');
    await page.keyboard.press('Backspace');
    assert.equal(await focus(page), 'g-0-3', 'Backspace on an empty cell goes one row up');
    await page.keyboard.press('Backspace');
    assert.equal(await focus(page), 'g-0-3');
    m = await modele(page);
    assert.equal(m.grille[0][3], '');
    await page.click('#g-2-1');
    await page.keyboard.type('ß');
    assert.equal((await modele(page)).grille[2][1], 'ß', 'one typed character stays one');
    assert.equal(await focus(page), 'g-2-1', 'a move off the grid does nothing');
    await page.keyboard.press('Enter');
    await page.keyboard.press(' ');
    assert.equal((await modele(page)).grille[2][1], '');
    assert.equal(await focus(page), 'g-2-2', 'Space empties and moves on');
    await attendreQue(page, () => document.querySelectorAll('.rang-indice').length === 4, 'clue panel refreshed: CAT, UB, CUP, AB');
    // The grid is one Tab stop, the cell last in focus: Tab leaves it, Shift+Tab comes back there.
    const arrets = () => page.evaluate(() => [...document.querySelectorAll('#grille input')].filter((i) => i.tabIndex >= 0).map((i) => i.id));
    assert.deepEqual(await arrets(), ['g-2-2']);
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.closest('#grille')), null);
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focus(page), 'g-2-2');
  });

  test('a key in the grid writes nothing into the cell holding the focus, and the clues only when the words change', async () => {
    const page = await ouvrir();
    // Every text written by the page into the field that has the focus, and every text the
    // browser deletes there (WebKit lays out and repaints the whole window for either).
    await page.evaluate(() => {
      window.dansLeFocus = [];
      const valeur = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
      Object.defineProperty(HTMLInputElement.prototype, 'value', { ...valeur, set(v) {
        if (this === document.activeElement) window.dansLeFocus.push(this.id);
        valeur.set.call(this, v);
      } });
      document.addEventListener('beforeinput', (e) => {
        if (e.inputType.startsWith('delete')) window.dansLeFocus.push(`${e.target.id} ${e.inputType}`);
      });
    });
    await noterEcrits(page);
    const cas = [
      // A letter making new words (UX, AX): the cell after it takes the focus, the panel is drawn again.
      ['#g-1-1', 'x', 'g-1-2', 'X', true],
      // The same letter again: the same words, the panel kept.
      ['#g-1-1', 'X', 'g-1-2', 'X', false],
      // A letter on its own (no word): the panel kept.
      ['#g-2-2', 'z', 'g-2-3', 'Z', false],
      // Space empties the cell and moves on.
      ['#g-1-1', ' ', 'g-1-2', '', true],
      // The last cell of a row keeps the focus, and the letter as typed until it is left.
      ['#g-1-3', 'y', 'g-1-3', 'Y', false],
      // Backspace and Delete empty a cell in place (CAT, CUP lose a letter).
      ['#g-0-2', 'Backspace', 'g-0-2', '', true],
      ['#g-2-0', 'Delete', 'g-2-0', '', true],
    ];
    for (const [cellule, touche, ensuite, lettre, indices] of cas) {
      await page.click(cellule);
      await apresPause(page);
      await page.evaluate(() => { window.ecrits = []; window.dansLeFocus = []; });
      if (touche.length > 1) await page.keyboard.press(touche);
      else await page.keyboard.type(touche);
      await apresPause(page);
      const nom = `${cellule} « ${touche} »`;
      assert.deepEqual(await page.evaluate(() => window.dansLeFocus), [], nom);
      assert.equal(await focus(page), ensuite, nom);
      const [r, c] = cellule.slice(3).split('-').map(Number);
      assert.equal((await modele(page)).grille[r][c], lettre, nom);
      assert.equal((await page.inputValue(cellule)).toLocaleUpperCase(), lettre, `${nom}: shown upper-cased`);
      assert.equal((await page.evaluate(() => window.ecrits)).some((e) => e.includes('indices')), indices, nom);
      // Once the focus is elsewhere, every cell holds the model's letter.
      await page.focus('#titre');
      assert.deepEqual((await dessin(page)).lettres, (await modele(page)).grille, nom);
    }
    assert.deepEqual(page.erreurs, []);
  });

  test('the clue panel keeps its box as clues come and go, fills its column and scrolls its list', async () => {
    const page = await ouvrir();
    // Its size contained, a text drawn into it lays out the panel alone, not the working area.
    const contenu = await page.evaluate(() => getComputedStyle(document.getElementById('indices')).contain);
    assert.ok(contenu === 'strict' || ['size', 'layout', 'paint'].every((c) => contenu.includes(c)), contenu);
    // A 12 × 12 grid throughout: only its words change. `mots(n)` puts n two-letter words
    // across on the even rows, four to a row, none down: AE, BE, CE…
    await page.evaluate(() => {
      window.mots = (n) => Array.from({ length: 12 }, (_, r) => Array.from({ length: 12 }, (_, c) => {
        const i = (r / 2) * 4 + Math.floor(c / 3);
        return r % 2 === 0 && c % 3 < 2 && i < n ? [String.fromCharCode(65 + i), 'E'][c % 3] : '';
      }));
      window.boite = () => {
        const r = document.getElementById('indices').getBoundingClientRect();
        return [r.left, r.top, r.width, r.height];
      };
      window.mesure = () => {
        const zone = document.getElementById('indices');
        const col = zone.closest('.col-mots').getBoundingClientRect();
        const travail = document.getElementById('travail');
        const fond = travail.getBoundingClientRect().bottom - parseFloat(getComputedStyle(travail).paddingBottom);
        return {
          rangs: zone.querySelectorAll('.rang-indice').length,
          defile: zone.scrollHeight > zone.clientHeight,
          // The panel reaches its column's foot, the column at least the work area's.
          pied: Math.round(zone.getBoundingClientRect().bottom) === Math.round(col.bottom),
          remplit: Math.round(col.bottom) >= Math.round(fond),
          travail: travail.scrollHeight <= travail.clientHeight,
          assez: zone.clientHeight >= 10 * parseFloat(getComputedStyle(zone).fontSize) - 1,
        };
      };
      M.grille = mots(0);
      dessiner();
    });
    // The header settles its lists once the page has drawn (narrowed by the width missing),
    // which on a busy machine can come after this: the box is taken once two frames agree.
    const depart = await attendreQue(page, async () => {
      const avant = boite();
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      const apres = boite();
      return avant.every((v, i) => v === apres[i]) && apres;
    }, 'le panneau posé');
    // [step, words, rows, the list scrolls]
    const etapes = [
      ['24 words', 24, 24, true],
      ['no word', 0, 0, false],
      ['one word', 1, 1, false],
      ['3 words', 3, 3, false],
      ['24 words again', 24, 24, true],
    ];
    for (const [quoi, n, rangs, defile] of etapes) {
      await page.evaluate((k) => { M.grille = mots(k); dessiner(); }, n);
      assert.deepEqual(await page.evaluate(() => mesure()), { rangs, defile, pied: true, remplit: true, travail: true, assez: true }, quoi);
      assert.deepEqual(await page.evaluate(() => boite()), depart, `${quoi}: the panel keeps its box`);
    }

    // A clue typed near the end of the scrolled list: words added and taken out elsewhere keep
    // its box, its text, its selection and the list's scroll.
    await page.evaluate(() => { document.getElementById('indices').scrollTop = 1e6; });
    const champ = page.locator('.rang-indice input').nth(22);
    await champ.click();
    await page.keyboard.type('deux lettres');
    await page.evaluate(() => {
      window.champ = document.activeElement;
      champ.setSelectionRange(5, 8);
      window.defilement = document.getElementById('indices').scrollTop;
    });
    assert.ok(await page.evaluate(() => defilement > 0), 'the list scrolled');
    const garde = () => page.evaluate(() => {
      const zone = document.getElementById('indices');
      const r = champ.getBoundingClientRect();
      const z = zone.getBoundingClientRect();
      return [document.activeElement === champ, champ.value, champ.selectionStart, champ.selectionEnd,
        zone.scrollTop === defilement, r.top >= z.top && r.bottom <= z.bottom];
    });
    const changements = [
      // AAE down at the first column (the number 1 it starts on is the across word's): one row more.
      ['a word added', () => { M.grille[1][0] = 'A'; }, 25],
      ['the word taken out', () => { M.grille[1][0] = ''; }, 24],
      // The first word cut: every row after it renumbered, the field's among them. The list,
      // scrolled to its end, is one row shorter: its scroll goes back by that row.
      ['the first word cut', () => { M.grille[0][1] = ''; }, 23, false],
    ];
    for (const [quoi, changer, rangs, defileGarde = true] of changements) {
      await page.evaluate(changer);
      await page.evaluate(() => dessiner());
      assert.equal((await page.evaluate(() => mesure())).rangs, rangs, quoi);
      assert.deepEqual(await garde(), [true, 'deux lettres', 5, 8, defileGarde, true], quoi);
      assert.deepEqual(await page.evaluate(() => boite()), depart, `${quoi}: the panel keeps its box`);
    }

    // The window resized: the panel still fills its column, taller, narrower, in one column.
    for (const [largeur, hauteur, uneColonne] of [[1280, 1000, false], [1000, 700, false], [800, 820, true]]) {
      await page.setViewportSize({ width: largeur, height: hauteur });
      const quoi = `${largeur} × ${hauteur}`;
      const m = await page.evaluate(() => mesure());
      assert.deepEqual([m.pied, m.remplit, m.assez, m.defile], [true, true, true, true], quoi);
      assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('.corps')).gridTemplateColumns.split(' ').length),
        uneColonne ? 1 : 2, quoi);
      const [colonne, zone] = await page.evaluate(() => [document.querySelector('.col-mots').getBoundingClientRect().width,
        document.getElementById('indices').getBoundingClientRect().width]);
      assert.equal(zone, colonne, `${quoi}: the panel as wide as its column`);
    }
    assert.deepEqual(page.erreurs, []);
  });

  test('words changed in the grid keep the clue rows still theirs, the panel as drawn from nothing', async () => {
    const page = await ouvrir();
    await page.locator('.rang-indice input').nth(1).fill('tasse');
    // [step, change to the grid, rows kept (by label once drawn)]
    const etapes = [
      ['CAT becomes CATS', () => { M.grille[0][3] = 'S'; }, ['Définition 1 Verticalement (CUP)']],
      ['UX and AX added, numbers unchanged before them', () => { M.grille[1][1] = 'X'; },
        ['Définition 1 Horizontalement (CATS)', 'Définition 1 Verticalement (CUP)']],
      ['C taken out: CATS and CUP cut, UX and AX renumbered', () => { M.grille[0][0] = ''; },
        ['Définition 2 Horizontalement (UX)', 'Définition 1 Verticalement (AX)']],
      ['C put back', () => { M.grille[0][0] = 'C'; }, ['Définition 3 Horizontalement (UX)', 'Définition 2 Verticalement (AX)']],
      ['no word', () => { M.grille = M.grille.map((l) => l.map(() => '')); }, []],
    ];
    for (const [etape, changer, gardes] of etapes) {
      // Rows by direction and word: a renumbered row kept is the same box under a new label.
      await page.evaluate(() => {
        window.__mot = (r) => r.querySelector('input').getAttribute('aria-label').replace(/^Définition \d+ /, '');
        window.__rangs = new Map([...document.querySelectorAll('.rang-indice')].map((r) => [__mot(r), r]));
      });
      await page.evaluate(changer);
      await page.evaluate(() => dessiner());
      const memes = await page.evaluate(() => [...document.querySelectorAll('.rang-indice')]
        .filter((r) => window.__rangs.get(__mot(r)) === r)
        .map((r) => r.querySelector('input').getAttribute('aria-label')));
      assert.deepEqual(memes, gardes, etape);
      const d = await dessin(page);
      await redessine(page);
      assert.deepEqual(await dessin(page), d, `${etape}: as drawn from nothing`);
    }
    assert.equal((await modele(page)).indices.CUP, 'tasse');
    assert.deepEqual(page.erreurs, []);
  });

  test('size: 50 rows give 40, an empty field 15, letters kept in place', async () => {
    const page = await ouvrir();
    await page.fill('#n-lignes', '50');
    await page.fill('#n-colonnes', '');
    await page.click('#b-taille');
    const m = await modele(page);
    assert.equal(m.grille.length, 40);
    assert.equal(m.grille[0].length, 15);
    assert.deepEqual(m.grille[0].slice(0, 3), ['C', 'A', 'T']);
    await page.fill('#n-lignes', '2');
    await page.fill('#n-colonnes', '2');
    await page.click('#b-taille');
    assert.deepEqual((await modele(page)).grille, [['C', 'A', 'T'], ['U', '', ''], ['P', '', '']], 'clamped to 3 × 3');
  });

  test('generation: words, clues, asking first, words that do not cross', async () => {
    const page = await ouvrir({ avant: (q) => { window.__hoteDepart = { fichiers: { '/classe/animaux.jcw': q }, reponses: { confirmer: [false, true, true] } }; } });
    const avant = await modele(page);
    await page.fill('#mots', 'SOLEIL ; sun\nLUNE ; moon\nÉTOILE\n pomme de terre ; potato\nXYZ');
    await page.click('#b-generer');
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'confirmer'), 'question asked');
    assert.deepEqual(await modele(page), avant, '"Non" changes nothing');
    await page.click('#b-generer');
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'info'), 'message');
    const m = await modele(page);
    assert.deepEqual(m.horsGrille, ['XYZ']);
    assert.equal(m.indices.SOLEIL, 'sun');
    assert.equal(m.indices.POMMEDETERRE, 'potato');
    assert.equal(m.indices.ÉTOILE, undefined);
    assert.equal(m.indices.CAT, 'chat', 'other clues stay');
    const info = (await appels(page, 'info'))[0][1];
    assert.match(info, /^Ces mots n'ont pas pu être croisés avec les autres :\nXYZ\n\n/);
    assert.match(info, /Dans les mots mêlés, ils seront quand même cachés dans la grille\.$/);
    // Two crossing words are padded to 3 × 3.
    await page.fill('#mots', 'AB\nBC');
    await page.click('#b-generer');
    await attendreQue(page, () => M.grille.length === 3 && M.grille[0].length === 3 && M.grille.flat().join('') === 'ABC', '3 × 3');
  });

  test('fewer than two words, empty grid: message, refused preview, questions before creating', async () => {
    const page = await ouvrir();
    await page.fill('#mots', 'A\nCHAT');
    await page.click('#b-generer');
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'info'), 'message');
    assert.equal((await appels(page, 'info'))[0][1], 'Saisissez au moins deux mots (un par ligne).');
    assert.equal(await page.evaluate(() => verifierAvantCreer()), '1 mot(s) sans définition. Créer la page quand même ?');
    await page.evaluate(() => { M.format = 'motsmeles'; });
    assert.equal(await page.evaluate(() => verifierAvantCreer()), null);
    await page.evaluate(() => { M.grille = M.grille.map((l) => l.map(() => '')); dessiner(); });
    assert.equal(await page.evaluate(() => verifierAvantCreer()), 'La grille ne contient aucun mot. Créer la page quand même ?');
    assert.match(await page.evaluate(() => refuserApercu()), /^La grille est vide : l'aperçu n'aurait rien à montrer\./);
    assert.equal(await page.textContent('#indices'), 'Aucun mot dans la grille.');
  });

  test('variant and landmarks follow the model and mark it', async () => {
    const page = await ouvrir();
    await page.selectOption('#format', 'motsmelesdef');
    await page.check('#reperes');
    const m = await modele(page);
    assert.equal(m.format, 'motsmelesdef');
    assert.equal(m.reperes, true);
    assert.match(await page.textContent('#aide-format'), /^Mots mêlés plus difficiles/);
    await page.click('#b-vider');
    await attendreQue(page, () => M.grille.flat().every((v) => v === '') && M.horsGrille.length === 0, 'grid emptied');
  });

  test('undo and redo of letters and clues restore the model and the drawing, the cursor staying in its cell', async () => {
    const page = await ouvrir();
    // Each change below must make one step, however slowly the machine runs the test.
    await figerHorloge(page);
    await page.evaluate(() => { window.__case = document.getElementById('g-0-0'); });
    const m0 = await modele(page);
    const d0 = await dessin(page);
    assert.deepEqual(d0.lettres, m0.grille);
    await page.fill('#g-1-1', 'x');
    await page.fill('#g-2-1', 'y');
    // The clue list follows once typing pauses.
    await page.clock.runFor(500);
    await attendreQue(page, () => document.querySelectorAll('.rang-indice').length === 5, 'clues of UX, PY and AXY');
    await page.locator('.rang-indice input').nth(1).fill('inconnu');
    await page.evaluate(() => histFixer());
    const m1 = await modele(page);
    const d1 = await dessin(page);
    assert.deepEqual(d1.lettres, [['C', 'A', 'T', ''], ['U', 'X', '', ''], ['P', 'Y', '', '']]);
    await page.click('#g-1-1');
    await page.evaluate(() => annuler());
    assert.deepEqual(await modele(page), m0);
    assert.deepEqual(await dessin(page), d0);
    assert.equal(await focus(page), 'g-1-1', 'the cursor stays in its cell');
    assert.equal(await page.evaluate(() => window.__case === document.getElementById('g-0-0')), true, 'the cells are kept');
    await page.evaluate(() => retablir());
    assert.deepEqual(await modele(page), m1);
    assert.deepEqual(await dessin(page), d1);
    await redessine(page);
    assert.deepEqual(await dessin(page), d1, 'as drawn from nothing');
    // A clue alone, then a grid of another size: undone each.
    await page.locator('.rang-indice input').nth(0).fill('félin');
    await page.evaluate(() => histFixer());
    await page.evaluate(() => annuler());
    assert.deepEqual(await dessin(page), d1);
    await page.fill('#n-lignes', '5');
    await page.click('#b-taille');
    await page.evaluate(() => histFixer());
    assert.equal((await dessin(page)).lettres.length, 5);
    await page.evaluate(() => annuler());
    assert.deepEqual(await modele(page), m1);
    assert.deepEqual(await dessin(page), d1);
    assert.deepEqual(page.erreurs, []);
  });
});
