// The speech-recognition libraries of the oral pages, taken from the pinned npm packages
// into the recogniser folder's lib/: the library as one module whose imports of the
// inference runtime point at the runtime file beside it (no import map needed), the
// runtime, its WebAssembly loader and its WebAssembly file.
import { access, copyFile, cp, mkdir, readdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';

export const RUNTIME = './ort.bundle.min.mjs';
const DOSSIER_RUNTIME = ['ort.bundle.min.mjs', 'ort-wasm-simd-threaded.jsep.mjs', 'ort-wasm-simd-threaded.jsep.wasm'];

// Static and dynamic imports of the two runtime packages, with their quotes.
const IMPORT_RUNTIME = /(\bfrom\s*|\bimport\s*\(\s*|\bimport\s*)(["'])onnxruntime-(?:web|common)\2/g;

export function pointerVersRuntime(texte) {
  return texte.replace(IMPORT_RUNTIME, `$1"${RUNTIME}"`);
}

// The runtime the library itself depends on: its own copy when npm nested one.
async function dossierRuntime(racine) {
  const niche = path.join(racine, 'node_modules/@huggingface/transformers/node_modules/onnxruntime-web/dist');
  try {
    await access(niche);
    return niche;
  } catch {
    return path.join(racine, 'node_modules/onnxruntime-web/dist');
  }
}

export async function copierBibliothequesOral(racine, cible) {
  await mkdir(cible, { recursive: true });
  const lib = await readFile(path.join(racine, 'node_modules/@huggingface/transformers/dist/transformers.web.min.js'), 'utf8');
  await writeFile(path.join(cible, 'transformers.web.min.js'), pointerVersRuntime(lib));
  const runtime = await dossierRuntime(racine);
  for (const nom of DOSSIER_RUNTIME) await copyFile(path.join(runtime, nom), path.join(cible, nom));
}

// The recogniser's model identifier, as the oral pages ask for it: owner folder, then model.
export const MODELE = 'velmora/whisper-tiny.en';

// Embeds the speech model's files (the folder holding config.json and onnx/) under
// modeles/<identifier>/. The manifest already lists the files the library reads; any other
// file of the folder is added to it, so that everything embedded is also copied beside
// published pages.
export async function ajouterModeleOral(source, dossierOral) {
  const cible = path.join(dossierOral, 'modeles', ...MODELE.split('/'));
  await cp(source, cible, { recursive: true });
  const manifeste = path.join(dossierOral, 'manifeste.json');
  const liste = JSON.parse(await readFile(manifeste, 'utf8'));
  const ajoutes = [];
  async function parcourir(d, prefixe) {
    const entrees = (await readdir(d, { withFileTypes: true })).sort((a, b) => (a.name < b.name ? -1 : 1));
    for (const e of entrees) {
      if (e.isDirectory()) await parcourir(path.join(d, e.name), `${prefixe}${e.name}/`);
      else if (e.isFile()) ajoutes.push(prefixe + e.name);
    }
  }
  await parcourir(cible, `modeles/${MODELE}/`);
  const nouveaux = ajoutes.filter((f) => !liste.includes(f));
  await writeFile(manifeste, JSON.stringify([...liste, ...nouveaux], null, 2) + '\n');
}
