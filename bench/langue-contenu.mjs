// The content-language identifier on real-length texts of every pupil language: the stock texts
// of its language file and the engine's own (instructions, format names), joined into samples
// of at least 30, 60 (short content, told only where the identifier is clearly sure), 100 and
// 250 letters, each given to `langueDesContenus` as one exercise's texts. Prints, per length,
// how many samples it tells right and wrong (the rest untold), the languages it tells below
// 90 %, and the time per exercise.
//   node bench/langue-contenu.mjs
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { performance } from 'node:perf_hooks';
import { langueDesContenus, langueReconnue } from '../web/src/moteur/langue-contenu.js';
import { LISTE } from '../web/src/moteur/langues.js';
import { SECOURS } from '../web/src/moteur/langues-secours.js';
import { CONSIGNES_FORMATS } from '../web/src/moteur/consignes-formats.js';
import { CONSIGNES_CARTE } from '../web/src/moteur/consignes-carte.js';
import { NOMS } from '../web/src/moteur/sous-titres.js';

const racine = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const lettres = (t) => (t.match(/\p{L}/gu) || []).length;

// Texts of each language: marks ([n], [?]) out, words shared by every language left aside.
const textes = {};
const ajouter = (code, t) => {
  if (typeof t === 'string' && lettres(t) >= 3 && !/^(Quiz|OK|Hotspot\b.*)$/.test(t)) (textes[code] ??= []).push(t.replace(/\[[^\]]*\]/g, ' '));
};
for (const [code] of LISTE) {
  if (code !== 'en') {
    const { default: table } = await import(pathToFileURL(path.join(racine, 'scripts/langues', `${code}.mjs`)).href);
    for (const s of Object.values(table)) for (const v of Object.values(s)) ajouter(code, v);
  }
  for (const s of Object.values(SECOURS[code] || {})) for (const v of Object.values(s)) ajouter(code, v);
  for (const v of Object.values(CONSIGNES_FORMATS[code] || {})) ajouter(code, v);
  ajouter(code, CONSIGNES_CARTE[code]);
  for (const n of Object.values(NOMS)) ajouter(code, n[code]);
}

// Consecutive texts joined until they hold at least n letters.
function echantillons(liste, n) {
  const r = [];
  let courant = [];
  for (const t of liste) {
    courant.push(t);
    if (lettres(courant.join(' ')) >= n) {
      r.push(courant);
      courant = [];
    }
  }
  return r;
}

for (const n of [30, 60, 100, 250]) {
  let justes = 0;
  let faux = 0;
  let total = 0;
  let temps = 0;
  const faibles = [];
  for (const [code, liste] of Object.entries(textes)) {
    const attendu = code.split('-')[0];
    let j = 0;
    const autres = {};
    const lots = echantillons(liste, n);
    for (const lot of lots) {
      const t0 = performance.now();
      const dit = langueDesContenus(lot);
      temps += performance.now() - t0;
      if (dit === attendu) j++;
      else autres[dit] = (autres[dit] || 0) + 1;
      if (dit !== null && dit !== attendu && langueReconnue(code)) faux++;
    }
    justes += j;
    total += lots.length;
    if (j < 0.9 * lots.length) faibles.push(`${code}${langueReconnue(code) ? '' : ' (not known)'} ${j}/${lots.length} ${JSON.stringify(autres)}`);
  }
  console.log(`samples of >= ${n} letters: ${justes}/${total} told right (${((100 * justes) / total).toFixed(1)} %), ${faux} wrong, ` +
    `${(temps / total).toFixed(2)} ms each; below 90 %: ${faibles.join('; ') || 'none'}`);
}
