// A 60-exercise unit citing 100 media (one a 200 MB video) built into a new folder by the real
// program, driven from its unit editor: the build's time, the host's peak memory (VmHWM), and
// the longest round trip of a main-loop command sent every 20 ms while the pages and media are
// written (the video's copy among them).
//   cmake --build build --target velmora
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/unite.mjs [runs]
import { mkdir, readFile, readdir } from 'node:fs/promises';
import path from 'node:path';
import { ecrireUniteBanc, memoireMax, video } from './outils-bench.mjs';
import { Velmora, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { dialogueFichier } from '../tests/e2e/lib/boites.mjs';
import { fenetreParRole } from '../tests/e2e/outils-fenetres.mjs';
import { preparerMoteur, quiz, ecrireFichier } from '../tests/web/aides/unites-outils.mjs';

const N = Number(process.argv[2] ?? 1);
const EXERCICES = 60;
const IMAGES = 99;
const TAILLE = 200 * 1024 * 1024;
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };

// The unit folder: 60 quizzes, the pictures spread over them, the video in the last one.
async function preparer(racine) {
  const png = await readFile(path.resolve('web/icone-bouton.png'));
  for (let i = 0; i < IMAGES; i++) ecrireFichier(racine, `images/i${i}.png`, png);
  await mkdir(path.join(racine, 'videos'), { recursive: true });
  await video(path.join(racine, 'videos', 'film.mp4'), TAILLE);
  const exercices = [];
  for (let n = 0; n < EXERCICES; n++) {
    const images = [];
    for (let i = n; i < IMAGES; i += EXERCICES) images.push(`<img src="images/i${i}.png" alt="">`);
    if (n === EXERCICES - 1) images.push('<video src="videos/film.mp4" controls></video>');
    ecrireFichier(racine, `exo${n}.jqz`, quiz(`Exercice ${n + 1}`, { texte: 'Question ? ' + images.join(' ') }));
    exercices.push({ fichier: `exo${n}.jqz`, titre: '' });
  }
  return ecrireUniteBanc(racine, exercices);
}

async function mesurer() {
  const dossiers = await dossiersEssai();
  const racine = path.join(dossiers.racine, 'Banc');
  const sortie = path.join(dossiers.racine, 'Sortie');
  await mkdir(sortie, { recursive: true });
  const fichier = await preparer(racine);
  const v = await Velmora.lancer({ dossiers, args: [fichier], env: ENV });
  try {
    const page = await v.page('editeur-quellan.html', { delai: 60000 });
    await attendreQue(() => page.evaluer(`M.exercices.length === ${EXERCICES} && infos.length === ${EXERCICES}`),
      { delai: 120000, message: 'unité ouverte' });
    // The new folder, granted through the real folder dialog.
    await page.evaluer(`(window.__dossier = hp.quellan.choisirDossier(${JSON.stringify(path.join(racine, 'Banc (pages)'))}), true)`);
    await attendreQue(() => fenetreParRole(v, 'GtkFileChooserDialog'), { delai: 30000, message: 'boîte' });
    await dialogueFichier(v, sortie, { ouvrir: true });
    const dossier = await page.evaluer('window.__dossier');
    const avant = await memoireMax(v.proc.pid);
    const r = await page.evaluer(`(async () => {
      let pire = 0;
      let fini = false;
      const sonder = (async () => {
        while (!fini) {
          const t = performance.now();
          await __vmCadre.invoquer('quellan_verifier', { chemins: [] });
          pire = Math.max(pire, performance.now() - t);
          await new Promise((r) => setTimeout(r, 20));
        }
      })();
      const debut = performance.now();
      const res = await hp.quellan.creer(M, { dossierSortie: ${JSON.stringify(dossier)} });
      const ms = performance.now() - debut;
      fini = true;
      await sonder;
      return { ms, pire, ecrits: res.ecrits.length, medias: res.medias };
    })()`);
    const apres = await memoireMax(v.proc.pid);
    const copies = await readdir(path.join(dossier, 'images'));
    if (r.medias !== IMAGES + 1 || copies.length !== IMAGES) throw new Error(`copie incomplète : ${JSON.stringify(r)}`);
    return { ...r, avant, apres };
  } finally {
    await v.arreter();
  }
}

await preparerMoteur();
const mesures = [];
for (let i = 0; i < N; i++) mesures.push(await mesurer());
const mediane = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mio = (k) => (k / 1024).toFixed(0);
console.log(`runs: ${N} (medians); ${EXERCICES} exercises, ${IMAGES + 1} media, video ${TAILLE / 1024 / 1024} MiB`);
console.log(`build into a new folder: ${mediane(mesures.map((m) => m.ms)).toFixed(0)} ms, ${mesures[0].ecrits} pages, ${mesures[0].medias} media`);
console.log(`longest main-loop command round trip during the build: ${mediane(mesures.map((m) => m.pire)).toFixed(0)} ms`);
console.log(`host peak: ${mio(mediane(mesures.map((m) => m.avant)))} MiB before, ${mio(mediane(mesures.map((m) => m.apres)))} MiB after`);
