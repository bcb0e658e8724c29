// Bundles the test kind for the test editor page (./navigateur.js and what it imports, with the
// engine's files and the kind's templates packed in). Used by the front-end build of test builds
// and by the editor page tests.
import { build } from 'esbuild';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { fichiersMoteur } from '../../../scripts/fichiers-moteur.mjs';
import { OPTIONS_PAQUET } from '../../../scripts/options-paquets.mjs';
import { DOSSIER_ESSAI, GABARITS } from './genre.js';

const ICI = path.dirname(fileURLToPath(import.meta.url));
const RACINE = path.resolve(ICI, '../../..');
export const NOM_PAQUET = 'editeur-essai-genre.js';

async function gabaritsEssai() {
  const table = {};
  for (const nom of GABARITS) {
    table[`${DOSSIER_ESSAI}/${nom}`] = (await readFile(path.join(ICI, 'gabarits', nom))).toString('base64');
  }
  return table;
}

const virtuels = {
  name: 'fichiers-essai',
  setup(b) {
    b.onResolve({ filter: /^virtuel:(moteur|essai)$/ }, (a) => ({ path: a.path.slice(8), namespace: 'virtuel' }));
    b.onLoad({ filter: /.*/, namespace: 'virtuel' }, async (a) => ({
      contents: `export default ${JSON.stringify(a.path === 'moteur'
        ? await fichiersMoteur(path.join(RACINE, 'web/moteur')) : await gabaritsEssai())};`,
      loader: 'js',
    }));
  },
};

// The script's text.
export async function paquetGenreEssai() {
  const r = await build({
    entryPoints: [path.join(ICI, 'navigateur.js')],
    write: false,
    ...OPTIONS_PAQUET,
    plugins: [virtuels],
  });
  return r.outputFiles[0].text;
}
