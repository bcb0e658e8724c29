// Pieces the benchmarks share: the host's peak memory and a large video of noise.
import { open, readFile } from 'node:fs/promises';

export const memoireMax = async (pid) => Number(/VmHWM:\s+(\d+) kB/.exec(await readFile(`/proc/${pid}/status`, 'utf8'))[1]);

export async function video(chemin, taille) {
  const f = await open(chemin, 'w');
  const bloc = Buffer.alloc(1 << 20);
  for (let i = 0; i < bloc.length; i++) bloc[i] = (i * 2654435761) >>> 24;
  for (let i = 0; i < taille / bloc.length; i++) await f.write(bloc);
  await f.close();
}
