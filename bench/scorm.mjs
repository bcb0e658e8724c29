// SCORM export of a quiz whose page shows a 200 MB video, on the real program: the time from
// OK in the SCORM dialog to the save dialog, then from the save to the package written, with
// the memory of the host and of the web processes just before the export and their peak
// during it; then the video made a 4.3 GB sparse file, whose refusal time is measured. The
// quiz and its video are made in a temporary folder; the program's boxes are answered.
//   cmake --build build --target velmora
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/scorm.mjs [runs]
import { mkdir, rm, stat, truncate, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { memoireMax, memoireWebMax, mesurerPlusieurs, mio, niveauAvant, octetsLus, repondreBoites, video } from './outils-bench.mjs';
import { Velmora, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { dialogueFichier } from '../tests/e2e/lib/boites.mjs';
import { fenetreParRole } from '../tests/e2e/outils-fenetres.mjs';
import { preparerMoteur, quiz, ecrireFichier } from '../tests/web/aides/unites-outils.mjs';

const N = Number(process.argv[2] ?? 3);
const TAILLE = 200 * 1024 * 1024;
const ENORME = 4.3e9;
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };

async function mesurer() {
  const dossiers = await dossiersEssai();
  const classe = path.join(dossiers.racine, 'classe');
  await mkdir(path.join(classe, 'videos'), { recursive: true });
  const film = path.join(classe, 'videos', 'film.mp4');
  await video(film, TAILLE);
  const fichier = ecrireFichier(classe, 'quiz.jqz', quiz('Film', { texte: 'Regardez : <video src="videos/film.mp4" controls></video>' }));
  const zip = path.join(classe, 'paquet.zip');
  const v = await Velmora.lancer({ dossiers, args: [fichier], env: ENV });
  const boites = repondreBoites(v);
  try {
    const page = await v.page('editeur-jquiz.html', { delai: 60000 });
    await attendreQue(() => page.evaluer('!!window.M && M.questions.length > 0'), { message: 'quiz ouvert' });
    await page.evaluer(`(document.getElementById('t-scorm').click(), document.getElementById('scorm-version').value = '2004', true)`);
    const avant = await niveauAvant(v.proc.pid);
    const debut = Date.now();
    await page.evaluer(`(document.getElementById('scorm-ok').click(), true)`);
    await attendreQue(() => fenetreParRole(v, 'GtkFileChooserDialog'), { pas: 20, delai: 120000, message: 'boîte' });
    const ms = Date.now() - debut;
    const debutCopie = Date.now();
    await dialogueFichier(v, zip);
    await attendreQue(() => page.evaluer(`document.getElementById('etat').textContent.includes('paquet.zip')`),
      { pas: 20, delai: 300000, message: 'paquet écrit' });
    const msCopie = Date.now() - debutCopie;
    if ((await stat(zip)).size < TAILLE) throw new Error('paquet incomplet');
    const apres = await memoireMax(v.proc.pid);
    const webApres = await memoireWebMax(v.proc.pid);

    // The same video as a 4.3 GB sparse file: refused from its size, before any dialog.
    await rm(film);
    await writeFile(film, '');
    await truncate(film, ENORME);
    const lusAvant = await octetsLus(v.proc.pid);
    const refus = await page.evaluer(`(async () => {
      const t = performance.now();
      try { await hp.exporterScorm('jquiz', JSON.parse(JSON.stringify(M)), ${JSON.stringify(fichier)}, '1.2'); return { ms: -1, texte: 'accepté' }; }
      catch (e) { return { ms: performance.now() - t, texte: String(e && e.message || e) }; }
    })()`);
    const lus = (await octetsLus(v.proc.pid)) - lusAvant;
    if (!/limites du format ZIP/.test(refus.texte)) throw new Error(`refus attendu : ${refus.texte}`);
    return { ms, msCopie, avant: avant.hote, apres, webAvant: avant.web, webApres, refus: refus.ms, lus, boites: await boites.arreter() };
  } finally {
    await boites.arreter();
    await v.arreter();
  }
}

await preparerMoteur();
const m = await mesurerPlusieurs(N, mesurer);
console.log(`runs: ${N} (medians), video ${TAILLE / 1024 / 1024} MiB`);
console.log(`OK -> save dialog: ${m('ms')} ms; save -> package written: ${m('msCopie')} ms`);
console.log(`host: ${mio(m('avant'))} MiB before the export, peak ${mio(m('apres'))} MiB during it`);
console.log(`web process: ${mio(m('webAvant'))} MiB before the export, peak ${mio(m('webApres'))} MiB during it`);
console.log(`4.3 GB video refused in ${m('refus').toFixed(0)} ms, the host reading ${mio(m('lus'))} MiB meanwhile (all its reads)`);
console.log(`boxes answered: ${m('boites')}`);
