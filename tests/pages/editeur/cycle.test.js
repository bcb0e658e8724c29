// Life cycle of the editor base in a real browser: titles, hooks, save, page creation,
// start-up with a file, the close protocol's channel.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { appels, attendreQue, dernierTitre, genrePourDouble, lancerNavigateur, ouvrirEditeur, sansChromium, taper } from './outils.mjs';

// One browser for the whole file; each test opens its own page.
let navigateur;
before(async () => { if (!sansChromium) navigateur = await lancerNavigateur(); });
after(async () => { await navigateur?.close(); });

describe('editor life cycle', { skip: sansChromium }, () => {
  test('titles of a new, modified, saved and saved-as exercise; the shell and the host follow', async () => {
    const page = await ouvrirEditeur(navigateur);
    assert.equal(await dernierTitre(page), 'Essai — sans titre — Velmora');
    assert.deepEqual((await appels(page, 'etatModifie')).at(-1), ['etatModifie', false]);
    await page.locator('#titre').fill('Les fleuves');
    assert.equal(await dernierTitre(page), 'Essai — sans titre * — Velmora');
    assert.deepEqual((await appels(page, 'etatModifie')).at(-1), ['etatModifie', true]);
    assert.equal(await page.locator('#coque-fichier').textContent(), 'sans titre — modifié');
    assert.equal(await page.evaluate(() => M.titre), 'Les fleuves');

    // A new exercise asks where to save; a cancelled dialog leaves everything as it was.
    await page.locator('#t-enreg').click();
    await attendreQue(page, () => window.__hote.dialogue, 'save dialog');
    assert.equal(await page.evaluate(() => window.__hote.dialogue.defautNom), 'Les fleuves.jqz');
    await page.evaluate(() => window.__hote.dialogue.repondre(null));
    await attendreQue(page, () => !window.__hote.dialogue, 'dialog answered');
    assert.equal(await dernierTitre(page), 'Essai — sans titre * — Velmora');

    await page.locator('#t-enreg').click();
    await attendreQue(page, () => window.__hote.dialogue, 'save dialog');
    await page.evaluate(() => window.__hote.dialogue.repondre('/classe/fleuves.jqz'));
    await attendreQue(page, () => !window.modifie, 'saved');
    assert.equal(await dernierTitre(page), 'Essai — fleuves.jqz — Velmora');
    assert.equal(await page.locator('#coque-fichier').textContent(), 'fleuves.jqz');
    assert.match(await page.locator('#etat').textContent(), /1 élément\(s\) — \/classe\/fleuves\.jqz$/);
    assert.deepEqual((await appels(page, 'secoursEffacer')).at(-1), ['secoursEffacer', '/classe/fleuves.jqz']);

    // Save again writes in place; save as always asks.
    await taper(page, 0, 'Loire');
    await page.keyboard.press('Control+s').catch(() => {});
    await page.evaluate(() => window.__vmMenu('enregistrer'));
    await attendreQue(page, () => !window.modifie, 'saved in place');
    assert.match(await page.evaluate(() => window.__hote.fichiers['/classe/fleuves.jqz']), /"texte": "Loire"/);
    await page.evaluate(() => window.__vmMenu('enregistrer-sous'));
    await attendreQue(page, () => window.__hote.dialogue, 'save-as dialog');
    await page.evaluate(() => window.__hote.dialogue.repondre('/classe/fleuves-2.jqz'));
    await attendreQue(page, () => window.chemin === '/classe/fleuves-2.jqz', 'saved as');
    assert.equal(await dernierTitre(page), 'Essai — fleuves-2.jqz — Velmora');
    assert.deepEqual(page.erreurs, []);
  });

  test('a page without any optional hook works: save, create, undo', async () => {
    const page = await ouvrirEditeur(navigateur);
    const optionnels = ['majProprietes', 'avantSauvegarde', 'ajusterFormat', 'apresFormat', 'refuserApercu', 'initPage'];
    assert.deepEqual(await page.evaluate((n) => n.filter((h) => typeof window[h] !== 'undefined'), optionnels), []);
    await taper(page, 0, 'Rhin');
    await page.clock.runFor(700);
    await page.evaluate(() => window.__vmMenu('creer', ''));
    await attendreQue(page, () => /Page créée/.test(document.getElementById('etat').textContent), 'page created');
    assert.equal(await page.locator('#etat').textContent(), 'Page créée : /essais/page.htm');
    await page.keyboard.press('Control+z');
    assert.equal(await page.evaluate(() => M.questions[0].texte), '');
    await page.evaluate(() => window.__vmMenu('enregistrer'));
    await attendreQue(page, () => window.__hote.dialogue, 'save dialog');
    await page.evaluate(() => window.__hote.dialogue.repondre('/classe/rhin.jqz'));
    await attendreQue(page, () => !window.modifie, 'saved');
    assert.deepEqual(page.erreurs, []);
  });

  test('hooks are called when defined: avantSauvegarde before saving, ajusterFormat and apresFormat on creation', async () => {
    const page = await ouvrirEditeur(navigateur, {
      avant: () => {
        window.vus = [];
        window.avantSauvegarde = () => { window.vus.push('avantSauvegarde'); M.questions[0].texte = 'depuis la page'; };
        window.ajusterFormat = async (f) => { window.vus.push(`ajusterFormat:${f}`); return f === 'liste' ? 'grille' : f; };
        window.apresFormat = () => window.vus.push(`apresFormat:${M.format}`);
        window.majProprietes = () => window.vus.push('majProprietes');
      },
    });
    await page.evaluate(() => { window.vus.length = 0; });
    await page.locator('[data-creer="liste"]').click();
    await attendreQue(page, () => /Page créée/.test(document.getElementById('etat').textContent), 'page created');
    assert.deepEqual(await page.evaluate(() => window.vus.filter((v) => v !== 'majProprietes')),
      ['avantSauvegarde', 'ajusterFormat:liste', 'apresFormat:grille']);
    const [, type, modele, chemin] = (await appels(page, 'creerPage'))[0];
    assert.equal(type, 'jquiz');
    assert.equal(modele.format, 'grille');
    assert.equal(modele.questions[0].texte, 'depuis la page');
    assert.equal(chemin, null);
    // The format stays in the model; the document is not marked modified by it.
    assert.equal(await page.evaluate(() => M.format), 'grille');
    assert.equal(await page.evaluate(() => window.modifie), false);
    assert.equal(await dernierTitre(page), 'Essai — sans titre — Velmora');
    assert.deepEqual((await appels(page, 'etatModifie')).at(-1), ['etatModifie', false]);
  });

  test('a creation that keeps the format leaves the document unmodified', async () => {
    const page = await ouvrirEditeur(navigateur, { requete: '?f=/classe/volcans.jqz', avant: ficherDepart });
    await page.locator('[data-creer=""]').click();
    await attendreQue(page, () => /Page créée/.test(document.getElementById('etat').textContent), 'page created');
    assert.equal(await page.evaluate(() => window.modifie), false);
    assert.equal(await page.evaluate(() => M.format), 'standard');
  });

  test('an interface language chosen in another window: the open editor keeps its own and says, whole, to reopen it', async () => {
    const page = await ouvrirEditeur(navigateur);
    // Another window of the same origin: the pages share their storage.
    const accueil = await page.context().newPage();
    await accueil.route('**/*', (r) => r.fulfill({ body: '<!DOCTYPE html><title>accueil</title>', contentType: 'text/html' }));
    await accueil.goto(new URL('/accueil.html', page.url()).href);
    // The same language again says nothing; another one says it once the home page stores it,
    // above the work area, on as many lines as it takes at the window's width.
    await accueil.evaluate(() => localStorage.setItem('vm-langue', 'fr'));
    assert.equal(await page.evaluate(() => !!document.getElementById('note-langue')), false);
    await accueil.evaluate(() => localStorage.setItem('vm-langue', 'de'));
    await attendreQue(page, () => !document.getElementById('note-langue')?.hidden, 'note shown');
    await page.setViewportSize({ width: 700, height: 700 });
    assert.deepEqual(await page.evaluate(() => {
      const n = document.getElementById('note-langue'), r = n.getBoundingClientRect();
      return { texte: n.textContent, entiere: n.scrollWidth <= n.clientWidth + 1 && n.scrollHeight <= n.clientHeight + 1
        && r.left >= 0 && r.right <= innerWidth, lang: document.documentElement.lang };
    }), { texte: "Langue de l'interface changée : fermez puis rouvrez cet éditeur pour l'avoir dans la nouvelle langue.", entiere: true, lang: 'fr' });
    // Back to the editor's own language: the note goes.
    await accueil.evaluate(() => localStorage.setItem('vm-langue', 'fr'));
    await attendreQue(page, () => document.getElementById('note-langue').hidden, 'note gone');
    await page.context().close();
  });

  test('format restored when the warning is answered No, kept on Yes', async () => {
    const page = await ouvrirEditeur(navigateur);
    await page.evaluate(() => { window.__hote.reponses.confirmer = [false, true]; });
    await page.evaluate(() => window.__vmMenu('creer', 'liste'));
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'confirmer'), 'question asked');
    const [[, question]] = await appels(page, 'confirmer');
    assert.equal(question, "Aucun élément n'a de texte. Créer la page quand même ?");
    // The new model had no format: it has none again.
    assert.equal(await page.evaluate(() => Object.hasOwn(M, 'format')), false);
    assert.equal(await page.evaluate(() => window.modifie), false);
    assert.deepEqual(await appels(page, 'creerPage'), []);

    await page.evaluate(() => window.__vmMenu('creer', 'liste'));
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'creerPage'), 'page created');
    assert.equal(await page.evaluate(() => M.format), 'liste');
  });

  test('the SCORM export asks the questions "Créer la page" asks: No exports nothing, Yes exports the saved format', async () => {
    const page = await ouvrirEditeur(navigateur, {
      avant: () => { window.__hoteDepart = { scorm: true, reponses: { confirmer: [false, true] } }; },
    });
    await page.evaluate(() => { M.format = 'liste'; });
    for (const reponse of [false, true]) {
      // The tool bar may keep the button in its overflow: the click is the button's own.
      await page.evaluate(() => document.getElementById('t-scorm').click());
      await page.locator('#scorm-ok').click();
      await attendreQue(page, (n) => window.__hote.appels.filter((a) => a[0] === 'confirmer').length === n, 'question asked', reponse ? 2 : 1);
      const [, question] = (await appels(page, 'confirmer')).at(-1);
      assert.equal(question, "Aucun élément n'a de texte. Créer la page quand même ?");
      if (!reponse) assert.deepEqual(await appels(page, 'exporterScorm'), []);
    }
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'exporterScorm'), 'package exported');
    const [[, type, modele, , version]] = await appels(page, 'exporterScorm');
    assert.deepEqual([type, modele.format, modele.g['include-scorm-12'], version], ['jquiz', 'liste', '1', '1.2']);
    assert.equal(await page.evaluate(() => window.modifie), false);
  });

  test('a long exercise: a change typed while its text is written for the save is saved with it; one typed while the host writes stays unsaved', async () => {
    const page = await ouvrirEditeur(navigateur);
    const r = await page.evaluate(async () => {
      const H = window.__hote;
      const pause = () => new Promise((f) => setTimeout(f, 0));
      for (let i = 0; i < 40000; i++) M.questions.push({ texte: `Élément ${i} « déjà vu » ${'é'.repeat(30)}`, reponse: '' });
      marquer();
      const enCours = enregistrer(true);
      while (!H.dialogue) {
        await pause();
        // The text of so long a model is written a slice at a time: the first pause lets this in.
        if (!M.titre) {
          M.titre = 'Changé pendant';
          marquer();
        }
      }
      H.dialogue.repondre('/classe/long.jqz');
      const premier = await enCours;
      const apres1 = { modifie: window.modifie, fichier: H.fichiers['/classe/long.jqz'] };

      const second = enregistrer(true);
      while (!H.dialogue) await pause();
      M.titre = 'Tapé dans le dialogue';
      marquer();
      H.dialogue.repondre('/classe/long.jqz');
      return { premier, apres1, second: await second, modifie: window.modifie, fichier: H.fichiers['/classe/long.jqz'],
        json: H.appels.filter((a) => a[0] === 'enregistrer').map((a) => a[5] instanceof Uint8Array) };
    });
    assert.equal(r.premier, true);
    assert.equal(r.apres1.modifie, false, 'the saved text holds the change');
    assert.match(r.apres1.fichier, /Changé pendant/);
    assert.match(r.apres1.fichier, /Élément 39999 « déjà vu » é/);
    assert.equal(r.second, true);
    assert.equal(r.modifie, true, 'a change made after the text was taken is not marked saved');
    assert.match(r.fichier, /Changé pendant/);
    assert.doesNotMatch(r.fichier, /Tapé dans le dialogue/);
    assert.deepEqual(r.json, [true, true]);
    assert.match(await dernierTitre(page), /long\.jqz \* — Velmora$/);
    assert.deepEqual(page.erreurs, []);
  });

  test('save and creation failures are shown; the exercise stays modified', async () => {
    const page = await ouvrirEditeur(navigateur, { requete: '?f=/classe/volcans.jqz', avant: ficherDepart });
    await taper(page, 0, ' et Vésuve');
    await page.evaluate(() => {
      window.__hote.erreurEnregistrer = "Error invoking remote method 'ecrire_fichier': Error: Permission non accordée";
      window.__hote.reponses.creerPage = [];
      window.hp.creerPage = () => Promise.reject('disque plein');
    });
    await page.evaluate(() => window.__vmMenu('enregistrer'));
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'info'), 'message');
    assert.deepEqual((await appels(page, 'info')).at(-1), ['info', "L'exercice n'a pas pu être enregistré : Permission non accordée"]);
    assert.equal(await page.evaluate(() => window.modifie), true);
    assert.equal(await dernierTitre(page), 'Essai — volcans.jqz * — Velmora');
    await page.keyboard.press('Control+e');
    await attendreQue(page, () => window.__hote.appels.filter((a) => a[0] === 'info').length === 2, 'second message');
    assert.deepEqual((await appels(page, 'info')).at(-1), ['info', "La page n'a pas pu être créée : disque plein"]);
  });

  test('start-up with f opens the file; a missing file gives an empty exercise, then the message', async () => {
    const page = await ouvrirEditeur(navigateur, { requete: '?f=/classe/volcans.jqz', avant: ficherDepart });
    assert.equal(await page.locator('#titre').inputValue(), 'Les volcans');
    assert.equal(await page.locator('#items textarea').first().inputValue(), 'Etna');
    assert.equal(await dernierTitre(page), 'Essai — volcans.jqz — Velmora');

    const manque = await ouvrirEditeur(navigateur, { requete: '?f=%2Fclasse%2Fdisparu.jqz' });
    await attendreQue(manque, () => window.__hote.appels.some((a) => a[0] === 'info'), 'message');
    const suite = (await appels(manque)).map((a) => a[0]).filter((n) => ['lire', 'modeleVide', 'info'].includes(n));
    assert.deepEqual(suite, ['lire', 'modeleVide', 'info']);
    assert.deepEqual((await appels(manque, 'info'))[0],
      ['info', "Impossible d'ouvrir « disparu.jqz » : No such file or directory (os error 2)"]);
    assert.equal(await manque.evaluate(() => window.chemin), null);
    assert.equal(await manque.evaluate(() => window.modifie), false);
    assert.equal(await dernierTitre(manque), 'Essai — sans titre — Velmora');
    // The empty exercise is usable.
    await taper(manque, 0, 'Nouveau');
    assert.equal(await manque.evaluate(() => M.questions[0].texte), 'Nouveau');
  });

  test('new and open ask before losing changes; a damaged file leaves the exercise open', async () => {
    const page = await ouvrirEditeur(navigateur, {
      avant: () => { window.__hoteDepart = { fichiers: { '/x/abime.jqz': 'pas un exercice', '/x/bon.jqz': JSON.stringify({ titre: 'Bon', questions: [{ texte: 'Autre' }], g: {} }) } }; },
    });
    await taper(page, 0, 'Garder');
    await page.evaluate(() => { window.__hote.reponses.confirmer = [false, true]; window.__hote.reponses.ouvrir = ['/x/abime.jqz']; });
    await page.evaluate(() => window.__vmMenu('nouveau'));
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'confirmer'), 'question');
    assert.equal((await appels(page, 'confirmer'))[0][1], 'Les modifications non enregistrées seront perdues. Continuer ?');
    assert.equal(await page.evaluate(() => M.questions[0].texte), 'Garder');
    await page.evaluate(() => window.__vmMenu('ouvrir'));
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'info'), 'message');
    assert.deepEqual((await appels(page, 'info'))[0], ['info', "Impossible d'ouvrir « abime.jqz » : Ce fichier n'est pas un exercice d'essai."]);
    assert.equal(await page.evaluate(() => M.questions[0].texte), 'Garder');
    assert.equal(await page.evaluate(() => window.modifie), true);
    // The file is chosen before the question: one of another kind opened in its own editor asks
    // nothing here; one loaded here asks, and "No" keeps the changes.
    await page.evaluate(() => {
      window.__hote.appels.length = 0;
      window.__hote.reponses.confirmer = [false];
      window.__hote.reponses.ouvrir = [{ ailleurs: 'jtl', chemin: '/x/frise.jtl' }, '/x/bon.jqz'];
    });
    await page.evaluate(() => window.__vmMenu('ouvrir'));
    await attendreQue(page, () => window.__hote.appels.filter((a) => a[0] === 'ouvrir').length === 1, 'first open');
    await page.evaluate(() => window.__vmMenu('ouvrir'));
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'confirmer'), 'question');
    assert.deepEqual((await page.evaluate(() => window.__hote.appels.map((a) => a[0]))).filter((n) => ['ouvrir', 'confirmer', 'info'].includes(n)),
      ['ouvrir', 'ouvrir', 'confirmer']);
    assert.equal(await page.evaluate(() => M.questions[0].texte), 'Garder');
    assert.equal(await page.evaluate(() => window.modifie), true);
  });
});

