// The assistant's calls against fake services on the loopback: request bytes and headers per
// service, and every failure text.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import net from 'node:net';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import {
  piloter, environnement, dossierEssai, certificat, demarrerService, envoyerJson, erreursStandard, journal,
} from './outils-ia.mjs';
import { attente } from '../lenteur.mjs';

const CLE = 'sk-essai-7f3a9c1e';
const dossier = dossierEssai();
const env = environnement(dossier);
let tls;
let securise;
let clair;
let hotes;

before(async () => {
  tls = certificat(dossier);
  securise = await demarrerService({ tls });
  clair = await demarrerService();
  const h = `127.0.0.1:${securise.port}`;
  hotes = { albert: h, openai: h, gemini: h, mistral: h, claude: h };
});

after(async () => {
  await securise.fermer();
  await clair.fermer();
});

const REQUETE = { systeme: 'Système « S » "q"', utilisateur: 'Niveau : 4e\nThème : past' };

// The test's certificate is trusted unless `racine` is null (the system's store alone).
function appeler(reglages, { requete = REQUETE, racine = tls.chemin, tables = hotes } = {}) {
  const cfg = { mode: '', endpoint: '', modele: '', cle: '', historique: [], ...reglages };
  const entree = { action: 'appeler', reglages: cfg, requete, hotes: tables };
  if (racine) entree.racine = racine;
  return piloter(entree, env);
}

// Runs one call and answers the service's single request it received.
async function unAppel(service, reglages, options) {
  const avant = service.recues.length;
  const r = await appeler(reglages, options);
  return { r, recues: service.recues.slice(avant) };
}

test('chat-completions bodies byte for byte, with the Bearer header only when a key is set', async () => {
  securise.repondre = (req, res) => envoyerJson(res, { choices: [{ message: { content: 'réponse « 1 »' } }] });
  clair.repondre = securise.repondre;
  const corps = (modele, systeme = REQUETE.systeme) =>
    '{"messages":[{"content":' + JSON.stringify(systeme) + ',"role":"system"},{"content":' +
    JSON.stringify(REQUETE.utilisateur) + ',"role":"user"}],"model":' + JSON.stringify(modele) +
    ',"stream":false,"temperature":0.4}';
  const cas = [
    ['albert', {}, '/api/v1/chat/completions', 'llama3.1'],
    ['albert', { modele: '   ' }, '/api/v1/chat/completions', 'llama3.1'],
    ['openai', { modele: 'gpt-4o-mini' }, '/v1/chat/completions', 'gpt-4o-mini'],
    ['gemini', { modele: 'gemini-2.0-flash' }, '/v1beta/openai/chat/completions', 'gemini-2.0-flash'],
    ['mistral', { modele: ' mistral-small-latest' }, '/v1/chat/completions', ' mistral-small-latest'],
  ];
  for (const [mode, reglages, chemin, modele] of cas) {
    for (const cle of [CLE, '']) {
      const { r, recues } = await unAppel(securise, { mode, cle, ...reglages });
      assert.deepEqual(r, { ok: true, texte: 'réponse « 1 »' }, mode);
      assert.equal(recues.length, 1);
      const [req] = recues;
      assert.equal(req.methode, 'POST');
      assert.equal(req.chemin, chemin, mode);
      assert.equal(req.corps.toString('utf8'), corps(modele), mode);
      assert.equal(req.entetes['content-type'], 'application/json');
      assert.equal(req.entetes.authorization, cle ? 'Bearer ' + cle : undefined, `${mode} ${cle}`);
      assert.equal(req.entetes['x-api-key'], undefined);
    }
  }
  // An empty system text still sends the system message.
  const { recues } = await unAppel(securise, { mode: 'openai', modele: 'm' }, { requete: { ...REQUETE, systeme: '' } });
  assert.equal(recues[0].corps.toString('utf8'), corps('m', ''));
  // "autre" on this computer in plain http: the trimmed address, and the key in Authorization.
  const autre = await unAppel(clair, { mode: 'autre', endpoint: `  http://127.0.0.1:${clair.port}/x/v1/chat/completions \n`, modele: 'loc', cle: CLE });
  assert.equal(autre.r.ok, true);
  assert.equal(autre.recues[0].chemin, '/x/v1/chat/completions');
  assert.equal(autre.recues[0].entetes.authorization, 'Bearer ' + CLE);
  assert.equal(autre.recues[0].corps.toString('utf8'), corps('loc'));
  const v6 = await demarrerService({ hote: '::1' });
  try {
    const { r } = await unAppel(v6, { mode: 'autre', endpoint: `http://[::1]:${v6.port}/v1/chat/completions`, modele: 'm' });
    assert.deepEqual(r, { ok: true, texte: 'ok' });
    assert.equal(v6.recues.length, 1);
  } finally {
    await v6.fermer();
  }
});

