// The bundle's translation module: it takes over the page's instance, or makes its own.
import assert from 'node:assert/strict';
import { test } from 'node:test';

let n = 0;
// A fresh evaluation of the module over the given window.
async function importer(fenetre) {
  globalThis.window = fenetre;
  try {
    return await import(`../../web/src/langue/langue.js?essai=${++n}`);
  } finally {
    delete globalThis.window;
  }
}

const stockage = (valeurs = {}) => ({
  getItem: (k) => (k in valeurs ? valeurs[k] : null),
  setItem: (k, v) => (valeurs[k] = String(v)),
  valeurs,
});

test('the page instance is taken over', async () => {
  const appels = [];
  const page = { T: (...a) => (appels.push(a), 'de la page'), langue: () => 'es' };
  const m = await importer({ VM_LANGUE: page });
  assert.equal(m.VM_LANGUE, page);
  assert.equal(m.T('Fermer', 1, 2), 'de la page');
  assert.deepEqual(appels, [['Fermer', 1, 2]]);
});

test('without langue.js: its own instance over the stored choice and registered dictionaries', async () => {
  const fenetre = {
    localStorage: stockage({ 'vm-langue': 'it' }),
    VM_LANGUES: { it: { Fermer: 'Chiudi', 'Page créée : {0}': 'Pagina creata: {0}', Vide: '' } },
  };
  const m = await importer(fenetre);
  assert.equal(m.VM_LANGUE.langue(), 'it');
  assert.equal(m.T('Fermer'), 'Chiudi');
  assert.equal(m.T('Page créée : {0}'), 'Pagina creata: {0}');
  assert.equal(m.T('Page créée : {0}', 'a.htm'), 'Pagina creata: a.htm');
  assert.equal(m.T('Vide'), 'Vide');
  assert.equal(m.T('constructor'), 'constructor');
  assert.equal(m.T('Reste {0} {1}', 'x'), 'Reste x {1}');
  // A key's use is never shown, translated or not.
  fenetre.VM_LANGUES.it['défaire\u0004Annuler'] = 'Annulla';
  assert.equal(m.T('défaire\u0004Annuler'), 'Annulla');
  assert.equal(m.T('défaire\u0004Rétablir'), 'Rétablir');

  const hote = [];
  fenetre.hp = { choisirLangue: async (c) => hote.push(c) };
  await m.VM_LANGUE.choisirLangue('xx');
  assert.deepEqual(hote, []);
  await m.VM_LANGUE.choisirLangue('fr');
  assert.deepEqual(hote, ['fr']);
  assert.equal(fenetre.localStorage.valeurs['vm-langue'], 'fr');
  assert.equal(m.T('Fermer'), 'Fermer');
  fenetre.hp.choisirLangue = () => Promise.reject(new Error('hors ligne'));
  await m.VM_LANGUE.choisirLangue('it');
  assert.equal(m.T('Fermer'), 'Chiudi');
});

test('without storage or dictionaries: French, and importable under Node', async () => {
  const m = await importer({ get localStorage() { throw new Error('refusé'); } });
  assert.equal(m.VM_LANGUE.langue(), 'fr');
  assert.equal(m.T('Page créée : {0}', 3), 'Page créée : 3');
  const nu = await import(`../../web/src/langue/langue.js?essai=${++n}`);
  assert.equal(nu.T('Fermer'), 'Fermer');
});
