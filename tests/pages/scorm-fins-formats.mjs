// What a pupil does on each format's small page (toutes-pages.mjs) for the platform table of
// ends: `juste` puts everything right (without the last check where the page has a Check:
// Finish then ends it), `reste` does part of it and leaves items to do. Buttons and boxes are
// used as a pupil uses them; moves that need a drag put the cards in place through the page's
// own order, as its move buttons do.
import { injecterPont2004 } from '../../web/src/hote/scorm.js';
import { modelesDeChaqueFormat, documentsDe, genererPage } from './toutes-pages.mjs';
import assert from 'node:assert/strict';
import { lancerDocuments, constatsFins } from './scorm-plateforme-outils.mjs';

const fermer = async (exo) => {
  if (await exo.locator('#FeedbackDialog[open]').count()) await exo.locator('#FeedbackOKButton').click();
};

// The quiz: each question shown answered right, one after the other; the last ends it.
const quiz = (combien) => async (exo, cadre) => {
  const questions = await cadre.evaluate(() => QOrder.map((q) => ({ q, multi: I[q][2] === '3',
    justes: I[q][3].map((a, i) => (a[2] >= 1 ? i : -1)).filter((i) => i > -1) })));
  for (const [k, { q, multi, justes }] of questions.slice(0, combien ?? questions.length).entries()) {
    if (k > 0) await exo.locator('#NextQButton').click();
    if (multi) {
      for (const a of justes) await exo.locator(`#Q_${q}_${a} .MSelLabel`).click();
      await exo.locator(`#Q_${q} > button.FuncButton`).click();
    } else {
      await exo.locator(`#Q_${q}_${justes[0]}_Btn`).click();
    }
    if (combien !== undefined || k < questions.length - 1) await fermer(exo);
  }
};

// Gap-fills: the first accepted answer of the first `combien` gaps, as each format takes it.
const trous = (format, combien) => async (exo, cadre) => {
  const reponses = (await cadre.evaluate(() => I.map((t) => t[1][0][0]))).slice(0, combien);
  for (const [n, mot] of reponses.entries()) {
    if (format === 'jcdd') await exo.locator(`#Gap${n}`).selectOption({ label: mot });
    else if (format === 'choix') await exo.locator(`#Gap${n} button`, { hasText: mot }).click();
    else if (format === 'glisser') {
      await exo.locator('#BanqueMots [id^="Mot"]', { hasText: mot }).first().click();
      await exo.locator(`#GapSlot${n}`).click();
    } else if (format === 'fia' || format === 'fib') {
      await exo.locator(`#GapSpan${n}`).click();
      await fermer(exo);
      if (format === 'fib') await exo.locator(`#Gap${n}`).fill(mot);
    } else await exo.locator(`#Gap${n}`).fill(mot);
  }
};

// A jumbled sentence: its parts in order, by click (`Seg`) or tap (`Card`).
const phrase = (prefixe, combien) => async (exo, cadre) => {
  const n = combien ?? await cadre.evaluate(() => Segments.length);
  for (let i = 0; i < n; i++) await exo.locator(`#${prefixe}${i}`).click();
};
// Several sentences: each put right and checked; the last check ends the set.
const phrases = (prefixe, combien) => async (exo, cadre) => {
  const total = await cadre.evaluate(() => Phrases.length);
  for (let p = 0; p < (combien ?? total); p++) {
    await phrase(prefixe)(exo, cadre);
    await exo.locator('#CheckButton1').click();
    if (combien !== undefined || p < total - 1) await fermer(exo);
  }
};

// Lines and timeline cards: in the accepted order, or that order with the last two swapped.
const ordre = (dessiner, faux) => async (exo, cadre) => cadre.evaluate(([d, f]) => {
  Ordre = Ordres[0].slice();
  if (f) Ordre.splice(Ordre.length - 2, 2, Ordre[Ordre.length - 1], Ordre[Ordre.length - 2]);
  window[d]();
}, [dessiner, faux]);

