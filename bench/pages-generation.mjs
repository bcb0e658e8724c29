// Generation time of a 1,000-item test-kind page: genererHtm (with the skin step) and
// integrerPlayer, as "Créer la page" runs them. The first call of a page builds the look's
// block (sheets read and rewritten); warm calls reuse it. Prints the medians.
//   node bench/pages-generation.mjs [runs]
import { performance } from 'node:perf_hooks';
import { preparerEssai, modeleEssai } from '../tests/pages/genre-essai/essai.mjs';
import { modeleDemonstration } from '../tests/pages/genre-essai/demonstration.mjs';
import { definirHabillage } from '../web/src/moteur/registre.js';
import { integrerPlayer } from '../web/src/hote/exercices.js';

const N = Number(process.argv[2] ?? 15);
const type = await preparerEssai();
const base = modeleDemonstration();
const items = Array.from({ length: 1000 }, (_, i) =>
  i % 3 === 2
    ? { texte: `Question ${i + 1} : écrivez la réponse.`, reponse: `réponse ${i}` }
    : { texte: `Question ${i + 1} : <b>choisissez</b> la bonne réponse.`, reponses: ['un', 'deux', 'trois', 'quatre'], bonne: i % 4 },
);
const modele = modeleEssai({ ...base, questions: items });

const mediane = (t) => [...t].sort((a, b) => a - b)[Math.floor(t.length / 2)];
const chrono = (f) => {
  const debut = performance.now();
  const r = f();
  return [performance.now() - debut, r];
};
const generer = () => integrerPlayer(type.genererHtm(modele));

const premiers = [];
const chauds = [];
let taille = 0;
for (let i = 0; i < N; i++) {
  // A fresh skin module: its look blocks are built again, as on a page's first generation.
  const { habiller } = await import(`../web/src/moteur/habillages.js?essai=${i}`);
  definirHabillage(habiller);
  const [t1, page] = chrono(generer);
  premiers.push(t1);
  taille = page.length;
  for (let j = 0; j < 3; j++) chauds.push(chrono(generer)[0]);
}
console.log(`page of 1,000 items: ${(taille / 1024).toFixed(0)} KiB`);
console.log(`first call (look block built): median ${mediane(premiers).toFixed(1)} ms over ${N}`);
console.log(`warm call: median ${mediane(chauds).toFixed(1)} ms over ${chauds.length}`);
