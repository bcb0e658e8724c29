// The page side of the end-to-end bridge check, run here against a fake host so that the
// script the end-to-end driver evaluates is known to work on its own.
import { test, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { JSDOM } from 'jsdom';
import { lancerPage } from '../../web/src/hote/page.js';
import { GROUPES } from '../../web/src/hote/groupes.js';
import { scriptPontHp, LIRE_PONT_HP } from '../e2e/aides/pont-hp.js';
import { brancherFactices, debrancherTout, retirerHote } from './aides/hote-factice.js';

// As the driver receives it (returnByValue), and out of the page's realm.
const evaluer = async (w, script) => JSON.parse(JSON.stringify(await w.eval(script)));

afterEach(() => {
  retirerHote();
  debrancherTout();
});

function pageHote(reponses) {
  const w = new JSDOM('<body></body>', { url: 'http://localhost/accueil.html', runScripts: 'outside-only' }).window;
  w.__vmCadre = Object.freeze({
    // Like the real one: a refusal arrives as the host's text, here wrapped in an Error.
    invoquer: async (nom) => {
      if (!Object.hasOwn(reponses, nom)) throw new Error(`Command ${nom} not found`);
      const r = reponses[nom];
      if (r instanceof Error) throw r;
      return r;
    },
  });
  brancherFactices({ Defauts: { definirCfgUtilisateur() {} } });
  // Members send through the window the page scripts see.
  globalThis.window = w;
  lancerPage(w, GROUPES);
  return w;
}

test('the evaluated script gets the host answer and the plain refusal text', async () => {
  const w = pageHote({
    recents_lire: [{ chemin: '/d/a.jqz', nom: 'a.jqz', type: 'jquiz', date: 1 }],
    choisir_langue: new Error('langue inconnue'),
  });
  w.eval(scriptPontHp());
  assert.equal(w.eval(LIRE_PONT_HP), 'null');
  await new Promise((r) => setTimeout(r, 10));
  const attendu = {
    hp: 'object',
    vmMenu: 'function',
    vmMoteur: 'object',
    reponse: { ok: true, valeur: [{ chemin: '/d/a.jqz', nom: 'a.jqz', type: 'jquiz', date: 1 }] },
    refus: { ok: false, type: 'string', texte: 'langue inconnue' },
  };
  // Polled as the WebKit driver does, and awaited as other drivers may.
  assert.deepEqual(JSON.parse(w.eval(LIRE_PONT_HP)), attendu);
  assert.deepEqual(await evaluer(w, scriptPontHp()), attendu);
});

test('members and arguments can be chosen; a page without hp says so', async () => {
  const w = pageHote({ exo_existe: false, titre: new Error('Command titre not found') });
  const r = await evaluer(
    w,
    scriptPontHp({ membre: 'existe', args: ['/d/a.jqz'], membreRefuse: 'titre', argsRefuses: ['x'] }),
  );
  assert.deepEqual(r.reponse, { ok: true, valeur: false });
  assert.deepEqual(r.refus, { ok: false, type: 'string', texte: 'Command titre not found' });

  const sans = new JSDOM('<body></body>', { runScripts: 'outside-only' }).window;
  assert.deepEqual(await evaluer(sans, scriptPontHp()), { hp: 'undefined', vmMenu: 'undefined', vmMoteur: 'undefined' });
});
