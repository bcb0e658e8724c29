// A script of an exercise that loops forever holds its own editor only, and not even that from
// the live preview, whose view has a process of its own: two other editors and the home
// window keep answering and saving, the stuck one is offered a reload from its
// autosave copy, and closing it when it is stuck again asks before dropping its changes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFile, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendre, attendreQue, dossiersEssai } from './lib/pilote.mjs';
import { boiteFermeture, fenetreParRole, touches } from './outils-fenetres.mjs';
import { repondre, titreEst } from './lib/boites.mjs';
import { ouvrirParLesRecents } from './lib/recents.mjs';

const FIXTURE = path.resolve('../shared/fixtures/hotpot/jquiz/listening-en-reading-img-audio.jqz');
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };

// A picture whose failed load runs a loop that never ends, written as the quiz files write
// markup inside a question.
const BOUCLE = '&amp;#x003C;img src=x onerror=&quot;for(;;){}&quot;&amp;#x003E;';

// Answers within `ms`, or says it did not.
async function repondDans(page, ms) {
  const debut = Date.now();
  const r = await Promise.race([page.evaluer('1 + 1').catch(() => null), attendre(ms).then(() => 'délai')]);
  return { r, ms: Date.now() - debut };
}

async function ouvrir(v, accueil, fichier, etiquette) {
  await ouvrirParLesRecents(v, accueil, fichier, 'jquiz');
  const id = await attendreQue(() => fenetreParRole(v, etiquette), { delai: 60000, message: etiquette });
  const page = await v.page(encodeURIComponent(path.basename(fichier)), { delai: 60000 });
  await attendreQue(() => page.evaluer('!!window.M && M.questions.length > 0 && window.chemin !== null'),
    { delai: 60000, message: `${etiquette} ouvert` });
  return { id, page };
}