test('Messages body and headers for Claude, the key sent even when empty', async () => {
  securise.repondre = (req, res) => envoyerJson(res, { content: [{ type: 'text', text: 'bonjour' }] });
  for (const cle of [CLE, '']) {
    const { r, recues } = await unAppel(securise, { mode: 'claude', modele: 'claude-x', cle });
    assert.deepEqual(r, { ok: true, texte: 'bonjour' });
    const [req] = recues;
    assert.equal(req.chemin, '/v1/messages');
    assert.equal(
      req.corps.toString('utf8'),
      '{"max_tokens":4096,"messages":[{"content":' + JSON.stringify(REQUETE.utilisateur) +
        ',"role":"user"}],"model":"claude-x","system":' + JSON.stringify(REQUETE.systeme) + '}',
    );
    assert.equal(req.entetes['x-api-key'], cle);
    assert.equal(req.entetes['anthropic-version'], '2023-06-01');
    assert.equal(req.entetes['content-type'], 'application/json');
    assert.equal(req.entetes.authorization, undefined);
  }
  const { recues } = await unAppel(securise, { mode: 'claude', modele: 'c' }, { requete: { systeme: '', utilisateur: 'u' } });
  assert.match(recues[0].corps.toString('utf8'), /,"system":""\}$/);
  securise.repondre = (req, res) => envoyerJson(res, { error: 'no key' }, 401);
  const refus = await appeler({ mode: 'claude', modele: 'c' });
  assert.deepEqual(refus, { ok: false, texte: 'le service a répondu 401 (vérifiez le modèle et la clé)' });
});

test('the reply text is answered exactly as received, an empty text included', async () => {
  const cas = [
    [{ choices: [{ message: { content: '' } }] }, ''],
    [{ choices: [{ message: { content: '  {"a":1}\n```' } }, { message: { content: 'second' } }] }, '  {"a":1}\n```'],
  ];
  for (const [reponse, texte] of cas) {
    securise.repondre = (req, res) => envoyerJson(res, reponse);
    assert.deepEqual(await appeler({ mode: 'openai', modele: 'm' }), { ok: true, texte });
  }
});

