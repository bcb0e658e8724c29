// A script of an exercise that loops forever holds no editor from a preview, live or Ctrl+P,
// whose views have processes of their own: the editor answers, closes it, takes real keys and
// saves, with no "ne répond plus" box. An editor whose own page is stuck holds itself only: two
// other editors and the home window keep answering and saving, the stuck one is offered a
// reload of the document it holds now (opened with Ctrl+O, not the one its window was opened
// on) from its autosave copy, and closing it when it is stuck again asks before dropping its
// changes. The offer's Return waits, and the offer goes by itself once the page answers again.
// An editor whose web process is killed says so at once and comes back from its copy; a
// preview that opens alert() boxes in a loop, however spaced, stops opening them after five.
// A single alert() in a preview, the page preview's or the settings' small one (which runs in
// the editor's own process), waits for the teacher with no watch box over it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { copyFile, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, LENTEUR, attendre, attendreQue, dossiersEssai } from './lib/pilote.mjs';
import { boiteFermeture, fenetreParRole, touches } from './outils-fenetres.mjs';
import { dialogueFichier, repondre, taper, titreEst } from './lib/boites.mjs';
import { ouvrirParLesRecents } from './lib/recents.mjs';

const FIXTURE = path.resolve('../shared/fixtures/hotpot/jquiz/listening-en-reading-img-audio.jqz');
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };

// A picture whose failed load runs a loop that never ends, written as the quiz files write
// markup inside a question.
const BOUCLE = '&amp;#x003C;img src=x onerror=&quot;for(;;){}&quot;&amp;#x003E;';
// The same, opening a box at each turn, 0.7 s after the previous one was answered.
const BOUCLE_ALERTE = '&amp;#x003C;img src=x onerror=&quot;for(;;){alert(1);var t=Date.now();'
  + 'while(Math.sign(Date.now()-t-700)==-1){}}&quot;&amp;#x003E;';
// One box, once.
const ALERTE = '&amp;#x003C;img src=x onerror=&quot;alert(2)&quot;&amp;#x003E;';

const executer = promisify(execFile);

// Holds the editor page's own thread, as a script of its that never ends would; run with
// `declencher`, whose one exchange is answered before the loop starts.
const BLOQUER = `setTimeout(() => { for (;;) {} }, 200)`;

async function processusWeb(v) {
  return new Set((await v.processus()).filter((p) => p.nom.startsWith('WebKitWebProces')).map((p) => p.pid));
}

// Answers within `ms`, or says it did not.
async function repondDans(page, ms) {
  const debut = Date.now();
  const r = await Promise.race([page.evaluer('1 + 1').catch((e) => ((page.erreur = String(e)), null)), attendre(ms).then(() => 'délai')]);
  return { r, ms: Date.now() - debut };
}

// No box comes over the program's windows (`fenetres`, titled "Velmora") for longer than the
// watch takes to report a page that does not answer; `page`, when given, answers meanwhile.
async function sansNouvelleBoite(v, fenetres, nom, page = null) {
  const fin = Date.now() + Math.round(8000 * LENTEUR);
  while (Date.now() < fin) {
    const nouvelles = (await v.fenetresX()).filter((x) => !fenetres.includes(x));
    assert.deepEqual(nouvelles, [], `aucune boîte de plus (${nom})`);
    if (page) assert.equal((await repondDans(page, 2000)).r, 2, `la page répond (${nom})`);
    await attendre(250);
  }
}

