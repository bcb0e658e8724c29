// A script of an exercise that loops forever holds its own editor only, and not even that from
// the live preview, whose view has a process of its own: two other editors and the home
// window keep answering and saving, the stuck one is offered a reload of the document it
// holds now (opened with Ctrl+O, not the one its window was opened on) from its autosave
// copy, and closing it when it is stuck again asks before dropping its changes. The offer's
// Return waits, and the offer goes by itself once the page answers again. An editor whose web
// process is killed says so at once and comes back from its copy; a preview that opens alert()
// boxes in a loop, however spaced, stops opening them after five, and the reload is offered.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFile, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, LENTEUR, attendre, attendreQue, dossiersEssai } from './lib/pilote.mjs';
import { boiteFermeture, fenetreParRole, touches } from './outils-fenetres.mjs';
import { dialogueFichier, repondre, titreEst } from './lib/boites.mjs';
import { ouvrirParLesRecents } from './lib/recents.mjs';

const FIXTURE = path.resolve('../shared/fixtures/hotpot/jquiz/listening-en-reading-img-audio.jqz');
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };

// A picture whose failed load runs a loop that never ends, written as the quiz files write
// markup inside a question.
const BOUCLE = '&amp;#x003C;img src=x onerror=&quot;for(;;){}&quot;&amp;#x003E;';
// The same, opening a box at each turn, 0.7 s after the previous one was answered.
const BOUCLE_ALERTE = '&amp;#x003C;img src=x onerror=&quot;for(;;){alert(1);var t=Date.now();'
  + 'while(Math.sign(Date.now()-t-700)==-1){}}&quot;&amp;#x003E;';

async function processusWeb(v) {
  return new Set((await v.processus()).filter((p) => p.nom.startsWith('WebKitWebProces')).map((p) => p.pid));
}

