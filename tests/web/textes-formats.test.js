// Every page format in every pupil language shows a subtitle naming its own kind of exercise
// (never a program) and an instruction asking for what the format asks of the pupil.
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { preparerTout, modelesDeChaqueFormat, enLangue } from '../pages/toutes-pages.mjs';
import { TYPES } from '../../web/src/moteur/registre.js';
import { LISTE, AJOUTS, textesEleves } from '../../web/src/moteur/langues.js';
import { TEXTES_PAGE, textePage } from '../../web/src/moteur/langue-page.js';
import { exerciceOral } from '../../web/src/moteur/jspeak/page.js';
import { readFileSync } from 'node:fs';
import { FORMATS_SOLUTION } from '../../web/src/moteur/jcloze/consigne-indice.js';

// Every pupil language, English first: the others are compared with it.
const LANGUES = ['en', ...LISTE.map(([code]) => code).filter((c) => c !== 'en')];
// Languages written in a script of their own: a text of theirs in Latin letters fell back.
const ECRITURES = { el: /\p{Script=Greek}/u, ko: /\p{Script=Hangul}/u, ar: /\p{Script=Arabic}/u };

// The task each format sets the pupil, where it is not its kind's own: formats of one task
// share their subtitle, formats of different tasks never do.
const TACHES = {
  'jcloze:jg': 'glossaire', 'jcloze:fia': 'erreurs', 'jcloze:fib': 'erreurs', 'jcloze:dictee': 'dictee',
  'jcross:motsmeles': 'motsmeles', 'jcross:motsmelesdef': 'motsmeles', 'jmatch:cartes': 'cartes',
  'jmix:lignes': 'lignes', 'jmm:jmm': 'carte', 'jmm:jhs': 'zones', 'jmm:jct': 'taper',
};
// Formats with an instruction of their own: no other format's, and not their kind's.
const CONSIGNES_PROPRES = ['jcloze:jg', 'jcloze:fia', 'jcloze:dictee', 'jcross:motsmeles', 'jmm:jhs', 'jmm:jct', 'jmm:jmm',
  'jmatch:cartes', 'jmatch:jmem'];

const PROGRAMMES = /\bJ(Match|Mix|Cloze|Quiz|Cross)\b|Hot ?Potatoes|Velmora|\s(mit|con|met|di|de)$/i;

const texte = (html) => String(html).replace(/<[^>]*>/g, '').replace(/\s+/g, ' ').trim();
const sousTitre = (html) => texte((/<h3 class="ExerciseSubtitle"[^>]*>([\s\S]*?)<\/h3>/.exec(html) || [])[1] ?? '');
const consigne = (html) => texte((/<div id="Instructions"[^>]*>([\s\S]*?)<\/div>/.exec(html) || [])[1] ?? '');

const pages = {};
before(async () => {
  await preparerTout();
  for (const code of LANGUES) {
    pages[code] = {};
    for (const { cle, format, modele } of modelesDeChaqueFormat()) {
      const html = TYPES[cle].genererHtm(enLangue(modele, cle, code));
      pages[code][`${cle}:${format}`] = { cle, sousTitre: sousTitre(html), consigne: consigne(html) };
    }
  }
});

test('each format names its own kind of exercise, in the pupil\'s language, and no program', () => {
  for (const code of LANGUES) {
    const p = pages[code];
    for (const [nom, { cle, sousTitre: s }] of Object.entries(p)) {
      // A timeline has no stock subtitle.
      if (cle === 'jtl') continue;
      assert.ok(s !== '', `${code} ${nom}`);
      assert.doesNotMatch(s, PROGRAMMES, `${code} ${nom}: ${s}`);
      // "Quiz" is German, Dutch and Italian too.
      if (code !== 'en' && s !== 'Quiz') assert.notEqual(s, pages.en[nom].sousTitre, `${code} ${nom} is still English: ${s}`);
      if (ECRITURES[code]) assert.match(s, ECRITURES[code], `${code} ${nom}: ${s}`);
      const tache = TACHES[nom] ?? cle;
      for (const [autre, { cle: c, sousTitre: t }] of Object.entries(p)) {
        if (c === 'jtl') continue;
        const memeTache = (TACHES[autre] ?? c) === tache;
        if (memeTache) assert.equal(t, s, `${code} ${nom} / ${autre}`);
        else assert.notEqual(t, s, `${code} ${nom} / ${autre}: ${s}`);
      }
    }
  }
});

