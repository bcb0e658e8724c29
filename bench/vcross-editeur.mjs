// The VCross editor's "Générer la grille automatiquement" in the real window, with 50 school
// words: a real mouse click on the button to the first frame after the laid-out grid is in
// the page (the word area read, the best of 151 layouts, the grid table and the clue panel
// drawn). The page's random source is seeded before each run, so every run lays out alike.
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/vcross-editeur.mjs [runs]
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { Velmora, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { fenetreParRole, touches } from '../tests/e2e/outils-fenetres.mjs';
import { RESERVE } from './vcross-mots.mjs';

const executer = promisify(execFile);
const N = Number(process.argv[2] ?? 7);
const MOTS = RESERVE.slice(0, 50);
const mediane = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const d = await dossiersEssai();
const v = await Velmora.lancer({ dossiers: d, env: { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
try {
  const accueil = await v.page('accueil.html', { delai: 60000 });
  await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'jcross' })`);
  const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 60000, message: 'vm-0' });
  const page = await v.page('editeur-jcross.html', { delai: 60000 });
  await attendreQue(() => page.evaluer('!!window.M && !!document.getElementById("g-0-0")'), { delai: 60000, message: 'éditeur prêt' });
  await page.evaluer(`(document.getElementById('mots').value = ${JSON.stringify(MOTS.join('\n'))}, true)`);
  const [x, y] = await page.evaluer(`(() => { const r = document.getElementById('b-generer').getBoundingClientRect();
    return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]; })()`);

  const temps = [];
  let resultat;
  for (let i = 0; i < N; i++) {
    // An empty grid (no replace question), the same seed, and a listener placed after the
    // editor's own: it runs once the grid is drawn and waits for the next frame.
    await page.evaluer(`(() => {
      M.grille = M.grille.map((l) => l.map(() => ''));
      dessiner();
      let s = 12345;
      Math.random = () => { s = (s * 1103515245 + 12345) % 2147483648; return s / 2147483648; };
      window.__mesure = null;
      document.getElementById('b-generer').addEventListener('click', (e) => {
        const depart = e.timeStamp;
        requestAnimationFrame(() => { window.__mesure = performance.now() - depart; });
      }, { once: true });
      return true;
    })()`);
    await touches(id);
    await executer('xdotool', ['mousemove', '--window', id, String(x), String(y), 'click', '1']);
    temps.push(await attendreQue(() => page.evaluer('window.__mesure'), { delai: 60000, message: 'grille dessinée' }));
    resultat = await page.evaluer(`({ lignes: M.grille.length, colonnes: M.grille[0].length, horsGrille: M.horsGrille.length,
      cases: document.querySelectorAll('#grille input.case').length, etat: document.getElementById('etat').textContent })`);
  }
  // Where the time goes: the drawing alone (grid table, clue panel, status) on the laid-out grid.
  const dessin = await page.evaluer(`(() => {
    const t = [];
    for (let i = 0; i < 7; i++) { const d = performance.now(); dessiner(); t.push(performance.now() - d); }
    return t;
  })()`);
  console.log(`runs: ${N} (medians), ${MOTS.length} words, real click in the editor window`);
  console.log(`click to drawn grid : ${mediane(temps).toFixed(0)} ms (min ${Math.min(...temps).toFixed(0)}, max ${Math.max(...temps).toFixed(0)})`);
  console.log(`  one full redraw   : ${mediane(dessin).toFixed(0)} ms`);
  console.log(`grid                : ${resultat.lignes} × ${resultat.colonnes}, ${resultat.cases} cells, ${resultat.horsGrille} word(s) left out`);
  console.log(`status line         : ${resultat.etat}`);
} finally {
  await v.arreter();
}
