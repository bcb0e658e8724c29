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

// The highest peak (VmHWM, kB) among the program's web processes.
export async function memoireWebMax(pid) {
  const { arbreProcessus } = await import('../tests/e2e/lib/pilote.mjs');
  let max = 0;
  for (const p of await arbreProcessus(pid)) {
    const nom = await readFile(`/proc/${p}/comm`, 'utf8').catch(() => '');
    if (!nom.startsWith('WebKitWebProces')) continue;
    max = Math.max(max, await memoireMax(p).catch(() => 0));
  }
  return max;
}

// The runs one after the other, then their median for a key, and kB shown as MiB.
export async function mesurerPlusieurs(n, mesurer) {
  const mesures = [];
  for (let i = 0; i < n; i++) mesures.push(await mesurer());
  return (cle) => [...mesures.map((m) => m[cle])].sort((a, b) => a - b)[Math.floor(mesures.length / 2)];
}
export const mio = (k) => (k / 1024).toFixed(0);

// The unit file "banc.vmu" titled "Banc" in `racine`, listing these exercises; answers its path.
export async function ecrireUniteBanc(racine, exercices) {
  const masher = await import('../web/src/moteur/masher.js');
  const { writeFile } = await import('node:fs/promises');
  const { join } = await import('node:path');
  const fichier = join(racine, 'banc.vmu');
  await writeFile(fichier, masher.ecrire({ ...masher.modeleVide(), titre: 'Banc', exercices }));
  return fichier;
}
