// Every editor on a 5,000-item exercise, in the real program, one window:
//   - open: navigation start to the first frame after the file is loaded and drawn;
//   - undo and redo of a change to the title: the call to the next frame, at once after the
//     change, and again after a second's pause before each as a teacher's hand takes;
//   - keystroke to frame with the live preview on: the title's input event to the next frame,
//     typed in bursts so that the preview rebuilds between them;
//   - the longest gap between two frames while typing (the main thread held that long), and
//     until the preview shows the last key typed;
//   - with the preview off, the longest gap in the 1.5 s after one change (the key's own frame,
//     the undo snapshot at 600 ms, the snapshots read ahead after it), against 1.5 s without one;
//   - each of these first as the program runs, the pages built by the preview builder's worker
//     which hands them to the host itself, shown in the host's own view (three rounds: the
//     longest gap changes from round to round), then with the references one after the other
//     in the same window: the pages built on the editor's thread, built by the worker and handed
//     through the command bridge, built by the worker and shown in the panel's frame. The
//     program's own mode goes first, so that the garbage the references leave in the editor's
//     process is not collected while it is measured.
// Side by side, the same measures on a 10-item exercise of the same kind: the floor of the page.
// The gap-fill's editor is also typed into in its text itself, against a bare text area on the floor.
// First, the floor of the platform in the same run: the bare WebKitGTK program (plancher_webkit
// --saisie: one text field, the application's view settings) typed into and measured the same
// way, after one change and while typing; each editor gets the same typing without its preview.
// The map has its picture beside the file: its open ends once boxes show on the picture, and the
// time until every box is drawn follows in brackets.
//   cmake --build build --target velmora plancher_webkit
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/editeurs-5000.mjs [--sans-apercu] [kinds…]
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { naviguer } from '../tests/e2e/lib/editeur-essai.mjs';
import { vueApercu } from '../tests/e2e/lib/cadres.mjs';
import { fenetreParRole } from '../tests/e2e/outils-fenetres.mjs';
import { preparerVQuiz, quiz, question, reponse } from '../tests/pages/vquiz-outils.mjs';
import { preparerVCloze, cloze } from '../tests/pages/vcloze-outils.mjs';
import { preparerVMatch, exercice as appariement, paire } from '../tests/pages/vmatch-outils.mjs';
import { preparerVMix, exercice as melange } from '../tests/pages/vmix-outils.mjs';
import { preparerVCross, croise } from '../tests/pages/vcross-outils.mjs';
import { preparerVMap, carte, pngCarte } from '../tests/pages/vmap-outils.mjs';
import { preparerVLine, frise, evenement } from '../tests/pages/vline-outils.mjs';

const mediane = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const RONDES = 5;

// A crossword of n words: five-letter words across, three on a row.
function grilleDe(n) {
  const lignes = Math.ceil(n / 3);
  return Array.from({ length: lignes }, (_, l) => {
    const ligne = [];
    for (let k = 0; k < 3; k++) {
      const mot = l * 3 + k < n ? [...'ABCDE'].map((c, j) => String.fromCharCode(65 + ((l + k + j) % 26))) : ['', '', '', '', ''];
      ligne.push(...mot, '');
    }
    return ligne.slice(0, 17);
  });
}

// The editor takes grids up to 40 × 40, far from 5,000 words: the largest one, every row
// filled with five-letter words across, every letter column making a word down.
function grillePleine() {
  return Array.from({ length: 40 }, (_, l) =>
    Array.from({ length: 40 }, (_, c) => (c % 6 === 5 ? '' : String.fromCharCode(65 + ((l + c) % 26)))));
}

