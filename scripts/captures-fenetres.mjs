// Screenshots of the real program's windows at their opening sizes, in the seven interface
// languages, for looking at: the home window (empty, then with recent files), The Quellan on
// the sample unit, and in VQuiz on a sample its dialogs (configuration, every tab; worksheet;
// SCORM; AI assistant and its settings), the samples in the language shown. Each picture is
// the X window as the teacher sees it, but the home window's last one, its page alone (the
// editors are over it by then).
// Beside the pictures, coupes.txt lists, per picture, the texts the page itself draws cut
// (overflowing their box or ended by an ellipsis): a list to look at, not a verdict.
// Needs a test build (build/velmora) and an X display:
//   xvfb-run -a -s "-screen 0 1600x1000x24" node scripts/captures-fenetres.mjs [dossier] [fr en ...]
// The folder defaults to a new one under the system's temporary folder; it is printed.
import { mkdir, mkdtemp, writeFile, appendFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { capture, captureFenetre } from '../tests/e2e/lib/capture.mjs';
import { lancerEnLangue } from '../tests/e2e/lib/langue.mjs';
import { ouvrirParLesRecents } from '../tests/e2e/lib/recents.mjs';
import { fenetreParRole } from '../tests/e2e/outils-fenetres.mjs';
import { textesCoupes } from '../tests/pages/editeur/coupes.mjs';
import { LANGUES } from './manuel.mjs';
import { ecrireExemplesDe } from './exemples-modeles.mjs';
import { preparerMoteur } from '../tests/web/aides/exemples.mjs';

const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const arguments_ = process.argv.slice(2);
const demandees = arguments_.filter((a) => LANGUES.includes(a));
const dossierDonne = arguments_.find((a) => !LANGUES.includes(a));
const sortie = dossierDonne ? path.resolve(dossierDonne) : await mkdtemp(path.join(os.tmpdir(), 'vm-captures-'));
await mkdir(sortie, { recursive: true });
const rapport = path.join(sortie, 'coupes.txt');
await writeFile(rapport, '');

async function prendre(page, fenetre, nom, racine) {
  await page.evaluer(`new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))`);
  // Without a window, the page alone: the home window may lie under the editors by then.
  if (fenetre) await captureFenetre(fenetre, path.join(sortie, `${nom}.png`));
  else await capture(page, path.join(sortie, `${nom}.png`));
  const coupes = await page.evaluer(`(${textesCoupes})(${JSON.stringify(racine ?? null)})`);
  await appendFile(rapport, `${nom}.png${coupes.length ? '\n  ' + coupes.join('\n  ') : ' : rien de coupé'}\n`);
}

// Opens `fichier` of the samples from the recent files; answers its page and X window.
async function ouvrir(v, accueil, classe, fichier, type, n) {
  await ouvrirParLesRecents(v, accueil, path.join(classe, fichier), type);
  const fenetre = await attendreQue(() => fenetreParRole(v, `vm-${n}`), { message: `fenêtre de ${fichier}` });
  const page = await v.page(`editeur-${type}.html`);
  await attendreQue(() => page.evaluer(`!!window.M && window.chemin !== undefined && document.fonts.status === 'loaded'`), { message: `${fichier} prêt` });
  return { page, fenetre };
}

async function dialogue(page, fenetre, nom, { ouvrir, boite, fermer }) {
  await page.evaluer(`(document.getElementById(${JSON.stringify(ouvrir)}).click(), true)`);
  await attendreQue(() => page.evaluer(`!!document.querySelector(${JSON.stringify(boite)})?.offsetWidth`), { message: nom });
  await prendre(page, fenetre, nom, boite);
  if (fermer) await page.evaluer(`(document.getElementById(${JSON.stringify(fermer)}).click(), true)`);
}

async function capturesLangue(code) {
  const dossiers = await dossiersEssai();
  const classe = path.join(dossiers.racine, 'exemples');
  await ecrireExemplesDe(code, classe, path.join(RACINE, 'web/manuel/exemples'));
  const { v, accueil } = await lancerEnLangue(code, { dossiers });
  try {
    const principale = await attendreQue(() => fenetreParRole(v, 'main'), { message: 'accueil' });
    await prendre(accueil, principale, `${code}-accueil`);

    const quellan = await ouvrir(v, accueil, classe, 'unite-exemple.vmu', 'quellan', 0);
    await attendreQue(() => quellan.page.evaluer(`window.infos?.length === 3 && document.querySelectorAll('#exercices tr').length === 3`),
      { message: 'The Quellan prêt' });
    await prendre(quellan.page, quellan.fenetre, `${code}-quellan`);

    const { page, fenetre } = await ouvrir(v, accueil, classe, 'animaux.jqz', 'jquiz', 1);
    await prendre(page, fenetre, `${code}-vquiz`);
    await page.evaluer('(ouvrirConfig(), true)');
    await attendreQue(() => page.evaluer(`!document.getElementById('ong-0')?.closest('[hidden]')`), { message: 'configuration' });
    const onglets = await page.evaluer(`document.querySelectorAll('[id^="ong-"]').length`);
    for (let n = 0; n < onglets; n++) {
      await page.evaluer(`(document.getElementById('ong-${n}').click(), true)`);
      await attendreQue(() => page.evaluer(`!document.getElementById('pg-${n}').hidden`), { message: `onglet ${n}` });
      await prendre(page, fenetre, `${code}-config-${n}`, `#pg-${n}`);
    }
    await page.evaluer('(annulerConfig(), true)');
    await dialogue(page, fenetre, `${code}-fiche`, { ouvrir: 't-papier', boite: '#papier-boite', fermer: 'p-annuler' });
    await dialogue(page, fenetre, `${code}-scorm`, { ouvrir: 't-scorm', boite: '#scorm-boite', fermer: 'scorm-x' });
    await dialogue(page, fenetre, `${code}-assistant`, { ouvrir: 't-ia', boite: '#ia-boite' });
    await dialogue(page, fenetre, `${code}-assistant-reglages`, { ouvrir: 'ia-reglages', boite: '#ia-boite', fermer: 'ia-x' });

    // The home window once recent files are listed.
    await accueil.evaluer('(location.reload(), true)').catch(() => {});
    await attendreQue(() => accueil.evaluer(`document.readyState === 'complete' && document.querySelectorAll('#b-manuel svg').length > 0`),
      { message: 'accueil rechargé' });
    await prendre(accueil, null, `${code}-accueil-recents`);
  } finally {
    await v.arreter();
  }
}

await preparerMoteur();
for (const code of demandees.length ? demandees : LANGUES) {
  await capturesLangue(code);
  console.log(`captures ${code}`);
}
console.log(sortie);
process.exit(0);
