// The VMatch generator: the item description the page scripts read, the select table, the
// cards, the limit on items shown, the flashcards' list and the variant chosen.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { modeleVide } from '../../web/src/moteur/jmatch/document.js';
import { genererHtm, descriptionItems, tableSelect, cartesHtml, listeCartes } from '../../web/src/moteur/jmatch/page.js';
import { tableMoteur } from './outils-moteur.js';

installerFichiers(await tableMoteur());

const paire = (g, d, gfixe = false, dfixe = false) => ({ g, gfixe, d, dfixe });
function exercice(paires, autres = {}) {
  const m = modeleVide();
  Object.assign(m, { paires }, autres);
  return m;
}
const json = (page) => JSON.parse(eval(/var V7JsonEx = ('(?:[^'\\]|\\.)*');/.exec(page)[1]));

test('simple description: distractors have no left item, both fixed boxes place a pair in the drag layouts', () => {
  const paires = [paire('A', 'a', true, true), paire('B', 'b', true, false), paire(' ', 'x'), paire('C', 'c', false, true)];
  const cas = [
    ['glisser', [0, -1, -1, -1]],
    ['jmh', [0, -1, -1, -1]],
    ['liste', [-1, -1, -1, -1]],
  ];
  for (const [format, places] of cas) {
    const d = descriptionItems(exercice(paires), format);
    assert.equal(d.IsSimple, true, format);
    assert.deepEqual(d.LeftItems, [{ OrigPos: 0, Group: 0 }, { OrigPos: 1, Group: 1 }, { OrigPos: 3, Group: 3 }], format);
    assert.deepEqual(d.RightItems.map((r) => [r.OrigPos, r.Groups, r.MatchedWith]), places.map((m, i) => [i, [i], m]), format);
  }
});

test('sorting description: the groups 0, 1, 0, 2, 3 and the right box alone fixes an item', () => {
  const m = exercice([paire('A', 'a1'), paire(' B', 'b', true, false), paire('A ', 'a2', false, true), paire('', 'intrus'), paire('C', 'c')]);
  for (const format of ['jms', 'jmsv']) {
    const d = descriptionItems(m, format);
    assert.equal(d.IsSimple, false);
    assert.deepEqual(d.LeftItems, [{ OrigPos: 0, Group: 0 }, { OrigPos: 1, Group: 1 }, { OrigPos: 2, Group: 0 }, { OrigPos: 4, Group: 3 }]);
    assert.deepEqual(d.RightItems.map((r) => [r.Groups[0], r.MatchedWith]), [[0, -1], [1, -1], [0, 2], [2, -1], [3, -1]]);
  }
  // The page carries the same description, as a script string holding compact JSON.
  const page = genererHtm({ ...m, format: 'jms' });
  assert.match(page, /var V7JsonEx = '\{"ShuffleLeftItems": false, "IsSimple": false, "ItemsToShow": -1, "LeftItems": \[\{"OrigPos": 0, "Group": 0\}/);
  assert.deepEqual(json(page), descriptionItems(m, 'jms'));
});

test('the items to show and [QsToShow]', () => {
  const cas = [
    [{ 'show-limited-questions': '1', 'questions-to-show': '5' }, 5, '5'],
    [{ 'show-limited-questions': '0', 'questions-to-show': '5' }, -1, '0'],
    [{ 'show-limited-questions': '1', 'questions-to-show': '' }, -1, '0'],
    [{ 'show-limited-questions': '1', 'questions-to-show': '0' }, 0, '0'],
  ];
  for (const [jm, items, qs] of cas) {
    const m = exercice([paire('A', 'a')]);
    Object.assign(m.jm, jm);
    assert.equal(descriptionItems(m, 'glisser').ItemsToShow, items, JSON.stringify(jm));
    for (const format of ['liste', 'jms']) {
      const page = genererHtm({ ...m, format });
      assert.equal(json(page).ItemsToShow, items, format);
      assert.ok(page.includes(`var QsToShow = ${qs};`), format);
    }
  }
});

test('the select table: one row a left item, every right item an option, distractors included', () => {
  const m = exercice([paire('A\nbis', 'a & <b>x</b>'), paire('', 'intrus'), paire('B', 'b')], { defautDroite: '<i>Choisis</i>' });
  assert.equal(tableSelect(m), [
    '<table class="MatchTable"><tbody id="MatchItems">',
    '<tr><td id="L_0" class="LeftItem">A<br />bis </td><td class="RightItem"><select onchange="JsonEx.AlignSelects(0)" id="R_0" aria-labelledby="L_0">',
    '<option value="-1"><i>Choisis</i></option>',
    '<option value="0" data-origPos="R_0">a & <b>x</b></option>',
    '<option value="1" data-origPos="R_1">intrus</option>',
    '<option value="2" data-origPos="R_2">b</option>',
    '</select></td><td>&#160;</td></tr>',
    '<tr><td id="L_2" class="LeftItem">B </td><td class="RightItem"><select onchange="JsonEx.AlignSelects(2)" id="R_2" aria-labelledby="L_2">',
    '<option value="-1"><i>Choisis</i></option>',
    '<option value="0" data-origPos="R_0">a & <b>x</b></option>',
    '<option value="1" data-origPos="R_1">intrus</option>',
    '<option value="2" data-origPos="R_2">b</option>',
    '</select></td><td>&#160;</td></tr>',
    '</tbody></table>',
  ].join('\n'));
});

test('the cards: left cards but for distractors (or blank categories), every right card', () => {
  const m = exercice([paire('A', 'a'), paire(' ', 'x'), paire('B\nC', '')]);
  const attendu = ['<div id="L_0" class="CardStyle">A</div>', '<div id="L_2" class="CardStyle">B<br />C</div>',
    '<div id="R_0" class="CardStyle">a</div>', '<div id="R_1" class="CardStyle">x</div>', '<div id="R_2" class="CardStyle"></div>'].join('\n');
  for (const format of ['glisser', 'jmh', 'jmem', 'jms']) assert.equal(cartesHtml(m, format), attendu, format);
  for (const format of ['glisser', 'jmh', 'jms', 'jmsv', 'jmem']) assert.ok(genererHtm({ ...m, format }).includes(attendu), format);
});

test('a format the kind does not know gives the list page; each variant its own template', () => {
  const m = exercice([paire('A', 'a'), paire('B', 'b')]);
  const cas = [
    ['inconnu', 'MatchListe', 'id="MatchItems"'],
    [undefined, 'MatchListe', 'id="MatchItems"'],
    ['liste', 'MatchListe', 'id="MatchItems"'],
    ['glisser', 'MatchGlisser', 'id="CardPool"'],
    ['jmh', 'MatchHorizontal', 'id="CardPool"'],
    ['jms', 'MatchTri', 'id="CardPool"'],
    ['jmsv', 'MatchTriVertical', 'id="CardPool"'],
    ['jmem', 'MemGrille', 'id="SolutionButton"'],
    ['cartes', 'CartesZone', 'id="BoutonSavais"'],
  ];
  for (const [format, classe, element] of cas) {
    const page = genererHtm({ ...m, format });
    assert.ok(page.includes(classe) && page.includes(element), String(format));
    assert.doesNotMatch(page, /\[(str|incl|\/incl)[A-Za-z0-9_.]+\]|\[V7(Cards|SelectEx|JsonEx)\]/, String(format));
  }
  assert.throws(() => genererHtm({ ...m, format: 'jmm' }), /Image interactive/);
});

test('teachers\' texts reach the page as typed, "[strong]" included, in every variant', () => {
  const m = exercice([paire('[strong] <b>L</b>', 'D [inclTimer]x[/inclTimer]'), paire('B', "l'été </script>")], {
    titre: 'Titre [strong]',
  });
  Object.assign(m.jm, { 'guess-correct': "Bravo [strong] l'ami", instructions: 'Lis [strExerciseTitle]' });
  m.g['your-score-is'] = 'Score [strong] :';
  for (const format of ['liste', 'glisser', 'jmh', 'jms', 'jmsv', 'jmem', 'cartes']) {
    const page = genererHtm({ ...m, format });
    assert.ok(page.includes('<h1 class="ExerciseTitle">Titre [strong]</h1>'), format);
    assert.ok(page.includes('Lis [strExerciseTitle]'), format);
    assert.ok(page.includes('Score \\x5Bstrong] :'), format);
    if (format === 'cartes') {
      assert.ok(page.includes('"r": "\\u005Bstrong] <b>L<\\/b>"'), format);
      assert.ok(page.includes('"v": "l\'été <\\/script>"'), format);
    } else {
      assert.ok(page.includes('D [inclTimer]x[/inclTimer]'), format);
      if (format !== 'jmem') assert.ok(page.includes("Bravo \\x5Bstrong] l\\'ami"), format);
    }
  }
});

test('flashcards: pairs with something on a side, the subtitle named after the variant', () => {
  const m = exercice([paire('A', 'a'), paire(' ', '\n'), paire('', 'b'), paire('c', '')]);
  assert.equal(listeCartes(m), '[{"r": "A", "v": "a"}, {"r": "", "v": "b"}, {"r": "c", "v": ""}]');
  const cas = [
    ['Matching exercise', 'Flashcards'],
    ["Exercice d'association", 'Cartes-éclair'],
    ['Mes cartes', 'Mes cartes'],
  ];
  for (const [sousTitre, attendu] of cas) {
    m.jm['exercise-subtitle'] = sousTitre;
    assert.ok(genererHtm({ ...m, format: 'cartes' }).includes(`<h3 class="ExerciseSubtitle">${attendu}</h3>`), sousTitre);
  }
});
