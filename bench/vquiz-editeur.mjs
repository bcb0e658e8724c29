// The VQuiz editor's first paint in the real window, with a 1,000-question quiz of all four
// question types: navigation start to the first frame painted once the question list holds
// its 1,000 rows (the file read by the host, parsed, the list and the first question drawn).
//   xvfb-run -a node bench/vquiz-editeur.mjs [runs]
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { naviguer } from '../tests/e2e/lib/editeur-essai.mjs';
import { fenetreParRole } from '../tests/e2e/outils-fenetres.mjs';
import { preparerVQuiz, quiz, question, reponse } from '../tests/pages/vquiz-outils.mjs';

const N = Number(process.argv[2] ?? 7);
const mediane = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const genre = await preparerVQuiz();
const modele = quiz({
  titre: 'Mille questions',
  questions: Array.from({ length: 1000 }, (_, i) => question(String((i % 4) + 1), [
    reponse(`${2 * i}`), reponse(`${2 * i + 1}`, true), reponse(`${2 * i + 2}`, i % 4 === 3),
  ], { texte: `Question ${i + 1} : combien font ${i} et ${i + 1} ?`, indice: 'Comptez.' })),
});
const d = await dossiersEssai();
const fichier = path.join(d.racine, 'mille.jqz');
await writeFile(fichier, genre.ecrire(modele));

// The file on the command line makes it a permitted file and opens its editor window.
const v = await Velmora.lancer({ dossiers: d, args: [fichier], env: { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
try {
  await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 60000, message: 'vm-0' });
  const page = await v.page('editeur-jquiz.html', { delai: 60000 });
  const adresse = `'editeur-jquiz.html?f=' + encodeURIComponent(${JSON.stringify(fichier)})`;
  const peinture = [];
  const etapes = [];
  for (let i = 0; i < N; i++) {
    await naviguer(page, adresse);
    await attendreQue(() => page.evaluer(`location.search.startsWith('?f=') && document.readyState === 'complete'`),
      { delai: 60000, message: 'page' });
    const r = await page.evaluer(`new Promise((r) => {
      const pret = () => window.M && document.querySelectorAll('#liste-q .rang-q').length === 1000;
      const f = () => (pret() ? requestAnimationFrame(() => r(performance.now())) : setTimeout(f, 2));
      f();
    })`);
    peinture.push(r);
    // Where the time goes: the page's own resources and load, from the navigation entry.
    etapes.push(await page.evaluer(`(() => { const n = performance.getEntriesByType('navigation')[0];
      return { dom: n.domContentLoadedEventEnd, charge: n.loadEventEnd }; })()`));
  }
  // The drawing alone, on the loaded page: the list and the detail of the first question.
  const dessin = await page.evaluer(`(() => {
    const t = [];
    for (let i = 0; i < 7; i++) { const d = performance.now(); dessiner(); t.push(performance.now() - d); }
    return t;
  })()`);

  console.log(`runs: ${N} (medians), quiz of 1,000 questions, all four types`);
  console.log(`open to list painted : ${mediane(peinture).toFixed(0)} ms`);
  console.log(`  DOMContentLoaded   : ${mediane(etapes.map((e) => e.dom)).toFixed(0)} ms`);
  console.log(`  load event         : ${mediane(etapes.map((e) => e.charge)).toFixed(0)} ms`);
  console.log(`  one full redraw    : ${mediane(dessin).toFixed(0)} ms`);
} finally {
  await v.arreter();
}