test('une page qui boucle ne tient que son éditeur : les autres répondent et enregistrent ; rechargement depuis la copie ; fermeture', async () => {
  const dossiers = await dossiersEssai();
  const [a, b, c] = ['a.jqz', 'b.jqz', 'c.jqz'].map((n) => path.join(dossiers.racine, n));
  await copyFile(FIXTURE, a);
  await copyFile(FIXTURE, b);
  const source = await readFile(FIXTURE, 'latin1');
  await writeFile(c, source.replace('<question>Number 1.', `<question>${BOUCLE}Number 1.`), 'latin1');

  const v = await Velmora.lancer({ dossiers, env: ENV });
  try {
    const accueil = await v.page('accueil.html');
    // The live preview starts off in every editor; the stuck one switches it on itself.
    await accueil.evaluer(`(localStorage.setItem('vm-apercu-live', '0'), true)`);
    const A = await ouvrir(v, accueil, a, 'vm-0');
    const B = await ouvrir(v, accueil, b, 'vm-1');
    const C = await ouvrir(v, accueil, c, 'vm-2');

    // Each editor has a change of its own; the third's autosave copy is written within a second.
    await A.page.evaluer(`(M.titre = 'Titre A', document.getElementById('titre').value = M.titre, marquer(), true)`);
    await B.page.evaluer(`(M.titre = 'Titre B', document.getElementById('titre').value = M.titre, marquer(), true)`);
    await C.page.evaluer(`(SECOURS.delai = 500, M.titre = 'Garde dans la copie', marquer(), true)`);
    await attendreQue(async () => (await readFile(`${c}.bak`, 'utf8').catch(() => '')).includes('Garde dans la copie'),
      { delai: 30000, message: 'copie de secours de c.jqz' });

    // The live preview of the third shows the looping question in a view of its own, whose
    // process it holds: the editor goes on answering, and the panel closes.
    await C.page.evaluer(`(() => { window.__adresses = []; const vue = hp.apercuVue;
      hp.apercuVue = (e) => { if (e.adresse) __adresses.push(e.adresse); return vue(e); }; return basculerApercuLive(true); })()`);
    await attendreQue(() => C.page.evaluer('__adresses.length > 0'), { delai: 60000, message: 'aperçu en direct de vm-2' });
    await attendreQue(async () => (await v.cibles()).some((x) => x.url.includes('/apercu/vm-2/apercu-live-cadre?')),
      { delai: 60000, message: 'page en boucle dans la vue de vm-2' });
    assert.equal((await repondDans(C.page, 2000)).r, 2, 'vm-2 répond malgré son aperçu en direct');
    await C.page.evaluer(`(basculerApercuLive(false), true)`);
    assert.equal((await repondDans(C.page, 2000)).r, 2, 'vm-2 répond, aperçu fermé');

    // The page preview (Ctrl+P) runs in the editor's own process: the looping question there
    // stops the editor's page answering.
    C.page.evaluer(`(apercuPage(), true)`).catch(() => {});
    await attendreQue(async () => (await repondDans(C.page, 1000)).r === 'délai', { delai: 30000, message: 'vm-2 bloquée' });

    // Meanwhile the others answer at once, and save with their own keys.
    for (const [nom, page] of [['accueil', accueil], ['A', A.page], ['B', B.page]]) {
      const { r, ms } = await repondDans(page, 2000);
      assert.equal(r, 2, `${nom} répond (${ms} ms)`);
    }
    for (const [X, fichier, titre] of [[A, a, 'Titre A'], [B, b, 'Titre B']]) {
      await touches(X.id, 'ctrl+s');
      await attendreQue(async () => (await readFile(fichier, 'latin1')).includes(titre), { delai: 30000, message: `${fichier} enregistré` });
      await attendreQue(async () => (await X.page.evaluer('modifie')) === false, { delai: 30000, message: `${fichier} plus modifié` });
    }

    // Five seconds of silence: the stuck editor is offered the reload; "Recharger" is first.
    const boite = await attendreQue(() => boiteFermeture(v), { delai: 30000, message: 'proposition de rechargement' });
    assert.ok(boite);
    await repondre(v, 'Return');

    // Reloaded in a new process, with the copy's content back and the live preview off. The
    // inspector's link to the ended process is dropped.
    C.page.fermer();
    C.page.ferme = true;
    const recharge = await v.page('reprise=1', { delai: 60000 });
    await attendreQue(() => recharge.evaluer(`!!window.M && M.titre === 'Garde dans la copie'`), { delai: 60000, message: 'copie reprise' });
    assert.equal(await recharge.evaluer('modifie'), true);
    assert.equal(await recharge.evaluer(`document.body.classList.contains('apercu-live')`), false);
    await titreEst(C.id, 'VQuiz — c.jqz * — Velmora');
    assert.equal(await fenetreParRole(v, 'vm-2'), C.id);

    // Stuck again: the offer comes back; "Attendre" keeps the window as it is.
    recharge.evaluer(`(apercuPage(), true)`).catch(() => {});
    await attendreQue(() => boiteFermeture(v), { delai: 30000, message: 'nouvelle proposition' });
    await repondre(v, 'Tab', 'Return');
    assert.equal(await fenetreParRole(v, 'vm-2'), C.id);

    // Closing the stuck, modified window cannot save: the question says what is lost, and
    // "Fermer" closes it. The others are untouched.
    await v.fermerFenetreX(C.id);
    await attendreQue(() => boiteFermeture(v), { delai: 30000, message: 'question de fermeture' });
    await repondre(v, 'Return');
    await attendreQue(async () => (await fenetreParRole(v, 'vm-2')) === null, { delai: 30000, message: 'vm-2 fermée' });
    for (const page of [accueil, A.page, B.page]) assert.equal((await repondDans(page, 2000)).r, 2);
    // The copy stays for the next opening.
    assert.match(await readFile(`${c}.bak`, 'utf8'), /Garde dans la copie/);
  } finally {
    await v.arreter();
  }
});
