// The home page's update banner, its silent check at start and the "Rechercher une mise à
// jour" link, in jsdom with a recording host API.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { ouvrir, hpFactice, lireWeb } from './aides/pages-coque.mjs';

const PAGE = 'https://velmora.invalid/velmora/';
const INSTALLEUR = { url: `${PAGE}telecharger/Velmora-0.25.0.exe`, taille: 52428800 };
const WINDOWS = 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/605.1.15 (KHTML, like Gecko)';

const nouvelle = (extra = {}) => ({ etat: 'nouvelle', installee: '0.24.0-beta-1', publiee: '0.25.0-beta-2', page: `${PAGE}notes/`,
  date: '', nouveautes: [], installeur: null, ...extra });
const aJour = { etat: 'a-jour', installee: '0.24.0-beta-1', publiee: '0.24.0-beta-1', page: PAGE, date: '', nouveautes: [], installeur: null };
const injoignable = (message) => ({ etat: 'injoignable', installee: '0.24.0-beta-1', page: PAGE, message });

async function attendreQue(condition, message = 'condition') {
  for (let i = 0; i < 200; i++) {
    if (condition()) return;
    await new Promise((r) => setTimeout(r, 5));
  }
  throw new Error(`jamais vrai : ${message}`);
}

// The home page with the given answers; `agent` replaces the browser's user agent.
async function accueil(reponses, { agent } = {}) {
  const hp = hpFactice({ version: '0.24.0-beta-1', info: true, ouvrirPageMaj: () => null, ...reponses });
  const avant = agent ? (w) => Object.defineProperty(w.navigator, 'userAgent', { value: agent }) : undefined;
  const { d, erreurs } = await ouvrir(await lireWeb('accueil.html'), { hp, avant });
  const vue = () => ({
    banniere: !d.getElementById('maj').hidden,
    version: !d.getElementById('version').hidden,
    lien: !d.getElementById('b-maj').hidden,
    publiee: d.getElementById('maj-v').textContent,
    bouton: d.getElementById('maj-b').textContent,
  });
  const appels = (...noms) => hp.appels.filter(([n]) => noms.includes(n));
  // The silent check has answered once the version line is written and the link shown.
  await attendreQue(() => !d.getElementById('b-maj').hidden && hp.appels.some(([n]) => n === 'verifierMaj'), 'vérification');
  await new Promise((r) => setTimeout(r, 10));
  return { d, hp, vue, appels, erreurs };
}

describe('silent check at start', () => {
  test('a newer version: the banner under the title with the short version, the version line hidden', async () => {
    const { d, vue, appels, erreurs } = await accueil({ verifierMaj: () => nouvelle() });
    assert.deepEqual(vue(), { banniere: true, version: false, lien: true, publiee: '0.25.0', bouton: 'Télécharger' });
    // Right under the title, above the subtitle and the tiles.
    assert.equal(d.querySelector('.entete').nextElementSibling.id, 'maj');
    assert.equal(d.getElementById('maj').nextElementSibling.className, 'accroche');
    assert.equal(d.getElementById('maj').textContent, '🎉 Nouvelle version 0.25.0 disponibleTélécharger');
    assert.deepEqual(appels('info', 'ouvrirPageMaj'), [], 'nothing else shown at start');
    d.getElementById('maj-b').click();
    await attendreQue(() => appels('ouvrirPageMaj').length === 1);
    assert.deepEqual(appels('ouvrirPageMaj', 'confirmer', 'installerMaj', 'info'), [['ouvrirPageMaj', `${PAGE}notes/`]]);
    assert.deepEqual(erreurs, []);
  });

  test('an installer offered: on this desktop the button still opens the download page, without a question', async () => {
    const { d, vue, appels } = await accueil({ verifierMaj: () => nouvelle({ installeur: INSTALLEUR }) });
    assert.equal(vue().bouton, 'Télécharger');
    d.getElementById('maj-b').click();
    await attendreQue(() => appels('ouvrirPageMaj').length === 1);
    assert.deepEqual(appels('ouvrirPageMaj', 'confirmer', 'installerMaj', 'info'), [['ouvrirPageMaj', `${PAGE}notes/`]]);
  });

  for (const [nom, r] of [['up to date', aJour], ['unreachable', injoignable('le site a répondu 404')], ['no record', null]]) {
    test(`${nom}: the page does not change`, async () => {
      const { d, vue, appels } = await accueil({ verifierMaj: () => r });
      assert.deepEqual(vue(), { banniere: false, version: true, lien: true, publiee: '', bouton: 'Télécharger' });
      assert.equal(d.getElementById('version').textContent,
        'Version 0.24.0 (bêta) — VMatch et variantes, VQuiz, VCloze, VMix, VCross, VMap, VLine, VSpeak');
      assert.deepEqual(appels('info', 'ouvrirPageMaj'), []);
    });
  }

  test('the link needs both the check and the version', async () => {
    for (const reponses of [{ version: undefined, verifierMaj: () => nouvelle() }, {}]) {
      const hp = hpFactice({ version: '0.24.0-beta-1', ...reponses });
      const { d } = await ouvrir(await lireWeb('accueil.html'), { hp });
      await new Promise((r) => setTimeout(r, 20));
      assert.equal(d.getElementById('b-maj').hidden, true);
      assert.equal(d.getElementById('maj').hidden, true);
    }
  });
});

