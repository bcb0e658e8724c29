// Teachers' real files written by the old program, in French and Spanish: the pages made
// from them speak the file's language in the texts the program adds (Finish and its
// warning), and the placeholder user strings "one", "two", "three" count as empty.
import { test, before, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { TYPES } from '../../web/src/moteur/registre.js';
import { langueDesTextes, completerAjouts, textesEleves, AJOUTS } from '../../web/src/moteur/langues.js';
import { TEXTES_PAGE } from '../../web/src/moteur/langue-page.js';
import { langueDesContenus, sensDesContenus } from '../../web/src/moteur/langue-contenu.js';
import { preparerMoteur } from './aides/unites-outils.mjs';
import { RACINE } from './outils-moteur.js';

const HOTPOT = path.resolve(RACINE, '../shared/fixtures/hotpot');
const EXT = { jcl: 'jcloze', jcw: 'jcross', jmt: 'jmatch', jmx: 'jmix', jqz: 'jquiz' };
const SECTIONS = { jcloze: 'jc', jcross: 'jw', jmatch: 'jm', jmix: 'jx', jquiz: 'jq' };

// The language each fixture's pupil texts are written in (read by eye from the files): three
// Spanish exercises kept the English stock texts, and their pages stay English throughout.
const LANGUES = {
  'identifier-fr-html-named-entities.jcl': 'fr',
  'linearite-fr-img-accented-src.jcl': 'fr',
  'metrologie-fr-hyphens-dup-clue.jcw': 'fr',
  'vocabulaire-fr-multiselect-type4.jqz': 'fr',
  'crossfit-es-images-crlf.jmt': 'es',
  'cable-utp-es-alternates-timer.jmx': 'es',
  'crossfit-es-types-1-2-4-crlf.jqz': 'es',
  'cuestionario-es-img-in-title-crlf.jqz': 'es',
  'conceptos-es-clues-alternatives-latin1-crlf.jcl': 'en',
  'funciones-es-latin1-crlf.jmt': 'en',
  'funcion-inversa-es-latin1-crlf.jmx': 'en',
};
const ANGLAIS = /not answered yet|not done yet|not correct yet|is not finished|Click again to finish|value="Finish"|>Finish</;

before(preparerMoteur);
afterEach(() => delete globalThis.VM_LANGUE);

test('French and Spanish files give pages in their own language’s Finish texts, without placeholder strings', () => {
  // Whatever the interface says: the file's own texts decide.
  globalThis.VM_LANGUE = { langue: () => 'de' };
  for (const [nom, langue] of Object.entries(LANGUES)) {
    const type = EXT[path.extname(nom).slice(1)];
    const m = TYPES[type].lire(readFileSync(path.join(HOTPOT, type, nom)));
    for (const k of ['user-string-1', 'user-string-2', 'user-string-3']) {
      assert.ok(!['one', 'two', 'three'].includes(m.g[k]), `${nom} ${k}: ${m.g[k]}`);
    }
    const propre = m[SECTIONS[type]] ?? m[type];
    assert.equal(propre['finish-caption'], AJOUTS[langue][type]['finish-caption'], nom);
    assert.equal(propre['finish-warning'], AJOUTS[langue][type]['finish-warning'], nom);
    const html = TYPES[type].genererHtm(m);
    if (langue !== 'en') assert.doesNotMatch(html, ANGLAIS, nom);
    for (const mot of ['one', 'two', 'three']) {
      assert.doesNotMatch(html, new RegExp(`<button[^>]*>\\s*${mot}\\s*</button>|value="${mot}"`), `${nom}: ${mot}`);
    }
  }
});

test('the pages of real files are marked in the language of their content, and each stock text in another carries its own', () => {
  // [file, page language, language of the messages the scripts write when not the page's,
  // captions left in English (read by eye), language of the subtitle and instruction]: the
  // content's words decide, short content too where they clearly tell; a partly translated
  // file's English texts say they are English, its translated ones are the page's.
  const cas = [
    ...['identifier-fr-html-named-entities.jcl', 'linearite-fr-img-accented-src.jcl', 'metrologie-fr-hyphens-dup-clue.jcw',
      'vocabulaire-fr-multiselect-type4.jqz'].map((nom) => [nom, 'fr', null, [], null]),
    ['cable-utp-es-alternates-timer.jmx', 'es', null, [], null],
    ['cuestionario-es-img-in-title-crlf.jqz', 'es', null, ['OK'], null],
    ['crossfit-es-types-1-2-4-crlf.jqz', 'es', null, ['Index', 'OK'], null],
    ['crossfit-es-images-crlf.jmt', 'es', 'en', ['Index'], null],
    ['funciones-es-latin1-crlf.jmt', 'es', 'en', ['Index', 'Check', 'Finish', 'OK'], null],
    ['conceptos-es-clues-alternatives-latin1-crlf.jcl', 'es', 'en', ['Index', 'Check', 'Hint', 'Finish', 'OK'], 'en'],
    ['funcion-inversa-es-latin1-crlf.jmx', 'es', 'en', ['Index', 'Check', 'Hint', 'Undo', 'Restart', 'Finish', 'OK'], 'en'],
    ['listening-en-reading-img-audio.jqz', 'en', null, [], null],
    ['html-it-partial-credit-empty-short-answer.jqz', 'it', 'en', ['Index', 'Check', 'Hint', 'Show answer', 'Finish', 'Show all questions', 'OK'], 'en'],
    ['cruciverba-it-v6-no-title-crlf.jcw', 'it', 'en', ['Index', 'Check', 'Finish', 'OK'], 'en'],
  ];
  for (const interfaceLangue of [undefined, 'de']) {
    if (interfaceLangue) globalThis.VM_LANGUE = { langue: () => interfaceLangue };
    for (const [nom, langue, messages, anglais, consigne] of cas) {
      const type = EXT[path.extname(nom).slice(1)];
      const m = TYPES[type].lire(readFileSync(path.join(HOTPOT, type, nom)));
      const formats = type === 'jmatch' ? ['standard', 'jms'] : type === 'jcloze' ? ['standard', 'glisser'] : ['standard'];
      for (const format of formats) {
        const cle = `${nom} ${format} ${interfaceLangue}`;
        const html = TYPES[type].genererHtm({ ...m, format });
        // The root names the messages' language for what the page scripts write later.
        assert.match(html, new RegExp(`<html lang="${langue}"${messages ? ` data-langue-stock="${messages}"` : ''}>`), cle);
        // The page's own texts speak the page's language.
        const t = TEXTES_PAGE[langue];
        assert.ok(html.includes(t.sombre) && html.includes(t.clair), cle);
        if (langue !== 'en') assert.ok(!html.includes(TEXTES_PAGE.en.sombre), cle);
        const boutons = [...html.replace(/<script\b[\s\S]*?<\/script>/gi, '').matchAll(/<button\b([^>]*)>([^<]*)<\/button>/g)]
          .filter(([, , texte]) => /\p{L}/u.test(texte.replace(/&\w+;/g, '')));
        assert.ok(boutons.length > 0, cle);
        for (const [tout, attributs, texte] of boutons) {
          const lang = (/\slang="([^"]*)"/.exec(attributs) || [])[1] ?? null;
          // A button named in the page's language (the navigation bar's) is read by that name.
          const nomme = /\saria-label="/.test(attributs);
          assert.equal(lang, anglais.includes(texte.trim()) && langue !== 'en' && !nomme ? 'en' : null, `${cle}: ${tout}`);
        }
        for (const el of ['<h3 class="ExerciseSubtitle"', '<div id="Instructions"']) {
          const balise = new RegExp(`(${el}[^>]*>)([^<]*)`).exec(html);
          if (!balise || !/\p{L}/u.test(balise[2])) continue;
          assert.equal((/\slang="([^"]*)"/.exec(balise[1]) || [])[1] ?? null, consigne, `${cle}: ${balise[0]}`);
        }
      }
    }
  }
  // Texts in no known language speak the interface language; English without one. The
  // English stock texts beside them say they are English.
  const m = TYPES.jquiz.modeleVide();
  m.jq.instructions = 'Zzyzx qwxv';
  for (const [interfaceLangue, attendu] of [[undefined, '<html lang="en">'], ['de', '<html lang="de" data-langue-stock="en">'],
    ['es', '<html lang="es" data-langue-stock="en">']]) {
    if (interfaceLangue) globalThis.VM_LANGUE = { langue: () => interfaceLangue };
    else delete globalThis.VM_LANGUE;
    assert.ok(TYPES.jquiz.genererHtm(m).includes(attendu), String(interfaceLangue));
  }
});