// Puts the exercise /classe/volcans.jqz in the double's files before the page starts.
function ficherDepart() {
  window.__hoteDepart = { fichiers: {
    '/classe/volcans.jqz': JSON.stringify({ titre: 'Les volcans', format: 'standard', questions: [{ texte: 'Etna' }], g: {} }),
  } };
}

// Every kind's empty exercise for the host double, picked by the editor page that asks.
const genresTous = () => genrePourDouble(`
  import { modeleVide as jquiz } from './web/src/moteur/jquiz/document.js';
  import { modeleVide as jcloze } from './web/src/moteur/jcloze/document.js';
  import { modeleVide as jmatch } from './web/src/moteur/jmatch/document.js';
  import { modeleVide as jmix } from './web/src/moteur/jmix/document.js';
  import { modeleVide as jcross } from './web/src/moteur/jcross/document.js';
  import { modeleVide as jtl } from './web/src/moteur/jtl/document.js';
  const vides = { jquiz, jcloze, jmatch, jmix, jcross, jtl };
  const genre = /editeur-(\\w+)\\.html/.exec(location.pathname);
  if (genre) window.genreEssai = { modeleVide: vides[genre[1]], lire() { throw new Error('aucun fichier'); }, ecrire: () => new Uint8Array() };`);

// An editor's question, for each question of each editor: while its box is open, nothing in the
// editor takes input (pointer, keys, the menu's channels, the same button again), and the answer
// acts on the state the question was asked about.
const QUESTIONS = [
  { nom: 'VQuiz, creating with an empty question', page: 'jquiz', declencheur: '[data-creer]', derriere: '#b-ajout',
    question: '1 question(s) sans texte. Créer la page quand même ?', format: '' },
  { nom: 'VQuiz, new with unsaved changes', page: 'jquiz', preparer: () => { M.titre = 'À garder'; marquer(); },
    declencheur: () => window.__vmMenu('nouveau'), derriere: '#b-ajout',
    question: 'Les modifications non enregistrées seront perdues. Continuer ?', apres: () => M.titre === '' && !modifie },
  { nom: 'VCloze, creating without a gap', page: 'jcloze', declencheur: '[data-creer]', derriere: '#b-trou',
    question: 'Le texte ne contient aucun trou. Créer la page quand même ?', format: '' },
  { nom: 'VMatch, flashcards with a blank left item', page: 'jmatch',
    preparer: () => { M.paires[0].d = 'Paris'; M.format = 'cartes'; dessiner(); },
    declencheur: '[data-creer]', derriere: '#b-ajout', derriere2: '#format',
    question: 'Certaines paires sont incomplètes. Créer la page quand même ?', format: 'cartes' },
  // Wide enough for the header to show every create button: none is folded into its menu.
  { nom: 'VMix, a sentence of one part', page: 'jmix', largeur: 1600, preparer: () => { M.segments = ['Bonjour']; dessiner(); },
    declencheur: '#t-creer-glisser', derriere: '#b-ajout-phrase',
    question: 'Il faut au moins deux parties pour créer un exercice. Créer la page quand même ?', format: 'glisser' },
  { nom: 'VMix, deleting a sentence', page: 'jmix',
    preparer: () => { M.segments = ['le', 'chat']; M.phrasesSuivantes = [{ segments: ['un', 'chien'], alternatives: [] }]; courante = 1; dessiner(); },
    declencheur: '#b-suppr-phrase', derriere: '#b-ajout-phrase',
    question: 'Supprimer la phrase 2 (« un chien ») ?', apres: () => M.phrasesSuivantes.length === 0 && M.segments.join(' ') === 'le chat' },
  { nom: 'VCross, creating an empty grid', page: 'jcross', declencheur: '[data-creer]', derriere: '#titre',
    question: 'La grille ne contient aucun mot. Créer la page quand même ?', format: '' },
  { nom: 'VLine, creating with an empty event', page: 'jtl', largeur: 1600,
    preparer: () => {
      const e = (date, label) => ({ date, label, image: null, son: null, ordre: 0 });
      M.evenements = [e('1789', 'Révolution'), e('1804', 'Empire'), e('', '')];
      dessiner();
    },
    declencheur: '[data-creer]', derriere: '#b-ajout',
    question: '1 événement(s) sans date ni texte seront ignorés. Créer la page quand même ?', format: '' },
];

