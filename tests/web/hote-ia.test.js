// The assistant's members of hp: what they send to the host and what they answer, with the
// real AI module behind them.
import { test, beforeEach, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { assemblerHp } from '../../web/src/hote/hp.js';
import { GROUPES } from '../../web/src/hote/groupes.js';
import { creerCanal } from '../../web/src/hote/canal.js';
import IA from '../../web/src/moteur/ia.js';
import { installerHote, retirerHote, rejet, brancherFactices, debrancherTout } from './aides/hote-factice.js';

beforeEach(() => brancherFactices({ IA }));
afterEach(() => {
  retirerHote();
  debrancherTout();
});

const nouveauHp = () => assemblerHp(GROUPES, { canal: creerCanal(), android: false });
const quiz = () => ({ titre: '', questions: [{ texte: '', reponses: [{ texte: '' }] }] });
const REPONSE = JSON.stringify({ questions: [{ question: 'Q', answers: ['a', 'b'] }] });

test('iaModules lists the six kinds in the catalogue order', async () => {
  assert.deepEqual(await nouveauHp().iaModules(), ['jquiz', 'jcloze', 'jmatch', 'jcross', 'jmix', 'jtl']);
});

test('settings and calls go to their commands with their arguments', async () => {
  const cfg = { mode: 'autre', endpoint: 'http://127.0.0.1:9', modele: 'm', cle: 'k', historique: [] };
  const hote = installerHote({
    ia_lire: { ...cfg, stockageCle: 'fichier' },
    ia_ecrire: null,
    ia_appeler: 'la réponse',
  });
  const hp = nouveauHp();
  assert.deepEqual(await hp.iaLire(), { ...cfg, stockageCle: 'fichier' });
  assert.equal(await hp.iaEcrire(cfg), undefined);
  assert.equal(await hp.iaAppeler('sys', 'user'), 'la réponse');
  assert.deepEqual(hote.appels, [
    { nom: 'ia_lire' },
    { nom: 'ia_ecrire', args: { cfg } },
    { nom: 'ia_appeler', args: { req: { systeme: 'sys', utilisateur: 'user' } } },
  ]);
});

test('a failed call passes the host text on; iaOllama never fails', async () => {
  installerHote({ ia_appeler: rejet('le service a répondu 401'), ia_ollama_modeles: rejet('Ollama ne répond pas : refusé') });
  const hp = nouveauHp();
  await assert.rejects(hp.iaAppeler('s', 'u'), (e) => String(e.message ?? e) === 'le service a répondu 401');
  assert.deepEqual(await hp.iaOllama(), { ok: false, modeles: [] });
  installerHote({ ia_ollama_modeles: ['llama3.1:latest', 'mistral'] });
  assert.deepEqual(await nouveauHp().iaOllama(), { ok: true, modeles: ['llama3.1:latest', 'mistral'] });
});

test('iaFabriquer makes the catalogue\'s pair; kinds without prompts are refused', async () => {
  const hp = nouveauHp();
  const demande = { module: 'jquiz', niveau: '5e', theme: 'Animals', nombre: 4, langue: 'en' };
  assert.deepEqual(await hp.iaFabriquer('jquiz', demande), IA.fabriquer('jquiz', demande));
  for (const type of ['jmm', 'jspeak', 'toString', undefined]) {
    await assert.rejects(hp.iaFabriquer(type, demande), { message: 'module sans prompt IA' });
    await assert.rejects(hp.iaInserer(type, quiz(), REPONSE, false), { message: 'module sans prompt IA' }, String(type));
    assert.equal(await hp.iaPlein(type, { paires: [{ g: 'x', d: 'y' }] }), false, String(type));
  }
});

test('iaPlein and iaInserer work on the very model given', async () => {
  const hp = nouveauHp();
  const m = quiz();
  assert.equal(await hp.iaPlein('jquiz', m), false);
  const r = await hp.iaInserer('jquiz', m, '```json\n' + REPONSE + '\n```', 0);
  assert.equal(r.m, m);
  assert.deepEqual([r.ajoutes, r.remplace], [1, false]);
  assert.deepEqual(m.questions.map((q) => q.texte), ['Q']);
  assert.equal(await hp.iaPlein('jquiz', m), true);
  assert.deepEqual(await hp.iaInserer('jquiz', m, REPONSE, 'oui'), { m, ajoutes: 1, remplace: true });
  await assert.rejects(hp.iaInserer('jquiz', m, '[]', true), { message: "La réponse n'est pas un objet JSON." });
  assert.deepEqual(m.questions.map((q) => q.texte), ['Q']);
});
