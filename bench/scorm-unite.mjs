// SCORM package of a unit whose last exercise shows a 200 MB video, on the real program,
// driven from its unit editor: the time from the request to the save dialog and from the save
// to the package written, the memory of the host and of the web processes just before the
// export and their peak during it, and the longest round trip of a main-loop command sent
// every 20 ms meanwhile; then the video made a 4.3 GB sparse file, whose refusal time and the
// host's reads meanwhile are measured. The program's boxes are answered.
//   cmake --build build --target velmora
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/scorm-unite.mjs [runs]
import { mkdir, rm, stat, truncate, writeFile } from 'node:fs/promises';
import path from 'node:path';
import {
  ecrireUniteBanc, memoireMax, memoireWebMax, mesurerPlusieurs, mio, niveauAvant, octetsLus, repondreBoites, video,
} from './outils-bench.mjs';
import { Velmora, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { dialogueFichier } from '../tests/e2e/lib/boites.mjs';
import { fenetreParRole } from '../tests/e2e/outils-fenetres.mjs';
import { preparerMoteur, quiz, ecrireFichier } from '../tests/web/aides/unites-outils.mjs';

const N = Number(process.argv[2] ?? 1);
const TAILLE = 200 * 1024 * 1024;
const ENORME = 4.3e9;
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };

async function preparer(racine) {
  await mkdir(path.join(racine, 'videos'), { recursive: true });
  await video(path.join(racine, 'videos', 'film.mp4'), TAILLE);
  ecrireFichier(racine, 'exo1.jqz', quiz('Premier', { texte: 'Question ?' }));
  ecrireFichier(racine, 'exo2.jqz', quiz('Second', { texte: 'Regardez : <video src="videos/film.mp4" controls></video>' }));
  return ecrireUniteBanc(racine, [{ fichier: 'exo1.jqz', titre: '' }, { fichier: 'exo2.jqz', titre: '' }]);
}

async function mesurer() {
  const dossiers = await dossiersEssai();
  const racine = path.join(dossiers.racine, 'Banc');
  const fichier = await preparer(racine);
  const zip = path.join(dossiers.racine, 'banc.zip');
  const v = await Velmora.lancer({ dossiers, args: [fichier], env: ENV });
  const boites = repondreBoites(v);
  try {
    const page = await v.page('editeur-quellan.html', { delai: 60000 });
    await attendreQue(() => page.evaluer('M.exercices.length === 2 && infos.length === 2'), { delai: 120000, message: 'unité ouverte' });
    const avant = await niveauAvant(v.proc.pid);
    const debut = Date.now();
    await page.evaluer(`(window.__banc = { pire: 0, fini: false }, (async () => {
      const b = window.__banc;
      const sonder = (async () => {
        while (!b.fini) {
          const t = performance.now();
          await __vmCadre.invoquer('quellan_verifier', { chemins: [] });
          b.pire = Math.max(b.pire, performance.now() - t);
          await new Promise((r) => setTimeout(r, 20));
        }
      })();
      try { b.r = await hp.quellan.scorm(M, '1.2'); } catch (e) { b.erreur = String(e && e.message || e); }
      b.fini = true;
      await sonder;
    })(), true)`);
    await attendreQue(() => fenetreParRole(v, 'GtkFileChooserDialog'), { pas: 20, delai: 120000, message: 'boîte' });
    const ms = Date.now() - debut;
    const debutCopie = Date.now();
    await dialogueFichier(v, zip);
    await attendreQue(() => page.evaluer('window.__banc.fini'), { pas: 20, delai: 300000, message: 'paquet écrit' });
    const msCopie = Date.now() - debutCopie;
    const banc = await page.evaluer('window.__banc');
    if (banc.erreur || !banc.r || banc.r.medias !== 1) throw new Error(`paquet : ${JSON.stringify(banc)}`);
    if ((await stat(zip)).size < TAILLE) throw new Error('paquet incomplet');
    const apres = await memoireMax(v.proc.pid);
    const webApres = await memoireWebMax(v.proc.pid);

    // The same unit with a 4.3 GB video: refused from its size, before any dialog.
    const film = path.join(racine, 'videos', 'film.mp4');
    await rm(film);
    await writeFile(film, '');
    await truncate(film, ENORME);
    const lusAvant = await octetsLus(v.proc.pid);
    const refus = await page.evaluer(`(async () => {
      const t = performance.now();
      try { await hp.quellan.scorm(M, '1.2'); return { ms: -1, texte: 'accepté' }; }
      catch (e) { return { ms: performance.now() - t, texte: String(e && e.message || e) }; }
    })()`);
    const lus = (await octetsLus(v.proc.pid)) - lusAvant;
    if (!/limites du format ZIP/.test(refus.texte)) throw new Error(`refus attendu : ${refus.texte}`);
    return {
      ms, msCopie, pire: banc.pire, avant: avant.hote, apres, webAvant: avant.web, webApres, refus: refus.ms, lus,
      boites: await boites.arreter(),
    };
  } finally {
    await boites.arreter();
    await v.arreter();
  }
}

await preparerMoteur();
const m = await mesurerPlusieurs(N, mesurer);
console.log(`runs: ${N} (medians), video ${TAILLE / 1024 / 1024} MiB`);
console.log(`request -> save dialog: ${m('ms')} ms; save -> package written: ${m('msCopie')} ms`);
console.log(`longest main-loop command round trip meanwhile: ${m('pire').toFixed(0)} ms`);
console.log(`host: ${mio(m('avant'))} MiB before the export, peak ${mio(m('apres'))} MiB during it`);
console.log(`web process: ${mio(m('webAvant'))} MiB before the export, peak ${mio(m('webApres'))} MiB during it`);
console.log(`4.3 GB video refused in ${m('refus').toFixed(0)} ms, the host reading ${mio(m('lus'))} MiB meanwhile (all its reads)`);
console.log(`boxes answered: ${m('boites')}`);
