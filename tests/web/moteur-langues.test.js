import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import * as fs from '../../web/src/moteur/fichiers-virtuels.js';
import { lireCfg, SECTIONS, CHEMIN_BASE } from '../../web/src/moteur/defauts.js';
import { lireXml } from '../../web/src/moteur/xml.js';
import langues, {
  LISTE,
  textesEleves,
  estTexte,
  AJOUTS,
  consigneRemplacable,
  CONSIGNES,
  cheminLangue,
} from '../../web/src/moteur/langues.js';
import { sousTitreFormat } from '../../web/src/moteur/sous-titres.js';
import { fichiersLangues, cheminFichier } from '../../scripts/ecrire-langues.mjs';
import { tableMoteur, RACINE } from './outils-moteur.js';

const TABLE = await tableMoteur();
fs.installerFichiers(TABLE);

const CODES = LISTE.map(([c]) => c);
const TRADUITS = CODES.filter((c) => c !== 'en');
const TOUTES = ['jcloze', 'jmatch', 'jcross', 'jmix', 'jquiz', 'global'];
const SECTIONS_DE = (code) =>
  code === 'da' ? ['jcloze', 'jmix', 'global'] : code === 'ar' || code === 'tr' ? ['jquiz', 'global'] : TOUTES;
const BASE = lireCfg(CHEMIN_BASE);
const table = async (code) => (await import(path.join(RACINE, 'scripts/langues', code + '.mjs'))).default;
const aDesLettres = (v) => /\p{L}/u.test(v);
// Words that several languages write as English does.
const COMME_L_ANGLAIS = new Set(['global/ok-caption', 'global/hint-caption', 'jquiz/exercise-subtitle']);

test('the language list: 25 codes in menu order, each with its file', () => {
  assert.equal(LISTE.length, 25);
  assert.deepEqual(LISTE.slice(0, 6).map(([c]) => c), ['af', 'ca', 'da', 'de', 'et', 'en']);
  assert.deepEqual(LISTE.at(-1), ['ko', '한국어']);
  assert.equal(new Set(CODES).size, 25);
  assert.equal(cheminLangue('en'), '/moteur/english7.cfg');
  for (const c of TRADUITS) assert.ok(Object.hasOwn(TABLE, `/moteur/cfg-langues/${c}.cfg`), c);
  assert.deepEqual(
    readdirSync(path.join(RACINE, 'web/moteur/cfg-langues')).sort(),
    TRADUITS.map((c) => c + '.cfg').sort(),
  );
  assert.equal(langues.LISTE, LISTE);
});

test('the script reproduces the committed language files byte for byte', async () => {
  const fichiers = await fichiersLangues();
  assert.deepEqual([...fichiers.keys()].sort(), [...TRADUITS].sort());
  for (const [code, octets] of fichiers) {
    assert.ok(readFileSync(cheminFichier(code)).equals(octets), `${code}.cfg differs from what the script writes`);
  }
});

test('each file: ISO-8859-1, only its sections, the base keys in order, its own texts', async () => {
  const extras = [];
  for (const code of TRADUITS) {
    const octets = Buffer.from(TABLE[`/moteur/cfg-langues/${code}.cfg`], 'base64');
    assert.ok(octets.subarray(0, 45).toString('latin1').startsWith('<?xml version="1.0" encoding="ISO-8859-1"?>\n\n'), code);
    const racine = lireXml(octets).doc.documentElement;
    const noms = [];
    for (let n = racine.firstChild; n; n = n.nextSibling) if (n.nodeType === 1) noms.push(n.nodeName);
    assert.equal(noms.pop(), 'version', code);
    const autres = noms.filter((n) => !SECTIONS.includes(n));
    if (autres.length) extras.push(code);
    assert.ok(autres.length <= 1, code);
    assert.deepEqual(noms.filter((n) => SECTIONS.includes(n)).sort(), [...SECTIONS_DE(code)].sort(), code);

    const cfg = lireCfg(cheminLangue(code));
    assert.deepEqual(cfg.jtl, {}, code);
    const source = await table(code);
    for (const s of SECTIONS_DE(code)) {
      assert.deepEqual(Object.keys(cfg[s]), Object.keys(BASE[s]), `${code} ${s}: keys`);
      for (const [k, v] of Object.entries(cfg[s])) {
        const anglais = BASE[s][k];
        if (!estTexte(k, anglais) || !aDesLettres(anglais)) {
          assert.equal(v, anglais, `${code} ${s}/${k} keeps the base value`);
          continue;
        }
        // Read back through both decodings: accents as bytes, other scripts as references.
        assert.equal(v, source[s][k], `${code} ${s}/${k}`);
        if (!COMME_L_ANGLAIS.has(`${s}/${k}`)) assert.notEqual(v, anglais, `${code} ${s}/${k} is still English`);
      }
    }
  }
  assert.equal(extras.length, 3, `files with an extra section: ${extras}`);
});

