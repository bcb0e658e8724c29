// SCORM export of a quiz holding a 200 MB video, on the real program: the time from OK in
// the SCORM dialog to the save dialog (every byte is read and the archive built before it
// opens), and the host's peak memory (VmHWM) before and after.
//   cmake --build build --target velmora
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/scorm.mjs [runs]
import { copyFile, mkdir } from 'node:fs/promises';
import path from 'node:path';
import { memoireMax, video } from './outils-bench.mjs';
import { Velmora, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { fenetreParRole, touches } from '../tests/e2e/outils-fenetres.mjs';

const N = Number(process.argv[2] ?? 3);
const TAILLE = 200 * 1024 * 1024;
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
  const v = await Velmora.lancer({ dossiers, args: [fichier], env: ENV });
  try {
    const page = await v.page('editeur-jquiz.html', { delai: 60000 });
    await attendreQue(() => page.evaluer('!!window.M && M.questions.length > 0'), { message: 'quiz ouvert' });
    await page.evaluer(`(M.medias = [{ source: ${JSON.stringify(film)}, nom: 'film.mp4', dossier: 'videos' }], true)`);
    const avant = await memoireMax(v.proc.pid);
    await page.evaluer(`(document.getElementById('t-scorm').click(), document.getElementById('scorm-version').value = '2004', true)`);
    const debut = Date.now();
    await page.evaluer(`(document.getElementById('scorm-ok').click(), true)`);
    const boite = await attendreQue(() => fenetreParRole(v, 'GtkFileChooserDialog'), { pas: 20, delai: 120000, message: 'boîte' });
    const ms = Date.now() - debut;
    const apres = await memoireMax(v.proc.pid);
    await touches(boite, 'Escape');
    return { ms, avant, apres };
  } finally {
    await v.arreter();
  }
}

const mesures = [];
for (let i = 0; i < N; i++) mesures.push(await mesurer());
const mediane = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mio = (k) => (k / 1024).toFixed(0);
console.log(`runs: ${N} (medians), video ${TAILLE / 1024 / 1024} MiB`);
console.log(`OK -> save dialog: ${mediane(mesures.map((m) => m.ms))} ms`);
console.log(`host peak: ${mio(mediane(mesures.map((m) => m.avant)))} MiB before, ${mio(mediane(mesures.map((m) => m.apres)))} MiB after`);