const GENRES = {
  jquiz: { ext: 'jqz', preparer: preparerVQuiz, modele: (n) => quiz({ titre: 'Quiz', questions: Array.from({ length: n }, (_, i) =>
    question(String((i % 4) + 1), [reponse(`${2 * i}`), reponse(`${2 * i + 1}`, true), reponse(`${2 * i + 2}`)],
      { texte: `Question ${i + 1} : combien font ${i} et ${i + 1} ?` })) }) },
  jcloze: { ext: 'jcl', preparer: preparerVCloze, modele: (n) => cloze({ titre: 'Texte à trous',
    texte: Array.from({ length: n }, (_, i) => `Phrase ${i + 1} avec un [[mot${i}]] caché.`).join(' ') }) },
  // Drag and drop: the drop-down variant's page gives every row a list of every right item, so
  // it grows with the square of the pairs (5,000 pairs: 25 million options, about 1.5 GB), a
  // page no pupil's browser loads; building it on the editor's thread, the bench's reference,
  // stops the editor until its watchdog asks the teacher.
  jmatch: { ext: 'jmt', preparer: preparerVMatch, modele: (n) => appariement({ titre: 'Paires', format: 'glisser',
    paires: Array.from({ length: n }, (_, i) => paire(`gauche ${i + 1}`, `droite ${i + 1}`)) }) },
  jmix: { ext: 'jmx', preparer: preparerVMix, modele: (n) => melange({ titre: 'Phrases',
    phrases: Array.from({ length: n }, (_, i) => [['Le chat', 'mange', `la souris ${i + 1}`], []]) }) },
  jcross: { ext: 'jcw', preparer: preparerVCross, modele: (n) => croise({ titre: 'Mots croisés', grille: n > 300 ? grillePleine() : grilleDe(n) }) },
  jmm: { ext: 'jmt', preparer: preparerVMap, modele: (n) => carte({ titre: 'Carte', zones: Array.from({ length: n }, (_, i) => {
    const x = (i % 50) * 8;
    const y = Math.floor(i / 50) * 3;
    return { x1: x, y1: y, x2: x + 6, y2: y + 2, label: `Zone ${i + 1}` };
  }) }),
  // The picture beside the file, as a teacher's map has it: open ends once zones are drawn on it.
  aCote: { 'carte.png': pngCarte() }, pret: "document.querySelector('.zone-boite')", tout: (n) => `document.querySelectorAll('.zone-boite').length === ${n}` },
  jtl: { ext: 'jtl', preparer: preparerVLine, modele: (n) => frise({ titre: 'Frise',
    evenements: Array.from({ length: n }, (_, i) => evenement(String(1000 + i), `Événement ${i + 1}`)) }) },
};

// The page measures itself: every figure is from the page's own clock.
const HISTOIRE = `(async () => {
  const image = () => new Promise((r) => requestAnimationFrame(() => r(performance.now())));
  const titre = document.getElementById('titre');
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));
  const mesures = { annul: [], retab: [], annulPause: [], retabPause: [] };
  for (const attente of [0, 1000]) {
    for (let i = 0; i < ${RONDES}; i++) {
      titre.value += 'u';
      titre.dispatchEvent(new Event('input', { bubbles: true }));
      histFixer();
      await image();
      await pause(attente);
      let d = performance.now(); annuler(); mesures[attente ? 'annulPause' : 'annul'].push(await image() - d);
      await pause(attente);
      d = performance.now(); retablir(); mesures[attente ? 'retabPause' : 'retab'].push(await image() - d);
    }
  }
  return mesures;
})()`;

// One change to the title, then the longest gap between frames over the next 1.5 s; the same
// span without a change is the reference.
const APRES_CHANGEMENT = `(async () => {
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));
  const titre = document.getElementById('titre');
  const ecart = async (changer) => {
    await pause(2000);
    let dernier = performance.now();
    let max = 0;
    let tourne = true;
    const tic = () => { const t = performance.now(); max = Math.max(max, t - dernier); dernier = t; if (tourne) requestAnimationFrame(tic); };
    requestAnimationFrame(tic);
    if (changer) {
      titre.value += 'c';
      titre.dispatchEvent(new Event('input', { bubbles: true }));
    }
    await pause(1500);
    tourne = false;
    return max;
  };
  const avec = [];
  const sans = [];
  for (let i = 0; i < ${RONDES}; i++) {
    sans.push(await ecart(false));
    avec.push(await ecart(true));
  }
  return { avec, sans };
})()`;

