// Start-up of every page: the user's configuration and the file the window was opened on.
import { test, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { adresseAvecFichier, demarrer } from '../../web/src/hote/demarrage.js';
import { brancherFactices, debrancherTout } from './aides/hote-factice.js';

afterEach(debrancherTout);

const ORIGINE = 'vm://localhost/editeur-jquiz.html';

test('the address gets the parameter f once; an address that has f is left alone', () => {
  const cas = [
    // address, file, expected (null: no reload)
    [ORIGINE, '/d/a b.jqz', `${ORIGINE}?f=%2Fd%2Fa+b.jqz`],
    [`${ORIGINE}?xf=1`, '/d/e.jqz', `${ORIGINE}?xf=1&f=%2Fd%2Fe.jqz`],
    [`${ORIGINE}?mode=2#haut`, 'C:\\x\\é.jqz', `${ORIGINE}?mode=2&f=C%3A%5Cx%5C%C3%A9.jqz#haut`],
    [`${ORIGINE}?f=%2Fd%2Fa.jqz`, '/d/b.jqz', null],
    [`${ORIGINE}?mode=2&f=`, '/d/b.jqz', null],
    [`${ORIGINE}?f`, '/d/b.jqz', `${ORIGINE}?f=%2Fd%2Fb.jqz`],
  ];
  for (const [adresse, fichier, attendu] of cas) {
    const nouvelle = adresseAvecFichier(adresse, fichier);
    assert.equal(nouvelle, attendu, adresse);
    if (nouvelle) {
      assert.equal(new URL(nouvelle).searchParams.get('f'), fichier);
      // The reloaded page must not reload again.
      assert.equal(adresseAvecFichier(nouvelle, fichier), null);
    }
  }
});

function fenetreFactice(globales, href = ORIGINE) {
  const remplacements = [];
  const evenements = [];
  return {
    ...globales,
    location: { href, replace: (a) => { remplacements.push(a); evenements.push('replace'); } },
    stop: () => evenements.push('stop'),
    remplacements,
    evenements,
  };
}

function defautsFactices() {
  const appels = [];
  return { appels, definirCfgUtilisateur: (c) => appels.push(c) };
}

test('the host copy of the configuration goes to /user/english8.cfg, which the engine then uses', () => {
  const Defauts = defautsFactices();
  const { fs } = brancherFactices({ Defauts });
  const fenetre = fenetreFactice({ __VM_CFG_B64: Buffer.from('<hotpot-config-file/>').toString('base64') });
  demarrer(fenetre);
  assert.equal(fs.readFileSync('/user/english8.cfg', 'utf8'), '<hotpot-config-file/>');
  assert.deepEqual(Defauts.appels, ['/user/english8.cfg']);
  assert.deepEqual(fenetre.remplacements, []);
});

test('without a host copy, or with a failing write, the earlier copy stays and the path is still set', () => {
  for (const globales of [{}, { __VM_CFG_B64: '' }, { __VM_CFG_B64: 'bm91dmVhdQ==' }]) {
    const Defauts = defautsFactices();
    const { fs } = brancherFactices({ Defauts });
    fs.writeFileSync('/user/english8.cfg', Buffer.from('ancien'));
    if (globales.__VM_CFG_B64) {
      fs.writeFileSync = () => {
        throw new Error('stockage plein');
      };
    }
    assert.doesNotThrow(() => demarrer(fenetreFactice(globales)));
    assert.equal(fs.readFileSync('/user/english8.cfg', 'utf8'), 'ancien');
    assert.deepEqual(Defauts.appels, ['/user/english8.cfg']);
  }
});

test('a window opened on a file reloads once with f; the second load does not', () => {
  const Defauts = defautsFactices();
  brancherFactices({ Defauts });
  const premiere = fenetreFactice({ __VM_FICHIER: '/d/a.jqz' });
  assert.equal(demarrer(premiere), true);
  assert.equal(premiere.remplacements.length, 1);
  // The first load is stopped before it is replaced, so none of its own scripts runs.
  assert.deepEqual(premiere.evenements, ['stop', 'replace']);
  const seconde = fenetreFactice({ __VM_FICHIER: '/d/a.jqz' }, premiere.remplacements[0]);
  assert.equal(demarrer(seconde), false);
  assert.deepEqual(seconde.evenements, []);
  const sansFichier = fenetreFactice({ __VM_FICHIER: '' });
  assert.equal(demarrer(sansFichier), false);
  assert.deepEqual(sansFichier.evenements, []);
});
