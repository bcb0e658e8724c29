// Editors in web processes of their own against editors sharing one, runs interleaved: for a
// first, second and third editor opened from the home window (quiz, gap-fill, jumbled
// sentence), the time from the request to the editor's first painted frame, and the memory
// of the whole process tree (host + WebKit processes, proportional set sizes) with the home
// window alone and then with one, two and three editors open.
//   cmake --build build --target velmora
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/editeurs-processus.mjs [runs]
import { Velmora, attendre, attendreQue } from '../tests/e2e/lib/pilote.mjs';
import { memoireArbre } from './outils-bench.mjs';

const N = Number(process.argv[2] ?? 5);
const GENRES = ['jquiz', 'jcloze', 'jmix'];
// Long enough for a new web process to finish its start and free what it started with.
const REPOS = 3000;
const mediane = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function mesurer(partages) {
  const env = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };
  if (partages) env.VM_BANC_EDITEURS_PARTAGES = '1';
  const v = await Velmora.lancer({ env });
  try {
    const accueil = await v.page('accueil.html');
    await attendre(REPOS);
    const memoire = [await memoireArbre(v.proc.pid)];
    const peintures = [];
    for (const genre of GENRES) {
      const debut = Date.now();
      await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: '${genre}' })`);
      const page = await v.page(`editeur-${genre}.html`, { delai: 60000 });
      const fcp = await attendreQue(() => page.evaluer(`(() => {
        const p = performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint');
        return p ? performance.timeOrigin + p.startTime : 0; })()`), { delai: 60000, message: `peinture de ${genre}` });
      peintures.push(fcp - debut);
      await attendre(REPOS);
      memoire.push(await memoireArbre(v.proc.pid));
    }
    return { peintures, memoire };
  } finally {
    await v.arreter();
  }
}

const resultats = { propres: [], partages: [] };
for (let i = 0; i < N; i++) {
  resultats.propres.push(await mesurer(false));
  resultats.partages.push(await mesurer(true));
}
const mio = (k) => (k / 1024).toFixed(0);
console.log(`runs: ${N} (medians); editors opened in turn: ${GENRES.join(', ')}`);
for (const [nom, liste] of Object.entries(resultats)) {
  const peinture = GENRES.map((_, i) => Math.round(mediane(liste.map((r) => r.peintures[i]))));
  const kio = [0, 1, 2, 3].map((i) => mediane(liste.map((r) => r.memoire[i].kio)));
  const processus = liste[0].memoire.map((m) => m.processus);
  console.log(`${nom.padEnd(9)}: first paint of editor 1/2/3 ${peinture.join(' / ')} ms; ` +
    `tree PSS home alone / +1 / +2 / +3 editors ${kio.map(mio).join(' / ')} MiB; processes ${processus.join(' / ')}`);
}
process.exit(0);