// Four bursts of eight keys, a key every 60 ms and 700 ms between bursts: each key's time to
// the frame awaited by \`attendre\` in \`touches\`, the longest gap between frames in \`ecart\`
// (\`pause\` and what \`frapper\` uses come from the script around it).
const rafales = (frapper, attendre) => `  let dernier = performance.now();
  let ecart = 0;
  let tourne = true;
  const tic = () => { const t = performance.now(); ecart = Math.max(ecart, t - dernier); dernier = t; if (tourne) requestAnimationFrame(tic); };
  requestAnimationFrame(tic);
  const touches = [];
  for (let rafale = 0; rafale < 4; rafale++) {
    for (let k = 0; k < 8; k++) {
      const d = performance.now();
      ${frapper}
      touches.push(await ${attendre}() - d);
      await pause(60);
    }
    await pause(700);
  }`;
// Typing into the title (\`image\` and \`titre\` come from the script around it).
const RAFALES = rafales(`titre.value += 'k';
      titre.dispatchEvent(new Event('input', { bubbles: true }));`, 'image');

// The same typing with no preview: key to frame and the longest gap between
// frames, on the floor and on each editor.
const FRAPPE_SEULE = `(async () => {
  const image = () => new Promise((r) => requestAnimationFrame(() => r(performance.now())));
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));
  const titre = document.getElementById('titre');
${RAFALES}
  tourne = false;
  return { touches, ecart };
})()`;
// Typing in the middle of the gap-fill's text itself, a key every 60 ms in four bursts of
// eight: the key as the browser types it, to the end of the frame that shows it (its layout
// and paint included), and the longest gap between frames. The text is the bench's own, then
// the same with a blank line every 50 sentences, as a teacher's text has paragraphs. In the
// editor's text box, and in a bare text area of the same size on the floor.
const phrasesCloze = (n) => Array.from({ length: n }, (_, i) => `Phrase ${i + 1} avec un [[mot${i}]] caché.`);
const TEXTES_CLOZE = {
  'one paragraph': phrasesCloze(5000).join(' '),
  'a blank line every 50 sentences': Array.from({ length: 100 }, (_, p) => phrasesCloze(5000).slice(p * 50, p * 50 + 50).join(' ')).join('\n\n'),
};
const FRAPPE_TEXTE = (texte) => `(async () => {
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));
  const rendu = () => new Promise((r) => requestAnimationFrame(() => {
    const c = new MessageChannel();
    c.port1.onmessage = () => r(performance.now());
    c.port2.postMessage(0);
  }));
  const zone = document.getElementById('texte');
  const texte = ${JSON.stringify(texte)};
  if (zone.value !== texte) {
    zone.value = texte;
    zone.dispatchEvent(new Event('input', { bubbles: true }));
  }
  const i = texte.indexOf('Phrase 2500 avec');
  zone.focus();
  zone.setSelectionRange(i, i);
  zone.scrollTop = zone.scrollHeight * (i / texte.length) - 60;
  await pause(1500);
  await rendu();
${rafales("document.execCommand('insertText', false, 'k');", 'rendu')}
  tourne = false;
  return { touches, ecart, ok: zone.value.includes('kkkkkkkkPhrase 2500 avec') };
})()`;
// The floor's text area, as the editor's text box was: same box, same font.
const AIRE_PLANCHER = `(() => {
  const aire = document.createElement('textarea');
  aire.id = 'texte';
  aire.spellcheck = false;
  aire.style.cssText = 'display: block; width: 1176px; box-sizing: border-box; min-height: 14em; font: 14px sans-serif; line-height: 1.5; padding: 8px 10px';
  document.body.append(aire);
  return true;
})()`;
const frappeTexte = (r) => `key→frame ms ${mediane(r.touches).toFixed(0)} / ${Math.max(...r.touches).toFixed(0)} (median/max), longest gap ${r.ecart.toFixed(0)} ms${r.ok ? '' : ' (keys lost)'}`;
const frappeSeule = (r) => `key→frame ms ${mediane(r.touches).toFixed(0)} / ${Math.max(...r.touches).toFixed(0)} (median/max), longest gap ${r.ecart.toFixed(0)} ms`;
const apresUn = (c) => `longest gap ms ${mediane(c.avec).toFixed(0)} / ${Math.max(...c.avec).toFixed(0)} (median/max; none: ${mediane(c.sans).toFixed(0)} / ${Math.max(...c.sans).toFixed(0)})`;

