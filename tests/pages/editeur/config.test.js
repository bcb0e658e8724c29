// The configuration dialog through the test editor page: every kind's fields (the host double
// answers each kind's new model from the engine's configuration layers), then the dialog's
// edge cases, keyboard and focus, the pupil-language lists and the mini preview.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { appels, attendreQue, dernierTitre, lancerNavigateur, ouvrirEditeur, sansChromium, taper } from './outils.mjs';
import { modeles, textesLangues, TYPES } from './config-donnees.mjs';

const MODELES = modeles();
const LANGUES = textesLangues('jquiz', ['de', 'fr']);

async function editeur(navigateur, { type = 'jquiz', depart = {}, stockage, largeur } = {}) {
  return ouvrirEditeur(navigateur, {
    requete: `?type=${type}`,
    avant: (d) => { window.__hoteDepart = d; },
    arg: { modeles: MODELES, textesLangues: LANGUES, ...depart },
    stockage,
    largeur,
  });
}

const ouvert = (page) => page.evaluate(() => !document.getElementById('voile-config').hidden);

async function ouvrirDialogue(page) {
  await page.evaluate(() => window.__vmMenu('config'));
  await attendreQue(page, () => !document.getElementById('voile-config').hidden, 'dialog open');
}

async function onglet(page, nom) {
  await page.locator('#c-onglets [role="tab"]', { hasText: nom }).click();
}

const modele = (page) => page.evaluate(() => JSON.parse(JSON.stringify(window.M)));

