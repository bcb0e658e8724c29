// The home page's own script, the colour-mode switch and the icon script, in jsdom.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { ouvrir, hpFactice, mediaFactice, lireWeb } from './aides/pages-coque.mjs';
import { NOMS_ICONES } from '../../scripts/icones-lucide.mjs';

const attendre = (ms = 0) => new Promise((r) => setTimeout(r, ms));
const accueil = async (options = {}) => ouvrir(await lireWeb('accueil.html'), options);
const PAGE_MODE = '<!DOCTYPE html><html><head><script src="mode.js"></script></head><body></body></html>';

describe('home page', () => {
  test('nine tiles in order, each opening its editor; open and manual buttons', async () => {
    const hp = hpFactice();
    const { d, erreurs } = await accueil({ hp });
    const tuiles = [...d.querySelectorAll('.grille button.type')];
    assert.deepEqual(tuiles.map((b) => [b.id, b.querySelector('b').textContent, b.querySelector('img.pm').getAttribute('src')]), [
      ['b-jmatch', 'VMatch', 'module-vmatch.png'],
      ['b-jquiz', 'VQuiz', 'module-vquiz.png'],
      ['b-jcloze', 'VCloze', 'module-vcloze.png'],
      ['b-jmix', 'VMix', 'module-vmix.png'],
      ['b-jcross', 'VCross', 'module-vcross.png'],
      ['b-jmm', 'VMap', 'module-vmm.png'],
      ['b-jtl', 'VLine', 'module-timeline.png'],
      ['b-jspeak', 'VSpeak', 'module-vspeak.png'],
      ['b-quellan', 'The Quellan', 'module-quellan.png'],
    ]);
    for (const b of tuiles) b.click();
    d.getElementById('b-ouvrir').click();
    d.getElementById('b-manuel').click();
    const appels = hp.appels.filter(([n]) => n !== 'choisirLangue' && !n.startsWith('fichiersRecents'));
    assert.deepEqual(appels, [
      ...['jmatch', 'jquiz', 'jcloze', 'jmix', 'jcross', 'jmm', 'jtl', 'jspeak', 'quellan'].map((t) => ['ouvrirEditeur', t]),
      ['ouvrirFichier'],
      ['manuel'],
    ]);
    // Pictographs replaced by icons.
    assert.equal(d.getElementById('b-manuel').textContent.trim(), 'Manuel');
    assert.ok(d.querySelector('#b-ouvrir > svg.ico') && d.querySelector('#b-manuel > svg.ico'));
    assert.deepEqual(erreurs, []);
  });

  test('the version line: three numbers of hp.version, else the placeholder', async () => {
    const avec = await accueil({ hp: hpFactice({ version: '0.24.0-beta-1' }) });
    await attendre();
    assert.equal(avec.d.getElementById('version').textContent,
      'Version 0.24.0 (bêta) — VMatch et variantes, VQuiz, VCloze, VMix, VCross, VMap, VLine, VSpeak');
    const sans = await accueil({ hp: hpFactice() });
    assert.equal(sans.d.getElementById('version').textContent,
      'Version bêta — VMatch et variantes, VQuiz, VCloze, VMix, VCross, VMap, VLine, VSpeak');
  });

  test('language list: seven languages, the current one chosen, the host told at load', async () => {
    const hp = hpFactice();
    const { d } = await accueil({ hp, stockage: { 'vm-langue': 'nl' } });
    const options = [...d.querySelectorAll('#langue option')].map((o) => o.value);
    assert.deepEqual(options, ['fr', 'en', 'es', 'de', 'it', 'pt', 'nl']);
    assert.equal(d.getElementById('langue').value, 'nl');
    assert.deepEqual(hp.appels.filter(([n]) => n === 'choisirLangue'), [['choisirLangue', 'nl']]);
  });

  test('recent files: one box per entry, hidden when empty, × removes then refills, a click opens', async () => {
    let liste = [
      { chemin: '/d/animaux.jqz', nom: 'animaux.jqz', type: 'jquiz', date: 1 },
      { chemin: '/d/unite.vmu', nom: 'unite.vmu', type: 'quellan', date: 2 },
      { chemin: '/d/x.bin', nom: 'x.bin', type: 'autre', date: 3 },
    ];
    const hp = hpFactice({
      fichiersRecentsObtenirListe: () => liste,
      fichiersRecentsSupprimer: (c) => {
        liste = liste.filter((e) => e.chemin !== c);
        return true;
      },
    });
    const { d } = await accueil({ hp });
    await attendre();
    const section = d.getElementById('fichiers-recents-section');
    const boites = () => [...d.querySelectorAll('#liste-fichiers-recents .fichier-recent')];
    assert.equal(section.hidden, false);
    assert.deepEqual(boites().map((b) => [b.title, b.querySelector('.nom').textContent,
      b.querySelector('img.icone').getAttribute('src'), b.querySelector('img.icone').alt]), [
      ['/d/animaux.jqz', 'animaux.jqz', 'module-vquiz.png', 'jquiz'],
      ['/d/unite.vmu', 'unite.vmu', 'module-quellan.png', 'quellan'],
      ['/d/x.bin', 'x.bin', 'module-file.png', 'autre'],
    ]);
    assert.equal(boites()[0].querySelector('.supprimer').title, 'Supprimer des fichiers récents');
    boites()[1].click();
    assert.deepEqual(hp.appels.at(-1), ['fichiersRecentsOuvrir', '/d/unite.vmu']);
    const avant = hp.appels.length;
    boites()[0].querySelector('.supprimer').click();
    assert.deepEqual(hp.appels.slice(avant).map(([n]) => n), ['fichiersRecentsSupprimer', 'fichiersRecentsObtenirListe']);
    await attendre();
    assert.deepEqual(boites().map((b) => b.title), ['/d/unite.vmu', '/d/x.bin']);
    liste = [];
    boites()[0].querySelector('.supprimer').click();
    await attendre();
    assert.equal(boites().length, 0);
    assert.equal(section.hidden, true);
  });

  test('recent files by keyboard: one Tab stop, arrows inside, Delete removes, a refresh keeps the focus', async () => {
    const entree = (n) => ({ chemin: `/d/${n}.jqz`, nom: `${n}.jqz`, type: 'jquiz', date: 1 });
    let liste = ['a', 'b', 'c'].map(entree);
    const hp = hpFactice({
      fichiersRecentsObtenirListe: () => liste,
      fichiersRecentsSupprimer: (c) => { liste = liste.filter((e) => e.chemin !== c); return true; },
    });
    let rafraichir;
    const { d, w } = await accueil({ hp, avant: (fenetre) => { fenetre.setInterval = (f) => { rafraichir = f; }; } });
    await attendre();
    const ou = () => {
      const a = d.activeElement;
      const b = a.closest('.fichier-recent');
      return b ? `${b.querySelector('.nom').textContent} ${a.className}` : a.id;
    };
    const arrets = () => [...d.querySelectorAll('#liste-fichiers-recents button')].filter((b) => b.tabIndex === 0).length;
    const touche = (key) => d.activeElement.dispatchEvent(new w.KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
    assert.equal(arrets(), 1);
    assert.deepEqual([...d.querySelectorAll('#liste-fichiers-recents button')].map((b) => b.tagName + ' ' + (b.getAttribute('aria-label') ?? b.textContent)),
      ['BUTTON a.jqz', 'BUTTON Supprimer des fichiers récents : a.jqz', 'BUTTON b.jqz',
        'BUTTON Supprimer des fichiers récents : b.jqz', 'BUTTON c.jqz', 'BUTTON Supprimer des fichiers récents : c.jqz']);
    d.querySelector('#liste-fichiers-recents button[tabindex="0"]').focus();
    const pas = [['ArrowRight', 'a.jqz supprimer'], ['ArrowDown', 'b.jqz ouvrir'], ['End', 'c.jqz supprimer'],
      ['ArrowRight', 'c.jqz supprimer'], ['Home', 'a.jqz ouvrir'], ['ArrowLeft', 'a.jqz ouvrir'], ['ArrowRight', 'a.jqz supprimer']];
    for (const [key, attendu] of pas) {
      touche(key);
      assert.equal(ou(), attendu, key);
      assert.equal(arrets(), 1, key);
    }
    // Enter on a file's name opens it (a button's Enter is its click).
    touche('ArrowRight');
    d.activeElement.click();
    assert.deepEqual(hp.appels.at(-1), ['fichiersRecentsOuvrir', '/d/b.jqz']);
    // The list refreshed with a file added in front: the focus stays on b; unchanged, nothing is redrawn.
    liste = [entree('z'), ...liste];
    rafraichir();
    await attendre();
    assert.equal(ou(), 'b.jqz ouvrir');
    const dessin = d.querySelector('.fichier-recent');
    rafraichir();
    await attendre();
    assert.equal(d.querySelector('.fichier-recent'), dessin);
    // Delete removes the file in focus: the focus goes to the one now in its place, then to
    // the one before it at the end, then to "Ouvrir…" when none is left.
    const suite = [['b.jqz', 'c.jqz ouvrir'], ['c.jqz', 'a.jqz ouvrir'], ['a.jqz', 'z.jqz ouvrir'], ['z.jqz', 'b-ouvrir']];
    for (const [retire, attendu] of suite) {
      touche('Delete');
      await attendre();
      assert.ok(!liste.some((e) => e.nom === retire), retire);
      assert.equal(ou(), attendu, retire);
    }
    assert.equal(d.getElementById('fichiers-recents-section').hidden, true);
  });

  test('the mark an editor leaves for its "Fichiers récents" gives the list the keyboard, or "Ouvrir…" when empty', async () => {
    for (const [liste, attendu] of [[[{ chemin: '/d/a.jqz', nom: 'a.jqz', type: 'jquiz' }], 'a.jqz'], [[], 'b-ouvrir']]) {
      const { d, w } = await accueil({ hp: hpFactice({ fichiersRecentsObtenirListe: () => liste }) });
      await attendre();
      d.getElementById('b-jquiz').focus();
      w.dispatchEvent(new w.StorageEvent('storage', { key: 'vm-aller-recents', newValue: '1' }));
      await attendre();
      const a = d.activeElement;
      assert.equal(a.closest('.fichier-recent')?.querySelector('.nom').textContent ?? a.id, attendu);
      // Taken once: the mark is gone.
      assert.equal(w.localStorage.getItem('vm-aller-recents'), null);
    }
    // A home window opened anew finds a fresh mark at its load.
    const { d } = await accueil({ hp: hpFactice({ fichiersRecentsObtenirListe: () => [{ chemin: '/d/b.jqz', nom: 'b.jqz', type: 'jquiz' }] }),
      stockage: { 'vm-aller-recents': String(Date.now()) } });
    await attendre();
    assert.equal(d.activeElement.closest('.fichier-recent')?.title, '/d/b.jqz');
  });

  test('the mode button: after the language select, cycles clair → sombre → systeme with its label', async () => {
    const { d, w } = await accueil({ hp: hpFactice() });
    const b = d.getElementById('b-mode');
    assert.equal(d.getElementById('choix-langue').firstElementChild, b);
    assert.equal(b.title, 'Thème clair — cliquer pour changer');
    b.click();
    assert.equal(w.localStorage.getItem('vm-mode'), 'sombre');
    assert.equal(d.documentElement.dataset.mode, 'sombre');
    assert.equal(b.getAttribute('aria-label'), 'Thème sombre — cliquer pour changer');
    b.click();
    assert.equal(b.title, 'Thème comme le système — cliquer pour changer');
    assert.doesNotMatch(b.title, /Windows|macOS/);
  });

  test('in German the page is translated before it is built', async () => {
    const dico = await lireWeb('langue-de.js');
    const { d } = await accueil({ hp: hpFactice(), stockage: { 'vm-langue': 'de' }, avant: (w) => w.eval(dico) });
    assert.equal(d.documentElement.lang, 'de');
    assert.equal(d.querySelector('#b-jcloze .desc').textContent, 'Lückentext');
    assert.equal(d.getElementById('b-manuel').textContent.trim(), 'Handbuch');
    assert.equal(d.querySelector('#b-jmatch b').textContent, 'VMatch');
  });
});

describe('mode switch', () => {
  const cas = [
    [undefined, 'clair', 'clair'],
    ['sombre', 'sombre', 'sombre'],
    ['SOMBRE', 'clair', 'clair'],
    ['systeme', 'systeme', 'sombre'],
  ];
  for (const [stocke, choix, mode] of cas) {
    test(`stored ${stocke} → choice ${choix}, data-mode ${mode} (system dark)`, async () => {
      const stockage = stocke === undefined ? {} : { 'vm-mode': stocke };
      const { w, d } = await ouvrir(PAGE_MODE, { stockage, media: mediaFactice(true) });
      assert.equal(w.vmMode.choix(), choix);
      assert.equal(d.documentElement.dataset.mode, mode);
    });
  }

  test('choisir ignores unknown values; systeme follows later changes of the system', async () => {
    const media = mediaFactice(false);
    const { w, d } = await ouvrir(PAGE_MODE, { media });
    const vus = [];
    w.vmMode.surChangement((m) => vus.push(m));
    w.vmMode.choisir('violet');
    assert.equal(w.vmMode.choix(), 'clair');
    w.vmMode.choisir('systeme');
    assert.equal(d.documentElement.dataset.mode, 'clair');
    media.changer(true);
    assert.equal(d.documentElement.dataset.mode, 'sombre');
    w.vmMode.choisir('clair');
    media.changer(false);
    media.changer(true);
    assert.equal(d.documentElement.dataset.mode, 'clair');
    assert.deepEqual(vus, ['systeme', 'systeme', 'clair']);
  });

  test('a change made in another window is taken over without reload', async () => {
    const { w, d } = await ouvrir(PAGE_MODE);
    const marque = (w.__marque = {});
    w.dispatchEvent(new w.StorageEvent('storage', { key: 'vm-mode', newValue: 'sombre' }));
    assert.equal(d.documentElement.dataset.mode, 'sombre');
    w.dispatchEvent(new w.StorageEvent('storage', { key: 'vm-mode', newValue: 'rouge' }));
    w.dispatchEvent(new w.StorageEvent('storage', { key: 'autre', newValue: 'clair' }));
    assert.equal(w.vmMode.choix(), 'sombre');
    assert.equal(w.__marque, marque);
  });
});

test('icons: the 26 names as 24-unit outline SVG; an unknown name gives an empty icon', async () => {
  const { w } = await ouvrir('<!DOCTYPE html><html><head><script src="icones.js"></script></head><body></body></html>');
  assert.deepEqual(Object.keys(w.ICONES), NOMS_ICONES);
  assert.equal(NOMS_ICONES.length, 27);
  const s = w.icone('house', 20);
  const attrs = Object.fromEntries([...s.attributes].map((a) => [a.name, a.value]));
  assert.deepEqual(
    { ...attrs, xmlns: undefined },
    { xmlns: undefined, width: '20', height: '20', viewBox: '0 0 24 24', fill: 'none', stroke: 'currentColor',
      'stroke-width': '2', 'stroke-linecap': 'round', 'stroke-linejoin': 'round', class: 'ico', 'aria-hidden': 'true', focusable: 'false' },
  );
  assert.ok(s.querySelectorAll('path').length >= 2);
  assert.equal(w.icone('sun').getAttribute('width'), '18');
  assert.equal(w.icone('nope').childNodes.length, 0);
  assert.notEqual(w.icone('x'), w.icone('x'));
});