// Answers within `ms`, or says it did not.
async function repondDans(page, ms) {
  const debut = Date.now();
  const r = await Promise.race([page.evaluer('1 + 1').catch((e) => ((page.erreur = String(e)), null)), attendre(ms).then(() => 'délai')]);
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

test('une page qui boucle ne tient que son éditeur : les autres répondent et enregistrent ; rechargement du document tenu depuis sa copie ; processus tué ; alert() en boucle ; fermeture', async () => {
  const dossiers = await dossiersEssai();
  const [a, b, c, d, e] = ['a.jqz', 'b.jqz', 'c.jqz', 'd.jqz', 'e.jqz'].map((n) => path.join(dossiers.racine, n));
  for (const f of [a, b, d]) await copyFile(FIXTURE, f);
  const source = await readFile(FIXTURE, 'latin1');
  await writeFile(c, source.replace('<question>Number 1.', `<question>${BOUCLE}Number 1.`), 'latin1');
  await writeFile(e, source.replace('<question>Number 1.', `<question>${BOUCLE_ALERTE}Number 1.`), 'latin1');

  const v = await Velmora.lancer({ dossiers, env: ENV });
  try {
    const accueil = await v.page('accueil.html');
    // The live preview starts off in every editor; the stuck one switches it on itself.
    await accueil.evaluer(`(localStorage.setItem('vm-apercu-live', '0'), true)`);
    const A = await ouvrir(v, accueil, a, 'vm-0');
    const avantB = await processusWeb(v);
    const B = await ouvrir(v, accueil, b, 'vm-1');
    const processusB = [...(await processusWeb(v))].filter((p) => !avantB.has(p));
    assert.equal(processusB.length, 1, 'processus web de vm-1');
    // The third window opens d.jqz; the teacher then opens the looping c.jqz in it (Ctrl+O).
    const C = await ouvrir(v, accueil, d, 'vm-2');
    await touches(C.id, 'ctrl+o');
    await dialogueFichier(v, c, { ouvrir: true });
    await attendreQue(() => C.page.evaluer(`window.chemin === ${JSON.stringify(c)} && M.questions.length > 0`),
      { delai: 60000, message: 'c.jqz ouvert dans vm-2' });

    // B has an autosave copy, then more typing; its web process is killed (as the
    // out-of-memory killer would): the window says so at once, and "Recharger" brings the
    // copy back.
    await B.page.evaluer(`(SECOURS.delai = 500, M.titre = 'Copie B', document.getElementById('titre').value = M.titre, marquer(), true)`);
    await attendreQue(async () => (await readFile(`${b}.bak`, 'utf8').catch(() => '')).includes('Copie B'),
      { delai: 30000, message: 'copie de secours de b.jqz' });
    await B.page.evaluer(`(SECOURS.delai = 120000, M.titre = 'Perdu B', marquer(), true)`);
    const titreCopieB = (await readFile(`${b}.bak`, 'utf8')).includes('Perdu B') ? 'Perdu B' : 'Copie B';
    process.kill(processusB[0], 'SIGKILL');
    B.page.fermer();
    B.page.ferme = true;
    await attendreQue(() => boiteFermeture(v), { delai: 30000, message: 'annonce de l’arrêt de vm-1' });
    await repondre(v, 'Return');
    B.page = await v.page('b.jqz&reprise=1', { delai: 60000 });
    await attendreQue(() => B.page.evaluer(`!!window.M && M.titre === ${JSON.stringify(titreCopieB)}`), { delai: 60000, message: 'copie de b reprise' });
    assert.equal(await B.page.evaluer('modifie'), true);
    await titreEst(B.id, 'VQuiz — b.jqz * — Velmora');
    assert.equal(await fenetreParRole(v, 'vm-1'), B.id);

    // Each editor has a change of its own; the third's autosave copy is written within a second.
    await A.page.evaluer(`(M.titre = 'Titre A', document.getElementById('titre').value = M.titre, marquer(), true)`);
    await B.page.evaluer(`(M.titre = 'Titre B', document.getElementById('titre').value = M.titre, marquer(), true)`);
    await C.page.evaluer(`(SECOURS.delai = 500, M.titre = 'Garde dans la copie', marquer(), true)`);
    await attendreQue(async () => (await readFile(`${c}.bak`, 'utf8').catch(() => '')).includes('Garde dans la copie'),
      { delai: 30000, message: 'copie de secours de c.jqz' });

    // The live preview of the third shows the looping question in a view of its own, whose
    // process it holds: the editor goes on answering, and the panel closes.
    const avantApercu = await processusWeb(v);
    await C.page.evaluer(`(() => { window.__adresses = []; const vue = hp.apercuVue;
      hp.apercuVue = (e) => { if (e.adresse) __adresses.push(e.adresse); return vue(e); }; return basculerApercuLive(true); })()`);
    await attendreQue(() => C.page.evaluer('__adresses.length > 0'), { delai: 60000, message: 'aperçu en direct de vm-2' });
    await attendreQue(async () => (await v.cibles()).some((x) => x.url.includes('/apercu/vm-2/apercu-live-cadre?')),
      { delai: 60000, message: 'page en boucle dans la vue de vm-2' });
    assert.equal((await repondDans(C.page, 2000)).r, 2, 'vm-2 répond malgré son aperçu en direct');
    const processusApercu = [...(await processusWeb(v))].filter((p) => !avantApercu.has(p));
    assert.equal(processusApercu.length, 1, 'processus de l’aperçu en direct');
    await C.page.evaluer(`(basculerApercuLive(false), true)`);
    assert.equal((await repondDans(C.page, 2000)).r, 2, 'vm-2 répond, aperçu fermé');
    // The looping page's process ends with the panel: it holds no core, and the preview shown
    // again starts afresh.
    await attendreQue(async () => !(await processusWeb(v)).has(processusApercu[0]),
      { delai: 30000, message: 'processus de l’aperçu en boucle arrêté' });

    // The page preview (Ctrl+P) runs in the editor's own process: the looping question there
    // stops the editor's page answering.
    C.page.evaluer(`(apercuPage(), true)`).catch(() => {});
    await attendreQue(async () => (await repondDans(C.page, 1000)).r === 'délai', { delai: 30000, message: 'vm-2 bloquée' });

    // Meanwhile the others answer at once, and save with their own keys.
    for (const [nom, page] of [['A', A.page], ['B', B.page]]) {
      const { r, ms } = await repondDans(page, 2000);
      assert.equal(r, 2, `${nom} répond (${ms} ms)`);
    }
    for (const [X, fichier, titre] of [[A, a, 'Titre A'], [B, b, 'Titre B']]) {
      await touches(X.id, 'ctrl+s');
      await attendreQue(async () => (await readFile(fichier, 'latin1')).includes(titre), { delai: 30000, message: `${fichier} enregistré` });
      await attendreQue(async () => (await X.page.evaluer('modifie')) === false, { delai: 30000, message: `${fichier} plus modifié` });
    }

    // Five seconds of silence: the stuck editor is offered the reload; Return would wait, and
    // "Recharger" is the button before.
    const boite = await attendreQue(() => boiteFermeture(v), { delai: 30000, message: 'proposition de rechargement' });
    assert.ok(boite);
    await repondre(v, 'shift+Tab', 'Return');

    // Reloaded in a new process on the document the window holds (c.jqz, not the d.jqz it was
    // opened on), with the copy's content back and the live preview off. The inspector's link
    // to the ended process is dropped.
    C.page.fermer();
    C.page.ferme = true;
    const recharge = await v.page('c.jqz&reprise=1', { delai: 60000 });
    await attendreQue(() => recharge.evaluer(`!!window.M && M.titre === 'Garde dans la copie'`), { delai: 60000, message: 'copie reprise' });
    assert.equal(await recharge.evaluer('chemin'), c);
    assert.equal(await recharge.evaluer('modifie'), true);
    assert.equal(await recharge.evaluer(`document.body.classList.contains('apercu-live')`), false);
    await titreEst(C.id, 'VQuiz — c.jqz * — Velmora');
    assert.equal(await fenetreParRole(v, 'vm-2'), C.id);

    // Stuck again: the offer comes back; Return waits, and keeps the window as it is.
    recharge.evaluer(`(apercuPage(), true)`).catch(() => {});
    await attendreQue(() => boiteFermeture(v), { delai: 30000, message: 'nouvelle proposition' });
    await repondre(v, 'Return');
    assert.equal(await fenetreParRole(v, 'vm-2'), C.id);

    // Closing the stuck, modified window cannot save: the question says what is lost, and
    // "Fermer" closes it. The others are untouched.
    await v.fermerFenetreX(C.id);
    await attendreQue(() => boiteFermeture(v), { delai: 30000, message: 'question de fermeture' });
    await repondre(v, 'Return');
    await attendreQue(async () => (await fenetreParRole(v, 'vm-2')) === null, { delai: 30000, message: 'vm-2 fermée' });
    // Asked through the inspector anew: ending the stuck process may drop its other links.
    A.page = await v.page('a.jqz');
    B.page = await v.page('b.jqz&reprise=1');
    for (const [nom, page] of [['accueil', await v.page('accueil.html')], ['A', A.page], ['B', B.page]]) {
      const r = await repondDans(page, 2000);
      assert.equal(r.r, 2, `${nom} répond après la fermeture de vm-2 (${JSON.stringify(r)} ${page.erreur ?? ''})`);
    }
    // The copy stays for the next opening.
    assert.match(await readFile(`${c}.bak`, 'utf8'), /Garde dans la copie/);

    // A preview whose question opens alert() in a loop: a few boxes, then no more, and the
    // reload is offered; the window comes back on e.jqz, which it holds unmodified (no copy
    // taken back).
    await touches(A.id, 'ctrl+o');
    await dialogueFichier(v, e, { ouvrir: true });
    await attendreQue(() => A.page.evaluer(`window.chemin === ${JSON.stringify(e)} && M.questions.length > 0`),
      { delai: 60000, message: 'e.jqz ouvert dans vm-0' });
    A.page.evaluer(`(apercuPage(), true)`).catch(() => {});
    const rechargee = async () => (await v.cibles()).some((x) => x.url.includes('e.jqz'));
    // Five alert boxes, then the reload offer (a wider box), whose "Recharger" is the button
    // before its default.
    let alertes = 0;
    let largeurAlerte = null;
    for (;;) {
      const suivante = await attendreQue(() => boiteFermeture(v), { delai: 30000, message: `boîte ${alertes + 1}` });
      const { largeur } = await v.geometrie(suivante);
      largeurAlerte ??= largeur;
      if (largeur !== largeurAlerte) {
        await touches(suivante, 'shift+Tab', 'Return');
        break;
      }
      assert.ok(alertes < 5, `les boîtes de la page cessent (${alertes})`);
      await touches(suivante, 'Return');
      alertes++;
      await attendreQue(async () => !(await v.fenetresX()).includes(suivante), { delai: 30000, message: 'boîte fermée' });
    }
    // The page's boxes do not pause the watch: on a loaded machine the offer may come before
    // the fifth, never after it (the count per load is the host tests' own).
    assert.ok(alertes >= 1 && alertes <= 5, `boîtes de la page avant l'offre : ${alertes}`);
    await attendreQue(rechargee, { delai: 30000, message: 'e.jqz rechargée' });
    A.page.fermer();
    A.page.ferme = true;
    const A2 = await v.page('e.jqz', { delai: 60000 });
    assert.equal((await v.cibles()).find((x) => x.url.includes('e.jqz')).url.includes('reprise=1'), false);
    await attendreQue(() => A2.evaluer(`!!window.M && window.chemin === ${JSON.stringify(e)}`), { delai: 60000, message: 'e.jqz rechargé' });
    assert.equal(await A2.evaluer('modifie'), false);
    assert.equal((await repondDans(A2, 2000)).r, 2);
    await titreEst(A.id, 'VQuiz — e.jqz — Velmora');

    // A page held for a while by a script of its own: the offer comes, then goes by itself once
    // the page answers again, without a key; the window is not reloaded.
    await A2.evaluer('(window.__avant = 1)');
    const duree = Math.round(25000 * LENTEUR);
    A2.evaluer(`(() => { const t = Date.now(); while (Date.now() - t < ${duree}) {} return 1; })()`).catch(() => {});
    const offre = await attendreQue(() => boiteFermeture(v), { delai: duree, message: 'proposition pendant la pause' });
    await attendreQue(async () => !(await v.fenetresX()).includes(offre), { delai: 2 * duree, message: 'proposition retirée' });
    assert.equal(await A2.evaluer('window.__avant'), 1);
  } finally {
    await v.arreter();
  }
});
