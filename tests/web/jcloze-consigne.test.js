// The gap-fill page's instructions in the formats whose hint button shows the whole solution:
// the stock one-letter promise is replaced by what the button does, in the pupil language.
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { JSDOM } from 'jsdom';
import { preparerVCloze, cloze } from '../pages/vcloze-outils.mjs';
import { textesEleves } from '../../web/src/moteur/langues.js';
import { CONSIGNES_FORMATS } from '../../web/src/moteur/consignes-formats.js';

let vcloze;
before(async () => {
  vcloze = await preparerVCloze();
});

const consigneDeLaPage = (modele) =>
  new JSDOM(vcloze.genererHtm(modele)).window.document.getElementById('Instructions').textContent.trim();
const TEXTE = 'Le chat [dort] sur le [tapis].';

test('in the drag, click and list formats the stock instructions say the hint button shows the solution', () => {
  const cas = [
    // [language, format, words the page must say, words it must no longer say]
    ['fr', 'glisser', /toute la solution et termine l’exercice/, /vous donne une lettre/],
    ['fr', 'choix', /toute la solution/, /une lettre/],
    ['fr', 'jcdd', /toute la solution/, /une lettre/],
    ['en', 'glisser', /shows the whole solution and ends the exercise/, /free letter/],
    ['de', 'choix', /zeigt die ganze Lösung/, /Buchstaben geschenkt/],
    ['es', 'glisser', /muestra toda la solución/, /letra gratis/],
    ['it', 'jcdd', /mostra tutta la soluzione/, /ottenere una lettera/],
    ['nl', 'glisser', /toont de hele oplossing/, /gratis letter/],
    ['pt', 'choix', /mostra toda a solução/, /receberes uma letra/],
  ];
  for (const [langue, format, dit, plus] of cas) {
    const stock = textesEleves(langue, 'jcloze').sec.instructions;
    const consigne = consigneDeLaPage(cloze({ texte: TEXTE, format, jc: { instructions: stock } }));
    assert.match(consigne, dit, `${langue} ${format}`);
    assert.doesNotMatch(consigne, plus, `${langue} ${format}`);
    // The rest of the stock text stays: the check button and the clue button are still named.
    assert.match(consigne, /\[\?\]/, `${langue} ${format}`);
  }
});

test('the typed formats keep the one-letter sentence, and a teacher’s own instructions are kept', () => {
  const fr = textesEleves('fr', 'jcloze').sec.instructions;
  assert.equal(consigneDeLaPage(cloze({ texte: TEXTE, format: 'standard', jc: { instructions: fr } })), fr);
  // Find-it B shows no gaps: the pupil finds the wrong words and types the right ones.
  assert.equal(consigneDeLaPage(cloze({ texte: TEXTE, format: 'fib', jc: { instructions: fr } })), CONSIGNES_FORMATS.fr.consigneCorriger);
  const propre = 'Glisse chaque mot à sa place. Le bouton Indice donne une lettre.';
  assert.equal(consigneDeLaPage(cloze({ texte: TEXTE, format: 'glisser', jc: { instructions: propre } })), propre);
});
