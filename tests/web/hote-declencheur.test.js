// The menu dispatcher: roles on the edited field, application actions, channel path.
import { test, describe, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { JSDOM } from 'jsdom';
import { creerDeclencheur, texteMaj, RACCOURCIS } from '../../web/src/hote/declencheur.js';
import { creerCanal } from '../../web/src/hote/canal.js';
import { installerHote, retirerHote, rejet, brancherFactices, debrancherTout } from './aides/hote-factice.js';

afterEach(() => {
  retirerHote();
  debrancherTout();
});

const A_PROPOS = "Éditeur d'exercices.\nCrédits.";
const PAGE = 'https://velmora.example/telechargement/';

// A stand-in hp recording the members the dispatcher uses.
function hpFactice(reponses = {}) {
  const appels = [];
  const membre = (nom) => async (...args) => {
    appels.push([nom, ...args]);
    const r = reponses[nom];
    if (r instanceof Error) throw r;
    return r;
  };
  return { appels, fermer: membre('fermer'), manuel: membre('manuel'), info: membre('info'), verifierMaj: membre('verifierMaj'),
    accueil: membre('accueil') };
}

function declencheur(hp, document = {}) {
  const canal = creerCanal();
  const journal = [];
  canal.ajouter((...args) => journal.push(args));
  return { declencher: creerDeclencheur({ hp, canal, document }), journal, canal };
}

test('the shortcut list holds the twelve accelerators in order', () => {
  assert.deepEqual(RACCOURCIS, ['N', 'S', 'Shift+S', 'O', 'W', 'D', 'Q', 'K', 'B', 'I', 'U', 'F8']);
});

describe('actions', () => {
  test('fermer and manuel call their members; no save question, no channel', async () => {
    brancherFactices();
    const hp = hpFactice();
    const { declencher, journal } = declencheur(hp);
    await declencher({ action: 'fermer', accel: 'CmdOrCtrl+Q' });
    await declencher({ action: 'manuel' });
    assert.deepEqual(hp.appels, [['fermer'], ['manuel']]);
    assert.deepEqual(journal, []);
  });

  test('fichiers-recents brings the home window forward, marked to give its recent list the keyboard', async () => {
    brancherFactices();
    const hp = hpFactice();
    const dom = new JSDOM('<p></p>', { url: 'http://velmora.test/' });
    const { declencher, journal } = declencheur(hp, dom.window.document);
    await declencher({ action: 'fichiers-recents' });
    assert.deepEqual(hp.appels, [['accueil']]);
    assert.match(dom.window.localStorage.getItem('vm-aller-recents'), /^\d+$/);
    assert.deepEqual(journal, []);
    // Without storage the window still comes forward.
    await declencheur(hp, {}).declencher({ action: 'fichiers-recents' });
    assert.deepEqual(hp.appels, [['accueil'], ['accueil']]);
  });

  test('apropos shows one box with the short and full versions and the download page', async () => {
    const traduits = [];
    brancherFactices({
      A_PROPOS,
      PAGE,
      T: (t, ...v) => (traduits.push(t), t.replace(/\{(\d)\}/g, (m, n) => v[n])),
    });
    const hp = hpFactice();
    await declencheur(hp).declencher({ action: 'apropos' });
    assert.deepEqual(hp.appels, [
      [
        'info',
        `Velmora 0.24.0\n\n${A_PROPOS}\n\nNuméro complet : 0.24.0-beta-1\nPage de téléchargement : ${PAGE}`,
      ],
    ]);
    assert.deepEqual(traduits, [A_PROPOS, 'Numéro complet : {0}', 'Page de téléchargement : {0}']);
  });

  const cas = [
    [
      { etat: 'nouvelle', installee: '0.24.0-beta-1', publiee: '0.25.1-beta-2', page: PAGE },
      `Une nouvelle version est disponible : 0.25.1 (vous avez la 0.24.0).\nPage de téléchargement : ${PAGE}`,
    ],
    [{ etat: 'a-jour', installee: '0.24.0-beta-1', publiee: '0.24.0-beta-1' }, 'Velmora est à jour (version 0.24.0).'],
    // The technical reason stays out of the teacher's box (it is in the journal).
    [
      { etat: 'injoignable', installee: '0.24.0-beta-1', page: PAGE, message: 'Load failed' },
      'Impossible de vérifier pour le moment (pas de connexion ?).',
    ],
    [{ etat: 'injoignable' }, 'Impossible de vérifier pour le moment (pas de connexion ?).'],
  ];
  for (const [resultat, texte] of cas) {
    test(`maj ${resultat.etat} ${resultat.message ?? ''}`, async () => {
      brancherFactices();
      assert.equal(texteMaj(resultat), texte);
      const hp = hpFactice({ verifierMaj: resultat });
      await declencheur(hp).declencher({ action: 'maj' });
      assert.deepEqual(hp.appels, [['verifierMaj'], ['info', texte]]);
    });
  }

  test('a failing member ends the dispatcher promise with that failure', async () => {
    brancherFactices();
    const hp = hpFactice({ fermer: new Error('fermeture refusée') });
    await assert.rejects(declencheur(hp).declencher({ action: 'fermer' }), /fermeture refusée/);
  });
});

describe('channel path', () => {
  test('items go down the channel with their arguments, or none', async () => {
    brancherFactices();
    const hp = hpFactice();
    const { declencher, journal } = declencheur(hp);
    await declencher({ canal: 'creer', args: ['jmh'], accel: 'CmdOrCtrl+W' });
    await declencher({ canal: 'nouveau' });
    await declencher({ canal: 'inserer', args: ['car', 'ß'] });
    assert.deepEqual(journal, [['creer', 'jmh'], ['nouveau'], ['inserer', 'car', 'ß']]);
    assert.deepEqual(hp.appels, []);
  });

  test('a handler that throws rejects the dispatcher promise and stops the later handlers', async () => {
    brancherFactices();
    const { declencher, journal, canal } = declencheur(hpFactice());
    canal.ajouter(() => {
      throw new Error('handler cassé');
    });
    canal.ajouter(() => journal.push(['jamais']));
    await assert.rejects(declencher({ canal: 'enregistrer' }), /handler cassé/);
    assert.deepEqual(journal, [['enregistrer']]);
  });
});

describe('roles on the edited field', () => {
  function page({ insertText } = {}) {
    const dom = new JSDOM('<body><textarea id="zone">abcdef</textarea><button id="b">b</button></body>');
    const w = dom.window;
    const d = w.document;
    const commandes = [];
    d.execCommand = (nom, ui, valeur) => {
      commandes.push(valeur === undefined ? [nom] : [nom, valeur]);
      if (nom !== 'insertText' || !insertText) return false;
      const z = d.activeElement;
      z.setRangeText(`[${valeur}]`, z.selectionStart, z.selectionEnd, 'end');
      return true;
    };
    const zone = d.getElementById('zone');
    // The page shell's rule, reduced to what these cases need.
    const champActif = () => (d.activeElement && d.activeElement.tagName === 'TEXTAREA' ? d.activeElement : null);
    brancherFactices({ champActif });
    return { w, d, zone, commandes };
  }

  test('paste inserts the host clipboard text through the browser insert command', async () => {
    const { d, zone, commandes } = page({ insertText: true });
    zone.focus();
    zone.setSelectionRange(1, 3);
    const hote = installerHote({ lire_presse_papiers: 'XY' });
    await declencheur(hpFactice(), d).declencher({ role: 'paste' });
    assert.deepEqual(hote.noms(), ['lire_presse_papiers']);
    assert.deepEqual(commandes, [['insertText', 'XY']]);
    assert.equal(zone.value, 'a[XY]def');
    assert.equal(d.activeElement, zone);
  });

  test('paste falls back to replacing the selection when the browser refuses, caret after it', async () => {
    const { d, zone } = page({ insertText: false });
    zone.focus();
    zone.setSelectionRange(1, 3);
    installerHote({ lire_presse_papiers: 'XY' });
    await declencheur(hpFactice(), d).declencher({ role: 'paste' });
    assert.equal(zone.value, 'aXYdef');
    assert.equal(zone.selectionStart, 3);
    assert.equal(zone.selectionEnd, 3);
  });

  test('paste with no field reads nothing; empty or unreadable clipboard inserts nothing', async () => {
    let p = page({ insertText: true });
    p.d.getElementById('b').focus();
    let hote = installerHote({ lire_presse_papiers: 'XY' });
    await declencheur(hpFactice(), p.d).declencher({ role: 'paste' });
    assert.deepEqual(hote.appels, []);

    for (const reponse of ['', rejet('presse-papiers vide')]) {
      p = page({ insertText: true });
      p.zone.focus();
      p.zone.setSelectionRange(1, 3);
      hote = installerHote({ lire_presse_papiers: reponse });
      await declencheur(hpFactice(), p.d).declencher({ role: 'paste' });
      assert.equal(p.zone.value, 'abcdef');
      assert.deepEqual(p.commandes, []);
      assert.equal(p.d.activeElement, p.zone);
    }
  });

  test('selectAll selects the whole field, and nothing without a field', async () => {
    let p = page();
    p.zone.focus();
    p.zone.setSelectionRange(2, 2);
    await declencheur(hpFactice(), p.d).declencher({ role: 'selectAll' });
    assert.deepEqual([p.zone.selectionStart, p.zone.selectionEnd], [0, 6]);
    assert.deepEqual(p.commandes, []);

    p = page();
    p.d.getElementById('b').focus();
    await declencheur(hpFactice(), p.d).declencher({ role: 'selectAll' });
    assert.deepEqual(p.commandes, []);
  });

  test('cut and copy run the browser command on the remembered field, which gets the focus back', async () => {
    const p = page();
    // Like the editor base's last text field: remembered while the focus is on the menu.
    brancherFactices({ champActif: () => p.zone });
    for (const role of ['cut', 'copy']) {
      p.d.getElementById('b').focus();
      await declencheur(hpFactice(), p.d).declencher({ role });
      assert.equal(p.d.activeElement, p.zone, role);
    }
    assert.deepEqual(p.commandes, [['cut'], ['copy']]);
  });
});