test('a dictation file holding "two" as its play-all caption gets the default one', () => {
  const f = path.join(HOTPOT, 'jcloze', 'identifier-fr-html-named-entities.jcl');
  const texte = readFileSync(f).toString('latin1').replace(/<user-string-2>[^<]*<\/user-string-2>/, '<user-string-2>two</user-string-2>')
    .replace(/<user-string-1>[^<]*<\/user-string-1>/, '<user-string-1> one </user-string-1>');
  assert.match(texte, /<user-string-2>two</);
  const m = TYPES.jcloze.lire(Buffer.from(texte, 'latin1'));
  assert.equal(m.g['user-string-2'], '');
  assert.equal(m.g['user-string-1'], '');
  const autre = TYPES.jcloze.lire(Buffer.from(texte.replace('<user-string-2>two<', '<user-string-2>Tout écouter<'), 'latin1'));
  assert.equal(autre.g['user-string-2'], 'Tout écouter');
});

test('texts in no known language take the interface language’s; English files stay English', () => {
  const cas = [
    [undefined, 'Finish'],
    ['de', 'Beenden'],
    ['pt', 'Terminar'],
  ];
  for (const [interfaceLangue, attendu] of cas) {
    if (interfaceLangue) globalThis.VM_LANGUE = { langue: () => interfaceLangue };
    else delete globalThis.VM_LANGUE;
    const propre = completerAjouts('jquiz', {}, { 'check-caption': 'Zzyzx' }, { 'finish-caption': 'Finish' });
    assert.equal(propre['finish-caption'], attendu, String(interfaceLangue));
  }
  // Written without the program's keys, as the old program wrote them.
  const ancien = (modele) => Buffer.from(Buffer.from(TYPES.jquiz.ecrire(modele)).toString('latin1')
    .replace(/<finish-caption>[^<]*<\/finish-caption>|<finish-warning>[^<]*<\/finish-warning>/g, ''), 'latin1');
  globalThis.VM_LANGUE = { langue: () => 'fr' };
  assert.doesNotMatch(ancien(TYPES.jquiz.modeleVide()).toString('latin1'), /finish-caption/);
  assert.equal(TYPES.jquiz.lire(ancien(TYPES.jquiz.modeleVide())).jq['finish-caption'], 'Finish');
  // A file that has the key keeps its own value.
  const garde = TYPES.jquiz.modeleVide();
  garde.jq['finish-caption'] = 'Fini !';
  assert.equal(TYPES.jquiz.lire(Buffer.from(TYPES.jquiz.ecrire(garde))).jq['finish-caption'], 'Fini !');
});