test('text filter', () => {
  const cas = [
    ['guess-correct', 'Correct!', true],
    ['last-q-caption', '<=', true],
    ['correct-indicator', '✔', true],
    ['exercise-subtitle', '  Quiz ', true],
    ['instructions', '', false],
    ['instructions', ' \n ', false],
    ['instructions', undefined, false],
    ['questions-to-show', 5, false],
    ['include-hint', '1', false],
    ['top-frame-size', ' 25 ', false],
    ['minimum-gap-size', '-3.5', false],
    ['next-ex-url', 'nextpage.htm', false],
    ['contents-url', 'contents.htm', false],
    ['text-color', '#000000', false],
    ['border-colour', 'red', false],
    ['font-face', 'Geneva,Arial,sans-serif', false],
    ['font-size', 'medium', false],
    ['user-string-2', 'two', false],
    ['top-frame-units', '%', false],
    ['graphic-url', 'logo.png', false],
    ['separate-javascript-file', 'oui', false],
    ['formmail-url', 'https://example.invalid/f', false],
    ['frame-target', '_top', false],
    ['email', 'prof@example.invalid', false],
    ['header-code', '<meta>', false],
    ['page-look', 'tuiles', false],
    ['keypad-characters', 'éè', false],
  ];
  for (const [cle, valeur, attendu] of cas) assert.equal(estTexte(cle, valeur), attendu, `${cle}=${valeur}`);
});

test('French gap-fill: the file texts, the program own keys, nothing else', async () => {
  const { sec, g, defauts } = textesEleves('fr', 'jcloze');
  assert.equal(sec['finish-caption'], 'Terminer');
  assert.equal(sec['mistake-counter-caption'], 'Erreurs restantes :');
  assert.equal(sec['finish-warning'], '[n] trou(s) pas encore juste(s) : ils compteront 0. Cliquez encore pour terminer.');
  const fr = await table('fr');
  for (const [k, v] of Object.entries(fr.jcloze)) assert.equal(sec[k], v, k);
  assert.deepEqual(Object.keys(sec).sort(), [...Object.keys(fr.jcloze), ...Object.keys(AJOUTS.fr.jcloze)].sort());
  for (const [k, v] of [...Object.entries(sec), ...Object.entries(g)]) assert.ok(estTexte(k, v), `${k}=${v}`);
  assert.equal(g['check-caption'], 'Vérifier');
  assert.equal('include-back' in g || 'page-bg-color' in g || 'user-string-1' in g, false);
  assert.equal(new Set(defauts).size, defauts.length);
});

test('languages and kinds that the files or the tables do not cover', () => {
  const da = textesEleves('da', 'jquiz');
  assert.equal(da.g['check-caption'], 'Tjek');
  assert.equal(da.g['your-score-is'], 'Din score er ');

  // The timeline's texts come from the program's table, in every pupil language.
  assert.equal(textesEleves('ko', 'jtl').sec.instructions, '연표를 읽으세요. 각 카드를 알맞은 날짜 앞에 놓으세요.');
  assert.deepEqual(textesEleves('fr', 'jtl').sec, {
    instructions: 'Lis la frise. Place chaque carte devant sa date.',
    'guess-correct': 'Correct !',
    'guess-incorrect': 'Certaines cartes ne sont pas encore devant la bonne date.',
    'finish-warning': 'Certaines cartes ne sont pas placées : elles compteront 0. Clique encore pour terminer.',
    'finish-caption': 'Terminer',
  });
  // English: the base file's quiz texts (its empty instructions left out) under the own keys.
  const en = textesEleves('en', 'jquiz').sec;
  assert.equal(en['exercise-subtitle'], 'Quiz');
  assert.equal(en['finish-caption'], 'Finish');
  assert.equal('instructions' in en, false);
  // Turkish, whose file has the quiz only, has the program's own keys in Turkish.
  assert.equal(textesEleves('tr', 'jquiz').sec['finish-caption'], 'Bitir');
  // Danish and Turkish files lack kinds: the engine's own texts in that language stand in for
  // every text of the base file, none left as the English one ("Quiz" is Danish too).
  const propres = new Set(Object.values(AJOUTS.en).flatMap((s) => Object.keys(s)));
  for (const [code, sections] of [['da', ['jmatch', 'jcross', 'jquiz']], ['tr', ['jcloze', 'jmatch', 'jcross', 'jmix']]]) {
    for (const section of sections) {
      const t = textesEleves(code, section).sec;
      const anglais = textesEleves('en', section).sec;
      for (const [k, v] of Object.entries(anglais)) {
        if (propres.has(k) || !/\p{L}/u.test(v)) continue;
        assert.ok(Object.hasOwn(t, k), `${code} ${section}/${k}`);
        if (v !== 'Quiz') assert.notEqual(t[k], v, `${code} ${section}/${k}`);
      }
    }
  }
  // Arabic has no file section but the quiz's: the engine's own Arabic texts stand in, one
  // for every text the English page would show, with no Latin word left.
  for (const section of ['jcloze', 'jmatch', 'jmix', 'jcross', 'jtl', 'jquiz']) {
    const ar = textesEleves('ar', section).sec;
    const anglais = textesEleves('en', section).sec;
    const manquants = Object.keys(anglais).filter((k) => /\p{L}/u.test(anglais[k]) && !(k in ar));
    assert.deepEqual(manquants, [], section);
    for (const [k, v] of Object.entries(ar)) assert.doesNotMatch(v.replace(/\[(n|\?)\]/g, ''), /[A-Za-z]/, `${section}/${k}`);
  }

  for (const code of ['xx', '', 'EN', 'pt-br', '__proto__', undefined]) {
    assert.throws(() => textesEleves(code, 'jquiz'), { message: 'langue inconnue : ' + code });
  }
});