// A real click on the OK button of a page's box: its only button, at the bottom.
async function cliquerOk(boite) {
  const { stdout } = await executer('xwininfo', ['-id', boite]);
  const n = (k) => Number(new RegExp(`${k}:\\s+(-?\\d+)`).exec(stdout)[1]);
  const [x, y, largeur, hauteur] = [n('Absolute upper-left X'), n('Absolute upper-left Y'), n('Width'), n('Height')];
  await executer('xdotool', ['mousemove', String(x + largeur - 30), String(y + hauteur - 20), 'click', '1']);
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
  const [a, b, c, d, e, f] = ['a.jqz', 'b.jqz', 'c.jqz', 'd.jqz', 'e.jqz', 'f.jqz'].map((n) => path.join(dossiers.racine, n));
  for (const f of [a, b, d]) await copyFile(FIXTURE, f);
  const source = await readFile(FIXTURE, 'latin1');
  await writeFile(c, source.replace('<question>Number 1.', `<question>${BOUCLE}Number 1.`), 'latin1');
  await writeFile(e, source.replace('<question>Number 1.', `<question>${BOUCLE_ALERTE}Number 1.`), 'latin1');
  await writeFile(f, source.replace('<question>Number 1.', `<question>${ALERTE}Number 1.`), 'latin1');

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

    // Each editor has a change of its own.
    await A.page.evaluer(`(M.titre = 'Titre A', document.getElementById('titre').value = M.titre, marquer(), true)`);
    await B.page.evaluer(`(M.titre = 'Titre B', document.getElementById('titre').value = M.titre, marquer(), true)`);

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

    // The page preview (Ctrl+P) of the looping question: a view and a process of its own too.
    // The editor answers; Escape closes the preview, real keys reach the title, Ctrl+S saves,
    // and no box says the editor does not answer. The looping process ends with the preview.
    const avantPage = await processusWeb(v);
    await touches(C.id, 'ctrl+p');
    await attendreQue(async () => (await v.cibles()).some((x) => x.url.includes('/apercu/vm-2/apercu-cadre?')),
      { delai: 60000, message: 'page en boucle dans l’aperçu de la page de vm-2' });
    await attendreQue(() => C.page.evaluer(`!document.getElementById('voile-apercu').hidden`), { delai: 30000, message: 'aperçu ouvert' });
    assert.equal((await repondDans(C.page, 2000)).r, 2, 'vm-2 répond malgré son aperçu de la page');
    const processusPage = [...(await processusWeb(v))].filter((p) => !avantPage.has(p));
    assert.equal(processusPage.length, 1, 'processus de l’aperçu de la page');
    await touches(C.id, 'Escape');
    await attendreQue(() => C.page.evaluer(`document.getElementById('voile-apercu').hidden`), { delai: 30000, message: 'aperçu fermé' });
    await taper(C.id, C.page, '#titre', 'Tape au clavier');
    await attendreQue(() => C.page.evaluer(`M.titre.endsWith('Tape au clavier') && modifie`), { delai: 30000, message: 'titre tapé' });
    await touches(C.id, 'ctrl+s');
    await attendreQue(async () => (await readFile(c, 'latin1')).includes('Tape au clavier'), { delai: 30000, message: 'c.jqz enregistré' });
    await attendreQue(async () => (await C.page.evaluer('modifie')) === false, { delai: 30000, message: 'c.jqz plus modifié' });
    await attendreQue(async () => !(await processusWeb(v)).has(processusPage[0]),
      { delai: 30000, message: 'processus de l’aperçu de la page arrêté' });
    assert.equal(await boiteFermeture(v), null, 'aucune boîte « ne répond plus »');

    // A new change, whose autosave copy is written within a second; then the editor's own page
    // is held by a script that never ends.
    await C.page.evaluer(`(SECOURS.delai = 500, M.titre = 'Garde dans la copie', marquer(), true)`);
    await attendreQue(async () => (await readFile(`${c}.bak`, 'utf8').catch(() => '')).includes('Garde dans la copie'),
      { delai: 30000, message: 'copie de secours de c.jqz' });
    await C.page.declencher(BLOQUER);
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
    await recharge.declencher(BLOQUER);
    await attendreQue(() => boiteFermeture(v), { delai: 30000, message: 'nouvelle proposition' });
    await repondre(v, 'Return');
    assert.equal(await fenetreParRole(v, 'vm-2'), C.id);

    // Closing the stuck, modified window cannot save: the question says what is lost. Return
    // would cancel; "Fermer", the button before, closes it. The others are untouched.
    await v.fermerFenetreX(C.id);
    await attendreQue(() => boiteFermeture(v), { delai: 30000, message: 'question de fermeture' });
    await repondre(v, 'shift+Tab', 'Return');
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

    // A page preview whose question opens alert() in a loop: five boxes, then no more; the
    // editor answers all along and is offered no reload, and the looping process ends with the
    // preview.
    await touches(A.id, 'ctrl+o');
    await dialogueFichier(v, e, { ouvrir: true });
    await attendreQue(() => A.page.evaluer(`window.chemin === ${JSON.stringify(e)} && M.questions.length > 0`),
      { delai: 60000, message: 'e.jqz ouvert dans vm-0' });
    const avantAlertes = await processusWeb(v);
    await touches(A.id, 'ctrl+p');
    for (let n = 1; n <= 5; n++) {
      const boite = await attendreQue(() => boiteFermeture(v), { delai: 30000, message: `boîte ${n}` });
      await touches(boite, 'Return');
      await attendreQue(async () => !(await v.fenetresX()).includes(boite), { delai: 30000, message: 'boîte fermée' });
    }
    const processusAlertes = [...(await processusWeb(v))].filter((p) => !avantAlertes.has(p));
    await sansNouvelleBoite(v, await v.fenetresX(), 'après cinq boîtes', A.page);
    await touches(A.id, 'Escape');
    await attendreQue(() => A.page.evaluer(`document.getElementById('voile-apercu').hidden`), { delai: 30000, message: 'aperçu fermé' });
    await attendreQue(async () => { const en = await processusWeb(v); return processusAlertes.every((p) => !en.has(p)); },
      { delai: 30000, message: 'processus de l’aperçu en boucle arrêté' });
    assert.equal(await A.page.evaluer('modifie'), false);

    // One alert() in a preview waits for the teacher past the watch's limit with no watch box
    // over it, and its OK takes a real click: in the page preview's own view, and in the
    // settings' small preview, which runs in the editor's own process (its box holds that
    // process meanwhile).
    await touches(A.id, 'ctrl+o');
    await dialogueFichier(v, f, { ouvrir: true });
    await attendreQue(() => A.page.evaluer(`window.chemin === ${JSON.stringify(f)} && M.questions.length > 0`),
      { delai: 60000, message: 'f.jqz ouvert dans vm-0' });
    for (const [nom, ouvrir, ouvert] of [
      ['aperçu de la page', () => touches(A.id, 'ctrl+p'), `!document.getElementById('voile-apercu').hidden`],
      ['petit aperçu des réglages', () => A.page.evaluer('(ouvrirConfig(), true)'), `!document.getElementById('voile-config').hidden`],
    ]) {
      const avant = await v.fenetresX();
      await ouvrir();
      const alerte = await attendreQue(async () => (await v.fenetresX()).find((x) => !avant.includes(x)),
        { delai: 60000, message: `alerte (${nom})` });
      await sansNouvelleBoite(v, await v.fenetresX(), nom);
      await cliquerOk(alerte);
      await attendreQue(async () => !(await v.fenetresX()).includes(alerte), { delai: 30000, message: `alerte fermée d’un clic (${nom})` });
      assert.equal((await repondDans(A.page, 2000)).r, 2, `vm-0 répond (${nom})`);
      assert.equal(await A.page.evaluer(ouvert), true, nom);
      await touches(A.id, 'Escape');
      await attendreQue(async () => (await A.page.evaluer(ouvert)) === false, { delai: 30000, message: `${nom} fermé` });
      assert.deepEqual(await v.fenetresX(), avant, nom);
    }

    // A page held for a while by a script of its own: the offer comes, then goes by itself once
    // the page answers again, without a key; the window is not reloaded.
    await A.page.evaluer('(window.__avant = 1)');
    // Long enough for the watch (five seconds without an answer) to raise the offer and for
    // the test to see it on a busy machine; the loop holds a core all along.
    const duree = Math.round(6000 + 6000 * LENTEUR);
    A.page.evaluer(`(() => { const t = Date.now(); while (Date.now() - t < ${duree}) {} return 1; })()`).catch(() => {});
    const offre = await attendreQue(() => boiteFermeture(v), { delai: duree, message: 'proposition pendant la pause' });
    await attendreQue(async () => !(await v.fenetresX()).includes(offre), { delai: 2 * duree, message: 'proposition retirée' });
    assert.equal(await A.page.evaluer('window.__avant'), 1);
  } finally {
    await v.arreter();
  }
});
