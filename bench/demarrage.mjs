// Start-up benchmark: time from process start to the home page's load event, and the peak
// memory (VmHWM) of the host process, for Velmora and for a minimal GTK + WebKitGTK window
// that loads one page from a custom scheme (the floor on this machine).
//   cmake --build build --target velmora plancher_webkit
//   xvfb-run -a node bench/demarrage.mjs [runs]
import { spawn } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendre, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';

const N = Number(process.argv[2] ?? 7);
const PLANCHER = path.resolve('build/plancher_webkit');

async function memoireMax(pid) {
  const statut = await readFile(`/proc/${pid}/status`, 'utf8');
  return Number(/VmHWM:\s+(\d+) kB/.exec(statut)[1]);
}

// Absolute time of the page's load event, read through the inspector.
async function finDeChargement(v, morceau) {
  const page = await v.page(morceau);
  await attendreQue(() => page.evaluer('performance.timing.loadEventEnd > 0'), { message: 'load' });
  return page.evaluer('performance.timing.loadEventEnd');
}

async function mesurer(exe, morceau) {
  const d = await dossiersEssai();
  const debut = Date.now();
  const v = await Velmora.lancer({ dossiers: d, exe });
  const fin = await finDeChargement(v, morceau);
  await attendre(500);
  const kio = await memoireMax(v.proc.pid);
  await v.arreter();
  return { ms: fin - debut, kio };
}

const mediane = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const resultats = {};
for (const [nom, exe, morceau] of [
  ['velmora', undefined, 'accueil.html'],
  ['plancher', PLANCHER, 'page.html'],
]) {
  const mesures = [];
  for (let i = 0; i < N; i++) mesures.push(await mesurer(exe, morceau));
  resultats[nom] = { ms: mediane(mesures.map((m) => m.ms)), kio: mediane(mesures.map((m) => m.kio)) };
}
const r = resultats;
console.log(`runs: ${N} (medians)`);
console.log(`velmora : load ${r.velmora.ms} ms, host peak ${(r.velmora.kio / 1024).toFixed(1)} MiB`);
console.log(`plancher: load ${r.plancher.ms} ms, host peak ${(r.plancher.kio / 1024).toFixed(1)} MiB`);
console.log(`ratio   : time ${(r.velmora.ms / r.plancher.ms).toFixed(2)}, memory ${(r.velmora.kio / r.plancher.kio).toFixed(2)}`);