test('the language of a file is the one whose stock words its texts use the most', () => {
  for (const code of ['fr', 'es', 'de', 'nl']) {
    const { sec, g } = textesEleves(code, 'jquiz');
    assert.equal(langueDesTextes({ 'guess-correct': sec['guess-correct'] },
      { 'check-caption': g['check-caption'], 'your-score-is': g['your-score-is'], 'user-string-1': 'Mot' }), code);
  }
  // A teacher's wording still tells its language; no word at all tells nothing.
  assert.equal(langueDesTextes({}, { 'your-score-is': 'Tu puntuación es: ' }), 'es');
  assert.equal(langueDesTextes({}, {}), null);
  assert.equal(langueDesTextes({}, { 'check-caption': 'Zzyzx' }), null);
});

test('content in two languages, or short content the identifier is not clearly sure of, tells no language; the title alone tells none', () => {
  const es = 'La inversa de una función es otra función que deshace lo que hace la primera. Para encontrarla despejamos la variable.';
  const en = 'The inverse of a function is another function that undoes what the first one does. To find it we solve for the variable.';
  const it = 'Il gatto dorme sul tavolo della cucina mentre la mamma prepara la cena per tutta la famiglia.';
  // [the content's texts, its title, language]: the two short ones are the real files' whole
  // content (a jumbled sentence; an instruction over English exercise names, which the
  // identifier leads with German by little).
  const cas = [
    [[es, es], '', 'es'],
    [[en, en], '', 'en'],
    [[it, it], '', 'it'],
    [[es, en, es, en], '', null],
    [['Funcion inversa', 'La', 'inversa de', 'f(x)= (4+3x)/(5x-2)-4', 'es', '2x', '5x'], 'Funcion inversa', 'es'],
    [['Identifica el ejercicio', 'Back Squat', 'Split Jerk', 'Squat Snatch', 'Deadlift', 'Bar Muscle Up'], 'Identifica el ejercicio', null],
    [['Η γάτα κοιμάται στον ήλιο.', 'Το σπίτι είναι μεγάλο.'], '', 'el'],
    [['Hola', 'amigo'], '', null],
    [['Quiz', '7 × 8 = ?', '56', '54'], 'Quiz', null],
    [[es, '7 × 8 = ?', '56'], es, null],
  ];
  for (const [textes, titre, attendu] of cas) assert.equal(langueDesContenus(textes, titre), attendu, textes.join(' / '));
  // The way the content's letters run, whatever its language is told to be.
  const sens = [[['القطة تنام في الشمس.', 'البيت كبير'], 'rtl'], [['Le chat dort.', 'Il fait beau.'], 'ltr'],
    [['Le mot « كتاب » veut dire livre.'], 'ltr'], [['7 × 8 = ?', '56'], null]];
  for (const [textes, attendu] of sens) assert.equal(sensDesContenus(textes), attendu, textes.join(' / '));
});

