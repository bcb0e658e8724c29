// The assistant's answers: fence stripping, the checks of each kind with their texts, and the
// putting in of a checked answer, which never touches the model when it refuses.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { PROMPTS, sansBalises, parseJson } from '../../web/src/moteur/ia.js';
import { modeleVide as quizVide, questionVide } from '../../web/src/moteur/jquiz/document.js';
import { modeleVide as clozeVide } from '../../web/src/moteur/jcloze/document.js';
import { modeleVide as matchVide } from '../../web/src/moteur/jmatch/document.js';
import { modeleVide as crossVide } from '../../web/src/moteur/jcross/document.js';
import { modeleVide as mixVide } from '../../web/src/moteur/jmix/document.js';
import { modeleVide as tlVide, evenementVide } from '../../web/src/moteur/jtl/document.js';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { tableMoteur } from './outils-moteur.js';

installerFichiers(await tableMoteur());

const json = (v) => JSON.stringify(v);
const INVALIDE = "La réponse n'est pas du JSON valide.";
const PAS_OBJET = "La réponse n'est pas un objet JSON.";
const tableau = (cle) => `La réponse ne contient pas de tableau "${cle}" non vide.`;

// Each case: [answer text, expected data or error text].
function verifierCas(kind, cas) {
  for (const [reponse, attendu] of cas) {
    const nom = `${kind} ${reponse}`;
    if (typeof attendu === 'string') assert.throws(() => PROMPTS[kind].depuisJson(reponse), { message: attendu }, nom);
    else assert.deepEqual(PROMPTS[kind].depuisJson(reponse), attendu, nom);
  }
}

describe('sansBalises and parseJson', () => {
  test('the inside of the first fence, else the whole answer, trimmed', () => {
    const cas = [
      ['Voici :\n```json\n{"a": 1}\n```\nBonne journée', '{"a": 1}'],
      ['```\n{"a": 1}```', '{"a": 1}'],
      ['```JSON\n{"a": 1}\n```', 'JSON\n{"a": 1}'],
      ['avant ```json {"a": 1}``` milieu ```{"b": 2}```', '{"a": 1}'],
      ['```json\n{"a": 1}\n', '```json\n{"a": 1}'],
      ['  {"a": 1}\n\n', '{"a": 1}'],
      ['\uFEFF{"a": 1}\u00a0', '{"a": 1}'],
    ];
    for (const [entree, sortie] of cas) assert.equal(sansBalises(entree), sortie, entree);
  });

  test('only an object passes', () => {
    const cas = [
      ['Voici :\n```json\n{"questions": []}\n```', { questions: [] }],
      ['```JSON\n{"a": 1}\n```', INVALIDE],
      ['```json\n{"a": 1}\n', INVALIDE],
      ['{"a": 1,}', INVALIDE],
      ['', INVALIDE],
      ['[{"question": "q"}]', PAS_OBJET],
      ['null', PAS_OBJET],
      ['"texte"', PAS_OBJET],
      ['3', PAS_OBJET],
    ];
    for (const [entree, sortie] of cas) {
      if (typeof sortie === 'string') assert.throws(() => parseJson(entree), { message: sortie }, entree);
      else assert.deepEqual(parseJson(entree), sortie);
    }
  });
});

const question = (texte, reponses, feedback = '') => ({
  ...questionVide(),
  texte,
  reponses: reponses.map((r, i) => ({ texte: r, feedback: i === 0 ? feedback : '', correct: i === 0, pct: '0', mc: true })),
});
const INCOMPLETE = 'Une question est incomplète (il faut "question" et au moins 2 "answers" non vides).';

