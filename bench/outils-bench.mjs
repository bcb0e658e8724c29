// Pieces the benchmarks share: the host's peak memory, the whole process tree's, a large
// video of noise, and the program's boxes answered.
import { open, readFile, writeFile } from 'node:fs/promises';
import { arbreProcessus, attendre } from '../tests/e2e/lib/pilote.mjs';
import { boiteFermeture, fenetreParRole, touches } from '../tests/e2e/outils-fenetres.mjs';

const statut = async (pid, cle) => Number(new RegExp(`${cle}:\\s+(\\d+) kB`).exec(await readFile(`/proc/${pid}/status`, 'utf8'))[1]);
export const memoireMax = (pid) => statut(pid, 'VmHWM');

async function pss(pid) {
  const t = await readFile(`/proc/${pid}/smaps_rollup`, 'utf8').catch(() => '');
  const m = /^Pss:\s+(\d+) kB/m.exec(t);
  return m ? Number(m[1]) : 0;
}

// The host and every process below it (WebKit's), proportional set sizes added up, and each
// process's own (`detail`: pid, name, kB) to tell where a growth went.
export async function memoireArbre(racine) {
  const pids = await arbreProcessus(racine);
  const detail = await Promise.all(pids.map(async (pid) => ({ pid, nom: (await readFile(`/proc/${pid}/comm`, 'utf8').catch(() => '?')).trim(), kio: await pss(pid) })));
  return { kio: detail.reduce((a, p) => a + p.kio, 0), processus: pids.length, detail };
}

// Each process's growth between two readings of memoireArbre, largest first, as text.
export function croissanceParProcessus(avant, apres) {
  const a = new Map(avant.detail.map((p) => [p.pid, p.kio]));
  return apres.detail.map((p) => ({ ...p, plus: p.kio - (a.get(p.pid) ?? 0) }))
    .sort((x, y) => y.plus - x.plus)
    .map((p) => `${p.nom}[${p.pid}] ${(p.kio / 1024).toFixed(0)} MiB (${p.plus >= 0 ? '+' : ''}${(p.plus / 1024).toFixed(0)})`).join(', ');
}

export async function video(chemin, taille) {
  const f = await open(chemin, 'w');
  const bloc = Buffer.alloc(1 << 20);
  for (let i = 0; i < bloc.length; i++) bloc[i] = (i * 2654435761) >>> 24;
  for (let i = 0; i < taille / bloc.length; i++) await f.write(bloc);
  await f.close();
}

async function processusWeb(pid) {
  const r = [];
  for (const p of await arbreProcessus(pid)) {
    const nom = await readFile(`/proc/${p}/comm`, 'utf8').catch(() => '');
    if (nom.startsWith('WebKitWebProces')) r.push(p);
  }
  return r;
}

// The highest peak (VmHWM, kB) among the program's web processes.
export async function memoireWebMax(pid) {
  let max = 0;
  for (const p of await processusWeb(pid)) max = Math.max(max, await memoireMax(p).catch(() => 0));
  return max;
}

// The host's and its web processes' peaks brought down to their present size (the kernel's
// "5" in clear_refs), which is answered, in kB: the level the next peak is measured from.
export async function niveauAvant(pid) {
  const web = await processusWeb(pid);
  for (const p of [pid, ...web]) await writeFile(`/proc/${p}/clear_refs`, '5');
  let webMax = 0;
  for (const p of web) webMax = Math.max(webMax, await statut(p, 'VmRSS').catch(() => 0));
  return { hote: await statut(pid, 'VmRSS'), web: webMax };
}

// Bytes the process has read through system calls so far (its io record's rchar).
export const octetsLus = async (pid) => Number(/^rchar:\s+(\d+)/m.exec(await readFile(`/proc/${pid}/io`, 'utf8'))[1]);

// Answers with Return every box titled "Velmora" the program opens until stopped (media
// reports, warnings), so that a measure never waits on one; `arreter` answers how many. A
// file dialog's own pop-ups are left alone: its name field may show a completion list.
export function repondreBoites(v) {
  let fini = false;
  let n = 0;
  const boucle = (async () => {
    while (!fini) {
      const fichier = await fenetreParRole(v, 'GtkFileChooserDialog').catch(() => null);
      const boite = fichier ? null : await boiteFermeture(v).catch(() => null);
      if (boite) {
        n++;
        await touches(boite, 'Return').catch(() => {});
      }
      await attendre(250);
    }
  })();
  return { arreter: async () => ((fini = true), await boucle, n) };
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
