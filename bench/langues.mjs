// One language switch: `textesEleves` reads the chosen file and every language file once
// more to list the stock instructions. Prints the median per kind.
//   node bench/langues.mjs [runs]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { performance } from 'node:perf_hooks';
import { fichiersMoteur } from '../scripts/fichiers-moteur.mjs';
import { installerFichiers } from '../web/src/moteur/fichiers-virtuels.js';
import { textesEleves } from '../web/src/moteur/langues.js';

const racine = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const essais = Number(process.argv[2]) || 21;
installerFichiers(await fichiersMoteur(path.join(racine, 'web/moteur')));

for (const [code, type] of [['fr', 'jcloze'], ['el', 'jcross'], ['da', 'jquiz']]) {
  const temps = [];
  for (let k = 0; k < essais; k++) {
    const t0 = performance.now();
    textesEleves(code, type);
    temps.push(performance.now() - t0);
  }
  temps.sort((a, b) => a - b);
  const mediane = temps[Math.floor(temps.length / 2)];
  console.log(
    `textesEleves(${code}, ${type}): median ${mediane.toFixed(1)} ms over ${essais} runs ` +
      `(min ${temps[0].toFixed(1)}, max ${temps[temps.length - 1].toFixed(1)})`,
  );
}
