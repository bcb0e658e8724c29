// Retakes the manual's screenshots from the real program, per interface language, so that
// the pictures follow the program when it changes. Needs a built program (build/velmora) and
// an X display; without one, run it as
//   xvfb-run -a -s "-screen 0 1600x1000x24" node scripts/captures-manuel.mjs [fr en de ...]
//   node scripts/captures-manuel.mjs --pages
// The program's windows keep their own sizes (home 560 x 690, editors 1200 x 760). French
// pictures go to web/manuel/images, the others to web/manuel/images-<code>. The French run
// also takes the pictures every page shares: pupil pages of the samples and the page looks,
// in headless Chromium.
// Each language's pictures show a teacher of that language: the samples written in it, in
// the documents folder of a home under /home, which the script mounts empty for itself alone
// (a private mount namespace: nothing of the machine's /home is seen or touched). What the
// pictures show of files and folders is recorded in scripts/captures-manuel.json, which the
// manual's tests read.
import { execFile, spawnSync } from 'node:child_process';
import { cp, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { attendreQue } from '../tests/e2e/lib/pilote.mjs';
import { capture } from '../tests/e2e/lib/capture.mjs';
import { lancerEnLangue } from '../tests/e2e/lib/langue.mjs';
import { ouvrirParLesRecents } from '../tests/e2e/lib/recents.mjs';
import { LANGUES, dossierImages } from './manuel.mjs';
import { MAISONS, RELEVE } from './captures-maisons.mjs';
import { ecrireExemplesDe } from './exemples-modeles.mjs';
import { preparerMoteur } from '../tests/web/aides/exemples.mjs';

const executer = promisify(execFile);
const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const MANUEL = path.join(RACINE, 'web/manuel');
const EXEMPLES = path.join(MANUEL, 'exemples');

// Outside the private namespace, the script runs itself again inside it, /home an empty
// memory file system there.
if (!process.env.VM_CAPTURES_MAISONS && !process.argv.includes('--pages')) {
  const racine = process.getuid?.() === 0 ? [] : ['--map-root-user'];
  const r = spawnSync('unshare', [...racine, '--mount', '--propagation', 'private', 'sh', '-c',
    'mount -t tmpfs tmpfs /home && exec "$0" "$@"', process.execPath, ...process.argv.slice(1)],
  { stdio: 'inherit', env: { ...process.env, VM_CAPTURES_MAISONS: '1' } });
  if (r.error || r.status === null) {
    console.error(`captures-manuel : impossible de préparer un dossier personnel d’enseignant (${r.error?.message ?? r.signal})`);
    process.exit(1);
  }
  process.exit(r.status);
}

// Editor screenshots: picture name, sample opened, its kind.
export const EDITEURS = [
  ['vquiz-editeur', 'animaux.jqz', 'jquiz'],
  ['vmatch-editeur', 'capitales.jmt', 'jmatch'],
  ['vcloze-editeur', 'maison.jcl', 'jcloze'],
  ['vmix-editeur', 'phrase.jmx', 'jmix'],
  ['vcross-editeur', 'animaux.jcw', 'jcross'],
  ['vmm-editeur', 'pomme-de-terre.jmt', 'jmm'],
];

// Configuration tabs: picture name, tab (French name of the kind's list).
const ONGLETS = [
  ['config-titresconsignes', 'Titres/Consignes'],
  ['config-boutons', 'Boutons'],
  ['config-apparence', 'Apparence'],
];

// Smaller files for the same picture: 256 colours are plenty for a screen.
async function optimiser(fichier) {
  await executer('pngquant', ['--force', '--skip-if-larger', '--quality', '70-95', '--output', fichier, '--', fichier]).catch(() => {});
}

// What a picture shows of files and folders: its status line, and every path-like text.
const MONTRE = `(() => {
  const texte = document.body.innerText;
  return { etat: document.getElementById('etat')?.innerText.trim() ?? '',
    chemins: [...new Set(texte.match(/(?:~|\\/)[\\w.-][^\\s«»"“”()]*\\/[^\\s«»"“”()]*/g) ?? [])] };
})()`;

let releve = {};

async function prendre(page, fichier) {
  await page.evaluer(`new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))`);
  await capture(page, fichier);
  await optimiser(fichier);
  if (path.dirname(path.dirname(fichier)) === MANUEL) {
    releve[path.relative(MANUEL, fichier)] = { titre: await page.evaluer('window.M?.titre ?? null'), ...(await page.evaluer(MONTRE)) };
  }
}

async function capturesProgramme(code) {
  const sortie = path.join(MANUEL, dossierImages(code));
  await mkdir(sortie, { recursive: true });
  // A teacher's home: settings and data where a desktop keeps them, the samples in the
  // documents folder; only the temporary files stay in the system's temporary folder.
  const maison = MAISONS[code];
  const racine = path.join('/home', maison.nom);
  const dossiers = {
    racine,
    config: path.join(racine, '.config'),
    donnees: path.join(racine, '.local/share'),
    cache: path.join(racine, '.cache'),
    tmp: await mkdtemp(path.join(os.tmpdir(), 'vm-captures-')),
  };
  for (const d of [dossiers.config, dossiers.donnees, dossiers.cache]) await mkdir(d, { recursive: true });
  await writeFile(path.join(dossiers.config, 'user-dirs.dirs'), `XDG_DOCUMENTS_DIR="$HOME/${maison.documents}"\n`);
  const classe = path.join(racine, maison.documents, 'Velmora');
  await preparerMoteur();
  await ecrireExemplesDe(code, classe, EXEMPLES);
  const { v, accueil } = await lancerEnLangue(code, { dossiers, env: { HOME: racine } });
  try {
    await prendre(accueil, path.join(sortie, 'accueil.png'));
    for (const [nom, fichier, type] of EDITEURS) {
      const pageEditeur = `editeur-${type}.html`;
      await ouvrirParLesRecents(v, accueil, path.join(classe, fichier), type);
      const page = await v.page(pageEditeur);
      await attendreQue(() => page.evaluer(`!!window.M && window.chemin !== undefined && document.fonts.status === 'loaded'`), { message: `${nom} prêt` });
      await attendreQue(() => page.evaluer(`!!document.querySelector('#vm-menu')`), { message: `${nom} menu` });
      await prendre(page, path.join(sortie, `${nom}.png`));
      if (nom === 'vmatch-editeur') await capturesEditeur(page, sortie, code);
    }
    const frise = path.join(classe, 'inventions.jtl');
    await ouvrirParLesRecents(v, accueil, frise, 'jtl');
    const vline = await v.page('editeur-jtl.html');
    await attendreQue(() => vline.evaluer(`!!window.M && window.chemin !== undefined && document.fonts.status === 'loaded'`), { message: 'VLine prêt' });
    await prendre(vline, path.join(sortie, 'vline-editeur.png'));
    // The unit tool on the sample unit, its three exercises read from beside it.
    await ouvrirParLesRecents(v, accueil, path.join(classe, 'unite-exemple.vmu'), 'quellan');
    const quellan = await v.page('editeur-quellan.html');
    await attendreQue(() => quellan.evaluer(`window.infos?.length === 3 && document.querySelectorAll('#exercices tr').length === 3
      && document.fonts.status === 'loaded'`), { message: 'The Quellan prêt' });
    await prendre(quellan, path.join(sortie, 'quellan-ecran.png'));
  } finally {
    await v.arreter();
    await rm(racine, { recursive: true, force: true });
    await rm(dossiers.tmp, { recursive: true, force: true });
  }
}

// In one editor: the "Insérer" menu open, the link dialog, three configuration tabs.
// The link typed in the link dialog: the capitals' article in the teacher's language.
const LIENS = {
  fr: 'https://fr.wikipedia.org/wiki/Capitale', en: 'https://en.wikipedia.org/wiki/Capital_city',
  de: 'https://de.wikipedia.org/wiki/Hauptstadt', es: 'https://es.wikipedia.org/wiki/Capital_(política)',
  it: 'https://it.wikipedia.org/wiki/Capitale_(politica)', pt: 'https://pt.wikipedia.org/wiki/Capital_(política)',
  nl: 'https://nl.wikipedia.org/wiki/Hoofdstad',
};

async function capturesEditeur(page, sortie, code) {
  await page.evaluer(`(() => { const c = document.querySelector('textarea, input[type=text]'); c.focus(); return true; })()`);
  const indiceMenu = 2;  // Fichier, Édition, Insérer
  await page.evaluer(`(document.querySelectorAll('#vm-menu .vm-mb')[${indiceMenu}].click(), true)`);
  await attendreQue(() => page.evaluer(`document.querySelectorAll('#vm-menu .vm-m.ouvert').length === 1`), { message: 'menu Insérer ouvert' });
  await prendre(page, path.join(sortie, 'menu-inserer.png'));
  await page.evaluer(`(document.querySelector('#vm-menu .vm-m.ouvert .vm-i').click(), true)`);
  await attendreQue(() => page.evaluer(`!!document.getElementById('dlg2')`), { message: 'boîte du lien' });
  await page.evaluer(`(() => { const e = document.querySelector('#dlg2 input[type=text]'); e.value = ${JSON.stringify(LIENS[code])}; e.dispatchEvent(new Event('input', { bubbles: true })); return true; })()`);
  await prendre(page, path.join(sortie, 'inserer-lien.png'));
  await page.evaluer(`(document.getElementById('voile2').remove(), true)`);
  await page.evaluer('(ouvrirConfig(), true)');
  for (const [nom, onglet] of ONGLETS) {
    const n = await page.evaluer(`Object.keys(specConfig('jmatch')).indexOf(${JSON.stringify(onglet)})`);
    await page.evaluer(`(document.getElementById('ong-${n}').click(), true)`);
    await attendreQue(() => page.evaluer(`!document.getElementById('pg-${n}').hidden`), { message: `onglet ${onglet}` });
    await prendre(page, path.join(sortie, `${nom}.png`));
  }
}

// --- Pictures shared by every page: pupil pages and page looks, in Chromium ---------------

export const PAGES_ELEVES = [
  ['page-vquiz', 'animaux.jqz'],
  ['page-vmatch-liste', 'couleurs.jmt'],
  ['page-vmatch-jmh', 'capitales.jmt'],
  ['page-vmatch-jms', 'categories.jmt'],
  ['page-vmatch-jmem', 'memoire.jmt'],
  ['page-vmm', 'pomme-de-terre.jmt'],
  ['page-vcloze-fia', 'chasse-aux-erreurs.jcl'],
  ['page-vcloze-dictee', 'dictee.jcl'],
];
export const LOOKS = ['tuiles', 'cartes', 'quiz-couleurs', 'velmora', 'ludique', 'sobre', 'classique'];

async function capturesPages() {
  const { pageDe } = await import('../tests/web/aides/exemples.mjs');
  const { integrerPlayer } = await import('../web/src/hote/exercices.js');
  const { lancerChromium } = await import('../tests/pages/outils-navigateur.mjs');
  await preparerMoteur();
  const sortie = path.join(MANUEL, 'images');
  const tmp = await mkdtemp(path.join(os.tmpdir(), 'vm-pages-'));
  await cp(EXEMPLES, tmp, { recursive: true });
  const navigateur = await lancerChromium();
  const photographier = async (html, nom, { sombre = false, largeur = 900, hauteur = 640 } = {}) => {
    const fichier = path.join(tmp, `${nom}.htm`);
    await writeFile(fichier, html);
    const onglet = await navigateur.newPage({ viewport: { width: largeur, height: hauteur }, colorScheme: sombre ? 'dark' : 'light' });
    await onglet.goto('file://' + fichier);
    await onglet.waitForLoadState('load');
    await onglet.waitForTimeout(300);
    await onglet.screenshot({ path: path.join(sortie, `${nom}.png`) });
    await optimiser(path.join(sortie, `${nom}.png`));
    await onglet.close();
  };
  try {
    for (const [nom, fichier] of PAGES_ELEVES) await photographier(await pageDe(path.join(EXEMPLES, fichier)), nom);
    const { frise } = await import('./exemples-modeles.mjs');
    const { TEXTES_EXEMPLES } = await import('./exemples-langues.mjs');
    const { genererHtm } = await import('../web/src/moteur/jtl/index.js');
    await photographier(integrerPlayer(genererHtm(frise(TEXTES_EXEMPLES.fr.frise))), 'page-vline');
    for (const look of LOOKS) {
      await photographier(await pageDe(path.join(EXEMPLES, 'animaux.jqz'), { 'page-look': look }), `style-${look}`, { largeur: 760, hauteur: 520 });
    }
    await photographier(await pageDe(path.join(EXEMPLES, 'animaux.jqz'), { 'page-look': 'tuiles' }), 'style-sombre', { sombre: true, largeur: 760, hauteur: 520 });
  } finally {
    await navigateur.close();
    await rm(tmp, { recursive: true, force: true });
  }
}

const demandees = process.argv.slice(2).filter((a) => LANGUES.includes(a));
// --pages: only the pictures every page shares (no program, no display needed).
if (process.argv.includes('--pages')) {
  await capturesPages();
  process.exit(0);
}
// The record keeps the languages not retaken this time.
releve = JSON.parse(await readFile(RELEVE, 'utf8').catch(() => '{}'));
for (const code of demandees.length ? demandees : LANGUES) {
  for (const cle of Object.keys(releve)) if (path.dirname(cle) === dossierImages(code)) delete releve[cle];
  await capturesProgramme(code);
  if (code === 'fr') await capturesPages();
  console.log(`captures ${code} : ${dossierImages(code)}`);
}
const trie = Object.fromEntries(Object.keys(releve).sort().map((k) => [k, releve[k]]));
await writeFile(RELEVE, JSON.stringify(trie, null, 2) + '\n');
await rm(path.join(os.tmpdir(), 'vm-rien'), { force: true });
process.exit(0);
