// Editor benchmark on the real program (a test build: it uses the test editor page and the test
// kind), with a 1,000-question exercise:
//   - opening the file to the editor's first paint (navigation start to the first frame
//     painted after the 1,000 rows are drawn);
//   - Ctrl+P to the page preview's load event;
//   - one undo snapshot of the whole model.
//   VM_PAGES_ESSAI=ON build, then: xvfb-run -a node bench/editeur.mjs [runs]
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { naviguer } from '../tests/e2e/lib/editeur-essai.mjs';
import { fenetreParRole } from '../tests/e2e/outils-fenetres.mjs';

const N = Number(process.argv[2] ?? 7);
const mediane = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const d = await dossiersEssai();
const fichier = path.join(d.racine, 'mille.jqz');
await writeFile(fichier, JSON.stringify({
  titre: 'Mille questions',
  questions: Array.from({ length: 1000 }, (_, i) => ({
    texte: `Question ${i + 1} : combien font ${i} et ${i + 1} ?`, reponses: [`${2 * i}`, `${2 * i + 1}`, `${2 * i + 2}`], bonne: 1,
  })),
  minuteur: { actif: false, secondes: '60' }, lecture: { actif: false, titre: '', texte: '' },
  medias: [], restantsInconnus: false, jq: {}, g: {},
}));

// The file on the command line makes it a permitted file and opens an editor window.
const v = await Velmora.lancer({ dossiers: d, args: [fichier], env: { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
try {
  await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 30000, message: 'vm-0' });
  const page = await v.page('editeur-jquiz.html', { delai: 30000 });
  const adresse = `'editeur-essai.html?f=' + encodeURIComponent(${JSON.stringify(fichier)})`;
  const ouverture = [];
  for (let i = 0; i < N; i++) {
    await naviguer(page, adresse);
    await attendreQue(() => page.evaluer(`location.pathname.endsWith('editeur-essai.html') && document.readyState === 'complete'`),
      { delai: 60000, message: 'page' });
    ouverture.push(await page.evaluer(`new Promise((r) => {
      const pret = () => window.M && document.querySelectorAll('#items textarea').length === 1000;
      const f = () => (pret() ? requestAnimationFrame(() => r(performance.now())) : setTimeout(f, 2));
      f();
    })`));
  }

  const apercu = [];
  for (let i = 0; i < N; i++) {
    apercu.push(await page.evaluer(`new Promise((r) => {
      const cadre = document.getElementById('apercu-cadre');
      const debut = performance.now();
      cadre.addEventListener('load', () => r(performance.now() - debut), { once: true });
      document.getElementById('titre').focus();
      document.dispatchEvent(new KeyboardEvent('keydown', { key: 'p', ctrlKey: true, bubbles: true }));
    })`));
    await page.evaluer('(fermerApercu(), true)');
  }

  const instantane = await page.evaluer(`(() => {
    const t = [];
    for (let i = 0; i < 50; i++) {
      M.questions[i].texte += '!';
      const debut = performance.now();
      histFixer();
      t.push(performance.now() - debut);
    }
    return t;
  })()`);

  console.log(`runs: ${N} (medians), exercise of 1,000 questions`);
  console.log(`open to first paint : ${mediane(ouverture).toFixed(0)} ms`);
  console.log(`Ctrl+P to load      : ${mediane(apercu).toFixed(0)} ms`);
  console.log(`one undo snapshot   : ${mediane(instantane).toFixed(2)} ms (of 50)`);
} finally {
  await v.arreter();
}