// The map shares the matching section, whose instruction asks for pairs: a map gets its own
// stock instruction in the chosen language, replacing a stock one in any language only.
test('a map\'s instruction follows the pupil language; a teacher\'s own stays', () => {
  const cas = [
    // language, instruction the map has, instruction after applying
    ['fr', 'Place the labels on the correct areas.', 'Place les étiquettes sur les bonnes zones.'],
    ['de', 'Place les étiquettes sur les bonnes zones.', 'Lege die Etiketten auf die richtigen Bereiche.'],
    ['en', 'Lege die Etiketten auf die richtigen Bereiche.', 'Place the labels on the correct areas.'],
    ['pt-BR', '', 'Coloque as etiquetas nas áreas certas.'],
    ['fr', 'Match the items on the right to the items on the left.', 'Place les étiquettes sur les bonnes zones.'],
    ['fr', 'Trouve les volcans sur la carte.', 'Trouve les volcans sur la carte.'],
  ];
  for (const [code, avant, attendu] of cas) {
    const { sec, defauts } = textesEleves(code, 'jmatch', 'jmm');
    const apres = consigneRemplacable(avant, defauts) ? sec.instructions : avant;
    assert.equal(apres, attendu, `${code} ${avant}`);
  }
  // Every pupil language has a map text of its own, whatever the interface language.
  globalThis.VM_LANGUE = { langue: () => 'fr' };
  try {
    assert.equal(textesEleves('ko', 'jmatch', 'jmm').sec.instructions, '이름표를 알맞은 영역에 놓으세요.');
  } finally {
    delete globalThis.VM_LANGUE;
  }
  // The matching kind keeps its own.
  assert.notEqual(textesEleves('fr', 'jmatch').sec.instructions, 'Place les étiquettes sur les bonnes zones.');
});

test('every language and kind gives texts only, and the same originals list', () => {
  for (const type of ['jquiz', 'jcloze', 'jmix', 'jmatch', 'jcross', 'jtl']) {
    let originaux = null;
    for (const code of CODES) {
      const r = textesEleves(code, type);
      for (const [k, v] of [...Object.entries(r.sec), ...Object.entries(r.g)]) assert.ok(estTexte(k, v), `${code} ${type} ${k}`);
      if (SECTIONS_DE(code).includes(type)) assert.ok(Object.keys(r.sec).length > 0, `${code} ${type}`);
      assert.ok(Object.keys(r.g).length >= 18, code);
      // The originals depend on the kind only.
      if (originaux) assert.deepEqual(r.defauts, originaux, `${code} ${type}`);
      originaux = r.defauts;
    }
    const sec = textesEleves('nl', type).sec;
    for (const k of CONSIGNES) if (sec[k]) assert.ok(originaux.includes(sec[k]), `${type} ${k}`);
  }
  assert.deepEqual(textesEleves('fr', 'jspeak'), {
    sec: {},
    g: textesEleves('fr', 'jquiz').g,
    defauts: ['Listen to each word or sentence, then repeat it.'],
  });
});

