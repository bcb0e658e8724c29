// The previews' pages through the preview builder's worker, against a worker double: what is
// sent and when, answers and failures, and the page built in place whenever the worker
// cannot build it.
import { test, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { gunzipSync } from 'node:zlib';
import { brancher, debrancher } from '../../web/src/hote/dependances.js';
import { TYPES } from '../../web/src/moteur/registre.js';
import { pageApercu } from '../../web/src/hote/exercices.js';
import { preparerVQuiz, quiz, question, reponse } from '../pages/vquiz-outils.mjs';

let cas = 0;
// A fresh copy of the module for each case: it keeps its worker for the page's life.
const client = () => import(`../../web/src/hote/apercu-fond.js?cas=${++cas}`);

// A worker double: records what it is sent (copied, as a real worker receives it) and answers
// only when the test says so.
function installerOuvrier({ refuse = false } = {}) {
  const crees = [];
  globalThis.Worker = class {
    constructor(script) {
      if (refuse) throw new Error('refused by the policy');
      this.script = script;
      this.recus = [];
      this.ecouteurs = {};
      this.arrete = false;
      crees.push(this);
    }
    addEventListener(type, f) {
      (this.ecouteurs[type] ??= []).push(f);
    }
    postMessage(message, transferes = []) {
      this.recus.push(structuredClone(message, { transfer: transferes }));
    }
    terminate() {
      this.arrete = true;
    }
    emettre(type, e) {
      for (const f of this.ecouteurs[type] ?? []) f(e);
    }
  };
  return crees;
}

const petitQuiz = (texte) => quiz({ titre: 'Quiz', questions: [question('1', [reponse('a'), reponse('b', true)], { texte })] });

afterEach(() => {
  delete globalThis.Worker;
  delete globalThis.fetch;
  delete globalThis.VM_LANGUE;
  debrancher('TYPES', 'fs');
});

async function preparer() {
  await preparerVQuiz();
  brancher({ TYPES });
}

test('an engine kind goes to the worker, its model copied as sent; its answer or its failure comes back', async () => {
  await preparer();
  const crees = installerOuvrier();
  const { pageApercuHorsFil, SCRIPT_FOND } = await client();
  globalThis.VM_LANGUE = { langue: () => 'de' };
  const m = petitQuiz('Avant');
  const premiere = pageApercuHorsFil('jquiz', m);
  m.questions[0].texte = 'Après';
  const seconde = pageApercuHorsFil('jquiz', m);
  assert.equal(crees.length, 1);
  assert.equal(crees[0].script, SCRIPT_FOND);
  const [a, b] = crees[0].recus;
  // The interface language goes with each request: the worker has no page to ask.
  assert.deepEqual([a.type, a.modele.questions[0].texte, b.modele.questions[0].texte, a.langue], ['jquiz', 'Avant', 'Après', 'de']);
  assert.notEqual(a.n, b.n);
  // Answers come back in any order, each to its own request.
  crees[0].emettre('message', { data: { n: b.n, erreur: 'ENOENT: /moteur/templates/x' } });
  crees[0].emettre('message', { data: { n: a.n, html: '<p>page</p>' } });
  assert.equal(await premiere, '<p>page</p>');
  await assert.rejects(seconde, (e) => e instanceof Error && e.message === 'ENOENT: /moteur/templates/x');
  // An answer to nothing asked is ignored.
  crees[0].emettre('message', { data: { n: 999, html: 'x' } });
});

test('where the worker cannot build, the page is built in place, as before', async () => {
  await preparer();
  const m = petitQuiz('Question');
  const attendue = pageApercu('jquiz', m);
  assert.match(attendue, /Question/);

  // No Worker at all.
  assert.equal(await (await client()).pageApercuHorsFil('jquiz', m), attendue);

  // A worker the policy refuses.
  installerOuvrier({ refuse: true });
  assert.equal(await (await client()).pageApercuHorsFil('jquiz', m), attendue);

  // A worker whose script fails to load or start: what it owed, and everything after, is
  // built in place; it is stopped and never started again.
  let crees = installerOuvrier();
  let c = await client();
  const due = c.pageApercuHorsFil('jquiz', m);
  crees[0].emettre('error', {});
  assert.equal(await due, attendue);
  assert.equal(crees[0].arrete, true);
  assert.equal(await c.pageApercuHorsFil('jquiz', m), attendue);
  assert.equal(crees.length, 1);
  assert.equal(crees[0].recus.length, 1);

  // A kind the page put in TYPES itself (the engine's worker does not know it).
  crees = installerOuvrier();
  c = await client();
  const propre = { ...TYPES.jquiz, genererHtm: () => '<p>genre de la page</p>' };
  brancher({ TYPES: { ...TYPES, jquiz: propre } });
  assert.equal(await c.pageApercuHorsFil('jquiz', m), '<p>genre de la page</p>');
  assert.equal(crees.length, 0);

  // An unknown kind fails as before, without a worker.
  await assert.rejects(c.pageApercuHorsFil('inconnu', m), /Type d'exercice inconnu : inconnu/);
  assert.equal(crees.length, 0);
});

test('a delivery sends the model’s bytes to the worker and answers the host’s address; without a worker the page sends it itself', async () => {
  await preparer();
  const m = petitQuiz('Livrée');
  const octets = () => new TextEncoder().encode(JSON.stringify(m));
  const finir = { sombre: false };

  let crees = installerOuvrier();
  let c = await client();
  const envoyes = octets();
  const livree = c.livrerApercuHorsFil('apercu-live-cadre', 'jquiz', envoyes, finir, 'secret');
  const [d] = crees[0].recus;
  assert.deepEqual({ ...d, json: new TextDecoder().decode(d.json) },
    { n: d.n, type: 'jquiz', json: JSON.stringify(m), cadre: 'apercu-live-cadre', finir, jeton: 'secret', langue: null });
  crees[0].emettre('message', { data: { n: d.n, adresse: 'velmora://localhost/apercu/vm-0/apercu-live-cadre?v=3' } });
  assert.equal(await livree, 'velmora://localhost/apercu/vm-0/apercu-live-cadre?v=3');

  // The worker fails: the page builds and sends the same finished page, with the secret.
  const requetes = [];
  globalThis.fetch = async (adresse, o) => {
    requetes.push({ adresse, ...o });
    return { ok: true, status: 200, text: async () => 'velmora://localhost/apercu/vm-0/x?v=4' };
  };
  crees = installerOuvrier();
  c = await client();
  const retombee = c.livrerApercuHorsFil('x', 'jquiz', octets(), finir, 'secret');
  crees[0].emettre('error', {});
  assert.equal(await retombee, 'velmora://localhost/apercu/vm-0/x?v=4');
  assert.equal(requetes.length, 1);
  assert.equal(requetes[0].adresse, '/apercu-depot/x');
  assert.equal(requetes[0].method, 'POST');
  assert.equal(requetes[0].headers['X-Velmora-Depot'], 'secret');
  const { finirApercu } = await import('../../web/src/editeur/apercu-texte.js');
  assert.equal(requetes[0].headers['Content-Encoding'], 'gzip');
  assert.equal(gunzipSync(requetes[0].body).toString('utf8'), finirApercu(pageApercu('jquiz', m), m, false));

  // The host's refusal comes back as its text.
  globalThis.fetch = async () => ({ ok: false, status: 400, text: async () => 'dépôt refusé' });
  await assert.rejects(c.livrerApercuHorsFil('x', 'jquiz', octets(), finir, 'secret'), /dépôt refusé/);
});

test('with a way to write it again, the model’s bytes are handed over, not copied; the worker failing, they are written again', async () => {
  await preparer();
  const m = petitQuiz('Remise');
  const octets = () => new TextEncoder().encode(JSON.stringify(m));
  const finir = { sombre: true };
  const requetes = [];
  globalThis.fetch = async (adresse, o) => {
    requetes.push({ adresse, ...o });
    return { ok: true, status: 200, text: async () => `velmora://localhost/apercu/vm-0/x?v=${requetes.length}` };
  };
  const crees = installerOuvrier();
  const c = await client();
  let refaits = 0;
  const refaire = async () => { refaits++; return octets(); };

  const envoyes = octets();
  const livree = c.livrerApercuHorsFil('x', 'jquiz', envoyes, finir, 'secret', refaire);
  assert.equal(envoyes.byteLength, 0, 'handed over: gone from the page');
  assert.equal(new TextDecoder().decode(crees[0].recus[0].json), JSON.stringify(m));
  crees[0].emettre('message', { data: { n: crees[0].recus[0].n, adresse: 'velmora://localhost/apercu/vm-0/x?v=9' } });
  assert.equal(await livree, 'velmora://localhost/apercu/vm-0/x?v=9');
  assert.equal(refaits, 0);

  // The worker fails with the bytes in its hands: the page writes them again and builds the page.
  const seconde = c.livrerApercuHorsFil('x', 'jquiz', octets(), finir, 'secret', refaire);
  crees[0].emettre('error', {});
  assert.equal(await seconde, 'velmora://localhost/apercu/vm-0/x?v=1');
  assert.equal(refaits, 1);
  const { finirApercu } = await import('../../web/src/editeur/apercu-texte.js');
  assert.equal(gunzipSync(requetes[0].body).toString('utf8'), finirApercu(pageApercu('jquiz', m), m, true, finir));
  // From then on the page builds in place, from the bytes it still holds.
  assert.equal(await c.livrerApercuHorsFil('x', 'jquiz', octets(), finir, 'secret', refaire), 'velmora://localhost/apercu/vm-0/x?v=2');
  assert.equal(refaits, 1);
});

test('after a request of megabytes the worker, once idle, is stopped and the next request starts a fresh one; small ones keep it', async () => {
  await preparer();
  const crees = installerOuvrier();
  const c = await client();
  const repondre = (ouvrier, i, adresse) => ouvrier.emettre('message', { data: { n: ouvrier.recus[i].n, adresse } });
  const petit = () => new TextEncoder().encode(JSON.stringify(petitQuiz('Petit')));

  const a = c.livrerApercuHorsFil('x', 'jquiz', petit(), {}, 'secret');
  repondre(crees[0], 0, 'a');
  assert.equal(await a, 'a');
  assert.equal(crees[0].arrete, false, 'a small request keeps the worker');

  // A large model and a small one under way: the worker goes only once both are answered.
  const grand = c.livrerApercuHorsFil('x', 'jquiz', new Uint8Array(c.OCTETS_FOND_GROS), {}, 'secret');
  const apres = c.livrerApercuHorsFil('y', 'jquiz', petit(), {}, 'secret');
  repondre(crees[0], 1, 'grand');
  assert.equal(await grand, 'grand');
  assert.equal(crees[0].arrete, false, 'still owes an answer');
  repondre(crees[0], 2, 'apres');
  assert.equal(await apres, 'apres');
  assert.equal(crees[0].arrete, true);

  const suivante = c.livrerApercuHorsFil('x', 'jquiz', petit(), {}, 'secret');
  assert.equal(crees.length, 2);
  repondre(crees[1], 0, 'suivante');
  assert.equal(await suivante, 'suivante');
  assert.equal(crees[1].arrete, false);
});
