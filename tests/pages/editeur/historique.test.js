// Undo, redo, the autosave copy and the edits made while a save dialog is open, with the
// page's clock moved on by hand.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { appels, attendreQue, dernierTitre, figerHorloge, lancerNavigateur, ouvrirEditeur, sansChromium, taper } from './outils.mjs';

const exercice = (questions) => JSON.stringify({ titre: 'Les volcans', format: 'standard', questions, g: {} });
// The double's files, autosave copies newer than their file, and answers, before the start.
const depart = (hote) => ({ avant: (h) => { window.__hoteDepart = h; }, arg: hote });

// One browser for the whole file; each test opens its own page.
let navigateur;
before(async () => { if (!sansChromium) navigateur = await lancerNavigateur(); });
after(async () => { await navigateur?.close(); });

describe('undo and redo', { skip: sansChromium }, () => {
  test('three letters typed quickly are undone in one step, and redone', async () => {
    const page = await ouvrirEditeur(navigateur);
    await figerHorloge(page);
    await taper(page, 0, 'abc');
    await page.clock.runFor(300);
    await page.keyboard.press('Control+z');
    assert.equal(await page.evaluate(() => M.questions[0].texte), '');
    assert.match(await page.locator('#etat').textContent(), /^Annulé — 1 élément\(s\)/);
    assert.equal(await dernierTitre(page), 'Essai — sans titre * — Velmora');
    await page.keyboard.press('Control+z');
    assert.equal(await page.locator('#etat').textContent(), 'Rien à annuler');
    await page.keyboard.press('Control+Shift+Z');
    assert.equal(await page.evaluate(() => M.questions[0].texte), 'abc');
    await page.keyboard.press('Control+y');
    assert.equal(await page.locator('#etat').textContent(), 'Rien à rétablir');
    // A change after an undo empties the redo list.
    await page.keyboard.press('Control+z');
    await taper(page, 0, 'x');
    await page.clock.runFor(700);
    await page.evaluate(() => window.__vmMenu('retablir'));
    assert.equal(await page.locator('#etat').textContent(), 'Rien à rétablir');
    assert.deepEqual(page.erreurs, []);
  });

  test('undone back to the file as opened or saved, the exercise is unmodified; the next change ends the message', async () => {
    const page = await ouvrirEditeur(navigateur, {
      requete: '?f=/classe/volcans.jqz', ...depart({ fichiers: { '/classe/volcans.jqz': exercice([{ texte: 'Etna' }]) } }),
    });
    await figerHorloge(page);
    const etat = () => page.evaluate(() => [window.modifie, document.getElementById('etat').textContent]);
    await taper(page, 0, ' et Stromboli');
    await page.clock.runFor(700);
    await page.keyboard.press('Control+z');
    assert.deepEqual(await etat(), [false, 'Annulé — 1 élément(s)']);
    assert.equal(await dernierTitre(page), 'Essai — volcans.jqz — Velmora');
    assert.deepEqual((await appels(page, 'etatModifie')).at(-1), ['etatModifie', false]);
    // Redone, it differs from the file again.
    await page.keyboard.press('Control+y');
    assert.deepEqual(await etat(), [true, 'Rétabli — 1 élément(s)']);
    assert.equal(await dernierTitre(page), 'Essai — volcans.jqz * — Velmora');
    // A change after the message: the status line is the exercise's own again.
    await taper(page, 0, '!');
    assert.equal((await etat())[1], '1 élément(s) — /classe/volcans.jqz');
    // Saved, then changed and undone: the saved state is the unmodified one now.
    await page.clock.runFor(700);
    await page.evaluate(() => window.__vmMenu('enregistrer'));
    await attendreQue(page, () => !window.modifie, 'saved');
    await taper(page, 0, '?');
    await page.clock.runFor(700);
    await page.keyboard.press('Control+z');
    assert.deepEqual((await etat())[0], false);
    assert.equal(await page.evaluate(() => M.questions[0].texte), 'Etna et Stromboli!');
    await page.keyboard.press('Control+z');
    assert.deepEqual((await etat())[0], true);
    assert.deepEqual(page.erreurs, []);
  });

  test('after 101 changes 100 undos are possible, the 101st has nothing to undo', async () => {
    const page = await ouvrirEditeur(navigateur);
    // Each change followed by a pause on the page's clock.
    for (let i = 1; i <= 101; i++) {
      await page.evaluate((n) => { M.questions[0].texte = `version ${n}`; marquer(); }, i);
      await page.clock.runFor(601);
    }
    assert.equal(await page.evaluate(() => HIST.pile.length), 101);
    for (let i = 0; i < 100; i++) await page.evaluate(() => annuler());
    assert.equal(await page.evaluate(() => M.questions[0].texte), 'version 1');
    await page.evaluate(() => annuler());
    assert.equal(await page.locator('#etat').textContent(), 'Rien à annuler');
    assert.equal(await page.evaluate(() => M.questions[0].texte), 'version 1');
  });

  test('a 5 MB data address is stored once for all snapshots', async () => {
    const page = await ouvrirEditeur(navigateur);
    await page.evaluate(() => {
      M.jmmImage = { nom: 'carte.png', dataUrl: 'data:image/png;base64,' + 'A'.repeat(5 * 1024 * 1024) };
      marquer();
    });
    for (let i = 0; i < 5; i++) {
      await page.evaluate((n) => { M.questions[0].texte = `étape ${n}`; marquer(); }, i);
      await page.clock.runFor(601);
    }
    const mesure = await page.evaluate(() => ({
      gros: HIST.gros.size,
      pile: HIST.pile.length,
      plusLong: Math.max(...HIST.pile.map((s) => s.length)),
      sansImage: JSON.stringify({ ...M, jmmImage: undefined }).length,
    }));
    assert.deepEqual({ gros: mesure.gros, pile: mesure.pile }, { gros: 1, pile: 6 });
    assert.ok(mesure.plusLong < mesure.sansImage + 200, `snapshot of ${mesure.plusLong} characters`);
    // Undo gives the picture back whole.
    await page.evaluate(() => { annuler(); annuler(); });
    assert.equal(await page.evaluate(() => M.jmmImage.dataUrl.length), 'data:image/png;base64,'.length + 5 * 1024 * 1024);
    assert.equal(await page.evaluate(() => M.questions[0].texte), 'étape 2');
  });

  test('a long model\'s next undo and redo are read ahead while idle, each exactly its snapshot and given once', async () => {
    const page = await ouvrirEditeur(navigateur);
    await page.evaluate(() => {
      M.questions = Array.from({ length: 4000 }, (_, i) => ({ texte: `question ${i} `.repeat(3) }));
      dessiner();
      histDepart();
      // Counts the snapshots read back while an undo or redo runs.
      window.lectures = 0;
      const lire = JSON.parse;
      JSON.parse = (...a) => { if (HIST.enCours) window.lectures++; return lire(...a); };
    });
    assert.ok(await page.evaluate(() => HIST.pile[0].length > 100000));
    await figerHorloge(page);
    const change = async (texte) => {
      await page.evaluate((t) => { M.questions[0].texte = t; marquer(); }, texte);
      await page.clock.runFor(601);
    };
    // Snapshot and model as they stand, and the reads the last step made.
    const etat = () => page.evaluate(() => [JSON.stringify(M) === HIST.pile.at(-1), M.questions[0].texte, window.lectures]);
    await change('un');
    await change('deux');
    await page.evaluate(() => annuler());
    assert.deepEqual(await etat(), [true, 'un', 1], 'read at once when not read ahead');
    await page.clock.runFor(400);
    await page.evaluate(() => { window.lectures = 0; retablir(); });
    assert.deepEqual(await etat(), [true, 'deux', 0]);
    await page.clock.runFor(400);
    await page.evaluate(() => annuler());
    assert.deepEqual(await etat(), [true, 'un', 0]);
    // Typed into at once and undone before anything is read ahead: the snapshot comes back,
    // not the model the last undo gave.
    await page.evaluate(() => { M.questions[0].texte = 'tapé'; marquer(); annuler(); });
    assert.deepEqual((await etat()).slice(0, 2), [true, 'un']);
    // The model given by the undo is changed: the same snapshot restored again is read anew.
    await page.evaluate(() => { M.questions[1].texte = 'changée'; window.lectures = 0; });
    await change('trois');
    await page.clock.runFor(400);
    await page.evaluate(() => annuler());
    assert.deepEqual(await etat(), [true, 'un', 0]);
    assert.equal(await page.evaluate(() => M.questions[1].texte), 'question 1 question 1 question 1 ');
    await page.evaluate(() => annuler());
    assert.deepEqual((await etat()).slice(0, 2), [true, 'question 0 question 0 question 0 ']);
    // The current snapshot is read ahead too: a change undone at once brings it back unread.
    await page.evaluate(() => { M.questions[0].texte = 'quatre'; marquer(); });
    await page.clock.runFor(1400);
    await page.evaluate(() => { window.lectures = 0; M.questions[0].texte = 'cinq'; marquer(); annuler(); });
    assert.deepEqual(await etat(), [true, 'quatre', 0]);
    assert.deepEqual(page.erreurs, []);
  });

  test('a very long model\'s current snapshot is not read ahead, only those the next undo and redo restore', async () => {
    const page = await ouvrirEditeur(navigateur);
    // The length from which the current one is not read ahead (millions in use) brought down
    // to the test's model.
    await page.evaluate(() => {
      M.questions = Array.from({ length: 1000 }, (_, i) => ({ texte: `question ${i} `.repeat(12) }));
      HIST.courantLuJusqua = 150000;
      dessiner();
      histDepart();
      window.lectures = 0;
      const lire = JSON.parse;
      JSON.parse = (...a) => { if (HIST.enCours) window.lectures++; return lire(...a); };
    });
    assert.ok(await page.evaluate(() => HIST.pile[0].length > 150000));
    await figerHorloge(page);
    const etat = () => page.evaluate(() => [JSON.stringify(M) === HIST.pile.at(-1), M.questions[0].texte, window.lectures]);
    await page.evaluate(() => { M.questions[0].texte = 'un'; marquer(); });
    await page.clock.runFor(1400);
    // The current one ('un') was not read ahead: undone at once after a change, it is read then.
    await page.evaluate(() => { M.questions[0].texte = 'deux'; marquer(); annuler(); });
    assert.deepEqual(await etat(), [true, 'un', 1]);
    // Idle, the next undo's and the next redo's are read ahead.
    await page.clock.runFor(400);
    await page.evaluate(() => { window.lectures = 0; annuler(); });
    assert.deepEqual(await etat(), [true, 'question 0 '.repeat(12), 0]);
    await page.clock.runFor(400);
    await page.evaluate(() => retablir());
    assert.deepEqual(await etat(), [true, 'un', 0]);
    assert.deepEqual(page.erreurs, []);
  });

  test('a long model\'s snapshots are written and read back in slices; changes between slices are neither lost nor half taken', async () => {
    const page = await ouvrirEditeur(navigateur);
    await page.evaluate(() => {
      M.questions = Array.from({ length: 1500 }, (_, i) => ({ texte: `question ${i} `.repeat(6), r: [i, { ok: i % 2 === 0 }] }));
      dessiner();
      histDepart();
    });
    await figerHorloge(page);
    // Each slice waits for a frame: the writing and the reading take many frames of the page's
    // clock, moved on by `toutFinir`.
    const toutFinir = () => page.clock.runFor(60000);
    await page.evaluate(() => {
      // Each reading of the clock moves it on a millisecond: a slice holds a few items only.
      let t = performance.now();
      performance.now = () => ++t;
      // Counts the whole snapshots read in one piece.
      window.lectures = 0;
      const lire = JSON.parse;
      JSON.parse = (...a) => { if (String(a[0]).length > 100000) window.lectures++; return lire(...a); };
    });
    const modele = () => page.evaluate(() => M);
    const change = (i, texte) => page.evaluate(([n, t]) => { M.questions[n].texte = t; marquer(); }, [i, texte]);
    const pile = () => page.evaluate(() => HIST.pile.length);
    const avant = await modele();

    await taper(page, 0, 'a');
    await page.clock.runFor(601);
    assert.equal(await pile(), 1, 'the snapshot is still being written');
    // Changed behind the writing (an item already written) and ahead of it (the last one).
    await change(1, 'déjà écrite');
    await change(1499, 'pas encore écrite');
    await page.clock.runFor(601);
    await toutFinir();
    const un = await modele();
    assert.equal(un.questions[1499].texte, 'pas encore écrite');
    assert.equal(await pile(), 2);
    assert.ok(await page.evaluate(() => HIST.pile[1] === JSON.stringify(M)), 'the snapshot is the model at its last change');

    // Changed again while the snapshots are read ahead, then left alone until all are read.
    await page.clock.runFor(310);
    await change(2, 'pendant la lecture');
    await page.clock.runFor(601);
    await change(3, 'pendant l’écriture');
    await toutFinir();
    const deux = await modele();
    assert.equal(await pile(), 3);

    // Each undo and redo, after a pause, restores its model exactly from what was read ahead,
    // and no snapshot so far was ever read in one piece.
    const etapes = [['annuler', un], ['annuler', avant], ['retablir', un], ['retablir', deux], ['annuler', un]];
    for (const [action, attendu] of etapes) {
      await page.evaluate((a) => window[a](), action);
      assert.deepEqual(await modele(), attendu, action);
      assert.equal(await page.evaluate(() => window.lectures), 0, `${action}: read ahead in slices`);
      await toutFinir();
    }
    // A change undone while its neighbours are still being read: taken at once, still exact.
    await change(4, 'vite');
    await page.clock.runFor(601);
    await page.evaluate(() => annuler());
    assert.deepEqual(await modele(), un);
    await page.evaluate(() => retablir());
    assert.equal((await modele()).questions[4].texte, 'vite');
    assert.deepEqual(page.erreurs, []);
  });

  test('the cursor goes back to its field and place in the redrawn editor', async () => {
    const page = await ouvrirEditeur(navigateur);
    await page.evaluate(() => { M.questions = [{ texte: 'un' }, { texte: 'abcdef' }]; dessiner(); histDepart(); });
    const champ = page.locator('#items textarea').nth(1);
    await champ.click();
    await champ.evaluate((c) => c.setSelectionRange(2, 2));
    await figerHorloge(page);
    await page.keyboard.type('XYZ');
    await page.keyboard.press('Control+z');
    assert.equal(await page.evaluate(() => M.questions[1].texte), 'abcdef');
    const ici = () => page.evaluate(() => {
      const f = document.activeElement;
      return [f.getAttribute('aria-label'), f.selectionStart, f.selectionEnd];
    });
    assert.deepEqual(await ici(), ['Élément 2', 5, 5]);
    await champ.evaluate((c) => c.setSelectionRange(1, 4));
    await page.keyboard.press('Control+y');
    assert.equal(await page.evaluate(() => M.questions[1].texte), 'abXYZcdef');
    assert.deepEqual(await ici(), ['Élément 2', 1, 4]);
  });

  test('undo after deleting the last item keeps the selection in range', async () => {
    const page = await ouvrirEditeur(navigateur);
    await page.evaluate(() => { M.questions = [{ texte: 'a' }, { texte: 'b' }, { texte: 'c' }]; dessiner(); histDepart(); });
    await page.locator('#items .n').nth(2).click();
    await page.locator('#o-suppr').click();
    await page.clock.runFor(700);
    assert.equal(await page.evaluate(() => sel), 1);
    await page.evaluate(() => { sel = 5; });
    await page.keyboard.press('Control+z');
    assert.equal(await page.evaluate(() => M.questions.length), 3);
    assert.equal(await page.evaluate(() => sel), 2);
    await page.keyboard.press('Control+y');
    assert.equal(await page.evaluate(() => sel), 1);
  });
});

