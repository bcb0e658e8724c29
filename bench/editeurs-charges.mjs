// False alarms of the watch on a loaded machine: twenty quiz editors opening large files at
// once (each opened from the home window's recent files, asked for one right after the other) while stress-ng
// keeps every core the program may use busy beside them. Counts the program's boxes (a "ne
// répond plus" offer among them) from the start until every editor shows its questions and
// a while after, answering each with Escape ("Attendre") so that the run goes on; tells how
// long the last editor took. Goal: no box at all.
//   cmake --build build --target velmora
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/editeurs-charges.mjs [--editeurs 20] [--questions 3000] [--sans-charge]
import { spawn } from 'node:child_process';
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendre, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { boiteFermeture, touches } from '../tests/e2e/outils-fenetres.mjs';
import { preparerVQuiz, quiz, question, reponse } from '../tests/pages/vquiz-outils.mjs';

const option = (nom, defaut) => {
  const i = process.argv.indexOf(nom);
  return i > 0 ? Number(process.argv[i + 1]) : defaut;
};
const EDITEURS = option('--editeurs', 20);
const QUESTIONS = option('--questions', 3000);
const CHARGE = !process.argv.includes('--sans-charge');
// After the last editor is drawn, the watch goes on this long: a late alarm counts too.
const APRES = 15000;

const d = await dossiersEssai();
const genre = await preparerVQuiz();
const fichiers = [];
for (let e = 0; e < EDITEURS; e++) {
  const fichier = path.join(d.racine, `quiz-${String(e).padStart(2, '0')}.jqz`);
  await writeFile(fichier, genre.ecrire(quiz({ titre: `Quiz ${e}`, questions: Array.from({ length: QUESTIONS }, (_, q) =>
    question('1', [reponse(`${q} a é`), reponse(`${q} b`, true), reponse(`${q} c`)],
      { texte: `Question ${q + 1} du quiz ${e} : ${'déjà '.repeat(20)}` })) })));
  fichiers.push(fichier);
}

const v = await Velmora.lancer({ dossiers: d, env: { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
const accueil = await v.page('accueil.html');
await mkdir(path.join(d.config, 'Velmora'), { recursive: true });
// Every core of this machine but the two kept for measures elsewhere.
// A group of its own, stopped whole at the end (its workers with it).
const charge = CHARGE ? spawn('stress-ng', ['--cpu', '6', '--taskset', '2-7', '--timeout', '900s', '--quiet'], { stdio: 'ignore', detached: true }) : null;
const finCharge = charge && new Promise((r) => charge.on('exit', r));
const boites = [];
let veille = true;
const debut = Date.now();
const guet = (async () => {
  while (veille) {
    const b = await boiteFermeture(v).catch(() => null);
    if (b) {
      boites.push(((Date.now() - debut) / 1000).toFixed(1));
      await touches(b, 'Escape').catch(() => {});
    }
    await attendre(250);
  }
})();
try {
  // The recent list holds a few files only: each is put there just before it is opened.
  for (const chemin of fichiers) {
    await writeFile(path.join(d.config, 'Velmora', 'fichiers-recents.json'),
      JSON.stringify([{ chemin, date: new Date().toISOString(), nom: path.basename(chemin), type: 'jquiz' }]));
    await accueil.evaluer(`__vmCadre.invoquer('recents_ouvrir', { chemin: ${JSON.stringify(chemin)} })`);
  }
  const prets = [];
  await Promise.all(fichiers.map(async (fichier) => {
    const page = await v.page(path.basename(fichier), { delai: 900000 });
    await attendreQue(() => page.evaluer(`!!window.M && M.questions.length === ${QUESTIONS}`, { delai: 300000 }),
      { delai: 900000, pas: 500, message: `${path.basename(fichier)} ouvert` });
    prets.push(Date.now() - debut);
  }));
  const dernier = Math.max(...prets);
  await attendre(APRES);
  console.log(`${EDITEURS} editors of ${QUESTIONS} questions at once${CHARGE ? ', stress-ng on 6 cores beside' : ''}`);
  console.log(`all open after ${(dernier / 1000).toFixed(1)} s (first ${(Math.min(...prets) / 1000).toFixed(1)} s)`);
  console.log(`boxes of the program until ${(APRES / 1000).toFixed(0)} s after: ${boites.length}${boites.length ? ` (at ${boites.join(', ')} s)` : ''}`);
} finally {
  veille = false;
  await guet;
  await v.arreter();
  if (charge) {
    process.kill(-charge.pid, 'SIGINT');
    await finCharge;
  }
}
