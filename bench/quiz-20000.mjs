// A valid 20,000-question quiz in the real program, one window, as a teacher opens it from the
// home window and saves it (Ctrl+S): the time to open (request to the questions drawn), the time
// to save (Ctrl+S to the file written and the window unmodified), how much the whole process
// tree (host and WebKit processes, proportional set sizes) grew from the home window alone to
// the quiz just drawn, then left alone a few seconds, then saved and left alone again, each process's share, and whether a "ne répond plus" box (any box of
// the program) came meanwhile. Goals on this machine's kind: open and save within 10 s each,
// the tree within 300 MiB more, no box. Two cases, each in a program of its own: questions of 3
// answers (16.5 MB), then of 4 (25 MB); --reponses N measures only questions of N answers.
//   cmake --build build --target velmora
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/quiz-20000.mjs [--reponses 4]
import { readFile, stat, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendre, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { boiteFermeture, fenetreParRole, touches } from '../tests/e2e/outils-fenetres.mjs';
import { ouvrirParLesRecents } from '../tests/e2e/lib/recents.mjs';
import { preparerVQuiz, quiz, question, reponse } from '../tests/pages/vquiz-outils.mjs';
import { croissanceParProcessus, memoireArbre, mio } from './outils-bench.mjs';

const N = 20000;
const i = process.argv.indexOf('--reponses');
const CAS = i > 0 ? [Number(process.argv[i + 1])] : [3, 4];
// Long enough for the home window's process to settle before the level is taken.
const REPOS = 3000;
// The quiz open and left alone for a while, as a teacher reading it: what the editor keeps
// once the garbage of reading the file could have been collected.
const REPOS_OUVERT = 5000;

for (const REPONSES of CAS) await mesurer(REPONSES);

async function mesurer(REPONSES) {
  const d = await dossiersEssai();
  const genre = await preparerVQuiz();
  const fichier = path.join(d.racine, `quiz-${N}.jqz`);
  await writeFile(fichier, genre.ecrire(quiz({ titre: 'Quiz « été »', questions: Array.from({ length: N }, (_, q) =>
    question(String((q % 4) + 1), Array.from({ length: REPONSES }, (_, r) => reponse(`${q * REPONSES + r} é`, r === 1)),
      { texte: `Question ${q + 1} : combien font ${q} et ${q + 1} ? ${'déjà '.repeat(20)}` })) })));
  const taille = (await stat(fichier)).size;

  const v = await Velmora.lancer({ dossiers: d, env: { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
  let boites = 0;
  let veille = true;
  // Any box of the program while the quiz opens and saves is a false alarm: counted, then closed
  // with Escape ("Attendre" for the watch's offer) so that the measure goes on.
  const guet = (async () => {
    while (veille) {
      const b = await boiteFermeture(v).catch(() => null);
      if (b) {
        boites++;
        await touches(b, 'Escape').catch(() => {});
      }
      await attendre(250);
    }
  })();
  try {
    const accueil = await v.page('accueil.html');
    await attendre(REPOS);
    const avant = await memoireArbre(v.proc.pid);
    let debut = Date.now();
    await ouvrirParLesRecents(v, accueil, fichier, 'jquiz');
    await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 300000, message: 'vm-0' });
    const page = await v.page('editeur-jquiz.html', { delai: 300000 });
    await attendreQue(() => page.evaluer(`!!window.M && !!window.chemin && M.questions.length === ${N}`, { delai: 300000 }),
      { delai: 600000, pas: 250, message: 'quiz ouvert' });
    // Drawn: two frames after the model is there.
    await page.evaluer('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))', { delai: 300000 });
    const ouverture = Date.now() - debut;
    const id = await fenetreParRole(v, 'vm-0');
    const ouvert = await memoireArbre(v.proc.pid);
    await attendre(REPOS_OUVERT);
    const reposOuvert = await memoireArbre(v.proc.pid);

    await page.evaluer(`(() => { const t = document.getElementById('titre'); t.value += 'k';
      t.dispatchEvent(new Event('input', { bubbles: true })); return true; })()`);
    await attendreQue(() => page.evaluer('window.modifie === true'), { message: 'modifié' });
    const avantOctets = await readFile(fichier);
    debut = Date.now();
    await touches(id, 'ctrl+s');
    await attendreQue(async () => (await page.evaluer('window.modifie', { delai: 300000 })) === false, { delai: 600000, pas: 250, message: 'enregistré' });
    const enregistrement = Date.now() - debut;
    const apres = await memoireArbre(v.proc.pid);
    await attendre(REPOS_OUVERT);
    const reposEnregistre = await memoireArbre(v.proc.pid);
    const ecrit = await readFile(fichier);
    if (ecrit.equals(avantOctets)) throw new Error('the save wrote nothing new');

    console.log(`${N} questions of ${REPONSES} answers, ${(taille / 1e6).toFixed(1)} MB`);
    console.log(`open ${(ouverture / 1000).toFixed(1)} s   save ${(enregistrement / 1000).toFixed(1)} s`);
    console.log(`process tree: home window ${mio(avant.kio)} MiB, quiz open ${mio(ouvert.kio)} MiB (+${mio(ouvert.kio - avant.kio)}),` +
      ` saved ${mio(apres.kio)} MiB (+${mio(apres.kio - avant.kio)})`);
    console.log(`  open, by process: ${croissanceParProcessus(avant, ouvert)}`);
    console.log(`quiz open and left ${REPOS_OUVERT / 1000} s: ${mio(reposOuvert.kio)} MiB (+${mio(reposOuvert.kio - avant.kio)})`);
    console.log(`  by process: ${croissanceParProcessus(avant, reposOuvert)}`);
    console.log(`  saved, by process: ${croissanceParProcessus(avant, apres)}`);
    console.log(`saved and left ${REPOS_OUVERT / 1000} s: ${mio(reposEnregistre.kio)} MiB (+${mio(reposEnregistre.kio - avant.kio)})`);
    console.log(`  by process: ${croissanceParProcessus(avant, reposEnregistre)}`);
    console.log(`boxes of the program meanwhile: ${boites}`);
  } finally {
    veille = false;
    await guet;
    await v.arreter();
  }
}
