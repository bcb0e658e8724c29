// The autosave copy written when the program is asked to end (SIGTERM, as at a logout or a
// shutdown), for a 20,000-question quiz of 4 answers a question typed in, in the real program:
// the time from the signal to the copy written (the copy's own modification time) and to the
// program's end, per question and in all; first on a quiet machine, then beside stress-ng
// loading every processor. For comparison, the same copy as the two-minute schedule writes it
// (in slices that let the editor draw between them), timed in the page.
//   cmake --build build --target velmora
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/copie-de-fin.mjs [--questions N] [--charge-seule]
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { stat, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { Velmora, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { fenetreParRole } from '../tests/e2e/outils-fenetres.mjs';
import { taper } from '../tests/e2e/lib/boites.mjs';
import { ouvrirParLesRecents } from '../tests/e2e/lib/recents.mjs';
import { preparerVQuiz, quiz, question, reponse } from '../tests/pages/vquiz-outils.mjs';

const arg = (nom, defaut) => {
  const i = process.argv.indexOf(nom);
  return i > 0 ? Number(process.argv[i + 1]) : defaut;
};
const N = arg('--questions', 20000);
const CAS = process.argv.includes('--charge-seule') ? [true] : [false, true];

const genre = await preparerVQuiz();
const octets = genre.ecrire(quiz({ titre: 'Quiz', questions: Array.from({ length: N }, (_, q) =>
  question(String((q % 4) + 1), Array.from({ length: 4 }, (_, r) => reponse(`${q * 4 + r} é`, r === 1)),
    { texte: `Question ${q + 1} : combien font ${q} et ${q + 1} ? ${'déjà '.repeat(20)}` })) }));

for (const charge of CAS) await mesurer(charge);

async function mesurer(charge) {
  const d = await dossiersEssai();
  const fichier = path.join(d.racine, 'quiz.jqz');
  await writeFile(fichier, octets);
  const v = await Velmora.lancer({ dossiers: d, env: { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
  let stress = null;
  try {
    const accueil = await v.page('accueil.html');
    await ouvrirParLesRecents(v, accueil, fichier, 'jquiz');
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 300000, message: 'vm-0' });
    const page = await v.page('quiz.jqz', { delai: 300000 });
    await attendreQue(() => page.evaluer(`!!window.M && !!window.chemin && M.questions.length === ${N}`, { delai: 300000 }),
      { delai: 600000, pas: 250, message: 'quiz ouvert' });
    await taper(id, page, '#titre', ' k');
    await attendreQue(() => page.evaluer('window.modifie === true'), { message: 'modifié' });
    if (charge) {
      stress = spawn('stress-ng', ['--cpu', String(os.availableParallelism()), '--timeout', '600s', '--quiet'], { stdio: 'ignore' });
      // Let the load settle before measuring.
      await new Promise((r) => setTimeout(r, 5000));
    }
    const charges = os.loadavg()[0];
    // The copy as the schedule writes it, twice (the second without the first's start-up).
    const planifiee = [];
    for (let i = 0; i < 2; i++) {
      planifiee.push(await page.evaluer('(async () => { const d = performance.now(); await secoursEcrire(); return performance.now() - d; })()',
        { delai: 600000 }));
    }
    await taper(id, page, '#titre', 'j');
    const signal = Date.now();
    v.proc.kill('SIGTERM');
    const fin = await v.finDans(600000);
    const finMs = Date.now() - signal;
    const ecrite = (await stat(`${fichier}.bak`)).mtimeMs - signal;
    const q = (ms) => `${(ms / N * 1000).toFixed(0)} µs/question`;
    console.log(`${N} questions, ${charge ? `beside stress-ng (load ${charges.toFixed(1)})` : `quiet (load ${charges.toFixed(1)})`}`);
    const copie = ecrite >= 0 ? `copy written ${(ecrite / 1000).toFixed(2)} s (${q(ecrite)})` : 'copy NOT written';
    console.log(`  at SIGTERM: ${copie}, program ended ${(finMs / 1000).toFixed(2)} s, ${JSON.stringify(fin)}`);
    console.log(`  scheduled copy (slices): ${planifiee.map((ms) => `${(ms / 1000).toFixed(2)} s (${q(ms)})`).join(', ')}`);
  } finally {
    if (stress) {
      stress.kill('SIGTERM');
      await once(stress, 'exit').catch(() => {});
    }
    await v.arreter();
  }
}
