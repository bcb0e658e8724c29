// The update check: version comparison, short forms and the result record of a version file,
// then the hp members against a fake fetch, fake timers and the host double.
import { test, describe, afterEach, mock } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { PAGE, FICHIER_VERSION, comparer, court, resultat } from '../../web/src/mises-a-jour/mise-a-jour.js';
import { assemblerHp } from '../../web/src/hote/hp.js';
import { GROUPES } from '../../web/src/hote/groupes.js';
import { creerCanal } from '../../web/src/hote/canal.js';
import { installerHote, retirerHote, rejet, brancherFactices, debrancherTout } from './aides/hote-factice.js';

const INSTALLEE = '0.24.0-beta-1';
const { site: SITE } = JSON.parse(await readFile(new URL('../../manifest/site.json', import.meta.url), 'utf8'));
const INSTALLEURS = `${SITE}/velmora/telecharger/`;

describe('module mise-a-jour', () => {
  test('addresses: the download page and its version file on the manifest site', () => {
    assert.equal(PAGE, `${SITE}/velmora/`);
    assert.equal(FICHIER_VERSION, `${SITE}/velmora/version.json`);
  });

  test('comparer', () => {
    const cas = [
      // [a, b, sign of comparer(a, b)]
      ['0.24.0', INSTALLEE, 1], // a release is newer than its own pre-releases
      [INSTALLEE, '0.24.0', -1],
      ['0.24.0-beta-2', INSTALLEE, 1],
      ['0.24.0-beta-1', INSTALLEE, 0],
      ['0.24.0-rc-1', INSTALLEE, 0], // letters play no part
      ['0.24.1', INSTALLEE, 1],
      ['0.24.1-beta-1', '0.24.0', 1],
      ['0.23.9', INSTALLEE, -1],
      ['1.10.0', '1.9.9', 1],
      ['v2', '1.99.99', 1],
      ['1.2', '1.2.0', 0], // a missing position counts as 0
      ['1.2.0.1', '1.2.0', 1],
      ['beta', '', 0],
      [undefined, '0.0.1', -1],
      [null, null, 0],
    ];
    for (const [a, b, signe] of cas) assert.equal(Math.sign(comparer(a, b)), signe, `${a} / ${b}`);
    assert.equal(comparer('1.9.0', '1.2.0'), 7, 'the first difference itself');
  });

  test('court', () => {
    const cas = [
      ['0.24.0-beta-1', '0.24.0'],
      ['0.24.0', '0.24.0'],
      ['10.2.33.4', '10.2.33'],
      ['beta', 'beta'],
      ['v2', 'v2'],
      ['1.2', '1.2'],
      ['', ''],
      [undefined, ''],
    ];
    for (const [v, attendu] of cas) assert.equal(court(v), attendu, String(v));
  });

  test('resultat: states, carried keys and defaults', () => {
    assert.deepEqual(resultat(INSTALLEE, { version: '0.24.1', date: '2025-06-01', nouveautes: ['VSpeak', 3], page: `${SITE}/velmora/autre/`, x: 1 }), {
      etat: 'nouvelle',
      installee: INSTALLEE,
      publiee: '0.24.1',
      page: `${SITE}/velmora/autre/`,
      date: '2025-06-01',
      nouveautes: ['VSpeak', '3'],
      installeur: null,
    });
    assert.deepEqual(resultat(INSTALLEE, { version: '0.24.0-beta-1', page: '', nouveautes: 'non' }), {
      etat: 'a-jour',
      installee: INSTALLEE,
      publiee: '0.24.0-beta-1',
      page: PAGE,
      date: '',
      nouveautes: [],
      installeur: null,
    });
    assert.equal(resultat(INSTALLEE, { version: '0.24.0' }).etat, 'nouvelle');
    assert.equal(resultat(INSTALLEE, { version: '0.23.0' }).etat, 'a-jour');
  });

  test('resultat: an incomplete file', () => {
    for (const donnees of [null, undefined, 'texte', {}, { version: '' }, { version: 0 }, { version: null }]) {
      assert.throws(() => resultat(INSTALLEE, donnees), { message: 'fichier de version incomplet' }, JSON.stringify(donnees));
    }
  });

  test('resultat: the installer rule and its size', () => {
    const cas = [
      // [installeur, expected]
      [{ url: `${INSTALLEURS}Velmora-0.25.0.exe`, taille: 52428800 }, { url: `${INSTALLEURS}Velmora-0.25.0.exe`, taille: 52428800 }],
      [{ url: `${INSTALLEURS}V.exe`, taille: '5000000' }, { url: `${INSTALLEURS}V.exe`, taille: 5000000 }],
      [{ url: `${INSTALLEURS}V.exe`, taille: 'beaucoup' }, { url: `${INSTALLEURS}V.exe`, taille: 0 }],
      [{ url: `${INSTALLEURS}V.exe`, taille: -3 }, { url: `${INSTALLEURS}V.exe`, taille: 0 }],
      [{ url: `${INSTALLEURS}V.exe` }, { url: `${INSTALLEURS}V.exe`, taille: 0 }],
      // Passes here, refused by the host: the page's rule is the simpler one.
      [{ url: `${INSTALLEURS}V?x=1.exe`, taille: 1 }, { url: `${INSTALLEURS}V?x=1.exe`, taille: 1 }],
      [{ url: `${INSTALLEURS}2025/V.exe` }, null],
      [{ url: `${INSTALLEURS}.exe` }, null],
      [{ url: `${INSTALLEURS}V.EXE` }, null],
      [{ url: `${INSTALLEURS}V.zip` }, null],
      [{ url: `https://ailleurs.example/velmora/telecharger/V.exe` }, null],
      [{ url: `${INSTALLEURS.replace(/^https?:/, (s) => (s === 'https:' ? 'http:' : 'https:'))}V.exe` }, null],
      [{ url: 5 }, null],
      [{ taille: 5 }, null],
      ['texte', null],
      [null, null],
    ];
    for (const [donnee, attendu] of cas) {
      assert.deepEqual(resultat(INSTALLEE, { version: '0.25.0', installeur: donnee }).installeur, attendu, JSON.stringify(donnee));
    }
  });
});

