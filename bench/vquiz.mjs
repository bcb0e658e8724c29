// A 1,000-question quiz of all four types: reading and writing its .jqz file, and its pupil
// page as "Créer la page" builds it (generator, skin step, player inline). Prints medians.
//   node bench/vquiz.mjs [runs]
import { performance } from 'node:perf_hooks';
import { preparerVQuiz, quiz, question, reponse, pageVQuiz } from '../tests/pages/vquiz-outils.mjs';

const N = Number(process.argv[2] ?? 15);
const genre = await preparerVQuiz();
const questions = Array.from({ length: 1000 }, (_, i) =>
  question(String((i % 4) + 1), [
    reponse(`Réponse juste ${i} & <b>gras</b>`, true, '100', { feedback: `Bravo ${i} !` }),
    reponse(`Autre réponse ${i}`, false, '0', { feedback: 'Non.' }),
    reponse(`Troisième ${i} « é »`, false, '25'),
    reponse(`Quatrième ${i}`, i % 4 === 3),
  ], { texte: `Question ${i + 1} : <i>choisissez</i> la bonne réponse.\nDeuxième ligne.`, indice: `Indice ${i}` }));
const modele = quiz({ titre: 'Grand quiz', questions, son: { actif: true, fichier: 'sounds/doc.mp3', ecoutes: '2' } });

const mediane = (t) => [...t].sort((a, b) => a - b)[Math.floor(t.length / 2)];
function mesurer(f) {
  const temps = [];
  let r;
  for (let i = 0; i < N; i++) {
    const debut = performance.now();
    r = f();
    temps.push(performance.now() - debut);
  }
  return [mediane(temps), r];
}

const [tEcrire, octets] = mesurer(() => genre.ecrire(modele));
const [tLire] = mesurer(() => genre.lire(octets));
const [tPage, page] = mesurer(() => pageVQuiz(modele));
console.log(`ecrireJqz : ${tEcrire.toFixed(1)} ms (${octets.length} octets)`);
console.log(`lireJqz   : ${tLire.toFixed(1)} ms`);
console.log(`page      : ${tPage.toFixed(1)} ms (${page.length} caractères)`);
