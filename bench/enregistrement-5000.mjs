// Saving a 5,000-question quiz in the real program, one window: the longest gap between two
// frames of the editor's page (its main thread held that long) from Ctrl+S until the save
// ends, and the save's whole time. Side by side in the same window, the reference: the file
// written on the editor's thread and sent as base64 through the command bridge (the member
// called without the model's JSON text). Both saves write the same bytes, checked here.
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/enregistrement-5000.mjs [rounds]
import { readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { fenetreParRole } from '../tests/e2e/outils-fenetres.mjs';
import { preparerVQuiz, quiz, question, reponse } from '../tests/pages/vquiz-outils.mjs';

const RONDES = Number(process.argv[2]) || 5;
const mediane = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// One save of the title changed by one letter, measured by the page's own clock. With
// `reference`, the member gets no JSON text.
const sauver = (reference) => `(async () => {
  const membre = hp.enregistrer;
  if (${reference}) hp.enregistrer = (type, m, chemin, sous) => membre(type, m, chemin, sous);
  const titre = document.getElementById('titre');
  titre.value += 'k';
  titre.dispatchEvent(new Event('input', { bubbles: true }));
  await new Promise((r) => setTimeout(r, 1500));
  let dernier = performance.now();
  let ecart = 0;
  let tourne = true;
  const tic = () => { const t = performance.now(); ecart = Math.max(ecart, t - dernier); dernier = t; if (tourne) requestAnimationFrame(tic); };
  requestAnimationFrame(tic);
  const debut = performance.now();
  try {
    const ok = await enregistrer(false);
    const duree = performance.now() - debut;
    await new Promise((r) => requestAnimationFrame(r));
    tourne = false;
    return { ok, duree, ecart: Math.max(ecart, performance.now() - dernier), modifie: window.modifie };
  } finally {
    hp.enregistrer = membre;
  }
})()`;

const d = await dossiersEssai();
const genre = await preparerVQuiz();
const fichier = path.join(d.racine, 'quiz-5000.jqz');
await writeFile(fichier, genre.ecrire(quiz({ titre: 'Quiz « été »', questions: Array.from({ length: 5000 }, (_, i) =>
  question(String((i % 4) + 1), [reponse(`${2 * i} é`), reponse(`${2 * i + 1}`, true), reponse(`${2 * i + 2}`)],
    { texte: `Question ${i + 1} : combien font ${i} et ${i + 1} ? ${'déjà '.repeat(20)}` })) })));

const v = await Velmora.lancer({ dossiers: d, args: [fichier], env: { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
try {
  await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 60000, message: 'vm-0' });
  const page = await v.page('editeur-jquiz.html', { delai: 60000 });
  await attendreQue(() => page.evaluer('!!window.M && !!window.chemin && M.questions.length === 5000'), { delai: 120000, message: 'quiz ouvert' });
  const mesures = { reference: [], horsFil: [] };
  for (let i = 0; i < RONDES; i++) {
    const octets = {};
    for (const [cle, reference] of [['reference', true], ['horsFil', false]]) {
      const r = await page.evaluer(sauver(reference), { delai: 300000 });
      if (!r.ok || r.modifie) throw new Error(`save failed: ${JSON.stringify(r)}`);
      mesures[cle].push(r);
      octets[cle] = await readFile(fichier);
    }
    // The same model but one letter of the title: the same bytes but that letter.
    const a = octets.reference.toString('latin1').replace(/k+</g, '<');
    const b = octets.horsFil.toString('latin1').replace(/k+</g, '<');
    if (a !== b) {
      await writeFile('/tmp/enregistrement-a', a);
      await writeFile('/tmp/enregistrement-b', b);
      throw new Error('the two saves wrote different bytes: /tmp/enregistrement-a and -b');
    }
  }
  console.log(`5,000 questions, ${(await readFile(fichier)).length} bytes, ${RONDES} saves each (median / max, ms)`);
  for (const [cle, nom] of [['reference', 'on the editor thread, base64 via the bridge'], ['horsFil', 'JSON in slices, worker, sent past the bridge']]) {
    const m = mesures[cle];
    console.log(`${nom.padEnd(46)} longest gap ${mediane(m.map((x) => x.ecart)).toFixed(0).padStart(5)} / ${Math.max(...m.map((x) => x.ecart)).toFixed(0).padStart(5)}` +
      `   save ${mediane(m.map((x) => x.duree)).toFixed(0).padStart(5)} / ${Math.max(...m.map((x) => x.duree)).toFixed(0).padStart(5)}`);
  }
} finally {
  await v.arreter();
}
