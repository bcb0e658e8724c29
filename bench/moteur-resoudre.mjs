// Resolution time of a large page: a synthetic template with 10,000 markers (values,
// conditional blocks, a nested template piece), resolved under Node. Prints the median.
//   node bench/moteur-resoudre.mjs [runs]
import { performance } from 'node:perf_hooks';
import { resoudre, morceau, jsString, titreHtml } from '../web/src/moteur/communs.js';
import { writeFileSync } from '../web/src/moteur/fichiers-virtuels.js';

const MARQUEURS = 10000;
const essais = Number(process.argv[2]) || 21;

writeFileSync('/moteur/templates-hp7/hp7finish.js_', 'function Finish(){[inclFinish]alert(\'[strFinishWarning]\');[/inclFinish]}');

const parties = [];
const valeurs = {};
const drapeaux = { Finish: true };
let marqueurs = 0;
for (let i = 0; marqueurs < MARQUEURS - 3; i++) {
  valeurs['Q' + i] = titreHtml(`Question ${i} : l'élève écrit <b>${i}</b> [strong]`);
  valeurs['R' + i] = jsString(`Réponse ${i}`).slice(1, -1);
  drapeaux['Aide' + i] = i % 2 === 0;
  parties.push(
    `<div class="QuestionText">[strQ${i}]</div>[inclAide${i}]<button>[strHintCaption]</button>[/inclAide${i}]` +
      `<script>R[${i}] = '[strR${i}]';</script>`,
  );
  marqueurs += 5; // two values, one block (two markers), one shared caption
}
valeurs.HintCaption = 'Hint';
valeurs.FinishWarning = 'Click again to finish.';
valeurs.KindScript = morceau('var R = [];[strJSFinish]');
const gabarit = `<html><head><script>[strKindScript]</script></head><body>${parties.join('\n')}</body></html>`;

const temps = [];
let taille = 0;
for (let k = 0; k < essais; k++) {
  const t0 = performance.now();
  taille = resoudre(gabarit, drapeaux, valeurs).length;
  temps.push(performance.now() - t0);
}
temps.sort((a, b) => a - b);
const mediane = temps[Math.floor(temps.length / 2)];
console.log(
  `resoudre: ${marqueurs + 3} markers, template ${gabarit.length} chars -> page ${taille} chars; ` +
    `median ${mediane.toFixed(1)} ms over ${essais} runs (min ${temps[0].toFixed(1)}, max ${temps[temps.length - 1].toFixed(1)})`,
);