test('a language whose file cannot be read fails alone and drops out of the originals', () => {
  const sans = { ...TABLE };
  delete sans['/moteur/cfg-langues/sl.cfg'];
  fs.installerFichiers(sans);
  try {
    assert.throws(() => textesEleves('sl', 'jcloze'), { message: 'ENOENT: /moteur/cfg-langues/sl.cfg' });
    const { defauts } = textesEleves('fr', 'jcloze');
    assert.equal(defauts.includes('Vaja z vrzelmi'), false);
    assert.ok(defauts.includes('Texte à trous'));
  } finally {
    fs.installerFichiers(TABLE);
  }
  assert.ok(textesEleves('fr', 'jcloze').defauts.includes('Vaja z vrzelmi'));
});

test('instruction replacement: stock texts of any language are replaced, a teacher text is kept', () => {
  const originaux = ['Texte à trous', 'Gap-fill exercise ', 'Crossword'];
  const cas = [
    [undefined, true],
    [null, true],
    ['', true],
    ['  \n', true],
    ['Texte à trous', true],
    ['  Texte à trous  ', true],
    ['Gap-fill exercise', true],
    ['texte à trous', false],
    ['Mon propre texte', false],
  ];
  for (const [valeur, attendu] of cas) assert.equal(consigneRemplacable(valeur, originaux), attendu, String(valeur));
  assert.equal(consigneRemplacable('', []), true);
  assert.equal(consigneRemplacable('x', undefined), false);

  // As the configuration dialog applies a switch to French.
  const appliquer = (exo, r) => {
    const sec = { ...exo };
    for (const [k, v] of Object.entries(r.sec)) {
      if (!CONSIGNES.includes(k) || consigneRemplacable(sec[k], r.defauts)) sec[k] = v;
    }
    return sec;
  };
  const fr = textesEleves('fr', 'jcloze');
  const stock = appliquer({ ...BASE.jcloze }, fr);
  assert.equal(stock.instructions, fr.sec.instructions);
  assert.equal(stock['exercise-subtitle'], 'Texte à trous');
  // From German stock texts too.
  const de = appliquer({ ...BASE.jcloze }, textesEleves('de', 'jcloze'));
  assert.equal(appliquer(de, fr).instructions, fr.sec.instructions);

  const propre = appliquer({ ...BASE.jcloze, instructions: 'Complète le texte de la page 12.', 'exercise-subtitle': '' }, fr);
  assert.equal(propre.instructions, 'Complète le texte de la page 12.');
  assert.equal(propre['exercise-subtitle'], 'Texte à trous');
  assert.equal(propre['guesses-correct'], fr.sec['guesses-correct']);
  assert.equal(propre['finish-caption'], 'Terminer');
  assert.equal(propre['include-hint'], '1');
});

test('variant subtitles: stock subtitles become the variant name, others stay', () => {
  const es = lireCfg(cheminLangue('es')).jmatch['exercise-subtitle'];
  const cas = [
    ['jcross', 'motsmeles', 'Mots-croisés.', 'Mots mêlés'],
    ['jcross', 'motsmeles', '  mots-croisés . .\n', 'Mots mêlés'],
    ['jcross', 'motsmeles', 'CROSSWORD', 'Word search'],
    ['jcross', 'motsmeles', 'Ma grille du mardi', 'Ma grille du mardi'],
    ['jcross', 'motsmeles', 'Palabras Cruzadas', 'Sopa de letras'],
    ['jmatch', 'cartes', "Exercice d'association", 'Cartes-éclair'],
    ['jmatch', 'cartes', es, 'Tarjetas de memoria'],
    ['jmatch', 'hotspot', 'Eine Zuordnungsübung mit JMatch', 'Hotspot (Bereich anklicken)'],
    ['jmatch', 'jct', 'paar-oefening', 'Typ de labels'],
    ['jcloze', 'dictee', 'Ejercicio de completar frases', 'Dictado'],
    ['jmix', 'lignes', ' Aangemaakt met JMix ', 'Zet de regels in de juiste volgorde'],
    ['jmix', 'lignes', 'Construído con JMix', 'Ordena las líneas'],
    ['jquiz', 'motsmeles', 'Quiz', 'Quiz'],
    ['jcross', 'inconnue', 'Crossword', 'Crossword'],
    ['jcross', 'motsmeles', '', ''],
    ['jcross', 'motsmeles', ' . ', ' . '],
    ['jcross', 'motsmeles', undefined, undefined],
    ['jcross', '__proto__', 'Crossword', 'Crossword'],
  ];
  for (const [type, variante, sousTitre, attendu] of cas) {
    assert.equal(sousTitreFormat(type, variante, sousTitre), attendu, `${type} ${variante} ${sousTitre}`);
  }
  assert.notEqual(es, '');
});