test('a format whose task differs from its kind\'s asks for its own task, in the pupil\'s language', () => {
  for (const code of LANGUES) {
    const p = pages[code];
    const vues = new Map();
    for (const nom of CONSIGNES_PROPRES) {
      const { cle, consigne: c } = p[nom];
      assert.ok(c !== '', `${code} ${nom}`);
      if (code !== 'en') assert.notEqual(c, pages.en[nom].consigne, `${code} ${nom} is still English: ${c}`);
      if (ECRITURES[code]) assert.match(c, ECRITURES[code], `${code} ${nom}: ${c}`);
      const standard = p[`${cle}:standard`] ?? p['jmatch:liste'];
      assert.notEqual(c, standard.consigne, `${code} ${nom} keeps its kind's instruction: ${c}`);
      // Only the two word searches share one.
      const tache = TACHES[nom];
      assert.ok(!vues.has(c) || vues.get(c) === tache, `${code} ${nom} shares ${vues.get(c)}'s instruction`);
      vues.set(c, tache);
    }
    // The timeline's own instruction, which no language file holds.
    if (code !== 'en') assert.notEqual(p['jtl:standard'].consigne, pages.en['jtl:standard'].consigne, `${code} jtl is still English`);
    if (ECRITURES[code]) assert.match(p['jtl:standard'].consigne, ECRITURES[code], `${code} jtl`);
    // Where the hint button shows the whole solution, the instruction does not promise a letter.
    for (const format of FORMATS_SOLUTION) {
      const c = p[`jcloze:${format}`].consigne;
      assert.notEqual(c, p['jcloze:standard'].consigne, `${code} jcloze:${format} promises a letter`);
      if (code !== 'en') assert.notEqual(c, pages.en[`jcloze:${format}`].consigne, `${code} jcloze:${format} is still English`);
    }
    // No gaps, no Check, no Hint where a format has none of them.
    for (const nom of ['jcloze:jg', 'jcross:motsmeles', 'jmm:jhs']) {
      assert.doesNotMatch(p[nom].consigne, new RegExp(pages[code]['jcloze:standard'].consigne.slice(0, 12)), `${code} ${nom}`);
    }
  }
  // An Arabic matching page moves the cards on its left onto those on its right.
  assert.match(pages.ar['jmatch:liste'].consigne, /التي على اليسار.*التي على اليمين/);
});

test('a file keeping a former stock subtitle that named a program shows today\'s; a teacher\'s own stays', () => {
  const cas = [
    ['jmatch', 'jm', 'de', 'Eine Zuordnungsübung mit JMatch', 'Zuordnungsübung'],
    ['jmix', 'jx', 'es', 'Construído con JMix', 'Ejercicio de ordenar frases'],
    ['jmix', 'jx', 'nl', 'Aangemaakt met JMix', 'Zinnen ordenen'],
    ['jcloze', 'jc', 'it', 'Esercizio di riempimento di', 'Esercizio di completamento'],
    ['jmix', 'jx', 'es', 'Mi ejercicio con JMix', 'Mi ejercicio con JMix'],
  ];
  for (const [cle, propre, code, avant, apres] of cas) {
    const m = modelesDeChaqueFormat().find((x) => x.cle === cle).modele;
    enLangue(m, cle, code);
    m[propre]['exercise-subtitle'] = avant;
    assert.equal(sousTitre(TYPES[cle].genererHtm(m)), apres, `${code} ${avant}`);
  }
});

