// The VQuiz editor page in headless Chromium, on the built scripts and a host double whose
// files are real .jqz files (the kind's own reader and writer, bundled for the page).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { affichageParents, appels, noterEcrits, attendreQue, genreDocument, dernierTitre, lancerNavigateur, ouvrirEditeur, sansChromium, apresPause } from './outils.mjs';

let navigateur;
let genre;
before(async () => {
  if (sansChromium) return;
  genre = await genreDocument('web/src/moteur/jquiz/document.js', 'lireJqz', 'ecrireJqz');
  navigateur = await lancerNavigateur();
});
after(async () => { await navigateur?.close(); });

const QUIZ = `<?xml version="1.0" encoding="ISO-8859-1"?><hotpot-jquiz-file><data><title>Capitales</title><questions>
<question-record><question>Capitale de la France ?</question><question-type>1</question-type><answers>
<answer><text>Paris</text><correct>1</correct><percent-correct>100</percent-correct></answer><answer><text>Lyon</text></answer></answers></question-record>
<question-record><question>Capitale de l'Italie ?</question><question-type>2</question-type><answers><answer><text>Rome</text><correct>1</correct></answer></answers></question-record>
<question-record><question>Hybride</question><question-type>3</question-type><answers><answer><text>a</text></answer></answers></question-record>
<question-record><question>Multi</question><question-type>4</question-type><answers><answer><text>x</text></answer></answers></question-record>
</questions></data></hotpot-jquiz-file>`;

function ouvrir(options = {}) {
  return ouvrirEditeur(navigateur, {
    fichierPage: 'editeur-jquiz.html',
    scripts: [genre],
    requete: '?f=' + encodeURIComponent('/classe/capitales.jqz'),
    avant: (q) => { window.__hoteDepart = { fichiers: { '/classe/capitales.jqz': q } }; },
    arg: QUIZ,
    ...options,
  });
}

const selection = (page) => page.evaluate(() => [window.sel, document.activeElement && document.activeElement.id]);
const resumes = (page) => page.evaluate(() => [...document.querySelectorAll('#liste-q .resume')].map((e) => e.textContent));

