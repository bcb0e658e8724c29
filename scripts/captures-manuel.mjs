// Retakes the manual's screenshots from the real program, per interface language, so that
// the pictures follow the program when it changes. Needs a built program (build/velmora) and
// an X display; without one, run it as
//   xvfb-run -a -s "-screen 0 1600x1000x24" node scripts/captures-manuel.mjs [fr en de ...]
//   node scripts/captures-manuel.mjs --pages
// The program's windows keep their own sizes (home 560 x 690, editors 1200 x 760). French
// pictures go to web/manuel/images, the others to web/manuel/images-<code>. The French run
// also takes the pictures every page shares: pupil pages of the samples and the page looks,
// in headless Chromium. The timeline shown is written here: no timeline file comes with the
// samples.
import { execFile } from 'node:child_process';
import { cp, mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { Velmora, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { capture } from '../tests/e2e/lib/capture.mjs';
import { ouvrirParLesRecents } from '../tests/e2e/lib/recents.mjs';
import { LANGUES, dossierImages } from './manuel.mjs';

const executer = promisify(execFile);
const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const MANUEL = path.join(RACINE, 'web/manuel');
const EXEMPLES = path.join(MANUEL, 'exemples');

// Editor screenshots: picture name, sample opened, its kind.
export const EDITEURS = [
  ['vquiz-editeur', 'animaux.jqz', 'jquiz'],
  ['vmatch-editeur', 'capitales.jmt', 'jmatch'],
  ['vcloze-editeur', 'maison.jcl', 'jcloze'],
  ['vmix-editeur', 'phrase.jmx', 'jmix'],
  ['vcross-editeur', 'animaux.jcw', 'jcross'],
  ['vmm-editeur', 'pomme-de-terre.jmt', 'jmm'],
];
// The timeline shown in the manual: its editor and its pupil page.
async function ecrireFrise(fichier) {
  const { preparerMoteur } = await import('../tests/web/aides/exemples.mjs');
  const TYPES = await preparerMoteur();
  const { evenementVide } = await import('../web/src/moteur/jtl/index.js');
  const m = TYPES.jtl.modeleVide();
  m.titre = 'Les grandes inventions';
  m.format = 'exercice';
  m.createur = 'Velmora';
  m.evenements = [['1450', 'Gutenberg imprime des livres'], ['1769', 'La machine à vapeur'],
    ['1876', 'Le téléphone'], ['1895', 'Le cinéma des frères Lumière'], ['1903', 'Le premier vol en avion']]
    .map(([date, label]) => ({ ...evenementVide(), date, label }));
  await writeFile(fichier, TYPES.jtl.ecrire(m));
  return TYPES.jtl.genererHtm(m);
}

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

async function prendre(page, fichier) {
  await page.evaluer(`new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))`);
  await capture(page, fichier);
  await optimiser(fichier);
}

async function capturesProgramme(code) {
  const sortie = path.join(MANUEL, dossierImages(code));
  await mkdir(sortie, { recursive: true });
  const dossiers = await dossiersEssai();
  await mkdir(path.join(dossiers.config, 'Velmora'), { recursive: true });
  await writeFile(path.join(dossiers.config, 'Velmora', 'langue.txt'), code);
  const classe = path.join(dossiers.racine, 'exemples');
  await cp(EXEMPLES, classe, { recursive: true });
  const v = await Velmora.lancer({ dossiers, env: { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
  try {
    const accueil = await v.page('accueil.html');
    // The pages keep their own language choice, shared by every window of the program.
    await accueil.evaluer(`(localStorage.setItem('vm-langue', ${JSON.stringify(code)}), true)`);
    // The reload may take the evaluation's answer with it.
    await accueil.evaluer('(setTimeout(() => location.reload(), 0), true)').catch(() => {});
    await attendreQue(() => accueil.evaluer(`document.readyState === 'complete' && !!window.hp && VM_LANGUE.langue() === ${JSON.stringify(code)}`),
      { message: `accueil en ${code}` });
    await attendreQue(() => accueil.evaluer(`document.querySelectorAll('#b-manuel svg').length > 0`), { message: 'accueil prêt' });
    await prendre(accueil, path.join(sortie, 'accueil.png'));
    for (const [nom, fichier, type] of EDITEURS) {
      const pageEditeur = `editeur-${type}.html`;
      await ouvrirParLesRecents(v, accueil, path.join(classe, fichier), type);
      const page = await v.page(pageEditeur);
      await attendreQue(() => page.evaluer(`!!window.M && window.chemin !== undefined && document.fonts.status === 'loaded'`), { message: `${nom} prêt` });
      await attendreQue(() => page.evaluer(`!!document.querySelector('#vm-menu')`), { message: `${nom} menu` });
      await prendre(page, path.join(sortie, `${nom}.png`));
      if (nom === 'vmatch-editeur') await capturesEditeur(page, sortie);
    }
    const frise = path.join(classe, 'inventions.jtl');
    await ecrireFrise(frise);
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
  }
}

// In one editor: the "Insérer" menu open, the link dialog, three configuration tabs.
async function capturesEditeur(page, sortie) {
  await page.evaluer(`(() => { const c = document.querySelector('textarea, input[type=text]'); c.focus(); return true; })()`);
  const indiceMenu = 2;  // Fichier, Édition, Insérer
  await page.evaluer(`(document.querySelectorAll('#vm-menu .vm-mb')[${indiceMenu}].click(), true)`);
  await attendreQue(() => page.evaluer(`document.querySelectorAll('#vm-menu .vm-m.ouvert').length === 1`), { message: 'menu Insérer ouvert' });
  await prendre(page, path.join(sortie, 'menu-inserer.png'));
  await page.evaluer(`(document.querySelector('#vm-menu .vm-m.ouvert .vm-i').click(), true)`);
  await attendreQue(() => page.evaluer(`!!document.getElementById('dlg2')`), { message: 'boîte du lien' });
  await page.evaluer(`(() => { const e = document.querySelector('#dlg2 input[type=text]'); e.value = 'https://fr.wikipedia.org/wiki/Capitale'; e.dispatchEvent(new Event('input', { bubbles: true })); return true; })()`);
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
  const { preparerMoteur, pageDe } = await import('../tests/web/aides/exemples.mjs');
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
    await photographier(integrerPlayer(await ecrireFrise(path.join(tmp, 'inventions.jtl'))), 'page-vline');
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
for (const code of demandees.length ? demandees : LANGUES) {
  await capturesProgramme(code);
  if (code === 'fr') await capturesPages();
  console.log(`captures ${code} : ${dossierImages(code)}`);
}
await rm(path.join(os.tmpdir(), 'vm-rien'), { force: true });
process.exit(0);