test('an Arabic matching file keeping the former instruction, which moved the cards from the right, shows today\'s', () => {
  const m = modelesDeChaqueFormat().find((x) => x.cle === 'jmatch' && x.format === 'liste').modele;
  enLangue(m, 'jmatch', 'ar');
  m.jm.instructions = 'صِل العناصر التي على اليمين بالعناصر التي على اليسار.';
  assert.match(consigne(TYPES.jmatch.genererHtm(m)), /^صِل العناصر التي على اليسار بالعناصر التي على اليمين/);
  m.jm.instructions = 'صِل كل بلد بعاصمته.';
  assert.equal(consigne(TYPES.jmatch.genererHtm(m)), 'صِل كل بلد بعاصمته.');
});

// The program's own pupil texts (Finish, its warnings, the mistake counter, Solution, Sentence)
// and the names the page scripts give their controls, looked up as a page looks them up.
// Where a language's word truly is the English one, it is listed here with the reason.
const MEMES_MOTS = {
  'fr jmatch/solution-caption': 'French writes "Solution" as English does',
  'fr zone': 'French writes "Zone" as English does',
  'nl oral/indice': 'the Dutch hint button says "Hint"',
};
const textesPropres = (code) => {
  const t = {};
  for (const section of Object.keys(AJOUTS.en)) {
    const sec = textesEleves(code, section).sec;
    for (const k of Object.keys(AJOUTS.en[section])) t[`${section}/${k}`] = sec[k];
  }
  for (const k of Object.keys(TEXTES_PAGE.en)) t[k] = textePage(code, k, '{0}', '{1}', '{2}', '{3}');
  return t;
};

// The oral page's texts, as the page gets them from an exercise whose stock texts are in that
// language; the English ones are the page script's own.
const ORAL_ANGLAIS = Function('return {' + /var TEXTES = \{([\s\S]*?)\n {2}\};/
  .exec(readFileSync(new URL('../../web/oral/exercice.js', import.meta.url), 'utf8'))[1] + '}')();
const textesOraux = (code) => {
  const t = exerciceOral({ titre: 'T', items: ['Hello'], jsk: {}, g: textesEleves(code, 'jquiz').g }).textes ?? ORAL_ANGLAIS;
  return Object.fromEntries(Object.keys(ORAL_ANGLAIS).map((k) => [`oral/${k}`, t[k]]));
};
// Names that stay as they are in every language: the oral page's folder, the web's scheme,
// megabytes.
const NOMS = /\boral\b|\bhttps\b|\bMB\b/g;

test('the program\'s own pupil texts and control names exist in every pupil language, none left in English', () => {
  const en = { ...textesPropres('en'), ...textesOraux('en') };
  assert.ok(Object.keys(en).length > 60);
  for (const code of LANGUES.slice(1)) {
    const t = { ...textesPropres(code), ...textesOraux(code) };
    for (const [k, anglais] of Object.entries(en)) {
      const v = t[k];
      assert.ok(typeof v === 'string' && /\p{L}/u.test(v), `${code} ${k}: ${v}`);
      if (Object.hasOwn(MEMES_MOTS, `${code} ${k}`)) assert.equal(v, anglais, `${code} ${k} is no longer an exception`);
      else assert.notEqual(v, anglais, `${code} ${k} is still English: ${v}`);
      // Placeholders the page fills in stay, so a number or a card's text is never lost.
      for (const marque of anglais.match(/\[n\]|\{\d\}/g) || []) assert.ok(v.includes(marque), `${code} ${k} lost ${marque}: ${v}`);
      if (ECRITURES[code]) {
        const lettres = v.replace(/\[n\]|\{\d\}/g, '').replace(NOMS, '');
        assert.match(lettres, ECRITURES[code], `${code} ${k}: ${v}`);
        assert.doesNotMatch(lettres, /[A-Za-z]/, `${code} ${k}: ${v}`);
      }
    }
  }
});
