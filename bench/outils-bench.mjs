// Pieces the benchmarks share: the host's peak memory, the whole process tree's, and a large
// video of noise.
import { open, readFile } from 'node:fs/promises';
import { arbreProcessus } from '../tests/e2e/lib/pilote.mjs';

export const memoireMax = async (pid) => Number(/VmHWM:\s+(\d+) kB/.exec(await readFile(`/proc/${pid}/status`, 'utf8'))[1]);

async function pss(pid) {
  const t = await readFile(`/proc/${pid}/smaps_rollup`, 'utf8').catch(() => '');
  const m = /^Pss:\s+(\d+) kB/m.exec(t);
  return m ? Number(m[1]) : 0;
}

// The host and every process below it (WebKit's), proportional set sizes added up.
export async function memoireArbre(racine) {
  const pids = await arbreProcessus(racine);
  return { kio: (await Promise.all(pids.map(pss))).reduce((a, b) => a + b, 0), processus: pids.length };
}

export async function video(chemin, taille) {
  const f = await open(chemin, 'w');
  const bloc = Buffer.alloc(1 << 20);
  for (let i = 0; i < bloc.length; i++) bloc[i] = (i * 2654435761) >>> 24;
  for (let i = 0; i < taille / bloc.length; i++) await f.write(bloc);
  await f.close();
}
