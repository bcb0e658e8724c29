// Start-up benchmark, what a teacher feels, side by side with the floor (a minimal GTK +
// WebKitGTK window loading one page from a custom scheme) in the same run, runs interleaved:
// - time from process start to the first painted frame of the home window, and to its load event;
// - time from process start to the first paint of an editor opened from the command line on a
//   1,000-question quiz, and to the frame where its question list is filled (seen by the page
//   itself, through an observer installed as soon as the page can be reached; and, as before,
//   once the page has loaded and the inspector asks, which adds its polling to the figure);
// - memory of the whole process tree (host + WebKit processes, proportional set sizes) 4 s
//   after start.
//   cmake --build build --target velmora plancher_webkit
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/demarrage.mjs [runs] [--avant <velmora>]
// With --avant, a previous build of velmora (a copy of its executable, which holds its pages)
// runs interleaved as well, and its figures stand beside this build's.
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendre, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { memoireArbre } from './outils-bench.mjs';
import { preparerVQuiz, quiz, question, reponse } from '../tests/pages/vquiz-outils.mjs';

const N = Number(/^\d+$/.test(process.argv[2] ?? '') ? process.argv[2] : 7);
const iAvant = process.argv.indexOf('--avant');
const AVANT = iAvant > 0 && process.argv[iAvant + 1] ? path.resolve(process.argv[iAvant + 1]) : null;
const ATTENTE_FICHIER = 500;
const PLANCHER = path.resolve('build/plancher_webkit');
const mediane = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Absolute times (epoch ms) of the page's first contentful paint and load event, and the paint
// as the page counts it, from its own navigation start (its share, less the process's start).
async function peintureEtChargement(page) {
  await attendreQue(() => page.evaluer(`performance.timing.loadEventEnd > 0
    && performance.getEntriesByType('paint').some((e) => e.name === 'first-contentful-paint')`), { delai: 60000, message: 'paint' });
  return page.evaluer(`({
    peinture: performance.timeOrigin + performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint').startTime,
    chargement: performance.timing.loadEventEnd,
    dedans: performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint').startTime })`);
}

