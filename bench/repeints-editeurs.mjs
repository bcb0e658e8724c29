// What one key in an editor repaints, in the real window at 1200 × 760: the area of every paint
// the inspector's timeline records from the key to the page settled after the typing pause
// (overlapping paints count twice).
//   jcross: in a grid cell, a letter making no word, one joining two words (a clue added), its
//     undo and redo, Delete taking it out again, one changing a word (the clue's answer only);
//   jcloze: in the table of a text of ten gaps, the first key after a save, then keys in a
//     gap's answer and clue fields.
// With a second program given, both run in turn, so a reference build is measured in the same
// conditions.
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/repeints-editeurs.mjs jcross|jcloze [runs] [reference velmora]
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { EXE, Velmora, attendre, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { fenetreParRole, touches } from '../tests/e2e/outils-fenetres.mjs';

const executer = promisify(execFile);
const EDITEUR = process.argv[2] ?? 'jcross';
const N = Number(process.argv[3] ?? 3);
const REFERENCE = process.argv[4];
const mediane = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Six words across on the even rows, two down on the right; the empty cell under the C of
// CHAT joins it to the L of LIVRE.
function grille() {
  const g = Array.from({ length: 12 }, () => Array(12).fill(''));
  const poser = (r, c, mot, bas) => [...mot].forEach((l, i) => { if (bas) g[r + i][c] = l; else g[r][c + i] = l; });
  ['CHAT', 'LIVRE', 'SOLEIL', 'ECOLE', 'STYLO', 'CRAIE'].forEach((m, i) => poser(2 * i, 0, m, false));
  poser(0, 8, 'GOMME', true);
  poser(0, 10, 'REGLE', true);
  return g;
}

const nIndices = (n) => `document.querySelectorAll('input.indice').length === ${n}`;
const motAffiche = (m) => `[...document.querySelectorAll('.rang-indice .mot')].some((e) => e.textContent === '${m}')`;
const nX = (n) => `(M.texte.match(/x/g) ?? []).length === ${n}`;
// The state a save leaves: a path, nothing modified.
const ENREGISTRE = `(chemin = '/tmp/essai', modifie = false, majStatut(), majTitreFenetre(), true)`;
// Per editor: the page's ready test, the drawing before the keys (marked once, so the first key
// does not also change the saved mark and the window title), the legend, and the cases
// [what, field focused, key, the page settled, the state before the key].
const EDITEURS = {
  jcross: {
    pret: '!!window.M && !!document.getElementById("g-0-0")',
    preparer: `(M.grille = ${JSON.stringify(grille())}, dessiner(), marquer(), true)`,
    legende: '12 × 12 grid, 8 clues',
    cas: [
      ['a letter, no word', '#g-11-11', 'z', `M.grille[11][11] === 'Z'`],
      ['a letter adding a clue', '#g-1-0', 'o', nIndices(9)],
      ['Ctrl+Z undoing it', '#g-1-1', 'ctrl+z', nIndices(8)],
      ['Ctrl+Shift+Z redoing it', '#g-1-1', 'ctrl+shift+z', nIndices(9)],
      ['Delete removing it', '#g-1-0', 'Delete', nIndices(8)],
      ['a letter changing an answer', '#g-0-3', 's', motAffiche('chas')],
      ['the answer back', '#g-0-3', 't', motAffiche('chat')],
      ['the first letter after a save', '#g-11-10', 'z', `M.grille[11][10] === 'Z'`, ENREGISTRE],
    ],
  },
  jcloze: {
    pret: '!!window.M && !!document.getElementById("texte")',
    preparer: `(M.texte = ${JSON.stringify(Array.from({ length: 10 }, (_, i) => `Le chat ${i} mange [[une pomme|la pomme||un fruit]] au jardin.`).join('\n'))}, dessiner(), marquer(), true)`,
    legende: 'text of 10 gaps',
    cas: [
      ['the first key after a save', '[data-trou="3"][data-champ="reponses"]', 'x', nX(1), ENREGISTRE],
      ['a key in an answer field', '[data-trou="3"][data-champ="reponses"]', 'x', nX(2)],
      ['a key in a clue field', '[data-trou="5"][data-champ="indice"]', 'x', nX(3)],
    ],
  },
};
const { pret: PRET, preparer: PREPARER, legende: LEGENDE, cas: CAS } = EDITEURS[EDITEUR];

// The area of a quad [x1, y1, …, x4, y4].
function aire(q) {
  let s = 0;
  for (let i = 0; i < 4; i++) {
    const j = (i + 1) % 4;
    s += q[2 * i] * q[2 * j + 1] - q[2 * j] * q[2 * i + 1];
  }
  return Math.abs(s) / 2;
}

async function mesurer(exe) {
  const v = await Velmora.lancer({ exe, dossiers: await dossiersEssai(), env: { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
  try {
    const accueil = await v.page('accueil.html', { delai: 120000 });
    await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: '${EDITEUR}' })`);
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 60000, message: 'vm-0' });
    const page = await v.page(`editeur-${EDITEUR}.html`, { delai: 60000 });
    await attendreQue(() => page.evaluer(PRET), { delai: 60000, message: 'éditeur prêt' });
    await executer('xdotool', ['windowsize', id, '1200', '760']);
    await attendreQue(() => page.evaluer('innerWidth === 1200 && innerHeight === 760'), { message: 'fenêtre 1200 × 760' });
    await page.evaluer(PREPARER);
    const peints = [];
    page.ws.on('message', (brut) => {
      const m = JSON.parse(brut.toString());
      if (m.method !== 'Target.dispatchMessageFromTarget') return;
      const r = JSON.parse(m.params.message);
      if (r.method !== 'Timeline.eventRecorded') return;
      const suivre = (e) => {
        if (e.type === 'Paint' && e.data?.clip) peints.push(e.data.clip);
        for (const c of e.children ?? []) suivre(c);
      };
      suivre(r.params.record);
    });
    await page.envoyer('Timeline.enable', {}).catch(() => {});
    const posee = () => page.evaluer('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => r(true), 400))))');
    await touches(id);
    const px = {};
    for (const [quoi, champ, touche, pret, avant] of CAS) {
      if (avant) await page.evaluer(avant);
      await page.envoyer('Timeline.start', {});
      // The field wholly in view: typing in a field half hidden at a panel's edge scrolls the
      // panel to show the caret, which is that scroll's paint, not the key's.
      await page.evaluer(`(() => {
        const e = document.querySelector(${JSON.stringify(champ)});
        e.scrollIntoView({ block: 'nearest' });
        e.focus();
        return true;
      })()`);
      // Then nothing painted for 1.5 s: the scroll bars a scroll showed fade for seconds.
      for (const fin = Date.now() + 30000; Date.now() < fin;) {
        const n = peints.length;
        await posee();
        await attendre(1500);
        if (peints.length === n) break;
      }
      peints.length = 0;
      await executer('xdotool', ['key', '--clearmodifiers', touche]);
      await attendreQue(() => page.evaluer(pret), { delai: 30000, message: quoi });
      await posee();
      await posee();
      await page.envoyer('Timeline.stop', {});
      // The last records arrive after the answer.
      await attendre(300);
      px[quoi] = Math.round(peints.reduce((s, q) => s + aire(q), 0));
    }
    return px;
  } finally {
    await v.arreter();
  }
}

const programmes = REFERENCE ? [['this build', EXE], ['reference', REFERENCE]] : [['this build', EXE]];
const resultats = new Map(programmes.map(([nom]) => [nom, []]));
for (let i = 0; i < N; i++) for (const [nom, exe] of programmes) resultats.get(nom).push(await mesurer(exe));
console.log(`runs: ${N} (medians), px repainted per key, 1200 × 760, ${EDITEUR}, ${LEGENDE}`);
for (const [quoi] of CAS) {
  const cols = programmes.map(([nom]) => `${nom} ${mediane(resultats.get(nom).map((r) => r[quoi])).toLocaleString('en')}`);
  console.log(`${quoi.padEnd(32)}: ${cols.join('   ')}`);
}
