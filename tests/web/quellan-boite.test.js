// The Quellan's question box keeps the keyboard inside it, Shift+Tab included as WebKitGTK
// sends it (GTK's ISO_Left_Tab: key "Unidentified", the Tab key's code).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { JSDOM } from 'jsdom';

const dom = new JSDOM('<!DOCTYPE html><body><button id="page">page</button></body>');
globalThis.document = dom.window.document;
const { boiteModale } = await import('../../web/src/editeurs/quellan/boite.js');

test('Tab and Shift+Tab go round the box’s buttons, never back to the page', () => {
  const d = dom.window.document;
  d.getElementById('page').focus();
  boiteModale({ id: 'q-essai', titre: 'Titre', boutons: [{ role: 'oui', texte: 'Oui' }, { role: 'non', texte: 'Non' }] });
  const [oui, non] = d.querySelectorAll('#q-essai button');
  assert.equal(d.activeElement, oui);
  const touche = (init) => {
    const e = new dom.window.KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init });
    d.activeElement.dispatchEvent(e);
    return e.defaultPrevented;
  };
  const cas = [
    // key press, focused after it
    [{ key: 'Unidentified', keyCode: 9, shiftKey: true }, non],
    [{ key: 'Tab' }, oui],
    [{ key: 'Tab', shiftKey: true }, non],
    [{ key: 'Tab' }, oui],
  ];
  for (const [init, attendu] of cas) {
    assert.ok(touche(init), JSON.stringify(init));
    assert.equal(d.activeElement, attendu, JSON.stringify(init));
  }
  // Another key without the Tab key's code is left to the page.
  assert.equal(touche({ key: 'Unidentified', keyCode: 0, shiftKey: true }), false);
});