describe('depuisJson of each kind', () => {
  test('jquiz', () => {
    verifierCas('jquiz', [
      [json({ questions: [{ question: ' Q1 ', answers: [' a ', 'b', 'c', 'd', 'e', 'f'], feedback: ' Parce que. ' }] }),
        [question('Q1', ['a', 'b', 'c', 'd'], ' Parce que. ')]],
      [json({ questions: [{ question: 'Q', answers: ['a', '', null, 'd', 'e'], extra: 1 }] }), [question('Q', ['a', '', '', 'd'])]],
      [json({ questions: [{ question: 'Q', answers: ['a', false, 'c'] }] }), [question('Q', ['a', '', 'c'])]],
      [json({ questions: [{ question: 'Q', answers: ['a', 7] }] }), INCOMPLETE],
      [json({ questions: [{ question: 'Q', answers: ['a', 'b'], feedback: null }] }), [question('Q', ['a', 'b'])]],
      // The correct answer may not be blank, even with other answers filled.
      [json({ questions: [{ question: 'Q', answers: ['', 'b', 'c'] }] }), INCOMPLETE],
      [json({ questions: [{ question: 'Q', answers: ['  ', 'b', 'c'] }] }), INCOMPLETE],
      // Only the four kept answers count.
      [json({ questions: [{ question: 'Q', answers: ['a', '', '', '', 'e'] }] }), INCOMPLETE],
      [json({ questions: [{ question: ' ', answers: ['a', 'b'] }] }), INCOMPLETE],
      [json({ questions: [{ question: 'Q', answers: 'a,b' }] }), INCOMPLETE],
      [json({ questions: [null] }), INCOMPLETE],
      [json({ questions: [] }), tableau('questions')],
      [json({ questions: { question: 'Q' } }), tableau('questions')],
      [json({}), tableau('questions')],
    ]);
  });

  test('jcloze', () => {
    const texte = '  I [[have|\'ve]] been [[waiting||verb]] for ages.\n';
    verifierCas('jcloze', [
      [json({ text: texte }), { texte }],
      [json({ text: 'a [[b]] c [[d' }), 'Le texte doit contenir des trous [[...]] équilibrés (aucun trouvé ou mal fermés).'],
      [json({ text: 'a [[b [[c]] d]]' }), 'Le texte doit contenir des trous [[...]] équilibrés (aucun trouvé ou mal fermés).'],
      [json({ text: 'a ]] x [[ b' }), 'Le texte doit contenir des trous [[...]] équilibrés (aucun trouvé ou mal fermés).'],
      [json({ text: 'no gap here' }), 'Le texte doit contenir des trous [[...]] équilibrés (aucun trouvé ou mal fermés).'],
      [json({ text: 'a [[b]] c [[ \t ]]' }), 'Un trou est vide : [[...]] doit contenir au moins une réponse.'],
      [json({ text: 'a [[]]' }), 'Un trou est vide : [[...]] doit contenir au moins une réponse.'],
      [json({ text: '   ' }), 'La réponse ne contient pas de champ "text" non vide.'],
      [json({ text: 3 }), 'La réponse ne contient pas de champ "text" non vide.'],
      [json({ texte: 'a [[b]]' }), 'La réponse ne contient pas de champ "text" non vide.'],
    ]);
  });

  test('jmatch', () => {
    const paire = (g, d) => ({ g, gfixe: true, d, dfixe: false });
    verifierCas('jmatch', [
      [json({ pairs: [{ left: ' dog ', right: ' chien ' }, { left: 'cat', right: 'chat' }], distracteurs: [' loup ', '', 4, null, 'ours'] }),
        [paire('dog', 'chien'), paire('cat', 'chat'), paire('', 'loup'), paire('', 'ours')]],
      [json({ pairs: [{ left: 'a', right: 'b' }], distracteurs: 'loup' }), [paire('a', 'b')]],
      [json({ pairs: [{ left: 'a', right: ' ' }] }), 'Une paire est incomplète (il faut "left" et "right" non vides).'],
      [json({ pairs: ['a'] }), 'Une paire est incomplète (il faut "left" et "right" non vides).'],
      [json({ pairs: [] }), tableau('pairs')],
    ]);
  });

  test('jmix: blank segments are kept, a blank sentence is not', () => {
    verifierCas('jmix', [
      [json({ segments: ['I ', 'have', ' ', 'eaten'], alternatives: [' I eaten have ', '', 3] }),
        { segments: ['I ', 'have', ' ', 'eaten'], alternatives: ['I eaten have'] }],
      [json({ segments: ['a', 'b'], alternatives: 'x' }), { segments: ['a', 'b'], alternatives: [] }],
      [json({ segments: ['a'] }), 'Le champ "segments" doit contenir au moins 2 chaînes non vides.'],
      [json({ segments: ['a', 2] }), 'Le champ "segments" doit contenir au moins 2 chaînes non vides.'],
      [json({ segments: 'a b' }), 'Le champ "segments" doit contenir au moins 2 chaînes non vides.'],
      [json({ segments: [' ', ''] }), 'La phrase reconstituée est vide.'],
    ]);
  });

  test('jtl', () => {
    verifierCas('jtl', [
      [json({ events: [{ date: ' 1066 ', label: ' Hastings ' }, { date: '1215', label: 'Magna Carta' }] }),
        [{ date: '1066', label: 'Hastings', image: null, son: null, ordre: 0 },
          { date: '1215', label: 'Magna Carta', image: null, son: null, ordre: 1 }]],
      [json({ events: [{ date: '1066', label: 'a' }, { date: 1215, label: 'b' }] }),
        "L'événement 2 est incomplet (il faut \"date\" et \"label\")."],
      [json({ events: [{ date: '1066', label: 'a' }, null] }), "L'événement 2 est incomplet (il faut \"date\" et \"label\")."],
      [json({ events: [] }), tableau('events')],
    ]);
  });
});

