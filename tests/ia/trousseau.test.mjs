// The API key in a real desktop keyring: a private session bus started here, first without
// any Secret Service (the key stays in ia.json), then with Debian's gnome-keyring unlocked
// with a test password. The user's own bus and keyring are never touched.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { attendreQue } from '../e2e/lib/pilote.mjs';
import { piloter, environnement, dossierEssai, demarrerService, envoyerJson, erreursStandard, journal } from './outils-ia.mjs';

const CLE = 'sk-trousseau-4b8d2e61';
// The daemons started here end before their folder is removed.
const lancés = [];
after(() => {
  for (const p of lancés) if (p.exitCode === null) p.kill('SIGTERM');
});
const dossier = dossierEssai();
const fichierIa = path.join(dossier, 'config', 'Velmora', 'ia.json');

// A session bus of our own, with no service it could start by itself.
async function demarrerBus() {
  const conf = path.join(dossier, 'bus.conf');
  writeFileSync(
    conf,
    `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=${path.join(dossier, 'bus')}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`,
  );
  const bus = spawn('dbus-daemon', ['--config-file=' + conf, '--nofork', '--print-address=1'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  lancés.push(bus);
  let adresse = '';
  bus.stdout.on('data', (d) => (adresse += d));
  await attendreQue(() => adresse.includes('\n'), { message: 'adresse du bus' });
  return adresse.trim();
}

const proprietaire = (adresse, nom) =>
  execFileSync('dbus-send', ['--bus=' + adresse, '--print-reply', '--dest=org.freedesktop.DBus', '/org/freedesktop/DBus',
    'org.freedesktop.DBus.NameHasOwner', 'string:' + nom]).toString().includes('boolean true');

let env;
const commande = (nom, args = {}) => piloter({ action: 'commande', nom, args }, env);
const fichier = () => JSON.parse(readFileSync(fichierIa, 'utf8'));

test('with no Secret Service on the bus the key stays in ia.json, owner-only, and the answer says "fichier"', async () => {
  env = environnement(dossier, { DBUS_SESSION_BUS_ADDRESS: await demarrerBus() });
  assert.deepEqual(await commande('ia_ecrire', { cfg: { mode: 'openai', modele: 'gpt', cle: CLE } }), { ok: true, valeur: null });
  assert.equal(fichier().cle, CLE);
  assert.equal(statSync(fichierIa).mode & 0o777, 0o600);
  const lu = await commande('ia_lire');
  assert.deepEqual(lu.valeur, { mode: 'openai', endpoint: '', modele: 'gpt', cle: CLE, historique: [], stockageCle: 'fichier' });
});

test('with gnome-keyring the key moves to the keyring at the next write and round-trips', async () => {
  const execution = path.join(dossier, 'execution');
  mkdirSync(execution, { mode: 0o700 });
  const keyring = spawn('gnome-keyring-daemon', ['--foreground', '--unlock', '--components=secrets'], {
    env: { ...env, XDG_RUNTIME_DIR: execution },
    stdio: ['pipe', 'ignore', 'ignore'],
  });
  lancés.push(keyring);
  keyring.stdin.end('mot-de-passe-essai');
  await attendreQue(() => proprietaire(env.DBUS_SESSION_BUS_ADDRESS, 'org.freedesktop.secrets'), {
    message: 'gnome-keyring sur le bus',
  });

  // The file's key is still answered; the keyring is now where it will go.
  const avant = await commande('ia_lire');
  assert.equal(avant.valeur.cle, CLE);
  assert.equal(avant.valeur.stockageCle, 'trousseau');
  const { stockageCle, ...cfg } = avant.valeur;
  assert.equal(stockageCle, 'trousseau');
  assert.deepEqual(await commande('ia_ecrire', { cfg }), { ok: true, valeur: null });
  assert.equal(fichier().cle, '');
  assert.ok(!readFileSync(fichierIa, 'utf8').includes(CLE));

  // Another process finds it in the keyring, and a call sends it.
  const apres = await commande('ia_lire');
  assert.deepEqual(apres.valeur, { ...cfg, stockageCle: 'trousseau' });
  const service = await demarrerService();
  try {
    service.repondre = (req, res) => envoyerJson(res, { choices: [{ message: { content: 'vu' } }] });
    await commande('ia_ecrire', {
      cfg: { ...cfg, mode: 'autre', endpoint: `http://127.0.0.1:${service.port}/v1/chat/completions`, cle: CLE },
    });
    const r = await commande('ia_appeler', { req: { systeme: 's', utilisateur: 'u' } });
    assert.deepEqual(r, { ok: true, valeur: 'vu' });
    assert.equal(service.recues.at(-1).entetes.authorization, 'Bearer ' + CLE);
  } finally {
    await service.fermer();
  }
  // The keyring's own file never holds the key in the clear.
  const trousseaux = path.join(dossier, 'donnees', 'keyrings');
  for (const f of readdirSync(trousseaux)) assert.ok(!readFileSync(path.join(trousseaux, f)).includes(CLE), f);

  // An empty key removes the item.
  await commande('ia_ecrire', { cfg: { ...cfg, cle: '' } });
  assert.equal((await commande('ia_lire')).valeur.cle, '');
  assert.equal(fichier().cle, '');
});

test('the key never reaches standard error or the journal', () => {
  assert.ok(erreursStandard.length >= 6);
  for (const e of erreursStandard) assert.ok(!e.includes(CLE), e);
  assert.ok(!journal(dossier).includes(CLE));
});