// `avantChargement(page)` runs as soon as the page is listed, before it has loaded.
async function lancer(exe, args, morceau, avantChargement) {
  const d = await dossiersEssai();
  const debut = Date.now();
  const v = await Velmora.lancer({ dossiers: d, exe, args, env: { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
  const page = avantChargement
    ? await v.page(morceau, { delai: 60000, chargee: false, pas: 25 })
    : await v.page(morceau, { delai: 60000 });
  if (avantChargement) await avantChargement(page);
  const t = await peintureEtChargement(page);
  return { v, page, debut, peinture: t.peinture - debut, chargement: t.chargement - debut, dedans: t.dedans };
}

async function accueil(exe, morceau) {
  const r = await lancer(exe, [], morceau);
  await attendre(Math.max(0, 4000 - (Date.now() - r.debut)));
  const m = await memoireArbre(r.v.proc.pid);
  await r.v.arreter();
  return { peinture: r.peinture, chargement: r.chargement, dedans: r.dedans, kio: m.kio, processus: m.processus };
}

// The first frame once the list shows the 1,000 questions (only the rows near the view are
// drawn; each says the list's size): what the teacher can work with.
const RANGS = `document.querySelector('#liste-q .rang-q[aria-setsize="1000"]')`;
// Watches the page from the moment it is reached: the frame after the task that drew the rows.
// `tard` when the rows were there already (the figure is then the inspector's).
const OBSERVER = `(() => {
  if (!location.pathname.endsWith('/editeur-jquiz.html')) return false;
  if (window.__vmBanc) return true;
  const b = window.__vmBanc = { tard: !!${RANGS}, rempli: 0 };
  const vu = () => requestAnimationFrame(() => (b.rempli = performance.timeOrigin + performance.now()));
  if (b.tard) { vu(); return true; }
  const o = new MutationObserver(() => {
    if (!${RANGS}) return;
    o.disconnect();
    vu();
  });
  o.observe(document, { childList: true, subtree: true });
  return true;
})()`;

async function editeur(exe, fichier) {
  const r = await lancer(exe, [fichier], 'editeur-jquiz.html',
    (page) => attendreQue(() => page.evaluer(OBSERVER), { delai: 60000, pas: 5, message: 'observer' }));
  const vu = await r.page.evaluer(`new Promise((r) => {
    const f = () => (${RANGS} ? requestAnimationFrame(() => r(performance.timeOrigin + performance.now())) : setTimeout(f, 2));
    f();
  })`);
  const b = await r.page.evaluer(`new Promise((r) => { const f = () => (window.__vmBanc.rempli ? r(window.__vmBanc) : setTimeout(f, 5)); f(); })`);
  await r.v.arreter();
  return { peinture: r.peinture, rempli: b.rempli - r.debut, vu: vu - r.debut, tard: b.tard };
}

const genre = await preparerVQuiz();
const d = await dossiersEssai();
const fichier = path.join(d.racine, 'mille.jqz');
await writeFile(fichier, genre.ecrire(quiz({
  titre: 'Mille questions',
  questions: Array.from({ length: 1000 }, (_, i) => question(String((i % 4) + 1), [
    reponse(`${2 * i}`), reponse(`${2 * i + 1}`, true), reponse(`${2 * i + 2}`, i % 4 === 3),
  ], { texte: `Question ${i + 1} : combien font ${i} et ${i + 1} ?`, indice: 'Comptez.' })),
})));

const mesures = { velmora: [], plancher: [], editeur: [], velmoraAvant: [], editeurAvant: [] };
for (let i = 0; i < N; i++) {
  mesures.velmora.push(await accueil(undefined, 'accueil.html'));
  mesures.plancher.push(await accueil(PLANCHER, 'page.html'));
  mesures.editeur.push(await editeur(undefined, fichier));
  if (AVANT) {
    mesures.velmoraAvant.push(await accueil(AVANT, 'accueil.html'));
    mesures.editeurAvant.push(await editeur(AVANT, fichier));
  }
}
const med = (liste, cle) => mediane(liste.map((m) => m[cle]));
const ms = (liste, cle) => Math.round(med(liste, cle));
const v = { peinture: ms(mesures.velmora, 'peinture'), chargement: ms(mesures.velmora, 'chargement'), kio: med(mesures.velmora, 'kio') };
const p = { peinture: ms(mesures.plancher, 'peinture'), chargement: ms(mesures.plancher, 'chargement'), kio: med(mesures.plancher, 'kio') };
const e = { peinture: ms(mesures.editeur, 'peinture'), rempli: ms(mesures.editeur, 'rempli'), vu: ms(mesures.editeur, 'vu') };
// Each home run beside the floor's run just after it: on a busy machine the median of these
// ratios moves less than the ratio of the medians.
const parRun = (liste) => mediane(liste.map((m, i) => m.peinture / mesures.plancher[i].peinture)).toFixed(2);
const part = (liste) => `${ms(liste, 'dedans')} ms`;
const tard = (liste) => liste.filter((m) => m.tard).length;
const mio = (k) => (k / 1024).toFixed(0);
console.log(`runs: ${N} (medians), processes in the tree: velmora ${mesures.velmora[0].processus}, floor ${mesures.plancher[0].processus}`);
console.log(`home    : first paint ${v.peinture} ms, load ${v.chargement} ms, tree PSS ${mio(v.kio)} MiB`);
console.log(`floor   : first paint ${p.peinture} ms, load ${p.chargement} ms, tree PSS ${mio(p.kio)} MiB`);
console.log(`editor  : first paint ${e.peinture} ms, 1,000 rows painted ${e.rempli} ms (1,000-question quiz on the command line)`);
console.log(`ratios  : home paint ${(v.peinture / p.peinture).toFixed(2)}, home memory ${(v.kio / p.kio).toFixed(2)}, editor paint ${(e.peinture / p.peinture).toFixed(2)}`);
console.log(`home paint, each run against its floor run: median ${parRun(mesures.velmora)} ×; page's share (its navigation start to its paint): home ${part(mesures.velmora)}, floor ${part(mesures.plancher)}`);
// The start-up file's editor opens half a second after the home window by design: on a
// machine whose floor is near that wait, the editor's ratio says more about the wait than
// about the program, so its paint past the wait is shown as well.
console.log(`editor paint past the ${ATTENTE_FICHIER} ms wait: ${e.peinture - ATTENTE_FICHIER} ms, ${((e.peinture - ATTENTE_FICHIER) / p.peinture).toFixed(2)} × the floor`);
console.log(`editor rows past the ${ATTENTE_FICHIER} ms wait: ${e.rempli - ATTENTE_FICHIER} ms, ${((e.rempli - ATTENTE_FICHIER) / p.peinture).toFixed(2)} × the floor`
  + `${tard(mesures.editeur) ? ` (${tard(mesures.editeur)} run(s) reached after the rows: their figure is the inspector's)` : ''}`);
console.log(`  as the inspector sees them once the page has loaded: ${e.vu - ATTENTE_FICHIER} ms, ${((e.vu - ATTENTE_FICHIER) / p.peinture).toFixed(2)} × the floor`);
if (AVANT) {
  const va = { peinture: ms(mesures.velmoraAvant, 'peinture'), kio: med(mesures.velmoraAvant, 'kio') };
  const ea = { peinture: ms(mesures.editeurAvant, 'peinture'), rempli: ms(mesures.editeurAvant, 'rempli'), vu: ms(mesures.editeurAvant, 'vu') };
  console.log(`previous build (${AVANT}), same runs:`);
  console.log(`  home first paint ${va.peinture} ms (${(va.peinture / p.peinture).toFixed(2)} × the floor), tree PSS ${mio(va.kio)} MiB (${(va.kio / p.kio).toFixed(2)} ×)`);
  console.log(`  home paint, each run against its floor run: median ${parRun(mesures.velmoraAvant)} ×; page's share ${part(mesures.velmoraAvant)}`);
  console.log(`  editor first paint ${ea.peinture} ms, rows painted ${ea.rempli} ms, past the wait ${((ea.rempli - ATTENTE_FICHIER) / p.peinture).toFixed(2)} × the floor`
    + ` (as the inspector sees them: ${((ea.vu - ATTENTE_FICHIER) / p.peinture).toFixed(2)} ×)${tard(mesures.editeurAvant) ? `, ${tard(mesures.editeurAvant)} run(s) reached late` : ''}`);
}
process.exit(0);