describe('jcross', () => {
  const mot = (word, row, col, dir = 'across', clue = 'c') => ({ word, clue, row, col, dir });
  const lire = (...mots) => PROMPTS.jcross.depuisJson(json({ words: mots }));

  test('words are cleaned, placed and given their clues', () => {
    const d = lire(mot('café', '4th', 2, 'across', ' A drink '), mot('Straße', 1, 3.9, 'down'), mot('ox', 15, 14, 'vertical'));
    assert.deepEqual(d.indices, { CAF: 'A drink', STRASSE: 'c', OX: 'c' });
    assert.deepEqual(d.horsGrille, []);
    assert.equal(d.grille.length, 15);
    assert.ok(d.grille.every((l) => l.length === 15));
    const lettres = [];
    d.grille.forEach((l, r) => l.forEach((v, c) => v && lettres.push(`${r + 1},${c + 1}=${v}`)));
    assert.deepEqual(lettres.sort(), [
      '1,3=S', '2,3=T', '3,3=R', '4,2=C', '4,3=A', '4,4=F', '5,3=S', '6,3=S', '7,3=E', '15,14=O', '15,15=X',
    ].sort());
  });

  test('every refusal, in the order of the checks', () => {
    const cas = [
      [[], 'La réponse ne contient pas de tableau "words" non vide.'],
      [[mot('dog', 1, 1), { word: 'cat', row: 2, col: 1 }], 'Un mot est incomplet (il faut "word" et "clue").'],
      [[mot('a-1', 1, 1)], 'Le mot "a-1" est trop court (2 lettres minimum après nettoyage).'],
      [[mot('dog', 1, 1), mot('Dog-', 5, 5)], 'Le mot "DOG" est en double.'],
      [[mot('dog', 0, 1)], 'Le mot "DOG" est hors de la grille 15x15.'],
      [[mot('dog', 16, 1)], 'Le mot "DOG" est hors de la grille 15x15.'],
      [[mot('dog', 'x', 1)], 'Le mot "DOG" est hors de la grille 15x15.'],
      [[mot('house', 1, 12)], 'Le mot "HOUSE" dépasse la grille 15x15.'],
      [[mot('house', 12, 1, 'down')], 'Le mot "HOUSE" dépasse la grille 15x15.'],
      [[mot('house', 1, 11)], null],
      [[mot('cat', 2, 1), mot('dog', 1, 2, 'down')], 'Croisement incohérent pour "DOG" (case 2,2 : A vs O).'],
      [[mot('cat', 2, 1), mot('bat', 1, 2, 'down')], null],
      // Same direction, sharing a cell: refused even when the letters agree.
      [[mot('cat', 2, 1), mot('tea', 2, 3)], 'Le mot "TEA" chevauche un autre mot dans le même sens.'],
      [[mot('cat', 2, 1), mot('at', 2, 2)], 'Le mot "AT" chevauche un autre mot dans le même sens.'],
      [[mot('cat', 1, 1, 'down'), mot('to', 3, 1, 'down')], 'Le mot "TO" chevauche un autre mot dans le même sens.'],
      [[mot('cat', 2, 1), mot('dog', 2, 4)], null],
    ];
    for (const [mots, attendu] of cas) {
      if (attendu === null) assert.doesNotThrow(() => lire(...mots), json(mots));
      else assert.throws(() => lire(...mots), { message: attendu }, json(mots));
    }
  });
});