test('the words tell every pupil language the identifier knows; stock texts in one it cannot tell, or a close neighbour of what it tells, are trusted; a regional variant is kept', () => {
  const quiz = (code, questions) => {
    const m = TYPES.jquiz.modeleVide();
    const t = textesEleves(code, 'jquiz');
    Object.assign(m.jq, t.sec);
    Object.assign(m.g, t.g);
    m.questions = questions.map((texte) => ({ texte, indice: '', categorie: '', poids: '100', fixe: false, type: '1', toutSelectionner: true,
      reponses: [{ texte: 'Ja', feedback: '', correct: true, pct: '100', mc: true }] }));
    return m;
  };
  const DANOIS = ['Hvad hedder hovedstaden i Danmark, og hvor mange mennesker bor der i byen i dag?',
    'Hvilken flod løber gennem den største by i Jylland, og hvornår blev broen bygget?'];
  // [stock texts' language, the teacher's questions, the page's language]
  const cas = [
    ['da', DANOIS, 'da'],
    // Languages the words were taken for a neighbour's in (Swedish, Dutch, Spanish, French).
    ['en', DANOIS, 'da'],
    ['en', ['Hva heter hovedstaden i Norge, og hvor mange mennesker bor det i byen i dag?',
      'Hvilken elv renner gjennom Trondheim, og når ble den gamle bybroen bygget?'], 'nb'],
    ['en', ['Mikä on Suomen pääkaupunki, ja kuinka monta ihmistä siellä asuu nykyään?',
      'Minä vuonna Suomi itsenäistyi, ja kuka oli sen ensimmäinen presidentti?'], 'fi'],
    ['en', ['Quina és la capital de Catalunya i quants habitants té la ciutat avui dia?',
      'Quin riu passa per la ciutat de Girona i on neix aquest riu exactament?'], 'ca'],
    // Dutch is not taken for Afrikaans.
    ['en', ['Wat is de hoofdstad van Nederland en hoeveel mensen wonen er vandaag in die stad?',
      'Welke rivier stroomt door Rotterdam en waar begint die rivier precies?'], 'nl'],
    // Croatian, which a few lines of it are taken for Bosnian in.
    ['hr', ['Pročitaj rečenice i zaokruži pravilan oblik riječi u svakoj od njih.',
      'Napiši tri rečenice o svom najboljem prijatelju i o tome što volite raditi zajedno.'], 'hr'],
    // Basque the words cannot tell.
    ['eu', ['Zein da Euskal Herriko hiriburua, eta zenbat biztanle ditu gaur egun hiri horrek?',
      'Zein ibaik zeharkatzen du Bilbo, eta non jaiotzen da ibai hori zehazki?'], 'eu'],
    ['pt-BR', ['Qual é a capital do Brasil e em que ano ela foi inaugurada pelo presidente da república?',
      'Quantos estados existem no Brasil e qual deles tem a maior população do país hoje em dia?'], 'pt-BR'],
  ];
  for (const [code, questions, attendu] of cas) {
    assert.match(TYPES.jquiz.genererHtm(quiz(code, questions)), new RegExp(`<html lang="${attendu}"`), code);
  }
});