// Typing into the title with the live preview on, in bursts with pauses that let the preview
// rebuild between them: key to frame, the longest gap between frames while typing, and from
// the first key until the preview shows the last one typed (the page delivered to its frame
// and loaded), the longest gap over that whole span. The references, in the same window: with
// \`surPlace\`, the pages are built on the editor's own thread, as before the preview builder;
// with \`parLePont\`, the worker's page goes through the editor and the command bridge; with
// \`vue\`, the page shows in the host's own view over the panel, in a web process of its own,
// rather than in the panel's frame: the script then returns when the typing ends, with the
// page's time of the first key, and \`finFrappe\` ends the measure once the view shows the last
// key (looked at from here, through the inspector).
const frappe = ({ surPlace = false, parLePont = false, vue = false }) => `(async () => {
  const image = () => new Promise((r) => requestAnimationFrame(() => r(performance.now())));
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));
  const titre = document.getElementById('titre');
  const parFond = hp.apercuHtml;
  const deposer = hp.apercuDeposer;
  const livrer = hp.apercuLivrer;
  if (${surPlace}) hp.apercuHtml = async (type, m) => vmMoteur.TYPES[type].genererHtm(m);
  let depose = '';
  let charge = 0;
  hp.apercuDeposer = async (cadre, html) => { const r = await deposer(cadre, html); depose = html; charge = 0; return r; };
  hp.apercuLivrer = ${surPlace || parLePont} ? undefined
    : async (cadre, type, json, ...reste) => {
      // The text is read before it is handed over, and only where the frame's page is looked
      // for in it: decoding megabytes on the editor's thread is the bench's cost, not the editor's.
      const texte = ${vue} ? '' : new TextDecoder().decode(json);
      const r = await livrer(cadre, type, json, ...reste);
      depose = texte;
      charge = 0;
      return r;
    };
  const vue = hp.apercuVue;
  if (!${vue}) hp.apercuVue = undefined;
  await basculerApercuLive(true);
  const cadre = document.getElementById('apercu-live-cadre');
  cadre.addEventListener('load', () => { charge = performance.now(); });
  await pause(800);
  const debut = performance.now();
${RAFALES}
  const enFrappe = ecart;
  const fin = performance.now();
  const remettre = async () => {
    tourne = false;
    await basculerApercuLive(false);
    hp.apercuHtml = parFond;
    hp.apercuDeposer = deposer;
    hp.apercuLivrer = livrer;
    hp.apercuVue = vue;
  };
  if (${vue}) {
    window.finFrappe = async () => { const montre = performance.now() - debut; await pause(300); await remettre(); return { ecart, montre }; };
    return { touches, enFrappe, titre: titre.value };
  }
  // The page that holds the last key, loaded in its frame.
  while (!(depose.includes(titre.value) && charge > 0) && performance.now() - fin < 180000) await pause(20);
  const montre = performance.now() - debut;
  await pause(300);
  await remettre();
  return { touches, enFrappe, ecart, montre };
})()`;