// Matching lists: the right item in the first `combien` lists.
const listes = (combien) => async (exo, cadre) => {
  const l = await cadre.evaluate(() => Listes.map((L) => ({ id: L.Sel.id,
    juste: [...L.Sel.options].find((o) => o.value !== '-1' && GroupesDe(o.value).indexOf(L.Groupe) > -1)?.value })));
  for (const { id, juste } of l.slice(0, combien)) await exo.locator(`#${id}`).selectOption(juste);
};
// Matching cards: tapped, then their zone tapped.
const cartesAPlacer = (combien) => async (exo, cadre) => {
  const groupes = await cadre.evaluate(() => [...document.querySelectorAll('#CardPool [data-groupe]')].map((c) => [c.id, c.getAttribute('data-groupe')]));
  for (const [id, g] of groupes.slice(0, combien)) {
    await exo.locator(`[id="${id}"]`).click();
    await exo.locator(`.DropZone[data-groupe="${g}"]`).click();
  }
};
// The memory game: pairs turned two by two.
const paires = (combien) => async (exo, cadre) => {
  const liste = await cadre.evaluate(() => {
    const p = {};
    Cartes.forEach((c) => { (p[c.Paire] ??= []).push(c.El.id); });
    return Object.values(p);
  });
  for (const [a, b] of liste.slice(0, combien)) {
    await exo.locator(`[id="${a}"]`).click();
    await exo.locator(`[id="${b}"]`).click();
    await cadre.waitForFunction(() => Retournees.length === 0);
  }
};
// Flashcards: each judged known.
const paquet = (combien) => async (exo, cadre) => {
  const n = combien ?? await cadre.evaluate(() => Paquet.length);
  for (let i = 0; i < n; i++) {
    await exo.locator('#BoutonRetourner').click();
    await exo.locator('#BoutonSavais').click();
  }
};
// Map pages: a card tapped then its zone, the zone asked for clicked, or the name typed; the
// cards and names count once checked (Finish counts only the zones already found).
const carte = (format, combien) => async (exo, cadre) => {
  const n = combien ?? await cadre.evaluate(() => Zones.length);
  for (let k = 0; k < n; k++) {
    if (format === 'jmm') {
      await exo.locator(`#Card_${k}`).click();
      await exo.locator(`#Zone_${k}`).click();
    } else if (format === 'jhs') {
      await exo.locator(`#Zone_${await cadre.evaluate(() => Ordre[Position])}`).click();
    } else {
      await exo.locator(`#JctIn${k}`).fill(await cadre.evaluate((i) => Zones[i].label, k));
    }
  }
  if (format !== 'jhs') {
    await exo.locator('#CheckButton1').click();
    if (combien !== undefined) await fermer(exo);
  }
};
// Crossword: the letters of the first `combien` words (all: every cell) put in the grid.
const grille = (combien) => async (exo, cadre) => cadre.evaluate((c) => {
  let mots = 0;
  for (let r = 0; r < L.length; r++) {
    for (let k = 0; k < L[r].length; k++) {
      for (const dir of ['A', 'D']) {
        if (!StartsWord(dir, r, k)) continue;
        mots++;
        if (c !== null && mots > c) continue;
        for (const [i, j] of WordCells(dir, r, k)) {
          G[i][j] = L[i][j];
          DrawCell(i, j);
        }
      }
    }
  }
}, combien ?? null);
// Word search: the first `combien` words selected from end to end.
const mots = (combien) => async (exo, cadre) => {
  const places = await cadre.evaluate(() => WsActifs().map((m) => WsPlaces[m]));
  for (const p of places.slice(0, combien)) {
    await exo.locator(`#Ws_${p.r}_${p.c}`).click();
    await exo.locator(`#Ws_${p.r + p.dr * (p.n - 1)}_${p.c + p.dc * (p.n - 1)}`).click();
  }
};

// [cle, format (the timeline: 'exercice' or 'decouverte')] → {juste, reste, fin?}: `fin` is
// the page's own end with items left where it has no Finish button.
// `cache`: the page's Finish cannot tell what is left before a check without giving the
// answers away, so that all right, its first press warns too.
const ACTIONS = {
  'jquiz standard': { juste: quiz(), reste: quiz(1) },
  ...Object.fromEntries(['standard', 'fia', 'fib', 'jcdd', 'choix', 'dictee', 'glisser'].map((f) => [`jcloze ${f}`,
    { juste: trous(f), reste: trous(f, 1), cache: ['standard', 'fib', 'dictee'].includes(f) }])),
  'jmix standard': { juste: phrase('Seg'), reste: phrase('Seg', 2), cache: true },
  'jmix glisser': { juste: phrase('Card'), reste: phrase('Card', 2), cache: true },
  'jmix plusieurs': { juste: phrases('Seg'), reste: phrases('Seg', 1) },
  'jmix glisserplusieurs': { juste: phrases('Card'), reste: phrases('Card', 1) },
  'jmix lignes': { juste: ordre('Draw'), reste: ordre('Draw', true), cache: true },
  'jmatch liste': { juste: listes(), reste: listes(1), cache: true },
  ...Object.fromEntries(['glisser', 'jmh', 'jms', 'jmsv'].map((f) => [`jmatch ${f}`,
    { juste: cartesAPlacer(), reste: cartesAPlacer(1), cache: f === 'glisser' }])),
  'jmatch jmem': { juste: paires(), reste: paires(1), fin: (exo) => exo.locator('#SolutionButton').click() },
  // The pack has no Finish: it ends once every card is judged.
  'jmatch cartes': { juste: paquet(), reste: paquet(1), sansFin: true },
  ...Object.fromEntries(['jmm', 'jhs', 'jct'].map((f) => [`jmm ${f}`, { juste: carte(f), reste: carte(f, 1) }])),
  'jcross standard': { juste: grille(), reste: grille(1), cache: true },
  'jcross motsmeles': { juste: mots(), reste: mots(1) },
  'jcross motsmelesdef': { juste: mots(), reste: mots(1) },
  'jtl exercice': { juste: ordre('Dessiner'), reste: ordre('Dessiner', true), cache: true },
  // Read in order: right from the start.
  'jtl decouverte': { juste: async () => {}, lue: true },
};

