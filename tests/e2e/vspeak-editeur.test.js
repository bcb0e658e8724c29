// The VSpeak editor in the real program: which fields show, where the recogniser lives and
// what this computer remembers of it, the questions before creating a page, the live and
// modal previews on the program's own oral page (microphone allowed, teacher texts inert, each
// in a view of its own that reaches no host command), and a page created with this build,
// which has no speech model to copy beside it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendreQue } from './lib/pilote.mjs';
import { avecNavigateurFactice } from './lib/navigateur-factice.mjs';
import { dialogueFichier, noterBoites, repondre } from './lib/boites.mjs';
import { captureClairSombre } from './lib/capture.mjs';
import { fenetreParRole } from './outils-fenetres.mjs';
import { TEXTES_ORAL } from '../../web/src/moteur/jspeak/textes.js';

const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };
const js = JSON.stringify;

const MOTEUR_VIDE = 'L’adresse du moteur de reconnaissance est vide. Créer la page quand même ?';
const MOTEUR_INUTILISABLE = 'L’adresse du moteur de reconnaissance n’est pas utilisable (https://… ou /oral/). Créer la page quand même ?';
const SCORE_VIDE = 'L’adresse du script qui reçoit le score est vide. Créer la page quand même ?';
const SANS_ITEM = 'Aucun mot ni aucune phrase : ajoutez-en au moins un avant de créer la page.';

const saisir = (page, id, valeur) => page.evaluer(`(() => { const e = document.getElementById(${js(id)});
  e.value = ${js(valeur)}; e.dispatchEvent(new Event('input', { bubbles: true })); return true; })()`);
const choisir = (page, id, valeur) => page.evaluer(`(() => { const e = document.getElementById(${js(id)});
  e.value = ${js(valeur)}; e.dispatchEvent(new Event('change', { bubbles: true })); return true; })()`);

const CHAMPS = ['sp-echecs', 'sp-echecs-l', 'sp-revelation', 'sp-revelation-l', 'sp-envoi-url', 'sp-envoi-url-l', 'sp-envoi-aide',
  'sp-moteur', 'sp-moteur-l', 'sp-moteur-aide-partage', 'sp-moteur-aide-local'];
// The ids of CHAMPS that show, and the engine fields' state.
const vus = (page) => page.evaluer(`({
  vus: ${js(CHAMPS)}.filter((id) => !document.getElementById(id).hidden),
  mode: document.getElementById('sp-moteur-mode').value,
  local: !document.querySelector('#sp-moteur-mode option[value="local"]').hidden,
  url: document.getElementById('sp-moteur').value,
  modifie: !!window.modifie,
})`);
const MOTEUR_LOCAL = ['sp-moteur-aide-local'];
const MOTEUR_ADRESSE = ['sp-moteur', 'sp-moteur-l', 'sp-moteur-aide-partage'];

// "Créer la page" refused at its question: the question's text, and no save dialog.
async function question(v, page, n) {
  await page.evaluer(`(document.getElementById('b-creer').click(), true)`);
  await attendreQue(async () => (await page.evaluer('__boites.length')) === n, { delai: 30000, message: `question ${n}` });
  await repondre(v, 'Return');
  const [nom, texte] = (await page.evaluer('__boites'))[n - 1];
  assert.equal(nom, 'confirmer');
  assert.equal(await fenetreParRole(v, 'GtkFileChooserDialog'), null);
  return texte;
}

// A new document as the base loads it, from the kind's empty model (changed by `avant`).
const charger = (page, chemin, avant = '') => page.evaluer(`(async () => {
  const m = await hp.modeleVide('jspeak'); ${avant}; charger(m, ${js(chemin)}); return true; })()`);

const cadre = (id) => `document.getElementById(${js(id)})`;
// The addresses the editor has the host show in the view over its frame `id`, the latest last
// (noted from `noterVues` on).
const noterVues = (page) => page.evaluer(`(() => { window.__vues = []; const vue = hp.apercuVue;
  hp.apercuVue = (e) => { if (e.adresse) __vues.push([e.cadre, e.adresse]); return vue(e); }; return true; })()`);