describe('shortcuts', { skip: sansChromium }, () => {
  test('off while an insert dialog is open, on again after it; Ctrl+Alt+Z does nothing', async () => {
    const page = await ouvrirEditeur(navigateur);
    await taper(page, 0, 'Etna');
    await page.clock.runFor(700);
    await page.keyboard.press('Control+Alt+z');
    assert.equal(await page.evaluate(() => M.questions[0].texte), 'Etna');
    await page.evaluate(() => { window.__vmMenu('inserer', 'lien'); });
    await page.locator('#d2-texte').waitFor();
    await page.locator('#d2-texte').fill('Le volcan');
    await page.keyboard.press('Control+z');
    assert.equal(await page.evaluate(() => M.questions[0].texte), 'Etna');
    await page.keyboard.press('Control+e');
    assert.deepEqual(await appels(page, 'creerPage'), []);
    // The dialog's own field undid its typing instead.
    assert.equal(await page.locator('#d2-texte').inputValue(), '');
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('#voile2').count(), 0);
    await page.keyboard.press('Control+z');
    assert.equal(await page.evaluate(() => M.questions[0].texte), '');
  });
});

describe('autosave copy', { skip: sansChromium }, () => {
  test('written 120 s after the first change though typing goes on, again every 120 s, deleted by a real save', async () => {
    const page = await ouvrirEditeur(navigateur, {
      requete: '?f=/classe/volcans.jqz', ...depart({ fichiers: { '/classe/volcans.jqz': exercice([{ texte: 'Etna' }]) } }),
    });
    // Only the clock's moves below count toward the 120 s, not the time the test takes.
    await figerHorloge(page);
    await taper(page, 0, ' et Stromboli');
    await page.clock.runFor(60000);
    assert.deepEqual(await appels(page, 'secoursEcrire'), []);
    await taper(page, 0, '!');
    await page.clock.runFor(59000);
    assert.deepEqual(await appels(page, 'secoursEcrire'), []);
    await page.clock.runFor(1500);
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'secoursEcrire'), 'first copy');
    const [[, type, modele, chemin]] = await appels(page, 'secoursEcrire');
    assert.deepEqual([type, chemin, modele.questions[0].texte], ['jquiz', '/classe/volcans.jqz', 'Etna et Stromboli!']);
    assert.match(await page.evaluate(() => window.__hote.fichiers['/classe/volcans.jqz.bak']), /Stromboli!/);
    await page.clock.runFor(120500);
    await attendreQue(page, () => window.__hote.appels.filter((a) => a[0] === 'secoursEcrire').length === 2, 'second copy');
    await page.evaluate(() => window.__vmMenu('enregistrer'));
    await attendreQue(page, () => !window.modifie, 'saved');
    assert.equal(await page.evaluate(() => '/classe/volcans.jqz.bak' in window.__hote.fichiers), false);
    await page.clock.runFor(250000);
    assert.equal((await appels(page, 'secoursEcrire')).length, 2);
  });

  test('a new exercise is never copied before its first save; after it, it is', async () => {
    const page = await ouvrirEditeur(navigateur);
    await taper(page, 0, 'Brouillon');
    await page.clock.runFor(250000);
    assert.deepEqual(await appels(page, 'secoursEcrire'), []);
    await page.evaluate(() => window.__vmMenu('enregistrer'));
    await attendreQue(page, () => window.__hote.dialogue, 'save dialog');
    await page.evaluate(() => window.__hote.dialogue.repondre('/classe/brouillon.jqz'));
    await attendreQue(page, () => !window.modifie, 'saved');
    await taper(page, 0, ' suite');
    await page.clock.runFor(121000);
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'secoursEcrire'), 'copy');
  });

  test('the offer at reopening: Yes restores the copy as unsaved, No leaves file and copy', async () => {
    const fichiers = {
      '/classe/volcans.jqz': exercice([{ texte: 'Etna' }]),
      '/classe/volcans.jqz.bak': exercice([{ texte: 'Etna, Vésuve et Stromboli' }]),
    };
    const ouvrirAvecCopie = (reponse) => ouvrirEditeur(navigateur, {
      requete: '?f=/classe/volcans.jqz',
      ...depart({ fichiers, copiesRecentes: { '/classe/volcans.jqz': '10/03/2025 09:05' }, reponses: { confirmer: [reponse] } }),
    });

    const non = await ouvrirAvecCopie(false);
    await attendreQue(non, () => window.__hote.appels.some((a) => a[0] === 'confirmer'), 'offer');
    const [[, question, options]] = await appels(non, 'confirmer');
    assert.equal(question, 'Une sauvegarde automatique du 10/03/2025 09:05 est plus récente que « volcans.jqz ». Restaurer les modifications non enregistrées ?');
    // Return answers "Oui": a key pressed too fast restores rather than drops the copy.
    assert.deepEqual(options, { defautOui: true });
    assert.equal(await non.evaluate(() => M.questions[0].texte), 'Etna');
    assert.equal(await non.evaluate(() => window.modifie), false);
    assert.ok(await non.evaluate(() => '/classe/volcans.jqz.bak' in window.__hote.fichiers));

    // The copy not restored is not replaced by the next autosave without asking; refused, it
    // stays as it was, and the teacher is not asked again before a save.
    const remplacer = "La sauvegarde automatique de « volcans.jqz » n'a pas été restaurée. La remplacer par l'état actuel de l'exercice ?";
    await non.evaluate(() => { window.__hote.reponses.confirmer = [false]; });
    await taper(non, 0, ' et Vésuve');
    await non.clock.runFor(121000);
    await attendreQue(non, () => window.__hote.appels.filter((a) => a[0] === 'confirmer').length === 2, 'replace question');
    assert.equal((await appels(non, 'confirmer'))[1][1], remplacer);
    await taper(non, 0, '!');
    await non.clock.runFor(250000);
    assert.equal((await appels(non, 'confirmer')).length, 2);
    assert.deepEqual(await appels(non, 'secoursEcrire'), []);
    // An undo back to the file's state keeps it too.
    await non.evaluate(() => { while (HIST.pile.length > 1) annuler(); });
    await non.clock.runFor(1000);
    await attendreQue(non, () => !window.modifie, 'undone');
    assert.deepEqual(await appels(non, 'secoursEffacer'), []);
    assert.equal(await non.evaluate(() => window.__hote.fichiers['/classe/volcans.jqz.bak']), fichiers['/classe/volcans.jqz.bak']);

    // Agreed: the autosave goes on as usual.
    const remplace = await ouvrirAvecCopie(false);
    await attendreQue(remplace, () => window.__hote.appels.some((a) => a[0] === 'confirmer'), 'offer');
    await remplace.evaluate(() => { window.__hote.reponses.confirmer = [true]; });
    await taper(remplace, 0, ' et Vésuve');
    await remplace.clock.runFor(121000);
    await attendreQue(remplace, () => window.__hote.appels.some((a) => a[0] === 'secoursEcrire'), 'copy replaced');
    assert.equal((await appels(remplace, 'confirmer'))[1][1], remplacer);
    assert.match(await remplace.evaluate(() => window.__hote.fichiers['/classe/volcans.jqz.bak']), /Etna et Vésuve/);

    const oui = await ouvrirAvecCopie(true);
    await attendreQue(oui, () => window.M && M.questions[0].texte === 'Etna, Vésuve et Stromboli', 'copy restored');
    assert.equal(await oui.evaluate(() => window.chemin), '/classe/volcans.jqz');
    assert.equal(await dernierTitre(oui), 'Essai — volcans.jqz * — Velmora');
    assert.equal((await appels(oui, 'confirmer')).length, 1);
    assert.deepEqual((await appels(oui, 'lire')).map((a) => a[2]), ['/classe/volcans.jqz', '/classe/volcans.jqz.bak']);
    // Closed without saving: the file and the copy are as they were.
    assert.equal(await oui.evaluate(() => window.__hote.fichiers['/classe/volcans.jqz']), fichiers['/classe/volcans.jqz']);
    assert.equal(await oui.evaluate(() => window.__hote.fichiers['/classe/volcans.jqz.bak']), fichiers['/classe/volcans.jqz.bak']);
  });

  test('a damaged copy: the message, and the exercise as loaded from its file', async () => {
    const page = await ouvrirEditeur(navigateur, {
      requete: '?f=/classe/volcans.jqz',
      ...depart({
        fichiers: { '/classe/volcans.jqz': exercice([{ texte: 'Etna' }]), '/classe/volcans.jqz.bak': 'abîmé' },
        copiesRecentes: { '/classe/volcans.jqz': '10/03/2025 09:05' },
      }),
    });
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'info'), 'message');
    assert.deepEqual((await appels(page, 'info'))[0], ['info', "Impossible d'ouvrir « volcans.jqz.bak » : Ce fichier n'est pas un exercice d'essai."]);
    assert.equal(await page.evaluate(() => M.questions[0].texte), 'Etna');
    assert.equal(await page.evaluate(() => window.modifie), false);
  });
});