// The rows of the kinds given: every format's small page with its Finish button, as a
// platform launches it (the 2004 bridge added as a 2004 package adds it).
export function lignesFins(cles) {
  const lignes = [];
  for (const e of modelesDeChaqueFormat({ sec: { 'include-finish': '1' }, g: { 'include-scorm-12': '1' } })) {
    if (!cles.includes(e.cle)) continue;
    const variantes = e.cle === 'jtl' ? ['exercice', 'decouverte'].map((f) => ({ ...e, format: f, modele: { ...e.modele, format: f } })) : [e];
    for (const v of variantes) {
      const actions = ACTIONS[`${v.cle} ${v.format}`];
      if (!actions) continue;
      const html = genererPage(v);
      lignes.push({
        nom: `${v.cle} ${v.format}`,
        ...actions,
        ouvrir: (version) => {
          const documents = documentsDe(version === '2004' ? injecterPont2004(html) : html);
          return lancerDocuments({ ...documents, '/exo.htm': documents['/page.html'] }, '/exo.htm', version);
        },
      });
    }
  }
  return lignes;
}

// What each end must leave: all right, "completed" and the score shown (100, or none for a
// page read, not scored), Finish ending at once unless it cannot tell; Finish with items left, a warning first,
// then "incomplete" and the score shown; leaving, "incomplete" and what Finish showed at the
// same point; the objectives alike. No call refused, no page error, whatever the end. `formats`: how many rows the
// family must have, so that a format that stops building is not passed over.
export async function verifierFins(lignes, formats) {
  assert.equal(lignes.length, formats, lignes.map((l) => l.nom).join(', '));
  const constats = await constatsFins(lignes);
  const lue = Object.fromEntries(lignes.map((l) => [l.nom, !!l.lue]));
  const propre = Object.fromEntries(lignes.map((l) => [l.nom, !!l.fin]));
  const sansFin = Object.fromEntries(lignes.map((l) => [l.nom, !!l.sansFin]));
  const cache = Object.fromEntries(lignes.map((l) => [l.nom, !!l.cache]));
  const ecarts = [];
  for (const c of constats) {
    const [nom, fin] = [c.quoi.replace(/ (1\.2|2004) \w+$/, ''), c.quoi.split(' ').pop()];
    const attendu = {
      // Read in order, the page starts with nothing left: Finish ends at once, "completed",
      // with no score.
      juste: { statut: 'completed', garde: lue[nom] ? null : 100, montre: lue[nom] ? null : 100, avertit: cache[nom] },
      finir: { statut: 'incomplete', garde: c.montre, avertit: !propre[nom] },
      // With no Finish, leaving has no shown score to match; read, it stores none.
      quitter: sansFin[nom] ? { statut: 'incomplete' } : { statut: 'incomplete', garde: lue[nom] ? null : c.montre },
    }[fin];
    const vu = Object.fromEntries(Object.keys(attendu).map((k) => [k, c[k]]));
    if (JSON.stringify(vu) !== JSON.stringify(attendu)) ecarts.push(`${c.quoi}: ${JSON.stringify(vu)} ≠ ${JSON.stringify(attendu)}`);
    // An objective stands for a question or the whole exercise: done only where it was.
    if (fin === 'juste' ? c.objectifs.some((o) => o !== 'completed') : c.objectifs.length && c.objectifs.every((o) => o === 'completed')) {
      ecarts.push(`${c.quoi}: objectives ${c.objectifs.join(', ')}`);
    }
    if (fin === 'finir' && !(c.montre < 100)) ecarts.push(`${c.quoi}: items left show ${c.montre} %`);
    if (c.refuses !== 0) ecarts.push(`${c.quoi}: ${c.refuses} call(s) refused`);
    if (c.erreurs.length) ecarts.push(`${c.quoi}: ${c.erreurs.join(' / ')}`);
  }
  assert.deepEqual(ecarts, []);
  return constats;
}