describe('an editor\'s question holds its editor', { skip: sansChromium }, () => {
  let genres;
  before(async () => { if (!sansChromium) genres = await genresTous(); });

  for (const cas of QUESTIONS) {
    test(cas.nom, async () => {
      const page = await ouvrirEditeur(navigateur, { fichierPage: `editeur-${cas.page}.html`, scripts: [genres], largeur: cas.largeur });
      if (cas.preparer) await page.evaluate(cas.preparer);
      await page.evaluate(() => {
        window.__hote.reponses.confirmer = [new Promise((r) => { window.__repondre = r; })];
        window.__hote.appels.length = 0;
      });
      const avant = await page.evaluate(() => JSON.stringify(M));
      if (typeof cas.declencheur === 'function') await page.evaluate(cas.declencheur);
      else await page.locator(cas.declencheur).first().click();
      await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'confirmer'), 'question asked');
      assert.equal((await appels(page, 'confirmer'))[0][1], cas.question);
      const formatDemande = await page.evaluate(() => M.format);

      // Behind the box: a click on a button of the editor, the same request again, keys typed
      // into a field clicked first, the create shortcut, and the menu's channels.
      for (const s of [cas.derriere, cas.derriere2, cas.declencheur, '#titre'].filter((s) => typeof s === 'string')) {
        const b = await page.locator(s).first().boundingBox();
        await page.mouse.click(b.x + b.width / 2, b.y + b.height / 2);
      }
      await page.keyboard.type('xyz');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Control+e');
      await page.evaluate(() => { window.__vmMenu('creer', 'jmem'); window.__vmMenu('nouveau'); });
      assert.equal(await page.evaluate(() => JSON.stringify(M)), JSON.stringify({ ...JSON.parse(avant), format: formatDemande }).replace(/"format":undefined,?/, ''));
      assert.equal((await appels(page, 'confirmer')).length, 1, 'one box at a time');
      assert.deepEqual(await appels(page, 'creerPage'), []);
      assert.equal(await page.evaluate(() => document.activeElement === document.body || document.activeElement === null), true);

      await page.evaluate(() => window.__repondre(true));
      if (cas.format !== undefined) {
        await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'creerPage'), 'page created');
        const creees = await appels(page, 'creerPage');
        assert.equal(creees.length, 1);
        assert.equal(creees[0][2].format, formatDemande);
        if (cas.format) assert.equal(formatDemande, cas.format);
      } else {
        await attendreQue(page, cas.apres, 'answer acted');
      }
      // Answered: the editor takes input again.
      await attendreQue(page, () => !document.documentElement.hasAttribute('data-question'), 'editor released');
      await page.locator('#titre').fill('Après');
      assert.equal(await page.evaluate(() => M.titre), 'Après');
      assert.deepEqual(page.erreurs, []);
      await page.context().close();
    });
  }
});