describe('typing during a pending save', { skip: sansChromium }, () => {
  test('edits made while the dialog is open are kept modified; save-and-close meets the question again', async () => {
    const page = await ouvrirEditeur(navigateur);
    await taper(page, 0, 'Premier jet');
    await page.evaluate(() => window.__vmMenu('enregistrer-puis-fermer'));
    await attendreQue(page, () => window.__hote.dialogue, 'save dialog');
    await taper(page, 0, ' et suite');
    await page.evaluate(() => window.__hote.dialogue.repondre('/classe/jet.jqz'));
    await attendreQue(page, () => window.chemin === '/classe/jet.jqz', 'path set');
    // The file holds what was there when saving began; the rest is still unsaved.
    assert.match(await page.evaluate(() => window.__hote.fichiers['/classe/jet.jqz']), /"texte": "Premier jet"/);
    assert.equal(await page.evaluate(() => window.modifie), true);
    assert.equal(await dernierTitre(page), 'Essai — jet.jqz * — Velmora');
    assert.deepEqual((await appels(page, 'etatModifie')).at(-1), ['etatModifie', true]);
    assert.deepEqual(await appels(page, 'fermer'), []);
    assert.deepEqual(await appels(page, 'secoursEffacer'), []);
    // The autosave copy now protects the rest.
    await page.clock.runFor(121000);
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'secoursEcrire'), 'copy');
    assert.match(await page.evaluate(() => window.__hote.fichiers['/classe/jet.jqz.bak']), /Premier jet et suite/);

    // The host's close question again: this save has nothing pending, so the window closes.
    await page.evaluate(() => window.__vmMenu('enregistrer-puis-fermer'));
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'fermer'), 'closed');
    assert.equal(await page.evaluate(() => window.modifie), false);
  });

  test('save-and-close with a cancelled dialog leaves the window open', async () => {
    const page = await ouvrirEditeur(navigateur);
    await taper(page, 0, 'x');
    await page.evaluate(() => window.__vmMenu('enregistrer-puis-fermer'));
    await attendreQue(page, () => window.__hote.dialogue, 'save dialog');
    await page.evaluate(() => window.__hote.dialogue.repondre(null));
    await page.clock.runFor(10);
    assert.deepEqual(await appels(page, 'fermer'), []);
    assert.equal(await dernierTitre(page), 'Essai — sans titre * — Velmora');
  });
});