test('every failure text of a call', async () => {
  const inattendue = { ok: false, texte: 'réponse du service vide ou inattendue' };
  const cas = [
    ['statut 500', (req, res) => envoyerJson(res, { error: 'x' }, 500), 'openai',
      { ok: false, texte: 'le service a répondu 500 (vérifiez le modèle et la clé)' }],
    ['statut 404 avec un long corps', (req, res) => envoyerJson(res, 'x'.repeat(6 << 20), 404), 'openai',
      { ok: false, texte: 'le service a répondu 404 (vérifiez le modèle et la clé)' }],
    ['contenu nul', (req, res) => envoyerJson(res, { choices: [{ message: { content: null } }] }), 'mistral', inattendue],
    ['sans choices', (req, res) => envoyerJson(res, { id: 'x' }), 'gemini', inattendue],
    ['contenu nombre', (req, res) => envoyerJson(res, { choices: [{ message: { content: 3 } }] }), 'albert', inattendue],
    ['liste au lieu d\'objet', (req, res) => envoyerJson(res, [1, 2]), 'openai', inattendue],
    ['Messages sans texte', (req, res) => envoyerJson(res, { content: [] }), 'claude', inattendue],
    ['trop longue', (req, res) => envoyerJson(res, { choices: [{ message: { content: 'y'.repeat(5 << 20) } }] }), 'openai',
      { ok: false, texte: 'réponse du service trop longue' }],
  ];
  for (const [nom, repondre, mode, attendu] of cas) {
    securise.repondre = repondre;
    assert.deepEqual(await appeler({ mode, modele: 'm', cle: CLE }), attendu, nom);
  }
  // A body that is not JSON: the reader's words after the fixed lead.
  securise.repondre = (req, res) => envoyerJson(res, '<html>erreur</html>');
  const pasJson = await appeler({ mode: 'openai', modele: 'm' });
  assert.equal(pasJson.ok, false);
  assert.match(pasJson.texte, /^Failed to read JSON: \S/);
  // A body cut short after the status: the client's own words, not "appel impossible".
  securise.repondre = (req, res) => {
    res.writeHead(200, { 'Content-Type': 'application/json', 'Content-Length': 1000 });
    res.write('{"choices":');
    setImmediate(() => res.socket.destroy());
  };
  const coupe = await appeler({ mode: 'openai', modele: 'm' });
  assert.equal(coupe.ok, false);
  assert.ok(coupe.texte.length > 0 && !coupe.texte.startsWith('appel impossible') && !coupe.texte.startsWith('Failed'), coupe.texte);
});

test('a redirect is not followed: it ends like a refused status', async () => {
  let suivie = 0;
  securise.repondre = (req, res) => {
    if (req.chemin === '/ailleurs') {
      suivie += 1;
      return envoyerJson(res, { choices: [{ message: { content: 'suivie' } }] });
    }
    res.writeHead(307, { Location: `https://127.0.0.1:${securise.port}/ailleurs`, 'Content-Length': 0 });
    res.end();
  };
  for (const mode of ['openai', 'claude']) {
    const r = await appeler({ mode, modele: 'm', cle: CLE });
    assert.deepEqual(r, { ok: false, texte: 'le service a répondu 307 (vérifiez le modèle et la clé)' });
  }
  assert.equal(suivie, 0);
});

test('no exchange: closed port, self-signed certificate, unknown name', async () => {
  // A port that was just free: nothing listens there.
  const libre = await new Promise((r) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => r(port));
    });
  });
  const ferme = { albert: `127.0.0.1:${libre}`, openai: `127.0.0.1:${libre}`, gemini: `127.0.0.1:${libre}`, mistral: `127.0.0.1:${libre}`, claude: `127.0.0.1:${libre}` };
  const chat = await appeler({ mode: 'openai', modele: 'm' }, { tables: ferme });
  assert.equal(chat.ok, false);
  assert.match(chat.texte, /^appel impossible : .+ \(le service est-il lancé \?\)$/);
  const messages = await appeler({ mode: 'claude', modele: 'm' }, { tables: ferme });
  assert.equal(messages.ok, false);
  assert.match(messages.texte, /^appel impossible : \S/);
  assert.ok(!messages.texte.includes('lancé'), messages.texte);

  // The same server, trusted only through the system's roots: refused before any request.
  const avant = securise.recues.length;
  const refuse = await appeler({ mode: 'mistral', modele: 'm', cle: CLE }, { racine: null });
  assert.equal(refuse.ok, false);
  assert.match(refuse.texte, /^appel impossible : .*(certificate|SSL).* \(le service est-il lancé \?\)$/i);
  assert.equal(securise.recues.length, avant);

  // "autre" over http to a name that is not this computer never leaves: the address text.
  const loin = await appeler({ mode: 'autre', endpoint: 'http://localhost.evil.example/v1', modele: 'm', cle: CLE });
  assert.match(loin.texte, /^Adresse du service : /);
});

