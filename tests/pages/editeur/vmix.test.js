// The VMix editor page in headless Chromium, on the built scripts and a host double whose
// files are real .jmx files (the kind's own reader and writer, bundled for the page).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { affichageParents, appels, noterEcrits, attendreQue, dernierTitre, entetePose, figerHorloge, genrePourDouble, lancerNavigateur, ouvrirEditeur, sansChromium, apresPause } from './outils.mjs';

let navigateur;
let genre;
before(async () => {
  if (sansChromium) return;
  // The kind's reader and writer, and its real pupil page for the previews.
  genre = await genrePourDouble(`import { modeleVide, lireJmx, ecrireJmx } from './web/src/moteur/jmix/document.js';
    import { TYPES, definirHabillage } from './web/src/moteur/registre.js';
    import { habiller } from './web/src/moteur/habillages.js';
    import './web/src/moteur/jmix/index.js';
    definirHabillage(habiller);
    window.genreEssai = { modeleVide, lire: lireJmx, ecrire: ecrireJmx, ext: 'jmx', pageEleve: (m) => TYPES.jmix.genererHtm(m) };`);
  navigateur = await lancerNavigateur();
});
after(async () => { await navigateur?.close(); });

const segs = (liste) => liste.map((s) => `<segment>${s}</segment>`).join('\n');
const fichierJmx = (parties, alternatives = [], suivantes = null) => `<?xml version="1.0" encoding="ISO-8859-1"?>
<hotpot-jmix-file><data><title>Phrases</title><jumbled-order-exercise><main-order>${segs(parties)}</main-order>
${alternatives.map((a) => `<alternate>${a}</alternate>`).join('\n')}</jumbled-order-exercise></data>
<hotpot-config-file><jmix><capitalize-first-letter>0</capitalize-first-letter></jmix></hotpot-config-file>
${suivantes ? `<!-- vmix-phrases-suivantes: ${JSON.stringify(suivantes)} -->` : ''}
</hotpot-jmix-file>`;

function ouvrir(texte, reponses = {}) {
  return ouvrirEditeur(navigateur, {
    fichierPage: 'editeur-jmix.html',
    scripts: [genre],
    requete: '?f=' + encodeURIComponent('/classe/phrases.jmx'),
    avant: ([t, r]) => { window.__hoteDepart = { fichiers: { '/classe/phrases.jmx': t }, reponses: r }; },
    arg: [texte, reponses],
  });
}

const parties = (page) => page.evaluate(() => document.getElementById('parties').value.split('\n'));
const entrees = (page) => page.evaluate(() => [...document.querySelectorAll('#sel-phrase option')].map((o) => o.textContent));
const statut = (page) => page.evaluate(() => document.getElementById('etat').textContent.split(' — /')[0]);
// Pressing a create button and waiting for the page to be made (or the refusal said). A
// header too narrow for every create button keeps the others in the menu beside the main one,
// which it settles a frame or more after the page draws.
async function creer(page, id) {
  const avant = (await appels(page, 'creerPage')).length + (await appels(page, 'info')).length;
  await entetePose(page);
  if (!(await page.isVisible('#' + id))) await page.click('#t-autres-pages');
  await page.click('#' + id);
  await attendreQue(page, (n) => window.__hote.appels.filter((a) => a[0] === 'creerPage' || a[0] === 'info').length > n, 'page créée', avant);
  const pages = await appels(page, 'creerPage');
  return pages.length ? pages[pages.length - 1][2] : null;
}