describe('hp members', () => {
  afterEach(() => {
    retirerHote();
    debrancherTout();
    mock.restoreAll();
    mock.timers.reset();
  });

  // The real update module, as the bundle connects it.
  const brancherModule = () => brancherFactices({ PAGE, FICHIER_VERSION, resultat, court });
  const nouveauHp = (android = false) => assemblerHp(GROUPES, { canal: creerCanal(), android });
  const reponse = (corps, status = 200) => new Response(typeof corps === 'string' ? corps : JSON.stringify(corps), { status });

  test('version', async () => {
    assert.equal(await nouveauHp().version(), INSTALLEE);
  });

  test('verifierMaj asks the host for the version file and answers the result', async () => {
    brancherModule();
    const hote = installerHote({
      lire_version_maj: JSON.stringify({ version: '0.24.1', installeur: { url: `${INSTALLEURS}V.exe`, taille: '60000000' } }),
    });
    const r = await nouveauHp().verifierMaj();
    // The page names no address: the host asks its own site only.
    assert.deepEqual(hote.appels, [{ nom: 'lire_version_maj' }]);
    assert.deepEqual(r, {
      etat: 'nouvelle',
      installee: INSTALLEE,
      publiee: '0.24.1',
      page: PAGE,
      date: '',
      nouveautes: [],
      installeur: { url: `${INSTALLEURS}V.exe`, taille: 60000000 },
    });
  });

  test('verifierMaj turns every failure into "injoignable", its reason in the journal', async () => {
    brancherModule();
    const cas = [
      [rejet('le site a répondu 404'), 'le site a répondu 404'],
      [rejet("le site n'a pas répondu en 8 secondes"), "le site n'a pas répondu en 8 secondes"],
      [rejet('réponse de plus de 65536 octets'), 'réponse de plus de 65536 octets'],
      ['{ version: ', /JSON|Unexpected|Expected/],
      [JSON.stringify({ version: '' }), 'fichier de version incomplet'],
      [JSON.stringify({ nouveautes: [] }), 'fichier de version incomplet'],
      ['null', 'fichier de version incomplet'],
    ];
    for (const [reponse, message] of cas) {
      installerHote({ lire_version_maj: reponse });
      const journal = [];
      const hp = nouveauHp();
      hp.log = (...a) => journal.push(a);
      const r = await hp.verifierMaj();
      assert.deepEqual(Object.keys(r).sort(), ['etat', 'installee', 'message', 'page']);
      assert.equal(r.etat, 'injoignable');
      assert.equal(r.installee, INSTALLEE);
      assert.equal(r.page, PAGE);
      if (typeof message === 'string') assert.equal(r.message, message);
      else assert.match(r.message, message);
      assert.deepEqual(journal, [['mises-a-jour', 'vérification impossible', r.message]]);
    }
  });

  test('ouvrirPageMaj sends ouvrir_url with the address as text; a refusal passes on', async () => {
    brancherModule();
    const hote = installerHote({ ouvrir_url: (a) => (a.url.startsWith(PAGE) ? null : rejet('adresse refusée')) });
    const hp = nouveauHp();
    assert.equal(await hp.ouvrirPageMaj(PAGE), undefined);
    await assert.rejects(hp.ouvrirPageMaj(12), (e) => e === 'adresse refusée');
    assert.deepEqual(hote.args('ouvrir_url'), [{ url: PAGE }, { url: '12' }]);
    assert.deepEqual(hote.noms(), ['ouvrir_url', 'ouvrir_url']);
  });

  test('installerMaj sends installer_maj with the address and the size, and passes the answer on', async () => {
    brancherModule();
    const hote = installerHote({ installer_maj: rejet('portable') });
    const hp = nouveauHp();
    const cas = [
      [{ installeur: { url: `${INSTALLEURS}V.exe`, taille: 52428800 } }, { url: `${INSTALLEURS}V.exe`, taille: 52428800 }],
      [{ installeur: { url: `${INSTALLEURS}V.exe`, taille: 'x' } }, { url: `${INSTALLEURS}V.exe`, taille: 0 }],
      [{ installeur: { url: `${INSTALLEURS}V.exe`, taille: 2.5 } }, { url: `${INSTALLEURS}V.exe`, taille: 0 }],
      [{ installeur: null }, { url: '', taille: 0 }],
    ];
    for (const [r] of cas) await assert.rejects(hp.installerMaj(r), (e) => e === 'portable');
    assert.deepEqual(hote.args('installer_maj'), cas.map(([, a]) => a));
  });

  test('Android: a notice before the download page, and no installer', async () => {
    brancherModule();
    const hote = installerHote({ info: true, ouvrir_url: null, installer_maj: null });
    const hp = nouveauHp(true);
    await hp.ouvrirPageMaj(PAGE);
    await hp.installerMaj({ installeur: { url: `${INSTALLEURS}V.exe`, taille: 1 } });
    assert.deepEqual(hote.noms(), ['info', 'ouvrir_url', 'info']);
    const [avis, apk] = hote.args('info').map((a) => a.texte);
    assert.match(avis, /^Pour installer cette nouvelle version sur Android : désinstallez d'abord/);
    assert.equal(apk, `Sur Android, téléchargez la nouvelle version (.apk) depuis la page de téléchargement : ${PAGE}`);
  });
});
