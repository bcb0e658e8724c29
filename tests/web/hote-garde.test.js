// The navigation guard, on a real DOM (jsdom).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { JSDOM } from 'jsdom';
import { installerGarde } from '../../web/src/hote/garde.js';

function page() {
  const dom = new JSDOM(
    `<body>
      <textarea id="zone"></textarea><input id="texte"><input id="case" type="checkbox">
      <div contenteditable="true"><p><b id="dansEditable">x</b></p></div>
      <div contenteditable=""><span id="dansVide">x</span></div>
      <div contenteditable="false"><span id="dansFaux">x</span></div>
      <button id="bouton">b</button><label id="etiquette">l</label><img id="image">
      <div id="fond"></div>
    </body>`,
    { url: 'http://localhost/editeur-jquiz.html' },
  );
  installerGarde(dom.window.document);
  return dom.window;
}

test('reload and history keys are stopped at the document; other keys pass', () => {
  const w = page();
  const champ = w.document.getElementById('texte');
  const cas = [
    // key, modifiers, blocked
    ['F5', {}, true],
    ['F5', { shiftKey: true }, true],
    ['F5', { ctrlKey: true }, true],
    ['BrowserRefresh', {}, true],
    ['BrowserBack', {}, true],
    ['BrowserForward', { altKey: true }, true],
    ['r', { ctrlKey: true }, true],
    ['R', { ctrlKey: true, shiftKey: true }, true],
    ['r', { metaKey: true }, true],
    ['ArrowLeft', { altKey: true }, true],
    ['ArrowRight', { altKey: true }, true],
    ['r', {}, false],
    ['R', { shiftKey: true }, false],
    ['r', { altKey: true }, false],
    ['ArrowLeft', {}, false],
    ['ArrowLeft', { ctrlKey: true }, false],
    ['s', { ctrlKey: true }, false],
    ['F8', {}, false],
  ];
  for (const [key, mods, bloquee] of cas) {
    let vue = false;
    const ecoute = () => {
      vue = true;
    };
    champ.addEventListener('keydown', ecoute);
    const e = new w.KeyboardEvent('keydown', { key, bubbles: true, cancelable: true, ...mods });
    champ.dispatchEvent(e);
    champ.removeEventListener('keydown', ecoute);
    const libelle = `${key} ${JSON.stringify(mods)}`;
    assert.equal(e.defaultPrevented, bloquee, libelle);
    assert.equal(vue, !bloquee, libelle);
  }
});

test('the side mouse buttons navigate nowhere but the page still gets their events', () => {
  const w = page();
  const fond = w.document.getElementById('fond');
  for (const type of ['mousedown', 'mouseup']) {
    for (const [bouton, bloque] of [[0, false], [1, false], [2, false], [3, true], [4, true]]) {
      let vue = false;
      fond.addEventListener(type, () => (vue = true), { once: true });
      const e = new w.MouseEvent(type, { button: bouton, bubbles: true, cancelable: true });
      fond.dispatchEvent(e);
      assert.equal(e.defaultPrevented, bloque, `${type} ${bouton}`);
      assert.equal(vue, true, `${type} ${bouton}`);
    }
  }
});

test('the context menu is left to text fields and editable elements only', () => {
  const w = page();
  const cas = [
    ['zone', true],
    ['texte', true],
    ['case', true],
    ['dansEditable', true],
    ['dansVide', true],
    ['dansFaux', false],
    ['bouton', false],
    ['etiquette', false],
    ['image', false],
    ['fond', false],
  ];
  for (const [id, permis] of cas) {
    const e = new w.MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    w.document.getElementById(id).dispatchEvent(e);
    assert.equal(e.defaultPrevented, !permis, id);
  }
  const e = new w.MouseEvent('contextmenu', { bubbles: true, cancelable: true });
  w.document.body.dispatchEvent(e);
  assert.equal(e.defaultPrevented, true, 'body');
  const texte = w.document.getElementById('dansEditable').firstChild;
  const surTexte = new w.MouseEvent('contextmenu', { bubbles: true, cancelable: true });
  texte.dispatchEvent(surTexte);
  assert.equal(surTexte.defaultPrevented, false, 'text node inside an editable element');
});
