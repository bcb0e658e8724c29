// Shared by the assistant's call tests: the driver program, a fake language-model service on
// the loopback that records what it receives, and a self-signed certificate made for the run.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, existsSync, readdirSync, rmSync } from 'node:fs';
import http from 'node:http';
import https from 'node:https';
import os from 'node:os';
import path from 'node:path';
import { after } from 'node:test';

export const PILOTE = process.env.VM_PILOTE_IA ?? path.resolve('build/pilote_ia');

// Everything the driver wrote on standard error during the file's tests.
export const erreursStandard = [];

// A folder of the test file's own, removed when the file ends.
export function dossierEssai() {
  const dossier = mkdtempSync(path.join(os.tmpdir(), 'vm-ia-'));
  after(() => rmSync(dossier, { recursive: true, force: true }));
  return dossier;
}

// The driver's environment: its own settings, temporary and keyring-less session folders.
export function environnement(dossier, extra = {}) {
  return {
    PATH: process.env.PATH,
    HOME: dossier,
    XDG_CONFIG_HOME: path.join(dossier, 'config'),
    XDG_DATA_HOME: path.join(dossier, 'donnees'),
    XDG_RUNTIME_DIR: dossier,
    TMPDIR: dossier,
    // No Secret Service on a bus that does not exist: the file fallback.
    DBUS_SESSION_BUS_ADDRESS: 'unix:path=' + path.join(dossier, 'aucun-bus'),
    ...extra,
  };
}

// Runs the driver once; resolves with its JSON answer.
export function piloter(entree, env) {
  return new Promise((resoudre, rejeter) => {
    const p = spawn(PILOTE, [], { env, stdio: ['pipe', 'pipe', 'pipe'] });
    let sortie = '';
    let erreur = '';
    p.stdout.on('data', (d) => (sortie += d));
    p.stderr.on('data', (d) => (erreur += d));
    p.on('error', rejeter);
    p.on('close', (code) => {
      erreursStandard.push(erreur);
      if (code !== 0) return rejeter(new Error(`pilote_ia a fini avec ${code} : ${erreur}`));
      resoudre(JSON.parse(sortie));
    });
    p.stdin.end(JSON.stringify(entree));
  });
}

export function certificat(dossier) {
  const cle = path.join(dossier, 'cle.pem');
  const cert = path.join(dossier, 'cert.pem');
  execFileSync('openssl', [
    'req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-keyout', cle, '-out', cert, '-days', '2',
    '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1,DNS:localhost',
  ], { stdio: 'ignore' });
  return { cle: readFileSync(cle), cert: readFileSync(cert), chemin: cert };
}

// A fake service: every request is recorded with its raw headers and exact body bytes, then
// answered by `service.repondre(requete, reponse)`.
export async function demarrerService({ tls = null, hote = '127.0.0.1', port = 0 } = {}) {
  const service = {
    recues: [],
    repondre: (req, res) => envoyerJson(res, { choices: [{ message: { content: 'ok' } }] }),
  };
  const gerer = (req, res) => {
    const morceaux = [];
    req.on('data', (m) => morceaux.push(m));
    req.on('end', () => {
      const entetes = {};
      for (let i = 0; i < req.rawHeaders.length; i += 2) entetes[req.rawHeaders[i].toLowerCase()] = req.rawHeaders[i + 1];
      const recue = { methode: req.method, chemin: req.url, entetes, corps: Buffer.concat(morceaux) };
      service.recues.push(recue);
      service.repondre(recue, res);
    });
  };
  const serveur = tls ? https.createServer({ key: tls.cle, cert: tls.cert }, gerer) : http.createServer(gerer);
  const sockets = new Set();
  serveur.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  await new Promise((r, e) => serveur.once('error', e).listen(port, hote, r));
  service.port = serveur.address().port;
  service.fermer = () =>
    new Promise((r) => {
      for (const s of sockets) s.destroy();
      serveur.close(r);
    });
  return service;
}

export function envoyerJson(res, valeur, statut = 200) {
  const corps = Buffer.from(typeof valeur === 'string' ? valeur : JSON.stringify(valeur));
  res.writeHead(statut, { 'Content-Type': 'application/json', 'Content-Length': corps.length });
  res.end(corps);
}

// The journal under the driver's temporary folder, if it was ever written.
export function journal(dossier) {
  const d = path.join(dossier, 'Velmora-logs');
  if (!existsSync(d)) return '';
  return readdirSync(d).map((f) => readFileSync(path.join(d, f), 'utf8')).join('\n');
}