describe('vide and appliquer', () => {
  const rempli = {
    jquiz: () => ({ ...quizVide(), questions: [question('Old', ['x', 'y'])] }),
    jcloze: () => ({ ...clozeVide(), texte: 'Old [[text]].' }),
    jmatch: () => ({ ...matchVide(), paires: [{ g: 'old', gfixe: true, d: 'ancien', dfixe: false }] }),
    jcross: () => {
      const m = crossVide();
      m.grille[0][0] = 'A';
      return m;
    },
    jmix: () => ({ ...mixVide(), segments: ['old', 'one'], phrasesSuivantes: [['later']] }),
    jtl: () => ({ ...tlVide(), evenements: [{ ...evenementVide(), date: '1900', label: 'old' }] }),
  };

  test('vide: new documents are empty, one filled field is enough for content', () => {
    const presqueVides = {
      jquiz: [[{ ...quizVide(), questions: [] }, true], [{ ...quizVide(), questions: [{ ...questionVide(), reponses: [{ texte: 'a' }] }] }, false],
        [{ ...quizVide(), questions: [{ ...questionVide(), texte: '  ' }] }, true]],
      jcloze: [[{ ...clozeVide(), texte: ' \n' }, true]],
      jmatch: [[{ ...matchVide(), paires: [{ g: '', d: 'x' }] }, false], [{ ...matchVide(), paires: [] }, true]],
      jcross: [[{ ...crossVide(), indices: { CAT: 'x' } }, false]],
      jmix: [[{ ...mixVide(), segments: [' ', ''] }, true], [{ ...mixVide(), alternatives: ['x'] }, false]],
      jtl: [[{ ...tlVide(), evenements: [evenementVide()] }, true], [{ ...tlVide(), evenements: [{ ...evenementVide(), label: 'x' }] }, false]],
    };
    const nouveaux = { jquiz: quizVide, jcloze: clozeVide, jmatch: matchVide, jcross: crossVide, jmix: mixVide, jtl: tlVide };
    for (const kind of Object.keys(PROMPTS)) {
      assert.equal(PROMPTS[kind].vide(nouveaux[kind]()), true, kind);
      assert.equal(PROMPTS[kind].vide(rempli[kind]()), false, kind);
      for (const [m, attendu] of presqueVides[kind] ?? []) assert.equal(PROMPTS[kind].vide(m), attendu, `${kind} ${json(m)}`);
    }
  });

  const inserer = (kind, m, reponse, remplacer) => PROMPTS[kind].appliquer(m, PROMPTS[kind].depuisJson(reponse), remplacer);

  test('list kinds append, replace, or drop a new document\'s blank item', () => {
    const cas = [
      ['jquiz', 'questions', json({ questions: [{ question: 'N1', answers: ['a', 'b'] }, { question: 'N2', answers: ['a', 'b'] }] }), ['Old', 'N1', 'N2'], (q) => q.texte],
      ['jmatch', 'paires', json({ pairs: Array.from({ length: 8 }, (_, i) => ({ left: `l${i}`, right: `r${i}` })), distracteurs: ['d1', 'd2'] }),
        ['old', 'l0', 'l1', 'l2', 'l3', 'l4', 'l5', 'l6', 'l7', '', ''], (p) => p.g],
      ['jtl', 'evenements', json({ events: [{ date: '1066', label: 'H' }] }), ['old', 'H'], (e) => e.label],
    ];
    const nouveaux = { jquiz: quizVide, jmatch: matchVide, jtl: () => ({ ...tlVide(), evenements: [evenementVide()] }) };
    for (const [kind, cle, reponse, ajoutee, vue] of cas) {
      const n = ajoutee.length - 1;
      const m = rempli[kind]();
      assert.deepEqual(inserer(kind, m, reponse, false), { ajoutes: n, remplace: false }, kind);
      assert.deepEqual(m[cle].map(vue), ajoutee, kind);
      const r = rempli[kind]();
      assert.deepEqual(inserer(kind, r, reponse, true), { ajoutes: n, remplace: true }, kind);
      assert.deepEqual(r[cle].map(vue), ajoutee.slice(1), kind);
      const neuf = nouveaux[kind]();
      assert.deepEqual(inserer(kind, neuf, reponse, false), { ajoutes: n, remplace: false }, kind);
      assert.deepEqual(neuf[cle], PROMPTS[kind].depuisJson(reponse), kind);
    }
  });

  test('jcloze appends after one empty line, counts its gaps, keeps the text as sent', () => {
    const m = rempli.jcloze();
    assert.deepEqual(inserer('jcloze', m, json({ text: ' New [[a]] and [[b|c]]. ' }), false), { ajoutes: 2, remplace: false });
    assert.equal(m.texte, 'Old [[text]].\n\n New [[a]] and [[b|c]]. ');
    assert.deepEqual(inserer('jcloze', m, json({ text: '[[x]]' }), true), { ajoutes: 1, remplace: true });
    assert.equal(m.texte, '[[x]]');
  });

  test('jcross and jmix replace, and keep what they do not own', () => {
    const c = rempli.jcross();
    c.horsGrille = ['OLD'];
    assert.deepEqual(inserer('jcross', c, json({ words: [{ word: 'dog', clue: 'woof', row: 2, col: 2 }] }), true), { ajoutes: 1, remplace: true });
    assert.equal(c.grille[0][0], '');
    assert.equal(c.grille[1].slice(1, 4).join(''), 'DOG');
    assert.deepEqual([c.indices, c.horsGrille], [{ DOG: 'woof' }, []]);
    const x = rempli.jmix();
    assert.deepEqual(inserer('jmix', x, json({ segments: ['a', 'b', 'c'] }), true), { ajoutes: 3, remplace: true });
    assert.deepEqual([x.segments, x.alternatives, x.phrasesSuivantes], [['a', 'b', 'c'], [], [['later']]]);
    const vide = mixVide();
    assert.deepEqual(inserer('jmix', vide, json({ segments: ['a', 'b'] }), false), { ajoutes: 2, remplace: false });
  });

  test('a refusal leaves the model exactly as it was', () => {
    const cas = [
      ['jcross', json({ words: [{ word: 'dog', clue: 'woof', row: 2, col: 2 }] }), false,
        "La grille contient déjà des mots : insertion refusée sans remplacement (rien n'a été modifié)."],
      ['jmix', json({ segments: ['a', 'b'] }), false,
        "Une phrase est déjà saisie : insertion refusée sans remplacement (rien n'a été modifié)."],
      ['jquiz', json({ questions: [{ question: 'N', answers: ['a', 'b'] }, { question: 'N' }] }), true, INCOMPLETE],
      ['jcloze', 'pas du json', true, INVALIDE],
      ['jmatch', json({ pairs: [{ left: 'a', right: 'b' }, {}] }), true, 'Une paire est incomplète (il faut "left" et "right" non vides).'],
      ['jtl', json([]), true, PAS_OBJET],
      ['jcross', json({ words: [{ word: 'cat', clue: 'c', row: 1, col: 1 }, { word: 'x', clue: 'c', row: 1, col: 1 }] }), true,
        'Le mot "x" est trop court (2 lettres minimum après nettoyage).'],
    ];
    for (const [kind, reponse, remplacer, message] of cas) {
      const m = rempli[kind]();
      const avant = structuredClone(m);
      assert.throws(() => inserer(kind, m, reponse, remplacer), { message }, kind);
      assert.deepEqual(m, avant, kind);
    }
  });
});
