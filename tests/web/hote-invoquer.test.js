// The command wrapper and the journal member, with a fake page object of the host.
import { test, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { invoquer } from '../../web/src/hote/invoquer.js';
import { membresJournal } from '../../web/src/hote/membres/journal.js';
import { creerCanal } from '../../web/src/hote/canal.js';
import { installerHote, retirerHote, rejet } from './aides/hote-factice.js';

afterEach(retirerHote);

test('sends name and arguments through the top-level or the core command function', async () => {
  for (const groupeCoeur of [false, true]) {
    const hote = installerHote({ titre: null, recents_lire: [{ chemin: '/a.jqz' }] }, { groupeCoeur });
    assert.equal(await invoquer('titre', { titre: 'X' }), null);
    assert.deepEqual(await invoquer('recents_lire'), [{ chemin: '/a.jqz' }]);
    assert.deepEqual(hote.appels, [{ nom: 'titre', args: { titre: 'X' } }, { nom: 'recents_lire' }]);
  }
});

test('rejects with the host error text itself, whatever the transport wraps it in', async () => {
  const cas = [
    ['chaîne', Promise.reject('accès refusé')],
    ['Error', Promise.reject(new Error('accès refusé'))],
  ];
  for (const [nom, rejet] of cas) {
    globalThis.window = { __vmCadre: { invoquer: () => rejet } };
    await assert.rejects(invoquer('lire_base64', { chemin: '/x' }), (e) => e === 'accès refusé', nom);
  }
  globalThis.window = {
    __vmCadre: {
      invoquer: () => {
        throw new Error('transport cassé');
      },
    },
  };
  await assert.rejects(invoquer('x'), (e) => e === 'transport cassé');
});

test('without a command function every call rejects with a sentence ending with the command name', async () => {
  for (const fenetre of [undefined, {}, { __vmCadre: {} }, { __vmCadre: { core: {} } }]) {
    if (fenetre === undefined) delete globalThis.window;
    else globalThis.window = fenetre;
    let promesse;
    assert.doesNotThrow(() => {
      promesse = invoquer('recents_lire');
    });
    await assert.rejects(promesse, (e) => {
      assert.equal(typeof e, 'string');
      assert.match(e, /^L'interface de Velmora n'est pas disponible.* : recents_lire$/);
      return true;
    });
  }
});

test('log sends the journal entry with its defaults and waits for nothing', async () => {
  const hote = installerHote({ log_erreur: null });
  const { log } = membresJournal({}, { canal: creerCanal() });
  assert.equal(log('editeur', 'échec', new Error('disque plein')), undefined);
  log(undefined, undefined, undefined);
  log('', 'm', 'texte brut');
  log('x', 7, { toString: () => 'objet' });
  assert.deepEqual(hote.args('log_erreur'), [
    { module: 'editeur', message: 'échec', erreur: 'disque plein' },
    { module: 'page', message: '', erreur: '' },
    { module: 'page', message: 'm', erreur: 'texte brut' },
    { module: 'x', message: '7', erreur: 'objet' },
  ]);
});

test('log falls back to a console warning when the journal cannot be reached, and never raises', async (t) => {
  const avertissements = [];
  t.mock.method(console, 'warn', (...a) => avertissements.push(a));
  const { log } = membresJournal({}, { canal: creerCanal() });

  installerHote({ log_erreur: rejet('journal plein') });
  const erreur = new Error('boum');
  assert.doesNotThrow(() => log('quellan', 'échec', erreur));
  delete globalThis.window;
  assert.doesNotThrow(() => log(undefined, 'sans hôte'));
  await new Promise((r) => setTimeout(r, 10));

  assert.equal(avertissements.length, 2);
  const de = (prefixe) => avertissements.find((a) => a[0] === prefixe);
  assert.deepEqual(de('[vm:quellan]'), ['[vm:quellan]', 'échec', erreur]);
  assert.equal(de('[vm:page]')[1], 'sans hôte');
});