const adresseVue = (page, id) => page.evaluer(`(__vues.filter(([c]) => c === ${js(id)}).at(-1) || [])[1] || null`);
const numero = async (page, id) => (/\/oral\/apercu\.html\?n=(\d+)#/.exec((await adresseVue(page, id)) || '') || [])[1] || null;
// The previewed page, in the view of its own laid over the frame.
async function vueOrale(page, id) {
  const n = await attendreQue(() => numero(page, id), { delai: 30000, message: `vue de ${id}` });
  return page.velmora.page(`/oral/apercu.html?n=${n}#`, { delai: 60000 });
}
const dansApercu = async (page, id, expression) => (await vueOrale(page, id)).evaluer(`(() => { const d = document; return d && (${expression}); })()`);

test('l’éditeur VSpeak : champs, moteur retenu, questions, aperçus et page créée sans modèle', async () => {
  const { dossiers, recues } = await avecNavigateurFactice();
  const sortie = path.join(dossiers.racine, 'Oral 4e');
  await mkdir(sortie);
  const v = await Velmora.lancer({ dossiers, env: ENV });
  try {
    const accueil = await v.page('accueil.html');
    await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'jspeak' })`);
    const page = await v.page('editeur-jspeak.html', { delai: 60000 });
    await attendreQue(() => page.evaluer(`!!window.M && typeof window.verifierAvantCreer === 'function' && !!document.getElementById('t-apercu')`),
      { delai: 60000, message: 'éditeur prêt' });
    await noterBoites(page);

    // A new exercise: the recogniser is copied beside the page; no configuration, sound,
    // SCORM or pupil-language control.
    assert.deepEqual(await vus(page), { vus: MOTEUR_LOCAL, mode: 'local', local: true, url: '', modifie: false });
    assert.equal(await page.evaluer(`document.getElementById('etat').textContent`), '0 élément(s)');
    assert.deepEqual(await page.evaluer(`['t-config', 't-son', 'b-langue-eleves', 't-scorm']
      .map((id) => document.getElementById(id)).map((b) => (b ? (b.hidden ? 'caché' : 'visible') : 'absent'))`),
    ['caché', 'caché', 'caché', 'absent']);

    // The two "after failures" lists show only for that display; the score address only
    // when the score is sent.
    for (const [texte, envoi, attendus] of [
      ['apres', '0', ['sp-echecs', 'sp-echecs-l', 'sp-revelation', 'sp-revelation-l']],
      ['cache', '1', ['sp-envoi-url', 'sp-envoi-url-l', 'sp-envoi-aide']],
      ['visible', '0', []],
    ]) {
      await choisir(page, 'sp-texte', texte);
      await choisir(page, 'sp-envoi', envoi);
      assert.deepEqual((await vus(page)).vus, [...attendus, ...MOTEUR_LOCAL], `${texte} ${envoi}`);
    }
    assert.deepEqual(await page.evaluer(`[M.jsk.texte, M.jsk.envoi, modifie]`), ['visible', '0', true]);

    // The questions before a page is made, each refused.
    assert.equal(await question(v, page, 1), SANS_ITEM);
    await saisir(page, 'sp-items', 'Hello\n\nGoodbye');
    assert.deepEqual(await page.evaluer('M.items'), ['Hello', '', 'Goodbye']);
    assert.equal(await page.evaluer(`document.getElementById('etat').textContent`), '2 élément(s)');
    await choisir(page, 'sp-moteur-mode', 'adresse');
    assert.deepEqual((await vus(page)).vus, MOTEUR_ADRESSE);
    assert.equal(await question(v, page, 2), MOTEUR_VIDE);
    await saisir(page, 'sp-moteur', 'http://ecole.example/oral/');
    assert.equal(await question(v, page, 3), MOTEUR_INUTILISABLE);
    await saisir(page, 'sp-moteur', '  https://ecole.example/oral/ ');
    await choisir(page, 'sp-envoi', '1');
    assert.match(await page.evaluer(`document.getElementById('sp-envoi-url').value`), /example\.invalid/);
    assert.equal(await question(v, page, 4), SCORE_VIDE);
    assert.deepEqual(await page.evaluer(`[M.jsk.moteurUrl, localStorage.getItem('vm-vspeak-moteur-url'),
      localStorage.getItem('vm-vspeak-moteur-mode')]`), ['https://ecole.example/oral/', 'https://ecole.example/oral/', 'adresse']);

    // What this computer remembers goes to a new, empty exercise only.
    const cas = [
      // path, change to the empty model, expected mode and address
      [null, '', 'adresse', 'https://ecole.example/oral/'],
      [null, `m.items = ['Hi']`, 'local', ''],
      ['/cours/ancien.jsk', '', 'local', ''],
      ['/cours/partage.jsk', `m.items = ['Hi']; m.jsk.moteur = 'partage'; m.jsk.moteurUrl = '/oral/'`, 'adresse', '/oral/'],
    ];
    for (const [chemin, avant, mode, url] of cas) {
      await charger(page, chemin, avant);
      const etat = await vus(page);
      assert.deepEqual([etat.mode, etat.url, etat.modifie], [mode, url, false], `${chemin} ${avant}`);
      assert.equal(await page.evaluer('M.jsk.moteur'), mode);
    }

    // A host that cannot copy the recogniser: no "local" choice, the address instead, and the
    // document is not marked changed for it.
    await page.evaluer('(hp.copierMoteurOral = false, true)');
    await charger(page, '/cours/local.jsk', `m.items = ['Hi']`);
    assert.deepEqual(await vus(page), { vus: MOTEUR_ADRESSE, mode: 'adresse', local: false, url: '', modifie: false });
    await page.evaluer('(hp.copierMoteurOral = true, true)');

    // The live preview: the program's oral page, given the exercise in its address, reloaded
    // at each change; the teacher's title is text, never markup.
    await charger(page, null, `m.items = ['Good morning', 'How are you?']`);
    await choisir(page, 'sp-moteur-mode', 'local');
    await noterVues(page);
    await page.evaluer('(basculerApercuLive(true), true)');
    const premier = Number(await attendreQue(() => numero(page, 'apercu-live-cadre'), { delai: 30000, message: 'aperçu en direct' }));
    const TITRE = 'Élève <img src=x onerror="top.__pris = 1">';
    await saisir(page, 'titre', TITRE);
    const second = Number(await attendreQue(async () => {
      const n = Number(await numero(page, 'apercu-live-cadre'));
      return n > premier ? n : null;
    }, { delai: 30000, message: 'aperçu rechargé' }));
    await attendreQue(() => dansApercu(page, 'apercu-live-cadre', `d.querySelector('#oral-app h1')?.textContent === ${js(TITRE)}`),
      { delai: 30000, message: 'titre dans l’aperçu' });
    assert.deepEqual(await dansApercu(page, 'apercu-live-cadre', `[d.title, d.querySelectorAll('img').length, typeof top.__pris]`),
      [TITRE, 0, 'undefined']);
    // The frame only holds the view's place: it loads nothing. The page in the view is of the
    // program's origin, yet it finds no command bridge, neither its own nor the editor's.
    assert.equal(await page.evaluer(`${cadre('apercu-live-cadre')}.getAttribute('src')`), 'about:blank');
    assert.deepEqual(await dansApercu(page, 'apercu-live-cadre', `(async () => {
      const canal = window.webkit && webkit.messageHandlers && webkit.messageHandlers.vm;
      const propre = canal ? await canal.postMessage({ nom: 'recents_lire', args: '{}' }).then(() => 'acceptée', () => 'refusée') : 'absent';
      let editeur;
      try { editeur = await parent.__vmCadre.invoquer('recents_lire').then(() => 'acceptée', () => 'refusée'); } catch { editeur = 'absent'; }
      return { origine: location.origin, propre: propre === 'acceptée', editeur: editeur === 'acceptée', cadre: typeof window.__vmCadre };
    })()`), { origine: 'velmora://localhost', propre: false, editeur: false, cadre: 'undefined' });
    // The program's own recogniser loads in the frame and, without the model, the page says
    // speaking cannot be scored and lets the pupil go on, in the interface language since the
    // exercise's own texts are the stock English ones; the frame may use the microphone.
    const sansMoteur = TEXTES_ORAL.fr.sansMoteur.split('. ')[0];
    await attendreQue(() => dansApercu(page, 'apercu-live-cadre',
      `d.body.textContent.includes(${js(sansMoteur)})`), { delai: 120000, message: 'moteur essayé' });
    assert.equal(await dansApercu(page, 'apercu-live-cadre', `d.getElementById('o-suivant').disabled`), false);
    assert.equal(await dansApercu(page, 'apercu-live-cadre', `navigator.mediaDevices.getUserMedia({ audio: true })
      .then((f) => (f.getTracks().forEach((t) => t.stop()), 'ok'), (e) => 'refus:' + e.name)`), 'ok');
    await saisir(page, 'sp-items', 'Good morning\nHow are you?\nSee you');
    await attendreQue(async () => Number(await numero(page, 'apercu-live-cadre')) > second, { delai: 30000, message: 'aperçu suivi' });
    await attendreQue(() => dansApercu(page, 'apercu-live-cadre', `/1 \\/ 3/.test(d.body.textContent)`), { delai: 30000, message: 'trois éléments' });

    // The editor with its live preview, light and dark (VM_CAPTURES keeps the pictures).
    await captureClairSombre(page, process.env.VM_CAPTURES || dossiers.racine, 'vspeak-editeur');

    // The modal preview, in a view of its own too, closes on the Escape of its own page, and
    // its view is emptied.
    await page.evaluer('(apercuPage(), true)');
    await attendreQue(() => page.evaluer(`!document.getElementById('voile-apercu').hidden`), { delai: 30000, message: 'aperçu ouvert' });
    await attendreQue(() => dansApercu(page, 'apercu-cadre', `d.querySelector('#oral-app h1')?.textContent === ${js(TITRE)}`),
      { delai: 30000, message: 'aperçu de la page' });
    const modale = await vueOrale(page, 'apercu-cadre');
    assert.equal(await modale.evaluer(`typeof window.__vmCadre`), 'undefined');
    // In one exchange: the view is emptied as soon as the key has closed the preview.
    await modale.declencher(`window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', cancelable: true }))`);
    await attendreQue(() => page.evaluer(`document.getElementById('voile-apercu').hidden`), { delai: 30000, message: 'aperçu fermé' });
    assert.equal(await page.evaluer(`${cadre('apercu-cadre')}.hasAttribute('src')`), false);
    await attendreQue(() => modale.evaluer('location.href').then((u) => u === 'about:blank', () => true), { delai: 30000, message: 'vue vidée' });

    // "Créer la page" with this build: the page is written and opened, the recogniser's
    // scripts and runtime are put beside it, and no box repeats what the editor's top notice
    // says of the missing model (the status line comes once the copy is over).
    await page.evaluer('(basculerApercuLive(false), true)');
    const avant = (await page.evaluer('__boites')).length;
    await page.evaluer(`(document.getElementById('b-creer').click(), true)`);
    const cible = path.join(sortie, 'bonjour.htm');
    await dialogueFichier(v, cible);
    await attendreQue(() => page.evaluer(`document.getElementById('etat').textContent === ${js(`Page créée : ${cible}`)}`),
      { delai: 60000, message: 'page créée' });
    assert.deepEqual((await page.evaluer('__boites')).slice(avant), []);
    assert.deepEqual((await readdir(path.join(sortie, 'oral', 'lib'))).sort(),
      ['ort-wasm-simd-threaded.jsep.mjs', 'ort-wasm-simd-threaded.jsep.wasm', 'ort.bundle.min.mjs', 'transformers.web.min.js']);
    assert.deepEqual((await readdir(path.join(sortie, 'oral'))).sort(), ['lib']);
    const html = await readFile(cible, 'utf8');
    assert.ok(html.includes('window.EXERCICE_ORAL = ') && html.includes('window.ORAL_BASE = "oral/"'));
    await attendreQue(async () => (await recues()).length > 0, { delai: 30000, message: 'page ouverte' });
  } finally {
    await v.arreter();
  }
});
