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

  test('the clue panel is laid out on its own and keeps the height of its clues as they come and go', async () => {
    const page = await ouvrir();
    // Its size contained, a text drawn into it lays out the panel alone, not the working area.
    const contenu = await page.evaluate(() => getComputedStyle(document.getElementById('indices')).contain);
    assert.ok(['size', 'layout'].every((c) => contenu.includes(c)) || contenu === 'strict', contenu);
    const suitSaListe = (quoi) => attendreQue(page, () => {
      const zone = document.getElementById('indices');
      const liste = zone.firstElementChild;
      return zone.children.length === 1 && liste.offsetHeight > 0 && zone.getBoundingClientRect().height === liste.getBoundingClientRect().height;
    }, quoi);
    await suitSaListe('opened: CAT, CUP');
    const etapes = [
      ['three more words', () => { M.grille[1][1] = 'X'; M.grille[2][1] = 'Y'; dessiner(); }, 5],
      ['no word', () => { M.grille = M.grille.map((l) => l.map(() => '')); dessiner(); }, 0],
      ['one word of 40 letters', () => {
        M.grille = [[...'ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN'], Array(40).fill(''), Array(40).fill('')];
        dessiner();
      }, 1],
    ];
    for (const [quoi, faire, rangs] of etapes) {
      const avant = await page.evaluate(() => document.getElementById('indices').getBoundingClientRect().height);
      await page.evaluate(faire);
      assert.equal(await page.evaluate(() => document.querySelectorAll('.rang-indice').length), rangs, quoi);
      await attendreQue(page, (h) => document.getElementById('indices').getBoundingClientRect().height !== h, `${quoi}: height changed`, avant);
      await suitSaListe(quoi);
    }
    // A very narrow window wraps the long word over three lines: the panel grows with its row.
    const large = await page.evaluate(() => document.getElementById('indices').getBoundingClientRect().height);
    await page.setViewportSize({ width: 150, height: 820 });
    await attendreQue(page, (h) => document.getElementById('indices').getBoundingClientRect().height > h, 'narrow: the word wrapped', large);
    await suitSaListe('narrow');
    assert.deepEqual(page.erreurs, []);
  });

  test('words changed in the grid keep the clue rows still theirs, the panel as drawn from nothing', async () => {
    const page = await ouvrir();
    await page.locator('.rang-indice input').nth(1).fill('tasse');
    // [step, change to the grid, rows kept (by label)]
    const etapes = [
      ['CAT becomes CATS', () => { M.grille[0][3] = 'S'; }, ['Définition 1 Verticalement (CUP)']],
      ['UX and AX added, numbers unchanged before them', () => { M.grille[1][1] = 'X'; },
        ['Définition 1 Horizontalement (CATS)', 'Définition 1 Verticalement (CUP)']],
      ['C taken out: every word renumbered or cut', () => { M.grille[0][0] = ''; }, []],
      ['C put back', () => { M.grille[0][0] = 'C'; }, []],
      ['no word', () => { M.grille = M.grille.map((l) => l.map(() => '')); }, []],
    ];
    for (const [etape, changer, gardes] of etapes) {
      await page.evaluate(() => {
        window.__rangs = new Map([...document.querySelectorAll('.rang-indice')].map((r) => [r.querySelector('input').getAttribute('aria-label'), r]));
      });
      await page.evaluate(changer);
      await page.evaluate(() => dessiner());
      const memes = await page.evaluate(() => [...document.querySelectorAll('.rang-indice')]
        .filter((r) => window.__rangs.get(r.querySelector('input').getAttribute('aria-label')) === r)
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