describe('"Rechercher une mise à jour"', () => {
  const cas = [
    [nouvelle(), 'Une nouvelle version est disponible : 0.25.0 (vous avez la 0.24.0).\nCliquez sur « Télécharger » en haut de la fenêtre d\'accueil.', true],
    [nouvelle({ installeur: INSTALLEUR }), 'Une nouvelle version est disponible : 0.25.0 (vous avez la 0.24.0).\nCliquez sur « Télécharger » en haut de la fenêtre d\'accueil.', true],
    [aJour, 'Velmora est à jour (version 0.24.0).', false],
    // The browser's own reason goes to the journal, never under the French sentence.
    [injoignable('Load failed'), 'Impossible de vérifier pour le moment (pas de connexion ?).', false],
    [injoignable(undefined), 'Impossible de vérifier pour le moment (pas de connexion ?).', false],
  ];
  for (const [r, texte, banniere] of cas) {
    test(`${r.etat}${r.installeur ? ' with an installer' : ''} ${r.message ?? ''}`, async () => {
      let premier = true;
      let liberer;
      const { d, vue, appels } = await accueil({
        verifierMaj: () => {
          if (premier) return (premier = false), aJour;
          return new Promise((ok) => (liberer = () => ok(r)));
        },
      });
      const lien = d.getElementById('b-maj');
      lien.click();
      assert.equal(lien.disabled, true, 'disabled while the check runs');
      await attendreQue(() => liberer);
      liberer();
      await attendreQue(() => appels('info').length === 1);
      assert.equal(lien.disabled, false);
      assert.deepEqual(appels('info'), [['info', texte]]);
      assert.equal(vue().banniere, banniere);
      assert.equal(vue().version, !banniere);
    });
  }
});

describe('installer on a Windows copy', () => {
  const cliquer = async (reponses) => {
    const a = await accueil({ verifierMaj: () => nouvelle({ installeur: INSTALLEUR }), ...reponses }, { agent: WINDOWS });
    assert.equal(a.vue().bouton, 'Installer');
    a.d.getElementById('maj-b').click();
    return a;
  };

  test('the question names the version and its size in megabytes; "Non" does nothing', async () => {
    const { d, appels } = await cliquer({ confirmer: false });
    await attendreQue(() => appels('confirmer').length === 1);
    await new Promise((r) => setTimeout(r, 10));
    assert.deepEqual(appels('confirmer', 'installerMaj', 'ouvrirPageMaj', 'info'), [['confirmer',
      "Velmora va télécharger la version 0.25.0 (50 Mo), puis se fermer pour l'installer. L'installateur s'ouvre ensuite : suivez ses étapes. Vos exercices et vos réglages sont gardés."]]);
    assert.equal(d.getElementById('maj-b').disabled, false);
  });

  test('a size of 0 shows 1 Mo; while the download runs the button waits; success does nothing more', async () => {
    let finir;
    const a = await accueil({
      verifierMaj: () => nouvelle({ installeur: { ...INSTALLEUR, taille: 0 } }),
      confirmer: true,
      installerMaj: () => new Promise((ok) => (finir = ok)),
    }, { agent: WINDOWS });
    a.d.getElementById('maj-b').click();
    await attendreQue(() => finir);
    assert.match(a.appels('confirmer')[0][1], /la version 0\.25\.0 \(1 Mo\)/);
    assert.deepEqual([a.d.getElementById('maj-b').disabled, a.d.getElementById('maj-b').textContent], [true, 'Téléchargement…']);
    finir(null);
    await new Promise((r) => setTimeout(r, 20));
    assert.deepEqual(a.appels('ouvrirPageMaj', 'info'), []);
  });

  const refus = [
    ['portable', "Vous utilisez la version portable : elle ne s'installe pas. La page de téléchargement va s'ouvrir.", true],
    ['adresse refusée', "La mise à jour n'a pas pu être téléchargée : adresse refusée\nLa page de téléchargement va s'ouvrir.", true],
    [new Error('fichier incomplet (999999 octets reçus)'),
      "La mise à jour n'a pas pu être téléchargée : fichier incomplet (999999 octets reçus)\nLa page de téléchargement va s'ouvrir.", true],
    ['modifie', "Un exercice ouvert n'est pas enregistré. Enregistrez-le (ou fermez-le), puis cliquez de nouveau sur « Installer ».", false],
  ];
  for (const [erreur, texte, ouvre] of refus) {
    test(`refused with ${erreur}`, async () => {
      const { d, appels } = await cliquer({ confirmer: true, installerMaj: () => Promise.reject(erreur) });
      await attendreQue(() => appels('info').length === 1);
      await new Promise((r) => setTimeout(r, 10));
      assert.deepEqual(appels('installerMaj').map((a) => a[1].installeur), [INSTALLEUR]);
      assert.deepEqual(appels('info', 'ouvrirPageMaj'), [['info', texte], ...(ouvre ? [['ouvrirPageMaj', `${PAGE}notes/`]] : [])]);
      assert.deepEqual([d.getElementById('maj-b').disabled, d.getElementById('maj-b').textContent], [false, 'Installer']);
    });
  }
});
