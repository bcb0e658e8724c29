// The local model server on port 11434: the model list on 127.0.0.1 and on ::1, and the
// "ollama" mode's call. ctest keeps this file apart from anything else using that port.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { piloter, environnement, dossierEssai, demarrerService, envoyerJson, erreursStandard, journal } from './outils-ia.mjs';

const PORT = 11434;
const CLE = 'sk-ollama-ne-la-lit-pas-51e2';
const dossier = dossierEssai();
const env = environnement(dossier);

async function surLePort(hote, essai) {
  const service = await demarrerService({ hote, port: PORT });
  try {
    await essai(service);
  } finally {
    await service.fermer();
  }
}

test('the model list from a server on 127.0.0.1 and on ::1', async () => {
  for (const hote of ['127.0.0.1', '::1']) {
    await surLePort(hote, async (service) => {
      const cas = [
        [{ models: [{ name: 'llama3.1:latest' }, { model: 'sans-nom' }, { name: 3 }, 'texte', { name: 'mistral' }] },
          ['llama3.1:latest', 'mistral']],
        [{ models: [] }, []],
        [{ autre: 1 }, []],
        [{ models: { name: 'x' } }, []],
        [[{ name: 'x' }], []],
      ];
      for (const [reponse, noms] of cas) {
        service.repondre = (req, res) => envoyerJson(res, reponse);
        const r = await piloter({ action: 'commande', nom: 'ia_ollama_modeles' }, env);
        assert.deepEqual(r, { ok: true, valeur: noms }, `${hote} ${JSON.stringify(reponse)}`);
      }
      assert.equal(service.recues.at(-1).methode, 'GET');
      assert.equal(service.recues.at(-1).chemin, '/api/tags');
      service.repondre = (req, res) => envoyerJson(res, 'pas du json');
      const r = await piloter({ action: 'modeles' }, env);
      assert.equal(r.ok, false);
      assert.match(r.texte, /^Failed to read JSON: /);
      service.repondre = (req, res) => envoyerJson(res, {}, 500);
      assert.deepEqual(await piloter({ action: 'modeles' }, env), { ok: false, texte: 'Ollama ne répond pas : le service a répondu 500' });
    });
  }
});

test('the model list fails when nothing listens, and within its 3-second limit when nothing answers', async () => {
  const r = await piloter({ action: 'modeles' }, env);
  assert.equal(r.ok, false);
  assert.match(r.texte, /^Ollama ne répond pas : \S/);
  await surLePort('127.0.0.1', async (service) => {
    service.repondre = () => {};
    const debut = Date.now();
    const muet = await piloter({ action: 'modeles' }, env);
    const duree = Date.now() - debut;
    assert.equal(muet.ok, false);
    assert.match(muet.texte, /^Ollama ne répond pas : .*tim(ed|e) ?out/i);
    // The limit, not the test's patience, ended it (generous bound for a busy machine).
    assert.ok(duree >= 2900 && duree < 30000, `fini après ${duree} ms`);
  });
});

test('the model list\'s failures follow the interface language', async () => {
  const reglages = path.join(dossier, 'config', 'Velmora');
  mkdirSync(reglages, { recursive: true });
  const attendus = {
    de: [/^Ollama antwortet nicht: \S/, 'Ollama antwortet nicht: der Dienst hat mit 500 geantwortet'],
    it: [/^Ollama non risponde: \S/, 'Ollama non risponde: il servizio ha risposto 500'],
    fr: [/^Ollama ne répond pas : \S/, 'Ollama ne répond pas : le service a répondu 500'],
  };
  try {
    for (const [langue, [personne, statut]] of Object.entries(attendus)) {
      writeFileSync(path.join(reglages, 'langue.txt'), langue);
      const r = await piloter({ action: 'modeles' }, env);
      assert.equal(r.ok, false);
      assert.match(r.texte, personne, langue);
      await surLePort('127.0.0.1', async (service) => {
        service.repondre = (req, res) => envoyerJson(res, {}, 500);
        assert.deepEqual(await piloter({ action: 'modeles' }, env), { ok: false, texte: statut });
      });
    }
  } finally {
    writeFileSync(path.join(reglages, 'langue.txt'), 'fr');
  }
});

test('mode "ollama": the local address, llama3.1 for a blank model, never the key', async () => {
  const reglages = path.join(dossier, 'config', 'Velmora');
  mkdirSync(reglages, { recursive: true });
  for (const hote of ['127.0.0.1', '::1']) {
    await surLePort(hote, async (service) => {
      service.repondre = (req, res) => envoyerJson(res, { choices: [{ message: { content: 'salut' } }] });
      for (const modele of ['', '  ', 'qwen2.5']) {
        writeFileSync(path.join(reglages, 'ia.json'), JSON.stringify({ mode: 'ollama', modele, cle: CLE }));
        const r = await piloter({ action: 'commande', nom: 'ia_appeler', args: { req: { systeme: 'S', utilisateur: 'U' } } }, env);
        assert.deepEqual(r, { ok: true, valeur: 'salut' });
        const req = service.recues.at(-1);
        assert.equal(req.chemin, '/v1/chat/completions');
        assert.equal(req.entetes.authorization, undefined);
        assert.equal(req.entetes['x-api-key'], undefined);
        const attendu = modele.trim() ? modele : 'llama3.1';
        assert.equal(
          req.corps.toString('utf8'),
          `{"messages":[{"content":"S","role":"system"},{"content":"U","role":"user"}],"model":"${attendu}","stream":false,"temperature":0.4}`,
        );
      }
    });
  }
  // Nothing listening: the chat-completions lead and tail.
  const r = await piloter({ action: 'commande', nom: 'ia_appeler', args: { req: ['S', 'U'] } }, env);
  assert.equal(r.ok, false);
  assert.match(r.texte, /^appel impossible : .+ \(le service est-il lancé \?\)$/);
});

test('the key never reaches standard error or the journal', () => {
  for (const e of erreursStandard) assert.ok(!e.includes(CLE), e);
  assert.ok(!journal(dossier).includes(CLE));
});
