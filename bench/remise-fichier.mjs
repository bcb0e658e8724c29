// The file handoff to an editor, on the real program: a 5,000-question quiz (3.5 MB) read by
// the page as the editors now take it (the host's one-time address, fetched and inflated) and,
// as the reference in the same window, as they took it before (base64 in the command's JSON
// answer, decoded by the page). Each path from the call to the bytes in hand, taken in turns.
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/remise-fichier.mjs [rounds]
import { stat, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { fenetreParRole } from '../tests/e2e/outils-fenetres.mjs';
import { preparerVQuiz, quiz, question, reponse } from '../tests/pages/vquiz-outils.mjs';

const RONDES = Number(process.argv[2] ?? 15);
const mediane = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const d = await dossiersEssai();
const fichier = path.join(d.racine, 'quiz-5000.jqz');
await writeFile(fichier, (await preparerVQuiz()).ecrire(quiz({ titre: 'Quiz', questions: Array.from({ length: 5000 }, (_, i) =>
  question(String((i % 4) + 1), [reponse(`${2 * i}`), reponse(`${2 * i + 1}`, true), reponse(`${2 * i + 2}`)],
    { texte: `Question ${i + 1} : combien font ${i} et ${i + 1} ?` })) })));
const taille = (await stat(fichier)).size;

const v = await Velmora.lancer({ dossiers: d, args: [fichier], env: { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
try {
  await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 60000, message: 'vm-0' });
  const page = await v.page('editeur-jquiz.html', { delai: 60000 });
  await attendreQue(() => page.evaluer('!!window.HIST && HIST.pile.length > 0'), { delai: 120000, message: 'quiz ouvert' });
  const r = await page.evaluer(`(async () => {
    const chemin = ${JSON.stringify(fichier)};
    const invoquer = window.__vmCadre.invoquer;
    const parAdresse = async () => {
      const reponse = await fetch(await invoquer('remettre_fichier', { chemin }), { cache: 'no-store' });
      return new Response(reponse.body.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
    };
    const parBase64 = async () => Uint8Array.fromBase64(await invoquer('lire_base64', { chemin }));
    const temps = { adresse: [], base64: [] };
    for (let i = 0; i < ${RONDES}; i++) {
      for (const [nom, f] of i % 2 ? [['adresse', parAdresse], ['base64', parBase64]] : [['base64', parBase64], ['adresse', parAdresse]]) {
        const debut = performance.now();
        const octets = await f();
        temps[nom].push(performance.now() - debut);
        if (octets.byteLength !== ${taille}) throw new Error(nom + ' : ' + octets.byteLength + ' octets');
      }
    }
    return temps;
  })()`, { delai: 600000 });
  console.log(`file ${(taille / 1e6).toFixed(1)} MB, ${RONDES} rounds each, in turns (median / min / max ms)`);
  for (const [nom, xs] of [['one-time address, gzip', r.adresse], ['base64 in JSON (before)', r.base64]]) {
    console.log(`${nom.padEnd(24)} ${mediane(xs).toFixed(0).padStart(5)} / ${Math.min(...xs).toFixed(0).padStart(4)} / ${Math.max(...xs).toFixed(0).padStart(4)}`);
  }
} finally {
  await v.arreter();
}
