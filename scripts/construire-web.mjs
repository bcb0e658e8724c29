// Builds the generated front-end folder that the host embeds:
//  - every file under web/ as it stands, except the bundle's sources (web/src, web/moteur),
//    tests, backups and notes;
//  - the seven manual pages, written from web/src/manuel;
//  - icones.js, the interface icons taken from the pinned Lucide package;
//  - oral/lib/, the speech-recognition libraries taken from their pinned packages, and with
//    --modele-oral <folder>, the speech model's files under oral/modeles/;
//  - hote-api.js, the editors' host script, bundled by esbuild from web/src/hote-api.js, and
//    hote-accueil.js, the home page's, bundled from web/src/hote-accueil.js without the engine;
//  - remise-avance.js, the exercise editors' first script, which asks for the opened file at
//    once, bundled from web/src/remise-avance.js;
//  - apercu-fond.js, the previews' page builder, a worker script bundled from
//    web/src/apercu-fond.js: the engine without the page, run off the editor's main thread;
//  - moteur-fichiers.json, the engine's virtual files (every file under web/moteur), which
//    hote-api.js reads once its page has loaded (the few an editor reads as it starts are
//    packed into the script);
//  - editeur-base.js and editeur-inserer.js, the editor scripts, bundled from web/src/editeur/,
//    and each kind's editor script from its folder under web/src/editeurs/;
//  - with --essais <folder>, the test pages of that folder beside the others, and the test
//    kind they use, bundled from tests/pages/genre-essai (test builds only, never shipped);
//  - with --site <address>, that web site in place of manifest/site.json's (the build's own
//    value, given by CMake: the loopback test site of test builds).
// Output is deterministic: same inputs, same bytes.
import { build } from 'esbuild';
import { cp, mkdir, readdir, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { fichiersMoteur } from './fichiers-moteur.mjs';
import { ecrireManuel } from './manuel.mjs';
import { extraireIcones, scriptIcones } from './icones-lucide.mjs';
import { OPTIONS_PAQUET } from './options-paquets.mjs';
import { copierBibliothequesOral, ajouterModeleOral } from './bibliotheques-oral.mjs';

const racine = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const web = path.join(racine, 'web');
const i = process.argv.indexOf('--sortie');
const sortie = path.resolve(i > 0 ? process.argv[i + 1] : path.join(web, 'gen', 'app'));
const j = process.argv.indexOf('--essais');
const essais = j > 0 && process.argv[j + 1] ? path.resolve(process.argv[j + 1]) : null;
const k = process.argv.indexOf('--modele-oral');
const modeleOral = k > 0 && process.argv[k + 1] ? path.resolve(process.argv[k + 1]) : null;
const ks = process.argv.indexOf('--site');
const site = ks > 0 && process.argv[ks + 1] ? process.argv[ks + 1] : null;

const EXCLUS_RACINE = new Set(['src', 'moteur', 'gen']);
const exclu = (nom) =>
  nom.endsWith('.test.js') || nom.endsWith('.bak') || nom.endsWith('.md') || nom.startsWith('.');

async function copier(dossier, cible, auPremierNiveau) {
  for (const e of await readdir(dossier, { withFileTypes: true })) {
    if (auPremierNiveau && EXCLUS_RACINE.has(e.name)) continue;
    if (exclu(e.name)) continue;
    const source = path.join(dossier, e.name);
    const dest = path.join(cible, e.name);
    if (e.isDirectory()) {
      await mkdir(dest, { recursive: true });
      await copier(source, dest, false);
    } else if (e.isFile()) {
      await cp(source, dest);
    }
  }
}

// What an editor reads from the engine's files as it starts (its configuration's defaults):
// packed into hote-api.js, so that no page waits on the whole table before its first paint.
const FICHIERS_PREMIERS = ['/moteur/english7.cfg'];
const tableMoteur = await fichiersMoteur(path.join(web, 'moteur'));
const premiers = {
  name: 'fichiers-moteur-premiers',
  setup(b) {
    b.onResolve({ filter: /^virtuel:moteur-premiers$/ }, () => ({ path: 'premiers', namespace: 'virtuel' }));
    b.onLoad({ filter: /.*/, namespace: 'virtuel' }, () => ({
      contents: `export default ${JSON.stringify(Object.fromEntries(FICHIERS_PREMIERS.map((f) => [f, tableMoteur[f]])))};`,
      loader: 'js',
    }));
  },
};

// The pages import the site from manifest/site.json; the build's value takes its place.
const MANIFESTE_SITE = path.join(racine, 'manifest', 'site.json');
const siteDuBuild = {
  name: 'site-du-build',
  setup(b) {
    b.onLoad({ filter: /[\\/]manifest[\\/]site\.json$/ }, (args) =>
      path.resolve(args.path) === MANIFESTE_SITE && site ? { contents: JSON.stringify({ site }), loader: 'json' } : undefined);
  },
};

await rm(sortie, { recursive: true, force: true });
await mkdir(sortie, { recursive: true });
await copier(web, sortie, true);
await ecrireManuel(path.join(web, 'src', 'manuel'), path.join(sortie, 'manuel'));
await writeFile(path.join(sortie, 'icones.js'), scriptIcones(await extraireIcones(racine)));
await copierBibliothequesOral(racine, path.join(sortie, 'oral', 'lib'));
if (modeleOral) await ajouterModeleOral(modeleOral, path.join(sortie, 'oral'));
const SCRIPTS = ['hote-api.js', 'hote-accueil.js', 'remise-avance.js', 'apercu-fond.js', 'editeur-base.js', 'editeur-inserer.js'];
// Each editor page's own script, editeur-<kind>.js, bundled from the index.js of its folder
// under web/src/editeurs/ (the other files there are pieces the editors share).
const EDITEURS = {};
for (const e of (await readdir(path.join(web, 'src', 'editeurs'), { withFileTypes: true }))
  .filter((x) => x.isDirectory()).sort((a, b) => (a.name < b.name ? -1 : 1))) {
  EDITEURS[`editeur-${e.name}.js`] = `editeurs/${e.name}/index.js`;
}
for (const script of [...SCRIPTS, ...Object.keys(EDITEURS)]) {
  await build({
    entryPoints: [path.join(web, 'src', EDITEURS[script] ?? script)],
    outfile: path.join(sortie, script),
    ...OPTIONS_PAQUET,
    plugins: script === 'hote-api.js' ? [premiers, siteDuBuild] : [siteDuBuild],
  });
}
await writeFile(path.join(sortie, 'moteur-fichiers.json'), JSON.stringify(tableMoteur));
if (essais) {
  await copier(essais, sortie, false);
  const paquet = pathToFileURL(path.join(racine, 'tests/pages/genre-essai/paquet.mjs')).href;
  const { NOM_PAQUET, paquetGenreEssai } = await import(paquet);
  await writeFile(path.join(sortie, NOM_PAQUET), await paquetGenreEssai());
}
