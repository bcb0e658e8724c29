// The VMatch editor page in headless Chromium, on the built scripts and a host double whose
// files are real .jmt files (the kind's own reader and writer, bundled for the page).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { appels, attendreQue, figerHorloge, genreDocument, lancerNavigateur, ouvrirEditeur, sansChromium } from './outils.mjs';

let navigateur;
let genre;
before(async () => {
  if (sansChromium) return;
  genre = await genreDocument('web/src/moteur/jmatch/document.js', 'lireJmt', 'ecrireJmt');
  navigateur = await lancerNavigateur();
});
after(async () => { await navigateur?.close(); });

const paire = (g, d, fg = 0, fd = 0) =>
  `<pair><left-item><text>${g}</text><fixed>${fg}</fixed></left-item><right-item><text>${d}</text><fixed>${fd}</fixed></right-item></pair>`;
const FICHIER = `<?xml version="1.0" encoding="ISO-8859-1"?><hotpot-jmatch-file><data><title>Capitales</title><matching-exercise>
${paire('France', 'Paris', 1)}${paire('Italie', 'Rome')}${paire('Espagne', 'Madrid')}</matching-exercise></data>
<!-- variante-affichage: glisser --></hotpot-jmatch-file>`;

function ouvrir(texte = FICHIER) {
  return ouvrirEditeur(navigateur, {
    fichierPage: 'editeur-jmatch.html',
    scripts: [genre],
    requete: '?f=' + encodeURIComponent('/classe/capitales.jmt'),
    avant: (q) => { window.__hoteDepart = { fichiers: { '/classe/capitales.jmt': q } }; },
    arg: texte,
  });
}

const gauches = (page) => page.evaluate(() => M.paires.map((p) => p.g));
const focus = (page) => page.evaluate(() => [document.activeElement.closest('tr').dataset.i, document.activeElement.dataset.champ]);

