// SCORM export of a quiz holding a 200 MB video, on the real program: the time from OK in the
// SCORM dialog to the save dialog, then from the save to the package written, with the peak
// memory (VmHWM) of the host and of the web processes before and after; then the same quiz
// with a 4.3 GB (sparse) video, whose refusal time is measured.
//   cmake --build build --target velmora
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/scorm.mjs [runs]
import { copyFile, mkdir, stat, truncate, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { memoireMax, memoireWebMax, mesurerPlusieurs, mio, video } from './outils-bench.mjs';
import { Velmora, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { dialogueFichier } from '../tests/e2e/lib/boites.mjs';
import { fenetreParRole } from '../tests/e2e/outils-fenetres.mjs';

const N = Number(process.argv[2] ?? 3);
const TAILLE = 200 * 1024 * 1024;
const ENORME = 4.3e9;
const FIXTURE = path.resolve('../shared/fixtures/hotpot/jquiz/listening-en-reading-img-audio.jqz');
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };

async function mesurer() {
  const dossiers = await dossiersEssai();
  const classe = path.join(dossiers.racine, 'classe');
  await mkdir(path.join(classe, 'videos'), { recursive: true });
  const fichier = path.join(classe, 'quiz.jqz');
  await copyFile(FIXTURE, fichier);
  const film = path.join(classe, 'videos', 'film.mp4');
  await video(film, TAILLE);
  const enorme = path.join(classe, 'videos', 'enorme.mp4');
  await writeFile(enorme, '');
  await truncate(enorme, ENORME);
  const zip = path.join(classe, 'paquet.zip');
  const v = await Velmora.lancer({ dossiers, args: [fichier], env: ENV });
  try {
    const page = await v.page('editeur-jquiz.html', { delai: 60000 });
    await attendreQue(() => page.evaluer('!!window.M && M.questions.length > 0'), { message: 'quiz ouvert' });
    await page.evaluer(`(M.medias = [{ source: ${JSON.stringify(film)}, nom: 'film.mp4', dossier: 'videos' }], true)`);
    const avant = await memoireMax(v.proc.pid);
    const webAvant = await memoireWebMax(v.proc.pid);
    await page.evaluer(`(document.getElementById('t-scorm').click(), document.getElementById('scorm-version').value = '2004', true)`);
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

    // The sparse 4.3 GB video: refused from its size, before any dialog.
    const refus = await page.evaluer(`(async () => {
      const copie = JSON.parse(JSON.stringify(M));
      copie.medias = [{ source: ${JSON.stringify(enorme)}, nom: 'enorme.mp4', dossier: 'videos' }];
      const t = performance.now();
      try { await hp.exporterScorm('jquiz', copie, ${JSON.stringify(fichier)}, '1.2'); return { ms: -1, texte: 'accepté' }; }
      catch (e) { return { ms: performance.now() - t, texte: String(e && e.message || e) }; }
    })()`);
    if (!/limites du format ZIP/.test(refus.texte)) throw new Error(`refus attendu : ${refus.texte}`);
    return { ms, msCopie, avant, apres, webAvant, webApres, refus: refus.ms };
  } finally {
    await v.arreter();
  }
}

const m = await mesurerPlusieurs(N, mesurer);
console.log(`runs: ${N} (medians), video ${TAILLE / 1024 / 1024} MiB`);
console.log(`OK -> save dialog: ${m('ms')} ms; save -> package written: ${m('msCopie')} ms`);
console.log(`host peak: ${mio(m('avant'))} MiB before, ${mio(m('apres'))} MiB after`);
console.log(`web process peak: ${mio(m('webAvant'))} MiB before, ${mio(m('webApres'))} MiB after`);
console.log(`4.3 GB video refused in ${m('refus').toFixed(0)} ms`);