describe('VQuiz editor', { skip: sansChromium }, () => {
  test('the question list: keys choose, Alt+arrows move and keep the focus on the row', async () => {
    const page = await ouvrir();
    assert.equal(await page.locator('#liste-q .rang-q').count(), 4);
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#liste-q .tag')].map((e) => e.textContent)), ['QCM', 'court', 'hybr.', 'multi']);
    await page.locator('#rang-q-0').click();
    const cas = [['ArrowDown', [1, 'rang-q-1']], ['End', [3, 'rang-q-3']], ['ArrowDown', [3, 'rang-q-3']], ['Home', [0, 'rang-q-0']], ['ArrowUp', [0, 'rang-q-0']]];
    for (const [touche, attendu] of cas) {
      await page.keyboard.press(touche);
      assert.deepEqual(await selection(page), attendu, touche);
    }
    assert.equal(await page.getAttribute('#rang-q-0', 'aria-selected'), 'true');
    assert.equal(await page.getAttribute('#rang-q-1', 'tabindex'), '-1');
    await page.keyboard.press('Alt+ArrowDown');
    assert.deepEqual(await selection(page), [1, 'rang-q-1']);
    assert.deepEqual((await resumes(page)).slice(0, 2), ["Capitale de l'Italie ?", 'Capitale de la France ?']);
    assert.equal(await page.evaluate(() => modifie), true);
    await page.keyboard.press('Alt+ArrowUp');
    assert.deepEqual(await selection(page), [0, 'rang-q-0']);
    assert.deepEqual((await resumes(page))[0], 'Capitale de la France ?');
    // Typing the question text refreshes its summary once typing pauses; a blank one reads
    // "(question vide)".
    await page.locator('#q-texte').fill('  Une   nouvelle\nquestion ');
    await attendreQue(page, () => document.querySelector('#rang-q-0 .resume').textContent === 'Une nouvelle question', 'résumé');
    await page.locator('#q-texte').fill(' ');
    await attendreQue(page, () => document.querySelector('#rang-q-0 .resume').textContent === '(question vide)', 'résumé vide');
    assert.deepEqual(page.erreurs, []);
  });

  test('a list of 3,000 questions draws the rows near its view; keys, Tab and undo find the selected one', async () => {
    const longue = QUIZ.replace(/<questions>[\s\S]*<\/questions>/, '<questions>' + Array.from({ length: 3000 }, (_, i) =>
      `<question-record><question>Q${i + 1}</question><question-type>2</question-type><answers><answer><text>${i}</text><correct>1</correct></answer></answers></question-record>`).join('') + '</questions>');
    const page = await ouvrir({ arg: longue });
    const dessines = () => page.evaluate(() => [...document.querySelectorAll('#liste-q .rang-q')].map((r) => Number(r.dataset.i)));
    let ix = await dessines();
    assert.ok(ix.length > 5 && ix.length < 200 && ix[0] === 0, ix.join(' '));
    assert.equal(await page.getAttribute('#rang-q-5', 'aria-posinset'), '6');
    assert.equal(await page.getAttribute('#rang-q-5', 'aria-setsize'), '3000');
    await page.locator('#rang-q-0').click();
    await page.keyboard.press('End');
    assert.deepEqual(await selection(page), [2999, 'rang-q-2999']);
    ix = await dessines();
    assert.ok(ix.length < 200 && ix.at(-1) === 2999 && !ix.includes(0), ix.join(' '));
    await page.keyboard.press('ArrowUp');
    assert.deepEqual(await selection(page), [2998, 'rang-q-2998']);
    assert.equal(await page.locator('#q-texte').inputValue(), 'Q2999');
    // Scrolled to the top, the selected row stays in the page as the list's one Tab stop.
    await page.evaluate(() => { document.getElementById('liste-q').scrollTop = 0; });
    await attendreQue(page, () => !!document.getElementById('rang-q-0'), 'haut de la liste');
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#liste-q [tabindex="0"]')].map((e) => e.id)), ['rang-q-2998']);
    await page.locator('#q-texte').fill('Changée');
    await attendreQue(page, () => document.querySelector('#rang-q-2998 .resume').textContent === 'Changée', 'résumé changé');
    await page.evaluate(() => annuler());
    assert.equal(await page.evaluate(() => M.questions[2998].texte), 'Q2999');
    assert.equal(await page.evaluate(() => document.querySelectorAll('#liste-q .rang-q').length < 200), true);
    assert.deepEqual(page.erreurs, []);
  });

  test('undo and redo on a long list restore the model, the rows and the question drawn, and keep a focused row', async () => {
    const longue = QUIZ.replace(/<questions>[\s\S]*<\/questions>/, '<questions>' + Array.from({ length: 300 }, (_, i) =>
      `<question-record><question>Q${i + 1}</question><question-type>${(i % 4) + 1}</question-type><answers><answer><text>${i}</text><correct>1</correct></answer><answer><text>x${i}</text></answer></answers></question-record>`).join('') + '</questions>');
    const page = await ouvrir({ arg: longue });
    // What the list and the question show: every drawn row's number, state and texts, and
    // every field of the question's panel.
    const vue = () => page.evaluate(() => ({
      modele: JSON.stringify(M),
      sel,
      rangs: [...document.querySelectorAll('#liste-q .rang-q')].map((r) => [r.id, r.className, r.getAttribute('aria-selected'),
        r.getAttribute('tabindex'), r.getAttribute('aria-setsize'), r.getAttribute('aria-posinset'), r.textContent]),
      question: [...document.querySelectorAll('#detail input, #detail textarea, #detail select, #props input, #props select')]
        .map((e) => (e.type === 'checkbox' ? e.checked : e.value)),
      textes: document.getElementById('detail').textContent + (document.getElementById('props')?.textContent ?? ''),
      etat: document.getElementById('etat').textContent,
    }));
    const pas = async (faire) => {
      await faire();
      await page.evaluate(() => histFixer());
      etats.push(await vue());
    };
    const etats = [await vue()];
    await pas(() => page.locator('#rang-q-2').click());
    await pas(() => page.locator('#q-texte').fill('Troisième, changée'));
    await pas(() => page.locator('#q-type').selectOption('2'));
    await pas(() => page.locator('#b-descendre').click());
    await pas(() => page.locator('#b-suppr').click());
    await pas(() => page.locator('#b-ajout').click());
    await pas(() => page.locator('#q-texte').fill('Nouvelle'));
    assert.equal(new Set(etats.map((e) => e.modele)).size, etats.length - 1, 'every step but the click changes the model');
    const n = etats.length - 1;
    // The click alone left no snapshot: undo goes back from the last state to the opened one.
    const ordre = [['annuler', Array.from({ length: n - 1 }, (_, k) => n - 1 - k)], ['retablir', Array.from({ length: n - 1 }, (_, k) => k + 2)]];
    for (const [sens, indices] of ordre) {
      for (const i of indices) {
        await page.evaluate((f) => window[f](), sens);
        const obtenu = await vue();
        assert.equal(obtenu.modele, etats[i === 1 ? 0 : i].modele, `${sens} → ${i}`);
        assert.equal(await page.locator('#q-texte').inputValue(), await page.evaluate(() => M.questions[sel].texte));
        const ordreRangs = obtenu.rangs.map((r) => Number(r[0].slice(7)));
        assert.deepEqual(ordreRangs, [...ordreRangs].sort((a, b) => a - b), `${sens} → ${i}: rows in order`);
        assert.ok(ordreRangs.includes(obtenu.sel));
        // The rows kept in place are those a drawing from nothing gives (which also scrolls the
        // list back to its top: the rows drawn by both are compared).
        await page.evaluate(() => { document.getElementById('liste-q').replaceChildren(); dessiner(); });
        const neuve = await vue();
        const neufs = new Map(neuve.rangs.map((r) => [r[0], r]));
        const communs = obtenu.rangs.filter((r) => neufs.has(r[0]));
        assert.ok(communs.length > 10, `${sens} → ${i}: ${communs.length} rows in common`);
        assert.deepEqual(communs, communs.map((r) => neufs.get(r[0])), `${sens} → ${i}: drawn as from nothing`);
        assert.deepEqual([neuve.modele, neuve.question, neuve.textes], [obtenu.modele, obtenu.question, obtenu.textes]);
      }
    }
    // A row holding the focus is the same element after an undo that leaves the list as it is.
    await page.locator('#titre').fill('Autre titre');
    await page.evaluate(() => histFixer());
    await page.locator('#rang-q-0').click();
    await page.evaluate(() => { document.activeElement.marque = 1; annuler(); });
    assert.deepEqual(await page.evaluate(() => [document.activeElement.id, document.activeElement.marque, M.titre]), ['rang-q-0', 1, 'Capitales']);
    assert.deepEqual(page.erreurs, []);
  });

  test('answer columns per type; "Juste" sets 100 or 0; verification lines', async () => {
    const page = await ouvrir();
    const entetes = () => page.evaluate(() => [...document.querySelectorAll('table.reponses-q th')].map((e) => e.textContent));
    const cas = [
      ['1', ['#', 'Réponse', 'Retour (feedback)', 'Juste']],
      ['2', ['#', 'Réponse', 'Retour (feedback)', 'Juste', '%']],
      ['3', ['#', 'Réponse', 'Retour (feedback)', 'Juste', '%', 'QCM']],
      ['4', ['#', 'Réponse', 'Retour (feedback)', 'Juste']],
    ];
    for (const [type, attendu] of cas) {
      await page.locator('#q-type').selectOption(type);
      assert.deepEqual(await entetes(), attendu, type);
      assert.equal(await page.evaluate(() => M.questions[0].type), type);
    }
    await page.locator('#q-type').selectOption('2');
    await page.getByLabel('Juste 1').uncheck();
    assert.deepEqual(await page.evaluate(() => [M.questions[0].reponses[0].correct, M.questions[0].reponses[0].pct]), [false, '0']);
    assert.equal(await page.getByLabel('Pourcentage 1').inputValue(), '0');
    await page.getByLabel('Juste 1').check();
    assert.equal(await page.getByLabel('Pourcentage 1').inputValue(), '100');
    const verif = () => page.evaluate(() => [...document.querySelectorAll('#verif-q li')].map((e) => [e.className, e.textContent]));
    assert.deepEqual(await verif(), [
      ['ok', '✔ Texte de la question saisi'], ['ok', '✔ 2 réponse(s) saisie(s)'], ['ok', '✔ 1 bonne(s) réponse(s) cochée(s)']]);
    await page.getByLabel('Juste 1').uncheck();
    await page.getByLabel('Réponse 2').fill('');
    await page.locator('#q-texte').fill('');
    assert.deepEqual(await verif(), [
      ['pb', "⚠ La question n'a pas de texte"], ['ok', '✔ 1 réponse(s) saisie(s)'], ['pb', '⚠ Aucune bonne réponse cochée (colonne « Juste »)']]);
    await page.locator('#q-type').selectOption('1');
    assert.equal((await verif())[1][1], '⚠ Il faut au moins 2 réponses');
    // The problems reach the shell's badge.
    assert.equal(await page.locator('#b-props .badge').textContent(), '⚠ 3');
    // + Réponse, and removing the last answer never removes the only one.
    await page.locator('#r-ajout').click();
    assert.equal(await page.evaluate(() => M.questions[0].reponses.length), 3);
    for (let i = 0; i < 4; i++) await page.locator('#r-suppr').click();
    assert.equal(await page.evaluate(() => M.questions[0].reponses.length), 1);
    // The weight takes digits only, as typed; emptied it stores "100".
    await page.locator('#q-poids').fill('');
    await page.locator('#q-poids').pressSequentially('a1e-2x');
    assert.deepEqual(await page.evaluate(() => [document.getElementById('q-poids').value, M.questions[0].poids]), ['12', '12']);
    await page.locator('#q-poids').fill('');
    assert.equal(await page.evaluate(() => M.questions[0].poids), '100');
    assert.deepEqual(page.erreurs, []);
  });

  test('the question form redrawn from a key keeps the focus on the control in use', async () => {
    const page = await ouvrir();
    // The editor opens with the keyboard on its first field.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'titre');
    const etat = () => page.evaluate(() => [M.questions[0].type, M.questions[0].reponses.length, document.activeElement.id]);
    await page.locator('#r-ajout').focus();
    for (let i = 0; i < 5; i++) await page.keyboard.press('Enter');
    assert.deepEqual(await etat(), ['1', 7, 'r-ajout']);
    // Pushed down by the new rows, the button is scrolled back into the work area.
    assert.equal(await page.evaluate(() => {
      const b = document.getElementById('r-ajout').getBoundingClientRect();
      const t = document.getElementById('travail').getBoundingClientRect();
      return b.top >= t.top && b.bottom <= t.bottom;
    }), true);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Space');
    await page.keyboard.press('Space');
    assert.deepEqual(await etat(), ['1', 5, 'r-suppr']);
    // The four types browsed with the arrows, the list keeping the focus; back up again.
    await page.locator('#q-type').focus();
    const types = [];
    for (const touche of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowUp']) {
      await page.keyboard.press(touche);
      types.push(await etat());
    }
    assert.deepEqual(types, [['2', 5, 'q-type'], ['3', 5, 'q-type'], ['4', 5, 'q-type'], ['3', 5, 'q-type']]);
    assert.equal(await page.locator('table.reponses-q th').last().textContent(), 'QCM');
    assert.deepEqual(page.erreurs, []);
  });

  test('closed drawers take no Tab stop in a narrow window; an opened one takes the focus, Escape gives it back', async () => {
    const page = await ouvrir({ largeur: 780, hauteur: 520 });
    // Every Tab stop of the window, once round, none inside a closed drawer.
    const tour = await page.evaluate(() => document.querySelectorAll('#nav button, #props select, #props input').length);
    assert.ok(tour > 10, `${tour} contrôles dans les tiroirs`);
    const vus = [];
    for (let i = 0; i < 60; i++) {
      await page.keyboard.press('Tab');
      vus.push(await page.evaluate(() => {
        const a = document.activeElement;
        return a.closest('#nav') ? 'nav' : a.closest('#props') ? 'props' : a.id || a.tagName;
      }));
    }
    assert.ok(!vus.includes('nav') && !vus.includes('props'), vus.join(' '));
    assert.ok(vus.includes('r-ajout'), vus.join(' '));
    const cas = [['b-props', 'q-poids'], ['b-nav', 'nav']];
    for (const [bouton, dedans] of cas) {
      await page.locator('#' + bouton).focus();
      await page.keyboard.press('Enter');
      assert.equal(await page.evaluate(() => { const a = document.activeElement; return a.closest('#nav') ? 'nav' : a.id; }), dedans, bouton);
      await page.keyboard.press('Escape');
      assert.equal(await page.evaluate(() => document.activeElement.id), bouton);
      assert.equal(await page.evaluate((b) => document.getElementById(b === 'b-nav' ? 'nav' : 'props').inert, bouton), true, bouton);
    }
    // A wide window shows both: nothing inert.
    await page.setViewportSize({ width: 1280, height: 820 });
    await attendreQue(page, () => !document.getElementById('nav').inert && !document.getElementById('props').inert, 'tiroirs montrés');
    assert.deepEqual(page.erreurs, []);
  });

  test('the focused answer is never cut by the work area’s edge or under the floating tool bar, at 1200×760 and in a short window', async () => {
    for (const [largeur, hauteur] of [[1200, 760], [1200, 506]]) {
      const page = await ouvrir({ largeur, hauteur });
      await page.locator('#r-ajout').focus();
      for (let i = 0; i < 6; i++) await page.keyboard.press('Enter');
      // Tab from the first answer through every field of the table, as a teacher does.
      await page.getByLabel('Réponse 1', { exact: true }).focus();
      const masques = [];
      for (let n = 0; n < 8 * 3; n++) {
        if (n) await page.keyboard.press('Tab');
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        const { nom, haut, bas, min, max } = await page.evaluate(() => {
          const a = document.activeElement.getBoundingClientRect();
          const t = document.getElementById('travail').getBoundingClientRect();
          const barre = document.querySelector('.barre.flottante').getBoundingClientRect();
          return { nom: document.activeElement.getAttribute('aria-label'), haut: a.top, bas: a.bottom, min: t.top, max: Math.min(t.bottom, barre.top) };
        });
        if (haut < min || bas > max) masques.push(`${nom} ${haut}–${bas} hors de ${min}–${max}`);
      }
      assert.deepEqual(masques, [], `${largeur}×${hauteur}`);
      await page.context().close();
    }
  });

  test('long answers are read whole at 1200×760, the live preview open or not; they stay one line of text', async () => {
    const longues = ['On ne peut jamais connaître la vraie valeur d\'une grandeur.',
      'C\'est la valeur qu\'on mesurerait si la méthode de mesure était parfaite.'];
    const quiz = QUIZ.replace('<text>Paris</text>', `<text>${longues[0]}</text>`).replace('<text>Lyon</text>', `<text>${longues[1]}</text>`);
    const page = await ouvrir({ largeur: 1200, hauteur: 760, arg: quiz });
    const mesure = () => page.evaluate(() => [...document.querySelectorAll('table.reponses-q [data-k="reponse"]')]
      .map((t) => [t.value.length, Math.round(t.getBoundingClientRect().width), t.scrollHeight <= t.clientHeight + 1]));
    for (const apercu of [false, true]) {
      if (apercu) await page.evaluate(() => basculerApercuLive(true));
      await page.waitForFunction((n) => document.body.classList.contains('apercu-live') === n, apercu);
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      for (const [n, [longueur, largeur, entiere]] of (await mesure()).entries()) {
        assert.equal(longueur, longues[n].length);
        assert.ok(largeur >= 150, `réponse ${n + 1}, aperçu ${apercu} : ${largeur} px`);
        assert.ok(entiere, `réponse ${n + 1}, aperçu ${apercu} : coupée`);
      }
    }
    // Enter adds no line; a pasted line break becomes a space.
    const champ = page.getByLabel('Réponse 2');
    await champ.fill('Lyon');
    await champ.press('Enter');
    await champ.evaluate((t) => { t.value += '\nsur Rhône'; t.dispatchEvent(new Event('input', { bubbles: true })); });
    assert.equal(await page.evaluate(() => M.questions[0].reponses[1].texte), 'Lyon sur Rhône');
  });

  test('keys typed in the question write nothing else in the window but its summary, once typing pauses', async () => {
    const page = await ouvrir();
    const courte = 'Capitale de la France ?';
    const longue = 'Quelle est la capitale de la France, ville des lumières et de la Seine ?';
    await page.locator('#q-texte').fill(courte);
    await page.locator('#q-texte').press('End');
    await attendreQue(page, (t) => document.querySelector('#rang-q-0 .resume').textContent === t, 'résumé', courte);
    await noterEcrits(page);
    const cas = [
      // Status line, file name, modified mark, verification lines: all unchanged, none written.
      ['a short question: its summary only', courte, ' et', ['rang-q-0 resume'], 'Capitale de la France ? et'],
      ['past the summary’s 60 characters: nothing', longue, 'xyz', [], longue.slice(0, 60) + '…'],
    ];
    for (const [nom, texte, touches, attendu, resume] of cas) {
      await page.locator('#q-texte').fill(texte);
      await page.locator('#q-texte').press('End');
      await apresPause(page, 600);
      await page.evaluate(() => { window.ecrits = []; });
      await page.keyboard.type(touches);
      await apresPause(page, 600);
      assert.deepEqual([...new Set(await page.evaluate(() => window.ecrits))], attendu, nom);
      assert.equal((await resumes(page))[0], resume, nom);
      assert.equal(await page.evaluate(() => M.questions[0].texte), texte + touches, nom);
    }
    assert.deepEqual(await affichageParents(page, '#q-texte, #q-indice, #q-poids'), ['block', 'block', 'block']);
    assert.deepEqual(page.erreurs, []);
  });

  test('questions added, removed, moved; the only one is never removed', async () => {
    const page = await ouvrirEditeur(navigateur, { fichierPage: 'editeur-jquiz.html', scripts: [genre] });
    assert.equal(await page.locator('#etat').textContent(), '1 question(s)');
    await page.locator('#b-suppr').click();
    assert.equal(await page.evaluate(() => M.questions.length), 1);
    await page.locator('#b-ajout').click();
    assert.deepEqual(await page.evaluate(() => [M.questions.length, sel, M.questions[1].reponses.length]), [2, 1, 4]);
    await page.locator('#q-texte').fill('Deuxième');
    await page.locator('#b-monter').click();
    assert.deepEqual(await page.evaluate(() => [sel, M.questions[0].texte]), [0, 'Deuxième']);
    await page.locator('#b-descendre').click();
    await page.locator('#b-suppr').click();
    assert.deepEqual(await page.evaluate(() => [M.questions.length, sel, M.questions[0].texte]), [1, 0, '']);
    // The practice window's script is served beside the editor: the Oral button (in the
    // tool bar's overflow menu) is offered and opens it.
    assert.equal(await page.evaluate(() => document.getElementById('t-oral').hidden), false);
    await page.evaluate(() => document.getElementById('t-oral').click());
    assert.equal(await page.isVisible('#voile-oral'), true);
    await page.locator('#oral-fermer').click();
    assert.equal(await page.isHidden('#voile-oral'), true);
    assert.deepEqual(page.erreurs, []);
  });

  test('page creation asks the first warning that applies; No creates nothing', async () => {
    const page = await ouvrir();
    const cas = [
      [() => { M.son = { actif: true, fichier: '', ecoutes: '0' }; M.questions[1].texte = ''; }, 'Compréhension orale activée sans document audio. Créer la page quand même ?'],
      [() => { M.son.actif = false; }, '1 question(s) sans texte. Créer la page quand même ?'],
      [() => { M.questions[1].texte = 'Italie'; }, '2 question(s) sans réponse correcte. Créer la page quand même ?'],
    ];
    for (const [preparer, attendu] of cas) {
      await page.evaluate(preparer);
      await page.evaluate(() => { window.__hote.reponses.confirmer = [false]; });
      await page.locator('[data-creer]').click();
      await attendreQue(page, (n) => window.__hote.appels.filter((a) => a[0] === 'confirmer').length === n, 'question asked', cas.indexOf(cas.find((c) => c[1] === attendu)) + 1);
      assert.equal((await appels(page, 'confirmer')).at(-1)[1], attendu);
    }
    assert.deepEqual(await appels(page, 'creerPage'), []);
    await page.evaluate(() => { M.questions[2].reponses[0].correct = true; M.questions[3].reponses[0].correct = true; });
    await page.locator('[data-creer]').click();
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'creerPage'), 'page created');
    assert.equal((await appels(page, 'confirmer')).length, 3);
    assert.deepEqual(page.erreurs, []);
  });

  test('the listening dialog: a sound chosen then cancelled changes nothing; OK stores it', async () => {
    const page = await ouvrir();
    const son = () => page.evaluate(() => [JSON.stringify(M.son), JSON.stringify(M.medias ?? null), modifie]);
    const avant = await son();
    await page.evaluate(() => { window.__hote.reponses.sonChoisir = [{ nom: 'doc.mp3', source: '/musique/doc.mp3' }, { nom: 'doc.mp3', source: '/musique/doc.mp3' }]; });
    await page.locator('#b-ecoute').click();
    assert.equal(await page.evaluate(() => document.activeElement.id), 'co-actif');
    await page.locator('#co-choisir').click();
    await attendreQue(page, () => document.getElementById('co-fichier').value !== '', 'sound chosen');
    assert.equal(await page.locator('#co-fichier').inputValue(), 'sounds/doc.mp3');
    assert.equal(await page.locator('#co-actif').isChecked(), true);
    await page.locator('#co-ecoutes').selectOption('2');
    await page.locator('#co-annuler').click();
    assert.deepEqual(await son(), avant);
    // Escape cancels too.
    await page.locator('#b-ecoute').click();
    await page.locator('#co-actif').check();
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('#voile-co').count(), 0);
    assert.deepEqual(await son(), avant);
    await page.locator('#b-ecoute').click();
    await page.locator('#co-choisir').click();
    await attendreQue(page, () => document.getElementById('co-fichier').value !== '', 'sound chosen');
    await page.locator('#co-ecoutes').selectOption('2');
    await page.locator('#co-ok').click();
    assert.deepEqual(await page.evaluate(() => [M.son, M.medias, modifie]), [
      { actif: true, fichier: 'sounds/doc.mp3', ecoutes: '2' }, [{ dossier: 'sounds', nom: 'doc.mp3', source: '/musique/doc.mp3' }], true]);
    assert.match(await page.locator('#etat').textContent(), /^4 question\(s\) · 🎧/);
    assert.deepEqual(page.erreurs, []);
  });

  test('the editor base on this page: title, save in place as a .jqz, undo', async () => {
    const page = await ouvrir();
    assert.equal(await dernierTitre(page), 'VQuiz — capitales.jqz — Velmora');
    await page.locator('#titre').fill('Les capitales');
    assert.equal(await dernierTitre(page), 'VQuiz — capitales.jqz * — Velmora');
    await page.locator('#q-texte').fill('Capitale de la France métropolitaine ?');
    await page.clock.runFor(700);
    await page.evaluate(() => window.__vmMenu('enregistrer'));
    await attendreQue(page, () => !window.modifie, 'saved');
    const ecrit = await page.evaluate(() => window.__hote.fichiers['/classe/capitales.jqz']);
    assert.match(ecrit, /<title>Les capitales<\/title>/);
    assert.match(ecrit, /<question>Capitale de la France m.tropolitaine \?<\/question>/);
    await page.evaluate(() => window.__vmMenu('annuler'));
    await attendreQue(page, () => M.questions[0].texte === 'Capitale de la France ?', 'undone');
    assert.equal(await page.locator('#q-texte').inputValue(), 'Capitale de la France ?');
    assert.deepEqual(page.erreurs, []);
  });
});