describe('VMatch editor', { skip: sansChromium }, () => {
  test('a new exercise shows one pair, its left box ticked', async () => {
    const page = await ouvrirEditeur(navigateur, { fichierPage: 'editeur-jmatch.html', scripts: [genre] });
    assert.equal(await page.locator('#paires > tr').count(), 1);
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#paires input[type=checkbox]')].map((c) => c.checked)), [true, false]);
    assert.equal(await page.locator('#format').inputValue(), 'liste');
    assert.equal(await page.locator('#etat').textContent(), '1 paire(s)');
    // Deleting the only pair does nothing.
    await page.locator('#paires td.n').first().click();
    await page.locator('#b-suppr').click();
    assert.equal(await page.locator('#paires > tr').count(), 1);
    assert.equal(await page.evaluate(() => modifie), false);
    assert.deepEqual(page.erreurs, []);
  });

  test('the pairs: typed, added, deleted and moved by the buttons and Alt+arrows', async () => {
    const page = await ouvrir();
    assert.equal(await page.locator('#format').inputValue(), 'glisser');
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#paires textarea')].map((t) => t.value)),
      ['France', 'Paris', 'Italie', 'Rome', 'Espagne', 'Madrid']);
    assert.equal(await page.getAttribute('#paires > tr:nth-child(1) [data-champ="g"]', 'aria-label'), 'Élément de gauche 1');
    await page.locator('#paires > tr:nth-child(2) [data-champ="g"]').fill('Italia');
    assert.deepEqual(await page.evaluate(() => [M.paires[1].g, modifie, window.sel]), ['Italia', true, 1]);
    assert.equal(await page.locator('#paires > tr.sel').getAttribute('data-i'), '1');
    await page.locator('#b-ajout').click();
    assert.deepEqual(await gauches(page), ['France', 'Italia', '', 'Espagne']);
    assert.deepEqual(await page.evaluate(() => [window.sel, M.paires[2].gfixe, M.paires[2].dfixe]), [2, true, false]);
    await page.locator('#b-suppr').click();
    assert.deepEqual(await gauches(page), ['France', 'Italia', 'Espagne']);
    assert.equal(await page.evaluate(() => window.sel), 2);
    await page.locator('#b-monter').click();
    assert.deepEqual(await gauches(page), ['France', 'Espagne', 'Italia']);
    assert.equal(await page.evaluate(() => window.sel), 1);
    await page.locator('#b-descendre').click();
    await page.locator('#b-descendre').click();
    assert.deepEqual(await gauches(page), ['France', 'Italia', 'Espagne']);
    // Alt+↓ in the right field of row 2: the pair goes to row 3, the focus stays in its right field.
    await page.locator('#paires > tr:nth-child(2) [data-champ="d"]').focus();
    await page.keyboard.press('Alt+ArrowDown');
    assert.deepEqual(await page.evaluate(() => M.paires.map((p) => p.d)), ['Paris', 'Madrid', 'Rome']);
    assert.deepEqual(await focus(page), ['2', 'd']);
    await page.keyboard.press('Alt+ArrowDown');
    assert.deepEqual(await focus(page), ['2', 'd']);
    await page.keyboard.press('Alt+ArrowUp');
    assert.deepEqual(await focus(page), ['1', 'd']);
    await page.locator('#paires > tr:nth-child(1) [data-champ="dfixe"]').check();
    assert.equal(await page.evaluate(() => M.paires[0].dfixe), true);
    assert.match(await page.locator('#etat').textContent(), /^3 paire\(s\)/);
    assert.deepEqual(page.erreurs, []);
  });

  test('the variant: help, column titles and the model follow the select', async () => {
    const page = await ouvrir();
    const titres = () => page.evaluate(() => [document.getElementById('col-g').textContent, document.getElementById('col-d').textContent]);
    assert.deepEqual(await titres(), ['Éléments de gauche (questions)', 'Éléments de droite (réponses)']);
    await page.locator('#format').selectOption('jmsv');
    assert.deepEqual(await titres(), ['Catégorie (gauche)', 'Élément à classer (droite)']);
    assert.match(await page.locator('#aide-format').textContent(), /^Comme JMS, avec les catégories disposées en colonnes verticales/);
    assert.deepEqual(await page.evaluate(() => [M.format, modifie]), ['jmsv', true]);
    // The menu's variant item creates that page; the select follows.
    await page.evaluate(() => window.__vmMenu('creer', 'cartes'));
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'creerPage'), 'page created');
    assert.equal(await page.locator('#format').inputValue(), 'cartes');
    assert.match(await page.locator('#aide-format').textContent(), /^Cartes-éclair pour apprendre/);
    assert.deepEqual(page.erreurs, []);
  });

  test('incomplete pairs: a blank left item is a distractor in the sorting variant, a question in the flashcards', async () => {
    const page = await ouvrir();
    await page.locator('#paires > tr:nth-child(2) [data-champ="g"]').fill('   ');
    const cas = [
      ['jms', null],
      ['liste', null],
      ['cartes', 'Certaines paires sont incomplètes. Créer la page quand même ?'],
      ['jmem', 'Certaines paires sont incomplètes. Créer la page quand même ?'],
    ];
    for (const [format, question] of cas) {
      await page.locator('#format').selectOption(format);
      await page.evaluate(() => { window.__hote.reponses.confirmer = [false]; window.__hote.appels.length = 0; });
      await page.locator('[data-creer]').click();
      if (question) {
        await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'confirmer'), 'question asked');
        assert.equal((await appels(page, 'confirmer'))[0][1], question, format);
        assert.deepEqual(await appels(page, 'creerPage'), [], format);
      } else {
        await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'creerPage'), 'page created');
        assert.deepEqual(await appels(page, 'confirmer'), [], format);
        assert.equal((await appels(page, 'creerPage'))[0][2].format, format);
      }
    }
    // A blank right item asks in every variant.
    await page.locator('#format').selectOption('jms');
    await page.locator('#paires > tr:nth-child(1) [data-champ="d"]').fill('');
    await page.evaluate(() => { window.__hote.reponses.confirmer = [false]; window.__hote.appels.length = 0; });
    await page.locator('[data-creer]').click();
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'confirmer'), 'question asked');
    assert.deepEqual(page.erreurs, []);
  });

  test('a drop-down page whose answers are pictures: the editor says once that its lists name them', async () => {
    const image = '&lt;img src=&quot;Back Squat.png&quot; alt=&quot;Back Squat.png&quot;/&gt;';
    const page = await ouvrir(FICHIER.replace('<text>Paris</text>', `<text>${image}</text>`));
    const dit = "Les listes déroulantes ne peuvent pas montrer d'image : chaque image y est nommée par son texte de remplacement, " +
      'sinon par le nom de son fichier. Le format « Glisser-déposer » montre les images elles-mêmes.';
    // [variant, what the editor says after the page is made]
    const cas = [['glisser', []], ['liste', [dit]], ['liste', []], ['jmh', []]];
    for (const [format, messages] of cas) {
      await page.locator('#format').selectOption(format);
      await page.evaluate(() => { window.__hote.appels.length = 0; document.getElementById('etat').textContent = ''; });
      await page.locator('[data-creer]').click();
      // The message comes in the same task as the state line.
      await attendreQue(page, () => /^Page créée/.test(document.getElementById('etat').textContent), 'page created');
      assert.deepEqual((await appels(page, 'info')).map((a) => a[1]), messages, format);
    }
    // A drop-down page of words only says nothing.
    const mots = await ouvrir(FICHIER.replace('variante-affichage: glisser', 'variante-affichage: liste'));
    await mots.locator('[data-creer]').click();
    await attendreQue(mots, () => /^Page créée/.test(document.getElementById('etat').textContent), 'state');
    assert.deepEqual(await appels(mots, 'info'), []);
    assert.deepEqual([...page.erreurs, ...mots.erreurs], []);
  });

  test('a field shows all its text, as opened and as typed, the longest ones scrolling', async () => {
    const image = '&lt;img src=&quot;Back Squat.png&quot; alt=&quot;Back Squat&quot; width=&quot;124&quot; height=&quot;124&quot; style=&quot;display: block; margin-left: auto;&quot;/&gt;';
    const page = await ouvrir(FICHIER.replace('<text>Paris</text>', `<text>${image}</text>`));
    // [row, field] -> [height in lines, text hidden]
    const mesure = (i, cle) => page.evaluate(([i, cle]) => {
      const t = document.querySelector(`#paires > tr[data-i="${i}"] [data-champ="${cle}"]`);
      const ligne = parseFloat(getComputedStyle(t).lineHeight) || parseFloat(getComputedStyle(t).fontSize) * 1.2;
      return [Math.round(t.clientHeight / ligne), t.scrollHeight > t.clientHeight];
    }, [i, cle]);
    const [lignesImage, cacheImage] = await mesure(0, 'd');
    const [lignesCourt, cacheCourt] = await mesure(0, 'g');
    assert.ok(lignesImage > lignesCourt, `${lignesImage} > ${lignesCourt}`);
    assert.deepEqual([cacheImage, cacheCourt], [false, false]);
    await page.locator('#paires > tr:nth-child(2) [data-champ="d"]').fill(`Rome ${'très longue réponse '.repeat(8)}`);
    assert.deepEqual((await mesure(1, 'd'))[1], false);
    await page.locator('#paires > tr:nth-child(2) [data-champ="d"]').fill(`Rome ${'très longue réponse '.repeat(80)}`);
    assert.deepEqual((await mesure(1, 'd'))[1], true);
    // Back to a short text, the field shrinks to one line; typed key by key, it grows again.
    const champ = page.locator('#paires > tr:nth-child(2) [data-champ="d"]');
    await champ.fill('Rome');
    assert.deepEqual(await mesure(1, 'd'), [lignesCourt, false]);
    await champ.press('End');
    await champ.pressSequentially(' est la capitale'.repeat(6));
    const [lignesTapees, cacheTape] = await mesure(1, 'd');
    assert.ok(lignesTapees > lignesCourt && !cacheTape, `${lignesTapees} lignes`);
    await champ.fill('Rome');
    await champ.press('End');
    // Keys that keep the text on its line leave the field's height alone: fitting it lays the
    // whole window out again.
    await page.evaluate(() => {
      window.ecrits = [];
      new MutationObserver((ms) => window.ecrits.push(...ms.map((m) => m.attributeName)))
        .observe(document.querySelector('#paires > tr[data-i="1"] [data-champ="d"]'), { attributes: true });
    });
    await champ.pressSequentially(' et Milan');
    assert.deepEqual(await page.evaluate(() => window.ecrits), []);
    assert.deepEqual([await mesure(1, 'd'), await page.evaluate(() => M.paires[1].d)], [[lignesCourt, false], 'Rome et Milan']);
    // In a grown field too: only a key that changes the lines the text takes writes a height.
    await champ.fill('Rome\nParis\nBerlin');
    await champ.press('End');
    const [trois] = await mesure(1, 'd');
    const cas = [
      ['x', trois, []],
      ['Enter', trois + 1, ['style']],
      ['y', trois + 1, []],
      // A shorter text is fitted again from an auto height: it may take fewer lines.
      ['Backspace', trois + 1, ['style']],
      ['Backspace', trois, ['style']],
    ];
    for (const [touche, lignes, ecrits] of cas) {
      await page.evaluate(() => { window.ecrits = []; });
      await champ.press(touche);
      assert.deepEqual([await mesure(1, 'd'), [...new Set(await page.evaluate(() => window.ecrits))]], [[lignes, false], ecrits], touche);
    }
    assert.equal(await page.evaluate(() => M.paires[1].d), 'Rome\nParis\nBerlinx');
    assert.deepEqual(page.erreurs, []);
  });

  test('undo and redo on a long table restore the model and the rows drawn, the focused field kept', async () => {
    // Past the count where only the rows near the view are drawn.
    const longue = FICHIER.replace(/<matching-exercise>[^]*<\/matching-exercise>/, `<matching-exercise>${
      Array.from({ length: 400 }, (_, i) => paire(`gauche ${i}`, `droite ${i}`)).join('')}</matching-exercise>`);
    const page = await ouvrir(longue);
    // Each change below must make one step, however slowly the machine runs the test.
    await figerHorloge(page);
    // What the table shows at its top, drawn whatever the rows' measured height: each row's
    // number, its selection mark where the selection is, texts, boxes and field heights.
    const lignes = () => page.evaluate(() => [...document.querySelectorAll('#paires > tr[data-i]')]
      .filter((tr) => Number(tr.dataset.i) < 40)
      .map((tr) => [tr.dataset.i, tr.classList.contains('sel') === (Number(tr.dataset.i) === window.sel),
        ...[...tr.querySelectorAll('[data-champ]')].map((c) => (c.type === 'checkbox' ? c.checked : `${c.value}|${c.style.height}`))]));
    const etat = async () => [await page.evaluate(() => JSON.stringify(M)), await lignes()];
    const champ = (i, cle) => page.locator(`#paires > tr[data-i="${i}"] [data-champ="${cle}"]`);
    const etats = [await etat()];
    await champ(1, 'd').fill(`droite 1 ${'bien plus longue '.repeat(12)}`);
    await page.evaluate(() => histFixer());
    etats.push(await etat());
    await champ(2, 'gfixe').check();
    await champ(3, 'g').fill('');
    await page.evaluate(() => histFixer());
    etats.push(await etat());
    // Clicked where it is, without scrolling the table to the button.
    await page.evaluate(() => document.getElementById('b-ajout').click());
    await page.evaluate(() => histFixer());
    etats.push(await etat());
    assert.equal(JSON.parse(etats[3][0]).paires.length, 401);
    assert.equal(etats[0][1].length, 40);
    assert.notDeepEqual(etats[1][1], etats[0][1]);

    // The teacher's place: a right field, part of its text selected.
    await champ(5, 'd').focus();
    await page.evaluate(() => document.activeElement.setSelectionRange(2, 5));
    const place = () => page.evaluate(() => {
      const a = document.activeElement;
      return [a.closest('tr').dataset.i, a.dataset.champ, a.selectionStart, a.selectionEnd, a === window.__champ];
    });
    await page.evaluate(() => { window.__champ = document.activeElement; });
    for (const [sens, ordre] of [['annuler', [2, 1, 0]], ['retablir', [1, 2, 3]]]) {
      for (const i of ordre) {
        await page.evaluate((f) => window[f](), sens);
        assert.deepEqual(await etat(), etats[i], `${sens} → ${i}`);
        assert.deepEqual(await place(), ['5', 'd', 2, 5, true], `${sens} → ${i}`);
      }
    }
    // The rows kept in place are those a drawing from nothing gives.
    await page.evaluate(() => annuler());
    const gardees = await etat();
    await page.evaluate(() => { document.getElementById('paires').replaceChildren(); dessiner(); });
    assert.deepEqual(await etat(), gardees);
    assert.deepEqual(page.erreurs, []);
  });
});