// --sans-apercu leaves out the typing with the live preview on, the longest measure.
const sansApercu = process.argv.includes('--sans-apercu');
const noms = process.argv.slice(2).filter((a) => a !== '--sans-apercu');
const genres = noms.length ? noms : Object.keys(GENRES);
const d = await dossiersEssai();
const fichiers = {};
for (const k of genres) {
  const g = GENRES[k];
  const genre = await g.preparer();
  for (const n of [10, 5000]) {
    fichiers[`${k}-${n}`] = path.join(d.racine, `${k}-${n}.${g.ext}`);
    await writeFile(fichiers[`${k}-${n}`], genre.ecrire(g.modele(n)));
  }
  for (const [nom, octets] of Object.entries(g.aCote ?? {})) await writeFile(path.join(d.racine, nom), octets);
}

// The floor, in the same run and under the same load.
{
  const v = await Velmora.lancer({ dossiers: d, exe: path.resolve('build/plancher_webkit'), args: ['--saisie'],
    env: { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
  try {
    const page = await v.page('page.html', { delai: 60000 });
    // The inspector can reach the page before its body is parsed.
    await attendreQue(() => page.evaluer('!!document.getElementById("titre")'), { delai: 60000, message: 'champ du plancher' });
    const c = await page.evaluer(APRES_CHANGEMENT, { delai: 900000 });
    const f = await page.evaluer(FRAPPE_SEULE, { delai: 900000 });
    console.log(`floor (bare WebKitGTK, one text field): after one change, ${apresUn(c)}; typing, ${frappeSeule(f)}`);
    if (genres.includes('jcloze')) {
      await page.evaluer(AIRE_PLANCHER);
      for (const [nom, texte] of Object.entries(TEXTES_CLOZE)) {
        console.log(`floor, a text area holding the 5,000-gap text, ${nom}: ${frappeTexte(await page.evaluer(FRAPPE_TEXTE(texte), { delai: 900000 }))}`);
      }
    }
  } finally {
    await v.arreter();
  }
}

// A file is permitted when it is named on the command line: one launch per file. The page
// is loaded once, then again for the measure (a warm web process, as for a second window).
console.log('kind    items  open ms  undo ms  redo ms  (after 1 s)  preview built     key→frame ms (median/max)  longest gap ms (typing/until shown)  last key shown after ms');
for (const k of genres) {
  for (const n of [10, 5000]) {
    const f = fichiers[`${k}-${n}`];
    const v = await Velmora.lancer({ dossiers: d, args: [f], env: { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
    try {
      await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 60000, message: 'vm-0' });
      let page = await v.page(`editeur-${k}.html`, { delai: 60000 });
      await attendreQue(() => page.evaluer('!!window.HIST && HIST.pile.length > 0'), { delai: 120000, message: `${k} ${n}` });
      await naviguer(page, `'editeur-${k}.html?f=' + encodeURIComponent(${JSON.stringify(f)}) + '&x=1'`);
      await attendreQue(() => page.evaluer(`location.search.endsWith('&x=1') && document.readyState === 'complete'`),
        { delai: 120000, message: `${k} ${n}` });
      const ouverture = await page.evaluer(`new Promise((r) => {
        const pret = () => window.M && window.HIST && HIST.pile.length > 0 && ${GENRES[k].pret ?? 'true'};
        const f = () => (pret() ? requestAnimationFrame(() => r(performance.now())) : setTimeout(f, 2));
        f();
      })`);
      // Where the page draws the rest after its first frame: until it is all there.
      const toutLa = GENRES[k].tout ? await page.evaluer(`new Promise((r) => {
        const f = () => (${GENRES[k].tout(n)} ? requestAnimationFrame(() => r(performance.now())) : setTimeout(f, 2));
        f();
      })`) : null;
      // The file read by the kind's reader as the page reads it, then by xmldom alone (the
      // reader before the page's native parser served): the same bytes, one after the other.
      const lecture = await page.evaluer(`(() => {
        const T = vmMoteur.TYPES['${k}'];
        const octets = T.ecrire(M);
        const d = performance.now();
        T.lire(octets);
        const natif = performance.now() - d;
        const P = window.DOMParser;
        window.DOMParser = undefined;
        const e = performance.now();
        try { T.lire(octets); } finally { window.DOMParser = P; }
        return { natif, xmldom: performance.now() - e };
      })()`, { delai: 300000 });
      const taille = (await page.evaluer(`document.getElementById('etat').textContent.trim().split(' — ')[0] + ', ' + document.querySelectorAll('input, textarea').length + ' fields'`)) +
        `, file read ${lecture.natif.toFixed(0)} ms, by xmldom alone ${lecture.xmldom.toFixed(0)} ms` +
        (toutLa ? `, all drawn at ${toutLa.toFixed(0)} ms` : '');
      // Pages built on the editor's thread hold it for seconds at each rebuild: generous limits.
      const h = await page.evaluer(HISTOIRE, { delai: 900000 });
      const c = await page.evaluer(APRES_CHANGEMENT, { delai: 900000 });
      const seule = await page.evaluer(FRAPPE_SEULE, { delai: 900000 });
      const apresChangement = `${' '.repeat(14)}after one change, ${apresUn(c)}; typing without the preview, ${frappeSeule(seule)}`;
      if (sansApercu) {
        console.log(`${k.padEnd(7)} ${String(n).padStart(5)}  ${ouverture.toFixed(0).padStart(7)}  ${mediane(h.annul).toFixed(0).padStart(7)}  ${mediane(h.retab).toFixed(0).padStart(7)}  ` +
          `${mediane(h.annulPause).toFixed(0).padStart(5)} ${mediane(h.retabPause).toFixed(0).padStart(5)}  (${taille})`);
      }
      const modes = [[{ vue: true }, 'worker, view', 3], [{ surPlace: true }, 'on the page', 1],
        [{ parLePont: true }, 'worker, bridge', 1], [{}, 'worker, frame', 1]];
      for (const [i, [mode, ou, rondes]] of (sansApercu ? [] : modes).entries()) {
        const tours = [];
        for (let t = 0; t < rondes; t++) {
          let r = await page.evaluer(frappe(mode), { delai: 900000 });
          if (mode.vue) {
            const vue = await vueApercu(page);
            await attendreQue(() => vue.evaluer(`document.documentElement.outerHTML.includes(${JSON.stringify(r.titre)})`).catch(() => false),
              { delai: 180000, pas: 20, message: 'dernière touche dans la vue' });
            r = { ...r, ...(await page.evaluer('finFrappe()', { delai: 900000 })) };
          }
          tours.push(r);
        }
        const tete = i === 0
          ? `${k.padEnd(7)} ${String(n).padStart(5)}  ${ouverture.toFixed(0).padStart(7)}  ${mediane(h.annul).toFixed(0).padStart(7)}  ${mediane(h.retab).toFixed(0).padStart(7)}  ` +
            `${mediane(h.annulPause).toFixed(0).padStart(5)} ${mediane(h.retabPause).toFixed(0).padStart(5)}`
          : ' '.repeat(52);
        const touches = tours.flatMap((r) => r.touches);
        const ecarts = `${tours.map((r) => r.enFrappe.toFixed(0)).join(', ')} / ${tours.map((r) => r.ecart.toFixed(0)).join(', ')}`;
        console.log(`${tete}  ${ou.padEnd(14)}  ${mediane(touches).toFixed(0).padStart(12)} / ${Math.max(...touches).toFixed(0).padEnd(12)}  ` +
          `${ecarts.padStart(16)}${' '.repeat(Math.max(0, 21 - ecarts.length))}  ${mediane(tours.map((r) => r.montre)).toFixed(0).padStart(8)}${i === 0 ? `  (${taille})` : ''}`);
      }
      console.log(apresChangement);
      if (k === 'jcloze' && n === 5000) {
        for (const [nom, texte] of Object.entries(TEXTES_CLOZE)) {
          console.log(`${' '.repeat(14)}typing in the text itself, ${nom}: ${frappeTexte(await page.evaluer(FRAPPE_TEXTE(texte), { delai: 900000 }))}`);
        }
      }
      await page.evaluer('(window.modifie = false, localStorage.setItem("vm-apercu-live", "0"), true)');
    } finally {
      await v.arreter();
    }
  }
}