describe('configuration dialog', { skip: sansChromium }, () => {
  let navigateur;
  before(async () => { navigateur = await lancerNavigateur(); });
  after(async () => { await navigateur?.close(); });

  test('every kind: eight tabs, unique ids, every field shows the new model’s value', async () => {
    for (const type of [...TYPES, 'essai']) {
      const page = await editeur(navigateur, { type });
      await ouvrirDialogue(page);
      const r = await page.evaluate(() => {
        const ids = [...document.querySelectorAll('[id]')].map((e) => e.id);
        const id = (s, k) => `f-${s}-${k.replace(/\W/g, '_')}`;
        const lu = (s, k) => (s === 'm' ? k.split('.').reduce((o, x) => o?.[x], M) : M[s]?.[k]);
        const ecarts = [];
        let n = 0;
        for (const liste of Object.values(specConfig(TYPE))) {
          for (const [s, k, , widget = 'texte', o = {}] of liste) {
            if (s === 'groupe') continue;
            n++;
            const champs = [[s, k, widget]];
            if (o.cap) champs.push([o.cap[0], o.cap[1], 'texte']);
            for (const [s2, k2, w2] of champs) {
              const e = document.getElementById(id(s2, k2) + (w2 === 'minsec' ? '_min' : ''));
              if (!e) ecarts.push(`absent ${s2} ${k2}`);
              else if (w2 === 'case') { if (e.checked !== (String(lu(s2, k2)) === '1' || lu(s2, k2) === true)) ecarts.push(`case ${k2}`); }
              else if (w2 !== 'minsec' && e.value !== String(lu(s2, k2) ?? '')) ecarts.push(`${k2}: ${e.value} ≠ ${lu(s2, k2)}`);
            }
          }
        }
        return {
          onglets: [...document.querySelectorAll('#c-onglets [role="tab"]')].map((b) => b.textContent),
          doubles: ids.filter((x, i) => ids.indexOf(x) !== i),
          ecarts,
          n,
          vide: document.querySelector('#pg-0 .cfg-vide') !== null,
        };
      });
      assert.deepEqual(r.onglets, ['Titres/Consignes', 'Messages', 'Boutons', 'Apparence', 'Minuteur', 'Autres', 'Personnalisé', 'CGI'], type);
      assert.deepEqual(r.doubles, [], type);
      assert.deepEqual(r.ecarts, [], type);
      assert.ok(r.n > 30, `${type}: ${r.n} fields`);
      assert.equal(r.vide, type === 'essai', type);
      assert.deepEqual(page.erreurs, [], type);
      await page.close();
    }
  });

  test('the map kind shows the matching kind’s fields and writes jm', async () => {
    const page = await editeur(navigateur, { type: 'jmm' });
    await ouvrirDialogue(page);
    await onglet(page, 'Messages');
    await page.locator('#f-jm-guess_correct').fill('Bravo !');
    await onglet(page, 'Autres');
    await page.locator('#f-jm-shuffle_questions').check();
    await page.locator('#c-ok').click();
    const M = await modele(page);
    assert.equal(M.jm['guess-correct'], 'Bravo !');
    assert.equal(M.jm['shuffle-questions'], '1');
    assert.equal('jmatch' in M, false);
    await page.close();
  });

  // Each case: what the model holds before opening, what the teacher does in the dialog,
  // then what the model, the modified mark and the page show.
  const CAS = [
    { nom: 'a text size written by another program is shown and kept',
      avant: (M) => { M.g['font-size'] = 'xx-small'; },
      faire: async (page) => { await onglet(page, 'Apparence'); await page.locator('#c-ok').click(); },
      verifier: async (page, M) => {
        assert.equal(M.g['font-size'], 'xx-small');
        assert.equal(await page.locator('#f-g-font_size').inputValue(), 'xx-small');
      } },
    { nom: 'a JSON boolean stays boolean, "1" stays text and unticked becomes "0"',
      avant: (M) => { M.minuteur.actif = true; M.g['include-back'] = '1'; M.g['include-contents'] = '1'; },
      faire: async (page) => { await onglet(page, 'Boutons'); await page.locator('#f-g-include_contents').uncheck(); await page.locator('#c-ok').click(); },
      verifier: (page, M) => {
        assert.equal(M.minuteur.actif, true);
        assert.equal(M.g['include-back'], '1');
        assert.equal(M.g['include-contents'], '0');
      } },
    { nom: '125 s shows as 2 min 5 s; 1 min 75 s stores "135"',
      avant: (M) => { M.minuteur.secondes = '125'; },
      faire: async (page) => {
        await onglet(page, 'Minuteur');
        assert.deepEqual([await page.locator('#f-m-minuteur_secondes_min').inputValue(), await page.locator('#f-m-minuteur_secondes_s').inputValue()], ['2', '5']);
        await page.locator('#f-m-minuteur_secondes_min').fill('1');
        await page.locator('#f-m-minuteur_secondes_s').fill('75');
        await page.locator('#c-ok').click();
      },
      verifier: (page, M) => assert.equal(M.minuteur.secondes, '135') },
    { nom: 'an emptied text is stored as an empty value',
      faire: async (page) => { await onglet(page, 'Messages'); await page.locator('#f-jq-guess_correct').fill(''); await page.locator('#c-ok').click(); },
      verifier: (page, M) => assert.equal(M.jq['guess-correct'], '') },
    { nom: 'OK marks the exercise modified even when nothing changed',
      faire: async (page) => { await page.locator('#c-ok').click(); },
      verifier: async (page, M, modifie) => {
        assert.equal(modifie, true);
        assert.match(await dernierTitre(page), / \* — Velmora$/);
      } },
    { nom: 'a caption field follows its box',
      avant: (M) => { M.jq['include-hint'] = '0'; },
      faire: async (page) => {
        await onglet(page, 'Boutons');
        assert.equal(await page.locator('#f-g-hint_caption').isDisabled(), true);
        await page.locator('#f-jq-include_hint').check();
        assert.equal(await page.locator('#f-g-hint_caption').isDisabled(), false);
        await page.locator('#f-g-hint_caption').fill('Un indice');
        await page.locator('#c-ok').click();
      },
      verifier: (page, M) => { assert.equal(M.jq['include-hint'], '1'); assert.equal(M.g['hint-caption'], 'Un indice'); } },
    { nom: '"Charger" then ✕: settings, modified mark and undo as before',
      depart: { reponses: { cfgCharger: [{ chemin: '/cfg/autre.cfg', sec: { 'guess-correct': 'Chargé !' }, g: { 'page-look': 'sobre', 'check-caption': 'Vérifier' } }] } },
      faire: async (page) => {
        await page.locator('#c-load').click();
        await attendreQue(page, () => document.getElementById('c-titre').textContent.includes('/cfg/autre.cfg'), 'file loaded');
        assert.equal(await page.locator('#f-g-check_caption').inputValue(), 'Vérifier');
        await page.clock.runFor(1000);
        await page.keyboard.press('Escape');
        // An edit after the dialog, then undo: the loaded file must not come back.
        await taper(page, 0, 'x');
        await page.clock.runFor(1000);
        await page.evaluate(() => window.annuler());
      },
      avecAvant: true,
      verifier: (page, M, modifie, avant) => {
        assert.deepEqual(M.g, avant.g);
        assert.deepEqual(M.jq, avant.jq);
        assert.equal(M.questions[0].texte, '');
      } },
    { nom: '"Charger" then ✕ leaves an unmodified exercise unmodified',
      depart: { reponses: { cfgCharger: [{ chemin: '/cfg/autre.cfg', sec: {}, g: { 'page-look': 'sobre' } }] } },
      faire: async (page) => {
        await page.locator('#c-load').click();
        await attendreQue(page, () => document.getElementById('c-titre').textContent.includes('/cfg/autre.cfg'), 'file loaded');
        await page.locator('#c-x').click();
      },
      avecAvant: true,
      verifier: async (page, M, modifie, avant) => {
        assert.equal(modifie, false);
        assert.deepEqual(M.g, avant.g);
        assert.doesNotMatch(await dernierTitre(page), /\*/);
        assert.equal(await page.evaluate(() => window.cfgChemin), 'Votre ordinateur (english8.cfg)');
      } },
    { nom: 'a refused configuration file shows its message; nothing changes',
      avant: () => { window.__hote.reponses.cfgCharger = [new Error("Fichier invalide: racine attendue 'hotpot-config-file', trouve 'hotpot-jquiz-file'")]; },
      faire: async (page) => {
        await page.locator('#c-load').click();
        await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'info'), 'message');
        assert.equal(await ouvert(page), true);
        assert.equal(await page.evaluate(() => window.modifie), false);
        assert.equal(await page.locator('#c-titre').textContent(), 'Fichier de configuration : Votre ordinateur (english8.cfg)');
        assert.equal(await page.locator('#f-g-page_look').inputValue(), 'tuiles');
        await page.locator('#c-ok').click();
      },
      verifier: async (page, M) => {
        assert.deepEqual((await appels(page, 'info'))[0], ['info', "Fichier invalide: racine attendue 'hotpot-config-file', trouve 'hotpot-jquiz-file'"]);
        assert.equal(M.g['page-look'], 'tuiles');
      } },
    { nom: 'typing kept when a file is loaded over the fields',
      depart: { reponses: { cfgCharger: [{ chemin: '/cfg/c.cfg', sec: { 'guess-correct': 'Chargé' }, g: {} }] } },
      faire: async (page) => {
        await onglet(page, 'Messages');
        await page.locator('#f-jq-guess_incorrect').fill('Tapé avant');
        await page.locator('#c-load').click();
        await attendreQue(page, () => document.getElementById('f-jq-guess_correct').value === 'Chargé', 'file loaded');
        await page.locator('#c-ok').click();
      },
      verifier: (page, M) => { assert.equal(M.jq['guess-incorrect'], 'Tapé avant'); assert.equal(M.jq['guess-correct'], 'Chargé'); } },
    { nom: 'a language change keeps the teacher’s instructions and replaces a stock subtitle',
      avant: (M) => { M.jq.instructions = 'Lisez le texte puis répondez.'; M.jq['exercise-subtitle'] = 'Quiz'; },
      faire: async (page) => {
        await page.locator('#c-langue').selectOption('de');
        await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'info'), 'message');
        assert.equal(await page.locator('#c-langue').inputValue(), '');
        await page.locator('#c-ok').click();
      },
      verifier: async (page, M) => {
        assert.equal(M.jq.instructions, 'Lisez le texte puis répondez.');
        assert.equal(M.jq['exercise-subtitle'], LANGUES.de.sec['exercise-subtitle']);
        assert.equal(M.jq['guess-correct'], LANGUES.de.sec['guess-correct']);
        assert.equal(M.jq['finish-caption'], 'Beenden');
        assert.equal(M.g['check-caption'], LANGUES.de.g['check-caption']);
        assert.match((await appels(page, 'info'))[0][1], /^Les textes des élèves sont maintenant en Deutsch \(/);
      } },
    { nom: 'language texts that cannot be read: the message, nothing changes',
      depart: { langues: [['xx', 'Inconnue']] },
      faire: async (page) => {
        await page.locator('#c-langue').selectOption('xx');
        await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'info'), 'message');
        await page.locator('#c-ok').click();
      },
      avecAvant: true,
      verifier: async (page, M, modifie, avant) => {
        assert.equal((await appels(page, 'info'))[0][1], 'Impossible de lire les textes de cette langue : ENOENT: /moteur/cfg-langues/xx.cfg');
        assert.deepEqual(M.jq, avant.jq);
      } },
    { nom: '"Enregistrer" sends the section and the global section; "Enregistrer sous" shows the new file',
      faire: async (page) => {
        await onglet(page, 'Messages');
        await page.locator('#f-g-your_score_is').fill('Ton score : ');
        await page.locator('#c-save').click();
        await attendreQue(page, () => window.__hote.cfgEcrits.length === 1, 'saved');
        await page.locator('#c-saveas').click();
        await attendreQue(page, () => document.getElementById('c-titre').textContent.endsWith('/essais/ma-config.cfg'), 'saved as');
        await page.locator('#c-x').click();
      },
      verifier: async (page, M, modifie) => {
        const ecrits = await page.evaluate(() => window.__hote.cfgEcrits);
        assert.equal(ecrits[0].type, 'jquiz');
        assert.equal(ecrits[0].g['your-score-is'], 'Ton score : ');
        assert.equal(ecrits[0].sec['guess-correct'], 'Correct!');
        const c = await appels(page, 'cfgEnregistrer');
        assert.deepEqual(c.map((a) => [a[4], a[5]]), [['Votre ordinateur (english8.cfg)', false], ['Votre ordinateur (english8.cfg)', true]]);
        // ✕ takes back what the dialog put in the exercise, the file written stays written.
        assert.equal(M.g['your-score-is'], 'Your score is ');
        assert.equal(modifie, false);
      } },
  ];

  for (const c of CAS) {
    test(c.nom, async () => {
      const page = await editeur(navigateur, { depart: c.depart });
      if (c.avant) await page.evaluate(`(${c.avant})(window.M)`);
      const avant = await modele(page);
      await ouvrirDialogue(page);
      await c.faire(page);
      await attendreQue(page, () => document.getElementById('voile-config').hidden, 'dialog closed');
      await c.verifier(page, await modele(page), await page.evaluate(() => window.modifie), avant);
      assert.deepEqual(page.erreurs, []);
      await page.close();
    });
  }

  test('the velmora palette fills the seven colours; "Remettre mes couleurs" puts them back', async () => {
    const page = await editeur(navigateur);
    await ouvrirDialogue(page);
    await onglet(page, 'Apparence');
    const couleurs = () => page.evaluate(() => COULEURS_PALETTE.map((k) => document.getElementById(`f-g-${k.replace(/\W/g, '_')}`).value));
    const avant = await couleurs();
    await page.locator('#f-g-page_look').selectOption('velmora');
    assert.deepEqual(await couleurs(), ['#F7F5F0', '#FFFFFF', '#292B2E', '#292B2E', '#A95732', '#8E4526', '#A95732']);
    assert.equal(await page.locator('#c-palette').textContent(),
      'Couleurs du style « Velmora » appliquées ; vous pouvez les modifier ci-dessous. Remettre mes couleurs');
    assert.equal(await page.evaluate(() => document.getElementById('f-g-text_color_choix').value), '#292b2e');
    await page.locator('#c-remettre').click();
    assert.deepEqual(await couleurs(), avant);
    assert.equal(await page.locator('#c-palette').isHidden(), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'f-g-page_look');
    // A look without a palette only hides the note.
    await page.locator('#f-g-page_look').selectOption('sobre');
    assert.equal(await page.locator('#c-palette').isVisible(), true);
    await page.locator('#f-g-page_look').selectOption('cartes');
    assert.equal(await page.locator('#c-palette').isHidden(), true);
    await page.close();
  });

  test('readability: #777777 on #FFFFFF is 4,5 in French and 4.5 in English', async () => {
    for (const [langue, attendu] of [['fr', "Texte sur le fond de l'exercice : contraste 4,5 (il faut au moins 4,5)."],
      ['en', 'Text on the exercise background: contrast 4.5 (at least 4.5 is needed).']]) {
      const page = await editeur(navigateur, { stockage: { 'vm-langue': langue } });
      await page.evaluate(() => { M.g['ex-bg-color'] = '#FFFFFF'; M.g['text-color'] = '#777777'; });
      await ouvrirDialogue(page);
      await onglet(page, langue === 'fr' ? 'Apparence' : 'Appearance');
      assert.equal(await page.locator('#c-lisibilite li').textContent(), attendu);
      assert.match(await page.locator('#c-lisibilite').textContent(), /^⚠ /);
      // Typing a readable colour takes the warning away.
      await page.locator('#f-g-text_color').fill('#333333');
      await page.locator('#c-lisibilite').waitFor({ state: 'hidden', timeout: 30000 });
      await page.close();
    }
  });

  test('tabs by keyboard; shortcuts off and focus given back', async () => {
    const page = await editeur(navigateur);
    await page.locator('#titre').focus();
    await ouvrirDialogue(page);
    const actif = () => page.evaluate(() => document.activeElement.id);
    assert.equal(await actif(), 'ong-0');
    for (const [touche, attendu] of [['ArrowRight', 'ong-1'], ['End', 'ong-7'], ['ArrowRight', 'ong-0'], ['ArrowLeft', 'ong-7'], ['Home', 'ong-0']]) {
      await page.keyboard.press(touche);
      assert.equal(await actif(), attendu, touche);
      assert.equal(await page.locator(`#${attendu.replace('ong', 'pg')}`).isVisible(), true, touche);
    }
    await page.keyboard.press('ArrowRight');
    // The rest of the page is out of reach while the dialog is open.
    assert.equal(await page.evaluate(() => document.querySelector('.barre').closest('[inert]') !== null), true);
    // Ctrl+Z in a field is the field's own undo, not the exercise's.
    await page.locator('#f-jq-guess_correct').fill('abc');
    await page.keyboard.press('Control+z');
    assert.equal(await page.evaluate(() => document.getElementById('etat').textContent.startsWith('Rien à annuler')), false);
    await page.keyboard.press('Escape');
    assert.equal(await ouvert(page), false);
    assert.equal(await actif(), 'titre');
    assert.equal(await page.evaluate(() => document.querySelector('[inert]')), null);
    // Opened again: the last tab shown; from the button, the focus goes back to it.
    await page.locator('#t-config').click();
    await attendreQue(page, () => !document.getElementById('voile-config').hidden, 'dialog open');
    assert.equal(await actif(), 'ong-1');
    await page.locator('#c-help').click();
    assert.deepEqual((await appels(page, 'info')).at(-1),
      ['info', "Messages\n\nLes textes que l'élève voit pendant l'exercice (par exemple « Your score is… »)."]);
    await page.locator('#c-x').click();
    assert.equal(await actif(), 't-config');
    assert.deepEqual(page.erreurs, []);
    await page.close();
  });

  test('the tool-bar list changes the pupil texts and says so', async () => {
    const page = await editeur(navigateur);
    await page.evaluate(() => { M.jq.instructions = 'Mes consignes.'; });
    const liste = page.locator('#b-langue-eleves-liste');
    assert.deepEqual(await liste.locator('option').allTextContents(), ['— choisir —', 'Deutsch', 'English', 'Français']);
    await liste.selectOption('fr');
    await attendreQue(page, () => document.getElementById('etat').textContent === 'Textes en Français', 'status');
    const M = await modele(page);
    assert.equal(M.jq['finish-caption'], 'Terminer');
    assert.equal(M.jq['guess-correct'], LANGUES.fr.sec['guess-correct']);
    assert.equal(M.jq.instructions, 'Mes consignes.');
    assert.equal(await liste.inputValue(), '');
    assert.equal(await page.evaluate(() => window.modifie), true);
    assert.deepEqual(await appels(page, 'info'), []);
    await page.close();
  });

  test('the mini preview follows the fields on a copy, dark or light, never the exercise', async () => {
    const page = await editeur(navigateur);
    // The page the preview delivery handed to the host for the mini frame. The frame loads its
    // address afterwards: a page is shown once the frame has loaded the address it was last
    // given, so that nothing is read in a page the frame is about to leave.
    await page.evaluate(() => {
      const f = document.getElementById('c-mini-cadre');
      window.__apercuMini = () => window.__hote.apercus[f.dataset.apercu || f.id] || '';
      window.__chargeMini = null;
      f.addEventListener('load', () => { window.__chargeMini = f.getAttribute('src'); });
      window.__miniMontre = (texte) => window.__apercuMini().includes(texte) && window.__chargeMini === f.getAttribute('src');
    });
    await ouvrirDialogue(page);
    await onglet(page, 'Apparence');
    await page.clock.runFor(400);
    await attendreQue(page, () => window.__miniMontre('vm-clair'), 'first picture');
    await page.locator('#f-g-page_bg_color').fill('#123456');
    await page.clock.runFor(400);
    await attendreQue(page, () => window.__miniMontre('#123456'), 'colour shown');
    assert.notEqual((await modele(page)).g['page-bg-color'], '#123456');
    // Its page's own focus calls do nothing, even long after loading: the teacher's typing stays in the field.
    await page.locator('#f-g-page_bg_color').focus();
    const cadre = page.frameLocator('#c-mini-cadre');
    await cadre.locator('body').waitFor({ state: 'attached', timeout: 20000 });
    const pris = await cadre.locator('body').evaluate((corps) => {
      const b = document.createElement('button');
      corps.append(b);
      b.focus();
      return document.activeElement === b || document.hasFocus();
    });
    assert.equal(pris, false);
    await page.keyboard.press('End');
    await page.keyboard.type('7');
    assert.equal(await page.locator('#f-g-page_bg_color').inputValue(), '#1234567');
    await page.locator('#f-g-page_bg_color').fill('#123456');
    await page.locator('#c-mini-sombre').check();
    await page.clock.runFor(400);
    await attendreQue(page, () => window.__miniMontre("add('vm-sombre')"), 'dark');
    // A look without a dark mode hides and unticks the box.
    await page.locator('#f-g-page_look').selectOption('classique');
    await page.clock.runFor(400);
    await attendreQue(page, () => window.__miniMontre("add('vm-clair')"), 'light again');
    assert.equal(await page.locator('#c-mini-sombre').isHidden(), true);
    assert.equal(await page.locator('#c-mini-sombre').isChecked(), false);
    const r = await page.evaluate(() => {
      const f = document.getElementById('c-mini-cadre');
      return [f.getAttribute('sandbox'), f.tabIndex, f.getAttribute('aria-hidden'), getComputedStyle(f).pointerEvents];
    });
    assert.deepEqual(r, ['allow-scripts allow-modals', -1, 'true', 'none']);
    await page.locator('#c-x').click();
    const M = await modele(page);
    assert.notEqual(M.g['page-look'], 'classique');
    assert.deepEqual(page.erreurs, []);
    await page.close();
  });
});