describe('VMix editor', { skip: sansChromium }, () => {
  test('splitting a typed sentence into words and into letters', async () => {
    const page = await ouvrir(fichierJmx(['a', 'b']));
    const cas = [
      ["Je n'aime pas l’été, dit-il !", 'b-mots', ['Je', "n'aime", 'pas', 'l’été', ',', 'dit-il', '!']],
      ['le 2e (bis)', 'b-mots', ['le', '2e', '(', 'bis', ')']],
      ['un œuf', 'b-lettres', ['u', 'n', 'œ', 'u', 'f']],
    ];
    for (const [phrase, bouton, attendu] of cas) {
      await page.fill('#decoupe', phrase);
      await page.click('#' + bouton);
      assert.deepEqual(await parties(page), attendu, phrase);
      assert.deepEqual(await page.evaluate(() => M.segments), attendu, phrase);
      assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#apercu-parties .partie')].map((e) => e.textContent)), attendu);
    }
    // A blank sentence splits into nothing: the parts stay.
    await page.fill('#decoupe', '   ');
    await page.click('#b-mots');
    assert.deepEqual(await parties(page), cas[2][2]);
    assert.equal(await page.evaluate(() => modifie), true);
    assert.deepEqual(page.erreurs, []);
  });

  test('keys typed in the parts or the other sentences write nothing in the window at once; the preview and the entry follow once typing pauses', async () => {
    const page = await ouvrir(fichierJmx(['Le', 'chat', 'dort'], ['dort Le chat']));
    // Typed quickly, however slowly the machine runs the test: the pause comes only when the
    // test moves the clock.
    await figerHorloge(page);
    // Modified already: the file's mark and the header are not the keys' doing.
    await page.locator('#parties').press('End');
    await page.keyboard.type('x');
    await page.keyboard.press('Backspace');
    await apresPause(page);
    await noterEcrits(page);
    const apercu = () => page.evaluate(() => [...document.querySelectorAll('#apercu-parties > span')].map((e) => e.textContent));
    const cas = [
      // A part's text: its preview box and the sentence's entry, after the pause only.
      ['parties', 'End', 'ment', ['apercu-parties partie', 'sel-phrase '], ['Le', 'chat', 'dortment'], '1 / 1 — Le chat dortment'],
      // The other sentences accepted: nothing shown changes.
      ['alternatives', 'End', 'ment', [], ['Le', 'chat', 'dortment'], '1 / 1 — Le chat dortment'],
      // A new part: its count in the status line at once, the preview drawn again after.
      ['parties', 'End', '\nvite', ['touche: etat etat', 'apercu-parties apercu-mix', 'sel-phrase '], ['Le', 'chat', 'dortment', 'vite'], '1 / 1 — Le chat dortment vite'],
    ];
    for (const [champ, avant, touches, attendu, montre, entree] of cas) {
      await page.locator('#' + champ).press(avant);
      await apresPause(page);
      await page.evaluate(() => { window.ecrits = []; });
      await page.keyboard.type(touches);
      await apresPause(page);
      assert.deepEqual([...new Set(await page.evaluate(() => window.ecrits))], attendu, champ + touches);
      assert.deepEqual([await apercu(), await entrees(page)], [montre, [entree]], champ + touches);
    }
    assert.deepEqual(await page.evaluate(() => [M.segments, M.alternatives]), [['Le', 'chat', 'dortment', 'vite'], ['dort Le chatment']]);
    assert.deepEqual(await affichageParents(page, '#decoupe, #parties, #alternatives'), ['block', 'block', 'block']);
    assert.deepEqual(page.erreurs, []);
  });

  test('sentences: add, choose, delete; the selector and the status', async () => {
    const longue = 'Ceci est une assez longue phrase < pour couper';
    const page = await ouvrir(fichierJmx(['Un', 'deux'], ['deux Un']));
    assert.deepEqual(await entrees(page), ['1 / 1 — Un deux']);
    assert.equal(await page.isDisabled('#b-suppr-phrase'), true);
    assert.equal(await statut(page), '2 partie(s), 1 autre(s) phrase(s) acceptée(s)');
    await page.click('#b-ajout-phrase');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'decoupe');
    await page.fill('#parties', longue.split(' ').join('\n') + '\n\n');
    await apresPause(page);
    assert.deepEqual(await entrees(page), ['1 / 2 — Un deux', `2 / 2 — ${longue.slice(0, 40)}…`]);
    assert.equal(await statut(page), '2 phrases — phrase 2 : 9 partie(s)');
    assert.equal(await page.textContent('#t-creer-clic'), 'Créer la page (2 phrases, cliquer sur les parties)');
    // The "<" is shown as typed in the entry, not read as markup.
    assert.match(await page.evaluate(() => document.getElementById('sel-phrase').innerHTML), /&lt; pour/);
    await page.selectOption('#sel-phrase', '0');
    assert.deepEqual(await parties(page), ['Un', 'deux']);
    // Deleting sentence 1 (answered yes) moves sentence 2 into its place.
    await page.click('#b-suppr-phrase');
    await attendreQue(page, () => M.phrasesSuivantes.length === 0, 'phrase supprimée');
    const question = (await appels(page, 'confirmer')).at(-1)[1];
    assert.equal(question, 'Supprimer la phrase 1 (« Un deux ») ?');
    assert.deepEqual(await page.evaluate(() => M.segments), longue.split(' '));
    assert.deepEqual(await page.evaluate(() => M.alternatives), []);
    assert.equal(await page.isDisabled('#b-suppr-phrase'), true);
    assert.equal(await page.textContent('#t-creer-clic'), 'Créer la page (cliquer sur les parties)');
    assert.deepEqual(page.erreurs, []);
  });

  test('create: three sentences give the several-sentence format, one the standard; lines refused with two', async () => {
    const suivantes = [{ segments: ['c', 'd'], alternatives: [] }, { segments: ['e', 'f'], alternatives: [] }];
    const page = await ouvrir(fichierJmx(['a', 'b'], [], suivantes));
    assert.equal((await creer(page, 't-creer-clic')).format, 'plusieurs');
    assert.equal((await creer(page, 't-creer-glisser')).format, 'glisserplusieurs');
    // Lines with several sentences: the message, no page, the format unchanged.
    const n = (await appels(page, 'creerPage')).length;
    await creer(page, 't-creer-lignes');
    assert.equal((await appels(page, 'creerPage')).length, n);
    assert.match((await appels(page, 'info')).at(-1)[1], /^Les lignes à remettre dans l'ordre n'utilisent qu'une seule liste/);
    assert.equal(await page.evaluate(() => M.format), 'glisserplusieurs');
    // Down to one sentence: the click page is the standard one, the drag page the one-sentence drag.
    await page.evaluate(() => { M.phrasesSuivantes = []; dessiner(); });
    assert.equal((await creer(page, 't-creer-clic')).format, 'standard');
    assert.equal((await creer(page, 't-creer-glisser')).format, 'glisser');
    assert.equal((await creer(page, 't-creer-lignes')).format, 'lignes');
    // The adjusted format is the saved one.
    await page.click('#t-enreg');
    await attendreQue(page, () => /variante-affichage: lignes/.test(window.__hote.fichiers['/classe/phrases.jmx']), 'enregistré');
    assert.deepEqual(page.erreurs, []);
  });

  test('a sentence added: Ctrl+E, the preview and its button, the live preview all make the page of both sentences', async () => {
    const page = await ouvrir(fichierJmx(['le', 'chat']));
    assert.equal(await page.evaluate(() => M.format ?? 'standard'), 'standard');
    await page.click('#b-ajout-phrase');
    await page.fill('#parties', 'dort\nbien');
    // The page the model makes: every sentence, and the script of the bar that counts them.
    const pageDe = (modele) => page.evaluate((m) => window.genreEssai.pageEleve(m), modele);
    const deuxPhrases = (html, ou) => {
      assert.match(html, /function DrawPhraseBar\(/, ou);
      assert.match(html, /Phrases\[1\] = \[\[/, ou);
      assert.doesNotMatch(html, /Phrases\[2\] =/, ou);
    };
    const modeles = () => appels(page, 'creerPage').then((a) => a.map(([, , m]) => m));

    await page.keyboard.press('Control+e');
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'creerPage'), 'page créée (Ctrl+E)');
    let [m] = await modeles();
    assert.deepEqual([m.format, m.segments, m.phrasesSuivantes.map((p) => p.segments)], ['plusieurs', ['le', 'chat'], [['dort', 'bien']]]);
    deuxPhrases(await pageDe(m), 'Ctrl+E');

    // The preview shows both sentences; its "Créer la page" makes them.
    await page.keyboard.press('Control+p');
    await attendreQue(page, () => !!window.__hote.apercus['apercu-cadre'], 'aperçu');
    deuxPhrases(await page.evaluate(() => window.__hote.apercus['apercu-cadre']), 'aperçu');
    await page.click('#apercu-creer');
    await attendreQue(page, () => window.__hote.appels.filter((a) => a[0] === 'creerPage').length === 2, 'page créée (aperçu)');
    m = (await modeles())[1];
    assert.equal(m.format, 'plusieurs');
    deuxPhrases(await pageDe(m), 'bouton de l’aperçu');

    // The live preview, refreshed after a change.
    await page.click('#t-apercu-live');
    await page.fill('#parties', 'dort\nbien\nfort');
    await page.clock.runFor(1000);
    // Its third part is in the page: the page of the changed model.
    await attendreQue(page, () => /Phrases\[1\] = \[\[[^\n]*,3,0\]\]/.test(window.__hote.apercus['apercu-live-cadre'] ?? ''), 'aperçu en direct');
    deuxPhrases(await page.evaluate(() => window.__hote.apercus['apercu-live-cadre']), 'aperçu en direct');

    // Lines as the model's own format cannot hold two sentences: Ctrl+E says so, makes nothing.
    await page.evaluate(() => { M.format = 'lignes'; });
    await page.keyboard.press('Control+e');
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'info'), 'refus');
    assert.match((await appels(page, 'info')).at(-1)[1], /^Les lignes à remettre dans l'ordre n'utilisent qu'une seule liste/);
    assert.equal((await modeles()).length, 2);
    assert.deepEqual(page.erreurs, []);
  });

  test('an unchanged file made into a page of another format stays unchanged, the format kept', async () => {
    const page = await ouvrir(fichierJmx(['le', 'chat']));
    const fichier = await page.evaluate(() => window.__hote.fichiers['/classe/phrases.jmx']);
    assert.equal((await creer(page, 't-creer-glisser')).format, 'glisser');
    assert.equal(await page.evaluate(() => [M.format, modifie]).then(JSON.stringify), '["glisser",false]');
    assert.equal(await dernierTitre(page), 'VMix — phrases.jmx — Velmora');
    assert.deepEqual((await appels(page, 'etatModifie')).at(-1), ['etatModifie', false]);
    assert.equal(await page.evaluate(() => window.__hote.fichiers['/classe/phrases.jmx']), fichier);
    assert.deepEqual(page.erreurs, []);
  });

  test('the warnings: too few parts, alternatives that do not match (repeated parts included)', async () => {
    const page = await ouvrir(fichierJmx(['(', 'a', ')', '(', 'b', ')'], ['(b)(a)', '(a)(a)', 'a b'], [{ segments: ['seul'], alternatives: [] }]), { confirmer: [false, false, false] });
    await page.click('#t-creer-clic');
    await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'confirmer'), 'avertissement');
    assert.equal((await appels(page, 'confirmer'))[0][1], 'Phrase(s) 2 : il faut au moins deux parties pour créer un exercice. Créer la page quand même ?');
    await page.evaluate(() => { M.phrasesSuivantes = []; dessiner(); });
    await page.click('#t-creer-clic');
    await attendreQue(page, () => window.__hote.appels.filter((a) => a[0] === 'confirmer').length > 1, 'avertissement');
    assert.equal((await appels(page, 'confirmer'))[1][1], '2 phrase(s) alternative(s) ne correspondent pas aux parties et seront ignorées. Créer la page quand même ?');
    assert.equal((await appels(page, 'creerPage')).length, 0);
    // Read with a following sentence, the file's format is the several-sentence one; refused, it stays.
    assert.equal(await page.evaluate(() => M.format), 'plusieurs');
  });

  test('the capital question: one box for the first part of every sentence, listed; names inside a sentence kept and not asked; "I" never asked; yes not asked again, no lower-cases those first parts', async () => {
    const options = { titre: 'VMix', sansIcone: true, defautOui: true };
    const liste = (mots) => `Ces parties commencent par une majuscule : ${mots.map((m) => `« ${m} »`).join(', ')}. Doivent-elles toujours la garder, même quand elles ne sont pas en début de phrase ?`;
    const mot = (m) => `Le mot « ${m} » doit-il toujours commencer par une majuscule, même quand il n'est pas en début de phrase ?`;
    const partie = (m) => `La partie « ${m} » doit-elle toujours commencer par une majuscule, même quand elle n'est pas en début de phrase ?`;
    const suivantes = [{ segments: ['Marie', 'sings', 'I', 'think'], alternatives: [] }, { segments: [' Paris ', 'is', 'big'], alternatives: [] }];
    const noel = ['Die', 'Kinder', 'öffnen', 'am', 'Heiligabend', 'die', 'Geschenke', 'unter', 'dem', 'Baum.'];
    const seigneur = ['Le', 'Seigneur', 'Gérard', 'habite', 'au', 'château', 'de', 'Montréal', '.'];
    const autres = [{ segments: ['', 'Les', 'enfants', 'de', 'Paris', 'jouent', '.'], alternatives: [] }, { segments: ['Ça', 'va', 'Gérard', '?'], alternatives: [] }];
    const cas = [
      { parties: seigneur, suivantes: autres, oui: false, question: liste(['Le', 'Les', 'Ça']),
        apres: [['le', ...seigneur.slice(1)], ['', 'les', 'enfants', 'de', 'Paris', 'jouent', '.'], ['ça', 'va', 'Gérard', '?']] },
      { parties: seigneur, suivantes: autres, oui: true, question: liste(['Le', 'Les', 'Ça']),
        apres: [seigneur, autres[0].segments, autres[1].segments] },
      { parties: noel, oui: false, question: mot('Die'), apres: [['die', ...noel.slice(1)]] },
      { parties: ['Paris', 'loves', 'Marie', 'ÉTÉ'], suivantes, oui: false, question: liste(['Paris', 'Marie']),
        apres: [['paris', 'loves', 'Marie', 'ÉTÉ'], ['marie', 'sings', 'I', 'think'], ['paris', 'is', 'big']] },
      { parties: ['Paris', 'loves', 'Marie', 'ÉTÉ'], suivantes, oui: true, question: liste(['Paris', 'Marie']),
        apres: [['Paris', 'loves', 'Marie', 'ÉTÉ'], ['Marie', 'sings', 'I', 'think'], [' Paris ', 'is', 'big']] },
      { parties: ['La tour', 'est', 'haute'], oui: false, question: partie('La tour'), apres: [['la tour', 'est', 'haute']] },
      // No capital gives the order away: nothing asked, the names stay.
      { parties: ['le', 'Rhin', 'coule'], suivantes: [{ segments: ['I', 'think', 'Marie', 'sings'], alternatives: [] }], question: null,
        apres: [['le', 'Rhin', 'coule'], ['I', 'think', 'Marie', 'sings']] },
    ];
    for (const c of cas) {
      const page = await ouvrir(fichierJmx(c.parties, [], c.suivantes), { confirmer: c.question ? [c.oui] : [] });
      await creer(page, 't-creer-clic');
      assert.deepEqual((await appels(page, 'confirmer')).map((a) => [a[1], a[2]]), c.question ? [[c.question, options]] : [], c.question);
      assert.deepEqual(await page.evaluate(() => [M.segments, ...M.phrasesSuivantes.map((p) => p.segments)]), c.apres, c.question);
      assert.equal(await page.evaluate(() => [M.jx['capitalize-first-letter'], modifie].join()), c.oui !== false ? '0,false' : '1,true', c.question);
      // Kept, or lower-cased: not asked again in this window.
      await creer(page, 't-creer-clic');
      assert.equal((await appels(page, 'confirmer')).length, c.question ? 1 : 0, c.question);
      assert.deepEqual(page.erreurs, []);
      await page.context().close();
    }
  });

  test('undo and redo restore the model, the selector, the fields and the parts shown', async () => {
    const suivantes = Array.from({ length: 40 }, (_, i) => ({ segments: ['phrase', String(i + 2)], alternatives: [] }));
    const page = await ouvrir(fichierJmx(['Le', 'chat', 'dort'], ['dort Le chat'], suivantes));
    // Each change below must make one step, however slowly the machine runs the test.
    await figerHorloge(page);
    // What the editor shows: every entry of the selector and its choice, the sentence's fields,
    // its parts and the buttons that count the sentences.
    const vue = () => page.evaluate(() => {
      const sel = document.getElementById('sel-phrase');
      return {
        entrees: [...sel.options].map((o) => [o.value, o.textContent]),
        choix: [sel.value, courante],
        champs: ['parties', 'alternatives', 'decoupe'].map((id) => document.getElementById(id).value),
        parties: [...document.querySelectorAll('#apercu-parties > span')].map((e) => [e.className, e.textContent]),
        suppression: document.getElementById('b-suppr-phrase').disabled,
        creer: document.getElementById('t-creer-clic').textContent,
      };
    });
    const modele = () => page.evaluate(() => JSON.stringify(M));
    const etats = [[await modele(), (await vue()).entrees]];
    await page.fill('#parties', 'Le\nchat\nnoir\ndort');
    await apresPause(page);
    await page.evaluate(() => histFixer());
    etats.push([await modele(), (await vue()).entrees]);
    await page.fill('#alternatives', '');
    await page.click('#b-ajout-phrase');
    await page.fill('#parties', 'une\nautre');
    await apresPause(page);
    await page.evaluate(() => histFixer());
    etats.push([await modele(), (await vue()).entrees]);
    await page.selectOption('#sel-phrase', '3');
    await page.fill('#parties', '');
    await apresPause(page);
    await page.evaluate(() => histFixer());
    etats.push([await modele(), (await vue()).entrees]);
    assert.equal(etats[2][1].length, 42);
    assert.deepEqual(etats[1][1].slice(1), etats[0][1].slice(1), 'one entry changed');
    assert.notDeepEqual(etats[1][1][0], etats[0][1][0]);

    // The teacher's place: in the parts of sentence 4, part of them selected.
    await page.evaluate(() => { const t = document.getElementById('parties'); t.focus(); t.value = 'x\ny'; t.setSelectionRange(1, 3); });
    for (const [sens, ordre] of [['annuler', [2, 1, 0]], ['retablir', [1, 2, 3]]]) {
      for (const i of ordre) {
        await page.evaluate((f) => window[f](), sens);
        assert.equal(await modele(), etats[i][0], `${sens} → ${i}`);
        const montre = await vue();
        assert.deepEqual(montre.entrees, etats[i][1], `${sens} → ${i}`);
        // Drawn again from nothing, the editor shows the very same.
        await page.evaluate(() => { document.getElementById('sel-phrase').replaceChildren(); dessiner(); });
        assert.deepEqual(await vue(), montre, `${sens} → ${i}`);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'parties');
      }
    }
    assert.deepEqual(page.erreurs, []);
  });
});
