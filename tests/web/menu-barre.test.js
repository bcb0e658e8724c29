// The menu bar in a page: structure, mouse, accelerators, keyboard navigation with the
// character grid, focus kept in the edited field, and the active field of the roles.
import { test, describe, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { JSDOM } from 'jsdom';
import { construireMenuDans, champActif, injecterStyles, texteTouche } from '../../web/src/menu/barre.js';
import { RACCOURCIS } from '../../web/src/hote/declencheur.js';
import { brancher } from '../../web/src/hote/dependances.js';
import { T } from './aides/hote-factice.js';

beforeEach(() => brancher({ T }));

function page(type = 'jmatch', corps = '<textarea id="t">abc</textarea><input id="i" type="text"><button id="b">b</button>') {
  const dom = new JSDOM(`<!DOCTYPE html><html><head></head><body>${corps}</body></html>`, { pretendToBeVisual: true });
  const w = dom.window;
  const d = w.document;
  const recus = [];
  const barre = construireMenuDans(d, type, { raccourcis: RACCOURCIS, declencher: (item) => recus.push(item) });
  const touche = (key, opts = {}, cible = d.activeElement || d.body) => {
    const e = new w.KeyboardEvent('keydown', { key, bubbles: true, cancelable: true, ...opts });
    cible.dispatchEvent(e);
    return e;
  };
  const clic = (el) => {
    const bas = new w.MouseEvent('mousedown', { bubbles: true, cancelable: true });
    el.dispatchEvent(bas);
    el.dispatchEvent(new w.MouseEvent('click', { bubbles: true, cancelable: true }));
    return bas;
  };
  const menu = (n) => barre.querySelectorAll(':scope > .vm-m')[n];
  const item = (texte) => [...barre.querySelectorAll('.vm-i')].find((el) => el.querySelector('.vm-l').textContent === texte);
  const focus = () => d.activeElement;
  const libelle = () => (focus().querySelector('.vm-l') || focus()).textContent;
  return { w, d, barre, recus, touche, clic, menu, item, focus, libelle };
}

describe('structure', () => {
  test('a menubar first in the body, one button per menu, only the first in the tab order', () => {
    const { d, barre } = page();
    assert.equal(d.body.firstElementChild, barre);
    assert.equal(barre.getAttribute('role'), 'menubar');
    assert.equal(barre.getAttribute('aria-label'), 'Menu');
    const boutons = [...barre.querySelectorAll('.vm-mb')];
    assert.deepEqual(boutons.map((b) => [b.textContent, b.tabIndex, b.getAttribute('aria-expanded')]), [
      ['Fichier', 0, 'false'], ['Édition', -1, 'false'], ['Insérer', -1, 'false'], ['Options', -1, 'false'], ['Aide', -1, 'false'],
    ]);
    assert.equal(d.querySelectorAll('#vm-style').length, 1);
    injecterStyles(d, 'p{}');
    assert.equal(d.querySelectorAll('#vm-style').length, 1);
  });

  test('accelerators shown: handled ones and page-handled ones, with "Ctrl+"', () => {
    const { item } = page();
    const kbd = (t) => item(t).querySelector('kbd')?.textContent ?? null;
    assert.equal(kbd('Enregistrer sous...'), 'Ctrl+Shift+S');
    assert.equal(kbd('Aperçu de la page'), 'Ctrl+P');
    assert.equal(kbd('Lien hypertexte…'), 'Ctrl+K');
    assert.equal(kbd('Configurer la sortie...'), 'F8');
    assert.equal(kbd('Annuler'), 'Ctrl+Z');
    assert.equal(kbd('Image…'), null);
  });

  test('a shortcut list without an accelerator hides it', () => {
    const dom = new JSDOM('<body></body>');
    construireMenuDans(dom.window.document, 'jquiz', { raccourcis: ['N'] });
    const kbds = [...dom.window.document.querySelectorAll('#vm-menu kbd')].map((k) => k.textContent);
    assert.deepEqual(kbds, ['Ctrl+N', 'Ctrl+P', 'Ctrl+Z', 'Ctrl+Y']);
  });

  test('character submenus are grids; separators are hr', () => {
    const { barre, item } = page();
    const grilles = barre.querySelectorAll('.vm-panel.vm-sub.vm-chars');
    assert.deepEqual([...grilles].map((g) => g.querySelectorAll(':scope > .vm-i').length), [30, 17, 7, 15]);
    assert.ok(!item('Caractères spéciaux').querySelector(':scope > .vm-panel').classList.contains('vm-chars'));
    assert.equal(item('Caractères spéciaux').querySelector('.vm-fl').textContent, '▸');
    assert.ok(barre.querySelector('hr[role="separator"]'));
  });
});

describe('mouse', () => {
  test('a button toggles its menu and closes the others; a click outside closes', () => {
    const { d, barre, clic, menu } = page();
    const b0 = menu(0).querySelector('.vm-mb');
    const b1 = menu(1).querySelector('.vm-mb');
    clic(b0);
    assert.ok(menu(0).classList.contains('ouvert'));
    assert.equal(b0.getAttribute('aria-expanded'), 'true');
    clic(b1);
    assert.deepEqual([menu(0).classList.contains('ouvert'), menu(1).classList.contains('ouvert')], [false, true]);
    clic(b1);
    assert.ok(!menu(1).classList.contains('ouvert'));
    clic(b0);
    d.body.querySelector('#b').click();
    assert.equal(barre.querySelectorAll('.ouvert').length, 0);
  });

  test('the pointer opens nothing by itself; once a menu is open it takes the neighbours and their submenus', () => {
    const { w, barre, clic, menu, item } = page();
    const survoler = (el) => el.dispatchEvent(new w.MouseEvent('mouseover', { bubbles: true }));
    const ouverts = () => [...barre.querySelectorAll('.ouvert')].map((el) => (el.querySelector(':scope > .vm-l, :scope > .vm-mb')).textContent);
    survoler(menu(0).querySelector('.vm-mb'));
    survoler(menu(2).querySelector('.vm-mb'));
    assert.deepEqual(ouverts(), []);
    clic(menu(0).querySelector('.vm-mb'));
    survoler(menu(2).querySelector('.vm-mb'));
    assert.deepEqual(ouverts(), ['Insérer']);
    survoler(item('Caractères spéciaux'));
    assert.deepEqual(ouverts(), ['Insérer', 'Caractères spéciaux']);
    survoler(item('Image…'));
    assert.deepEqual(ouverts(), ['Insérer']);
    // No rule of the bar's style shows a panel on hover: a menu closed is not drawn, wherever
    // the pointer rests.
    assert.doesNotMatch(w.document.getElementById('vm-style').textContent, /:hover>/);
  });

  test('a menu opened by the mouse closes on Escape, behind a popover, a dialog or a native one', () => {
    const corps = '<textarea id="t">abc</textarea><button id="plis">⋯</button><div id="voile" hidden><input id="champ" type="text"></div>';
    const cas = [
      ['Escape in the field that kept the focus', ({ touche, d }) => {
        const e = touche('Escape', {}, d.getElementById('t'));
        assert.ok(e.defaultPrevented);
        assert.equal(d.activeElement.id, 't');
      }],
      ['a popover\'s button that keeps its click', ({ d, w }) => {
        const plis = d.getElementById('plis');
        plis.addEventListener('click', (e) => e.stopPropagation());
        plis.dispatchEvent(new w.MouseEvent('click', { bubbles: true, cancelable: true }));
      }],
      ['a dialog that takes the focus', ({ d }) => {
        d.getElementById('voile').hidden = false;
        d.getElementById('champ').focus();
      }],
      ['a native dialog over the window', ({ w }) => w.dispatchEvent(new w.FocusEvent('blur'))],
    ];
    for (const [nom, agir] of cas) {
      const p = page('jmatch', corps);
      p.d.getElementById('t').focus();
      p.clic(p.menu(0).querySelector('.vm-mb'));
      assert.ok(p.menu(0).classList.contains('ouvert'), nom);
      agir(p);
      assert.equal(p.barre.querySelectorAll('.ouvert').length, 0, nom);
      assert.equal(p.menu(0).querySelector('.vm-mb').getAttribute('aria-expanded'), 'false', nom);
    }
  });

  test('choosing an item keeps the caret in the field and calls declencher once, after closing', () => {
    const { d, clic, menu, item, recus } = page();
    const t = d.getElementById('t');
    t.focus();
    t.setSelectionRange(1, 2);
    const bas = clic(menu(2).querySelector('.vm-mb'));
    assert.ok(bas.defaultPrevented, 'the press does not take the focus');
    clic(item('Gras'));
    assert.deepEqual(recus.map((i) => [i.canal, i.args]), [['inserer', ['gras']]]);
    assert.equal(d.activeElement, t);
    assert.deepEqual([t.selectionStart, t.selectionEnd], [1, 2]);
    assert.ok(!menu(2).classList.contains('ouvert'));
  });

  test('a click on an item with a submenu opens it and activates nothing', () => {
    const { clic, item, recus } = page();
    clic(item('Caractères spéciaux'));
    assert.ok(item('Caractères spéciaux').classList.contains('ouvert'));
    assert.deepEqual(recus, []);
  });
});

describe('accelerators', () => {
  const cas = [
    // kind, key, modifiers, expected [channel/action, args] or null
    ['jcloze', 'w', { ctrlKey: true }, ['creer', ['standard']]],
    ['jcloze', 'd', { ctrlKey: true }, null],
    ['jmatch', 'd', { ctrlKey: true }, ['creer', ['glisser']]],
    ['jmix', 'd', { metaKey: true }, ['creer', ['glisser']]],
    ['jquiz', 'F8', {}, ['config', []]],
    ['jquiz', 'F8', { ctrlKey: true }, null],
    ['jquiz', 'N', { ctrlKey: true, shiftKey: true }, null],
    ['jquiz', 'S', { ctrlKey: true, shiftKey: true }, ['enregistrer-sous', []]],
    ['jquiz', 's', { ctrlKey: true, altKey: true }, ['enregistrer', []]],
    ['jquiz', 's', {}, null],
    ['jquiz', 'z', { ctrlKey: true }, null],
    ['jquiz', 'p', { ctrlKey: true }, null],
    ['jquiz', 'q', { ctrlKey: true }, ['fermer', undefined]],
    ['jquiz', 'k', { ctrlKey: true }, ['inserer', ['lien']]],
    ['quellan', 'w', { ctrlKey: true }, ['creer', []]],
    ['quellan', 'k', { ctrlKey: true }, null],
  ];
  for (const [type, key, mods, attendu] of cas) {
    test(`${type}: ${JSON.stringify(mods)} ${key} → ${JSON.stringify(attendu)}`, () => {
      const { d, touche, recus, barre } = page(type);
      d.getElementById('t').focus();
      const e = touche(key, mods);
      if (attendu === null) {
        assert.deepEqual(recus, []);
        assert.equal(e.defaultPrevented, false);
      } else {
        assert.equal(recus.length, 1);
        assert.deepEqual([recus[0].canal ?? recus[0].action, recus[0].args], attendu);
        assert.ok(e.defaultPrevented);
      }
      assert.equal(d.activeElement, d.getElementById('t'), 'the focus stays');
      assert.equal(barre.querySelectorAll('.ouvert').length, 0);
    });
  }

  test('the key text', () => {
    assert.equal(texteTouche({ key: 's', shiftKey: true }), 'Shift+S');
    assert.equal(texteTouche({ key: 'F8', shiftKey: false }), 'F8');
  });
});

describe('keyboard navigation', () => {
  test('F10 enters the bar and gives the focus back; arrows move and wrap among buttons', () => {
    const { d, touche, focus, menu } = page();
    const t = d.getElementById('t');
    t.focus();
    const e = touche('F10');
    assert.ok(e.defaultPrevented);
    assert.equal(focus().textContent, 'Fichier');
    touche('ArrowLeft');
    assert.equal(focus().textContent, 'Aide');
    assert.equal(focus().tabIndex, 0);
    assert.equal(menu(0).querySelector('.vm-mb').tabIndex, -1);
    touche('ArrowRight');
    assert.equal(focus().textContent, 'Fichier');
    touche('F10');
    assert.equal(focus(), t);
  });

  test('Alt and a menu\'s first letter open it on its first item; Escape gives the field back; other letters pass', () => {
    const { d, barre, touche, libelle, menu, focus } = page();
    const t = d.getElementById('t');
    const cas = [['f', 0, 'Nouveau'], ['E', 1, 'Annuler'], ['e', 1, 'Annuler'], ['o', 3, 'Configurer la sortie...'], ['a', 4, 'Manuel de l\'utilisateur']];
    for (const [key, n, premier] of cas) {
      t.focus();
      const e = touche(key, { altKey: true });
      assert.ok(e.defaultPrevented, key);
      assert.ok(menu(n).classList.contains('ouvert'), key);
      assert.equal(libelle(), premier, key);
      touche('Escape');
      touche('Escape');
      assert.equal(focus(), t, key);
    }
    t.focus();
    assert.equal(touche('z', { altKey: true }).defaultPrevented, false);
    assert.equal(touche('f', { altKey: true, ctrlKey: true }).defaultPrevented, false);
    // The keys are told: to assistive technology, and in each button's tooltip with F10.
    assert.deepEqual([...barre.querySelectorAll('.vm-mb')].map((b) => [b.getAttribute('aria-keyshortcuts'), b.title]), [
      ['Alt+F', 'Alt+F · F10'], ['Alt+E', 'Alt+E · F10'], ['Alt+I', 'Alt+I · F10'], ['Alt+O', 'Alt+O · F10'], ['Alt+A', 'Alt+A · F10']]);
  });

  test('Down opens the menu on its first item; Right/Left move between open menus; Escape', () => {
    const { d, touche, libelle, menu, focus } = page();
    const t = d.getElementById('t');
    t.focus();
    touche('F10');
    touche('ArrowDown');
    assert.ok(menu(0).classList.contains('ouvert'));
    assert.equal(libelle(), 'Nouveau');
    touche('ArrowUp');
    assert.equal(libelle(), 'Fermer');
    touche('ArrowDown');
    assert.equal(libelle(), 'Nouveau');
    touche('End');
    assert.equal(libelle(), 'Fermer');
    touche('Home');
    assert.equal(libelle(), 'Nouveau');
    touche('ArrowRight');
    assert.ok(menu(1).classList.contains('ouvert') && !menu(0).classList.contains('ouvert'));
    assert.equal(libelle(), 'Annuler');
    touche('ArrowLeft');
    assert.equal(libelle(), 'Nouveau');
    touche('Escape');
    assert.equal(focus().textContent, 'Fichier');
    assert.ok(!menu(0).classList.contains('ouvert'));
    // Right on a button of an open menu opens the next one.
    touche('Enter');
    touche('Escape');
    touche(' ');
    assert.ok(menu(0).classList.contains('ouvert'));
    focus().closest('.vm-m').querySelector('.vm-mb').focus();
    touche('ArrowRight');
    assert.ok(menu(1).classList.contains('ouvert'));
    assert.equal(focus().textContent, 'Édition');
    touche('Escape');
    assert.equal(focus(), t);
  });

  test('Enter activates an item and gives the focus back to the field', () => {
    const { d, touche, recus } = page();
    const t = d.getElementById('t');
    t.focus();
    touche('F10');
    touche('ArrowDown');
    touche('ArrowDown');
    touche('Enter');
    assert.deepEqual(recus.map((i) => i.canal), ['ouvrir']);
    assert.equal(d.activeElement, t);
  });

  test('the "Français" grid: six per row, clamped, wrapping, Left at a row start closes it', () => {
    const { d, touche, libelle, item, focus } = page();
    d.getElementById('t').focus();
    touche('F10');
    touche('ArrowRight');
    touche('ArrowRight');
    touche('ArrowDown');
    assert.equal(libelle(), 'Lien hypertexte…');
    touche('End');
    assert.equal(libelle(), 'Caractères spéciaux');
    touche('ArrowRight');
    assert.equal(libelle(), 'Français');
    touche('Enter');
    const grille = item('Français').querySelector('.vm-chars');
    const cars = [...grille.querySelectorAll('.vm-i')];
    assert.equal(focus(), cars[0]);
    const aller = (n) => cars[n].focus();
    aller(26);
    touche('ArrowDown');
    assert.equal(focus(), cars[29], 'Down from the 27th goes to the 30th');
    aller(1);
    touche('ArrowUp');
    assert.equal(focus(), cars[0], 'Up from the 2nd goes to the 1st');
    aller(29);
    touche('ArrowRight');
    assert.equal(focus(), cars[0], 'Right wraps');
    aller(8);
    touche('ArrowLeft');
    assert.equal(focus(), cars[7]);
    aller(6);
    touche('ArrowLeft');
    assert.equal(libelle(), 'Français', 'Left at a row start closes the grid');
    assert.ok(!item('Français').classList.contains('ouvert'));
    touche('ArrowLeft');
    assert.equal(libelle(), 'Caractères spéciaux');
    touche('Escape');
    assert.equal(focus().textContent, 'Insérer');
  });

  test('Tab closes every menu; focus entering from a field is remembered', () => {
    const { d, touche, barre, menu, focus } = page();
    const i = d.getElementById('i');
    i.focus();
    menu(0).querySelector('.vm-mb').focus();
    touche('ArrowDown');
    touche('Tab');
    assert.equal(barre.querySelectorAll('.ouvert').length, 0);
    focus().closest('.vm-m').querySelector('.vm-mb').focus();
    touche('Escape');
    assert.equal(d.activeElement, i);
  });
});

describe('champActif', () => {
  test('the focused text field, else the editor base target still in the page, else none', () => {
    const { w, d } = page();
    const t = d.getElementById('t');
    const i = d.getElementById('i');
    d.getElementById('b').focus();
    assert.equal(champActif(d), null);
    w.champCible = i;
    assert.equal(champActif(d), i);
    t.focus();
    assert.equal(champActif(d), t);
    d.getElementById('b').focus();
    i.remove();
    assert.equal(champActif(d), null);
    const nombre = d.createElement('input');
    nombre.type = 'number';
    d.body.append(nombre);
    nombre.focus();
    assert.equal(champActif(d), null);
  });
});
