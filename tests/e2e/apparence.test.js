// The desktop's light/dark preference reaches the pages: a private session bus with a
// stand-in settings portal, the real program started on it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { Velmora, attendreQue } from './lib/pilote.mjs';

const PORTAIL = process.env.VM_PORTAIL ?? path.resolve('build/portail_apparence');

// Resolves with the next line of a child's standard output that matches.
function ligne(flux, motif) {
  const lecteur = createInterface({ input: flux });
  return new Promise((resolve) => {
    lecteur.on('line', (l) => {
      if (motif.test(l)) {
        lecteur.close();
        resolve(l);
      }
    });
  });
}

async function busPrive() {
  const daemon = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], { stdio: ['ignore', 'pipe', 'ignore'] });
  const adresse = (await ligne(daemon.stdout, /^unix:/)).trim();
  return { daemon, adresse };
}

test('prefers-color-scheme follows the desktop setting and its changes; "systeme" follows it', async () => {
  const { daemon, adresse } = await busPrive();
  const env = { DBUS_SESSION_BUS_ADDRESS: adresse };
  const portail = spawn(PORTAIL, ['1'], { env: { ...process.env, ...env }, stdio: ['pipe', 'pipe', 'inherit'] });
  let v;
  try {
    await ligne(portail.stdout, /^pret$/);
    v = await Velmora.lancer({ env });
    const page = await v.page('accueil.html');
    const sombre = `matchMedia('(prefers-color-scheme: dark)').matches`;
    await attendreQue(() => page.evaluer(sombre), { message: 'préférence sombre du bureau' });
    await page.evaluer(`vmMode.choisir('systeme')`);
    assert.equal(await page.evaluer(`document.documentElement.dataset.mode`), 'sombre');

    const change = ligne(portail.stdout, /^change 2$/);
    portail.stdin.write('2\n');
    await change;
    await attendreQue(async () => !(await page.evaluer(sombre)), { message: 'préférence claire du bureau' });
    await attendreQue(async () => (await page.evaluer(`document.documentElement.dataset.mode`)) === 'clair',
      { message: 'mode système suivi' });
    // The chosen mode wins over the desktop.
    await page.evaluer(`vmMode.choisir('sombre')`);
    portail.stdin.write('2\n');
    assert.equal(await page.evaluer(`document.documentElement.dataset.mode`), 'sombre');
  } finally {
    if (v) await v.arreter();
    portail.kill('SIGTERM');
    daemon.kill('SIGTERM');
    await Promise.all([once(portail, 'exit'), once(daemon, 'exit')]).catch(() => {});
  }
});