test('a service that never answers fails after the 60-second limit', attente(150000), async () => {
  securise.repondre = () => {};
  const debut = Date.now();
  const r = await appeler({ mode: 'openai', modele: 'm', cle: CLE });
  const duree = Date.now() - debut;
  assert.equal(r.ok, false);
  // A sentence the teacher can act on; the library's words only in parentheses.
  assert.match(r.texte, /^le service n'a pas répondu à temps : .+ choisissez un modèle plus léger\. \(.*tim(ed|e) ?out.*\)$/i);
  assert.ok(duree >= 59000, `fini après ${duree} ms`);
});

test('the real command reads ia.json before each call', async () => {
  const reglages = path.join(dossier, 'config', 'Velmora');
  mkdirSync(reglages, { recursive: true });
  writeFileSync(
    path.join(reglages, 'ia.json'),
    JSON.stringify({ mode: 'autre', endpoint: `http://localhost:${clair.port}/v1/chat/completions`, modele: 'm', cle: CLE }),
  );
  clair.repondre = (req, res) => envoyerJson(res, { choices: [{ message: { content: 'de la commande' } }] });
  const avant = clair.recues.length;
  const r = await piloter({ action: 'commande', nom: 'ia_appeler', args: { req: REQUETE } }, env);
  assert.deepEqual(r, { ok: true, valeur: 'de la commande' });
  assert.equal(clair.recues[avant].entetes.authorization, 'Bearer ' + CLE);
  // Settings changed between two calls: the second uses them.
  writeFileSync(path.join(reglages, 'ia.json'), JSON.stringify({ mode: 'coller' }));
  const r2 = await piloter({ action: 'commande', nom: 'ia_appeler', args: { req: REQUETE } }, env);
  assert.equal(r2.ok, false);
  assert.match(r2.texte, /^Le mode « coller le prompt »/);
  assert.equal(clair.recues.length, avant + 1);
});

// Every failure of a call in the interface language: German and Italian sentences with the
// same numbers and library words, the French ones unchanged. The real command for the paste mode.
test('the failure texts follow the interface language', async () => {
  const reglages = path.join(dossier, 'config', 'Velmora');
  mkdirSync(reglages, { recursive: true });
  const libre = await new Promise((r) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => r(port));
    });
  });
  const ferme = Object.fromEntries(Object.keys(hotes).map((k) => [k, `127.0.0.1:${libre}`]));
  const nul = (req, res) => envoyerJson(res, { choices: [{ message: { content: null } }] });
  // [case, settings, service's answer, call options, expected per language]
  const cas = [
    ['adresse', { mode: 'autre', endpoint: 'http://192.168.1.20/v1', modele: 'm' }, null, {}, {
      fr: /^Adresse du service : elle doit commencer par https:\/\/ \(exemple : https:\/\/api\.example\.com\/v1\/chat\/completions\)\.$/,
      de: /^Adresse des Dienstes: Sie muss mit https:\/\/ beginnen \(Beispiel: https:\/\/api\.example\.com\/v1\/chat\/completions\)\.$/,
      it: /^Indirizzo del servizio: deve iniziare con https:\/\/ \(esempio: https:\/\/api\.example\.com\/v1\/chat\/completions\)\.$/,
    }],
    ['modèle', { mode: 'openai' }, null, {}, {
      fr: /^Indiquez le nom du modèle dans les réglages \(exemple : gpt-4o-mini/,
      de: /^Geben Sie den Namen des Modells in den Einstellungen an \(Beispiel: gpt-4o-mini/,
      it: /^Indica il nome del modello nelle impostazioni \(esempio: gpt-4o-mini/,
    }],
    ['modèle Claude', { mode: 'claude' }, null, {}, {
      fr: /^Indiquez le nom du modèle dans les réglages \(exemple pour Claude : claude-/,
      de: /^Geben Sie den Namen des Modells in den Einstellungen an \(Beispiel für Claude: claude-/,
      it: /^Indica il nome del modello nelle impostazioni \(esempio per Claude: claude-/,
    }],
    ['contrôle', { mode: 'openai', modele: 'm', cle: 'a\nb' }, null, {}, {
      fr: /^clé ou modèle invalide : caractère de contrôle$/,
      de: /^ungültiger Schlüssel oder ungültiges Modell: Steuerzeichen$/,
      it: /^chiave o modello non valido: carattere di controllo$/,
    }],
    ['statut', { mode: 'openai', modele: 'm' }, (req, res) => envoyerJson(res, {}, 503), {}, {
      fr: /^le service a répondu 503 \(vérifiez le modèle et la clé\)$/,
      de: /^der Dienst hat mit 503 geantwortet \(prüfen Sie Modell und Schlüssel\)$/,
      it: /^il servizio ha risposto 503 \(verifica il modello e la chiave\)$/,
    }],
    ['inattendue', { mode: 'mistral', modele: 'm' }, nul, {}, {
      fr: /^réponse du service vide ou inattendue$/,
      de: /^leere oder unerwartete Antwort des Dienstes$/,
      it: /^risposta del servizio vuota o inattesa$/,
    }],
    ['trop longue', { mode: 'openai', modele: 'm' },
      (req, res) => envoyerJson(res, { choices: [{ message: { content: 'y'.repeat(5 << 20) } }] }), {}, {
        fr: /^réponse du service trop longue$/,
        de: /^Antwort des Dienstes zu lang$/,
        it: /^risposta del servizio troppo lunga$/,
      }],
    ['pas du JSON', { mode: 'openai', modele: 'm' }, (req, res) => envoyerJson(res, '<html>'), {}, {
      fr: /^Failed to read JSON: \S/,
      de: /^die Antwort des Dienstes ist kein lesbares JSON: \S/,
      it: /^la risposta del servizio non è un JSON leggibile: \S/,
    }],
    ['port fermé', { mode: 'openai', modele: 'm' }, null, { tables: ferme }, {
      fr: /^appel impossible : .+ \(le service est-il lancé \?\)$/,
      de: /^Aufruf nicht möglich: .+ \(läuft der Dienst\?\)$/,
      it: /^chiamata impossibile: .+ \(il servizio è avviato\?\)$/,
    }],
    ['port fermé, Messages', { mode: 'claude', modele: 'm' }, null, { tables: ferme }, {
      fr: /^appel impossible : [^(]+$/,
      de: /^Aufruf nicht möglich: [^(]+$/,
      it: /^chiamata impossibile: [^(]+$/,
    }],
  ];
  const coller = {
    fr: /^Le mode « coller le prompt » n'appelle pas l'IA\. Choisissez un service .* dans les réglages\.$/,
    de: /^Der Modus „Prompt einfügen“ ruft die KI nicht auf\. Wählen Sie in den Einstellungen einen Dienst \(/,
    it: /^La modalità «Incollare il prompt» non chiama l'IA\. Scegli un servizio \(/,
  };
  writeFileSync(path.join(reglages, 'ia.json'), JSON.stringify({ mode: 'coller' }));
  try {
    for (const langue of ['de', 'it', 'fr']) {
      writeFileSync(path.join(reglages, 'langue.txt'), langue);
      for (const [nom, cfg, repondre, options, attendus] of cas) {
        if (repondre) securise.repondre = repondre;
        const r = await appeler(cfg, options);
        assert.equal(r.ok, false, `${langue} ${nom}`);
        assert.match(r.texte, attendus[langue], `${langue} ${nom}`);
      }
      const r = await piloter({ action: 'commande', nom: 'ia_appeler', args: { req: REQUETE } }, env);
      assert.equal(r.ok, false);
      assert.match(r.texte, coller[langue], langue);
    }
  } finally {
    writeFileSync(path.join(reglages, 'langue.txt'), 'fr');
  }
});

test('the key never reaches standard error or the journal', () => {
  assert.ok(erreursStandard.length > 10);
  for (const e of erreursStandard) assert.ok(!e.includes(CLE), e);
  assert.ok(!journal(dossier).includes(CLE));
});
