// Debian's Firefox ESR over WebDriver BiDi (its own remote agent, no geckodriver) and
// WebKitGTK's MiniBrowser over WebKitWebDriver (classic W3C WebDriver over HTTP), each
// as one PageDistante. Nothing is downloaded: both are Debian packages.
import { spawn } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import WebSocket from 'ws';
import { PageDistante } from './page-distante.mjs';

const FENETRE = { width: 1280, height: 800 };

// Resolves with the first match of `motif` in what the process writes, or fails when it ends.
function attendreSortie(proc, motif, delai = 60000) {
  return new Promise((resolve, reject) => {
    let lu = '';
    const minuterie = setTimeout(() => reject(new Error(`nothing like ${motif} after ${delai} ms:\n${lu}`)), delai);
    const lire = (morceau) => {
      lu += morceau;
      const m = motif.exec(lu);
      if (m) {
        clearTimeout(minuterie);
        resolve(m);
      }
    };
    proc.stdout?.setEncoding('utf8').on('data', lire);
    proc.stderr?.setEncoding('utf8').on('data', lire);
    proc.on('exit', (code) => {
      clearTimeout(minuterie);
      reject(new Error(`${proc.spawnfile} ended (${code}):\n${lu}`));
    });
  });
}

function arreter(proc) {
  if (proc.exitCode !== null || proc.signalCode !== null) return Promise.resolve();
  return new Promise((r) => {
    proc.once('exit', r);
    proc.kill('SIGTERM');
    setTimeout(() => proc.kill('SIGKILL'), 5000).unref();
  });
}

// Firefox ESR -------------------------------------------------------------------------

// A quiet profile: no first-run pages, updates, telemetry or outside requests.
const PREFERENCES_FIREFOX = {
  'app.update.disabledForTesting': true,
  'browser.shell.checkDefaultBrowser': false,
  'browser.startup.homepage_override.mstone': 'ignore',
  'browser.aboutwelcome.enabled': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'toolkit.telemetry.reportingpolicy.firstRun': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'extensions.update.enabled': false,
  'remote.prefs.recommended': true,
};

class Bidi {
  constructor(ws) {
    this.ws = ws;
    this.suivant = 1;
    this.attentes = new Map();
    ws.on('message', (donnees) => {
      const m = JSON.parse(donnees);
      const attente = this.attentes.get(m.id);
      if (!attente) return;
      this.attentes.delete(m.id);
      if (m.type === 'error') attente.reject(new Error(`${m.error}: ${m.message}`));
      else attente.resolve(m.result);
    });
    ws.on('close', () => {
      for (const a of this.attentes.values()) a.reject(new Error('BiDi connection closed'));
      this.attentes.clear();
    });
  }

  envoyer(method, params = {}) {
    const id = this.suivant++;
    return new Promise((resolve, reject) => {
      this.attentes.set(id, { resolve, reject });
      this.ws.send(JSON.stringify({ id, method, params }));
    });
  }
}

export async function lancerFirefox() {
  const profil = await mkdtemp(path.join(os.tmpdir(), 'vm-firefox-'));
  await writeFile(path.join(profil, 'user.js'),
    Object.entries(PREFERENCES_FIREFOX).map(([k, v]) => `user_pref(${JSON.stringify(k)}, ${JSON.stringify(v)});\n`).join(''));
  const proc = spawn('/usr/bin/firefox-esr', ['--headless', '--no-remote', '--profile', profil, '--remote-debugging-port=0', 'about:blank'], {
    stdio: ['ignore', 'pipe', 'pipe'],
    env: { ...process.env, MOZ_CRASHREPORTER_DISABLE: '1' },
  });
  let bidi;
  try {
    const [, adresse] = await attendreSortie(proc, /WebDriver BiDi listening on (ws:\/\/\S+)/);
    const ws = new WebSocket(`${adresse}/session`);
    await new Promise((r, e) => ws.once('open', r).once('error', e));
    bidi = new Bidi(ws);
    const session = await bidi.envoyer('session.new', { capabilities: {} });
    const { contexts } = await bidi.envoyer('browsingContext.getTree', {});
    const context = contexts[0].context;
    await bidi.envoyer('browsingContext.setViewport', { context, viewport: FENETRE });
    const page = new PageDistante({
      naviguer: (url) => bidi.envoyer('browsingContext.navigate', { context, url, wait: 'complete' }),
      appeler: async (source, argument) => {
        const r = await bidi.envoyer('script.callFunction', {
          functionDeclaration: source, arguments: [{ type: 'string', value: argument }], target: { context }, awaitPromise: true,
        });
        if (r.type === 'exception') throw new Error(r.exceptionDetails.text);
        return r.result.value;
      },
      actions: async (actions) => {
        await bidi.envoyer('input.performActions', { context, actions });
        await bidi.envoyer('input.releaseActions', { context });
      },
      fermer: async () => {
        await bidi.envoyer('browser.close').catch(() => {});
        ws.close();
        await arreter(proc);
        await rm(profil, { recursive: true, force: true });
      },
    });
    page.version = `Firefox ${session.capabilities.browserVersion}`;
    return page;
  } catch (e) {
    bidi?.ws.close();
    await arreter(proc);
    await rm(profil, { recursive: true, force: true });
    throw e;
  }
}

// WebKitGTK ---------------------------------------------------------------------------

const MINIBROWSER = ['x86_64-linux-gnu', 'aarch64-linux-gnu', 'i386-linux-gnu']
  .map((a) => `/usr/lib/${a}/webkit2gtk-4.1/MiniBrowser`).find((f) => existsSync(f));

function portLibre() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// MiniBrowser opens a window: on a virtual display of its own, whatever display is set.
async function ecranVirtuel() {
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1400x1000x24', '-nolisten', 'tcp'], { stdio: ['ignore', 'pipe', 'pipe'] });
  try {
    const [, numero] = await attendreSortie(xvfb, /^(\d+)\n/);
    return { xvfb, display: `:${numero}` };
  } catch (e) {
    await arreter(xvfb);
    throw e;
  }
}

export async function lancerWebKit() {
  if (!MINIBROWSER) throw new Error('MiniBrowser of webkit2gtk-4.1 not found');
  const port = await portLibre();
  const { xvfb, display } = await ecranVirtuel();
  const env = { ...process.env, DISPLAY: display, GDK_BACKEND: 'x11', NO_AT_BRIDGE: '1', GSETTINGS_BACKEND: 'memory' };
  delete env.WAYLAND_DISPLAY;
  const proc = spawn('/usr/bin/WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], { stdio: ['ignore', 'pipe', 'pipe'], env });
  proc.stdout.resume();
  proc.stderr.resume();
  const base = `http://127.0.0.1:${port}`;
  const appel = async (methode, chemin, corps) => {
    const r = await fetch(base + chemin, {
      method: methode, headers: { 'Content-Type': 'application/json' }, body: corps === undefined ? undefined : JSON.stringify(corps),
    });
    const { value } = await r.json();
    if (!r.ok) throw new Error(`${methode} ${chemin}: ${value?.error}: ${value?.message}`);
    return value;
  };
  try {
    for (let i = 0; ; i++) {
      try {
        if ((await appel('GET', '/status')).ready) break;
      } catch (e) {
        if (i > 300) throw e;
      }
      await new Promise((r) => setTimeout(r, 100));
    }
    const ouvrirSession = async () => {
      const session = await appel('POST', '/session', {
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] } } },
      });
      await appel('POST', `/session/${session.sessionId}/window/rect`, FENETRE);
      return session;
    };
    const session = await ouvrirSession();
    let s = `/session/${session.sessionId}`;
    const page = new PageDistante({
      naviguer: (url) => appel('POST', `${s}/url`, { url }),
      appeler: (source, argument) => appel('POST', `${s}/execute/async`, {
        script: `const fin = arguments[arguments.length - 1]; (${source})(arguments[0]).then(fin);`, args: [argument],
      }),
      actions: async (actions) => {
        await appel('POST', `${s}/actions`, { actions });
        await appel('DELETE', `${s}/actions`);
      },
      fermer: async () => {
        await appel('DELETE', s).catch(() => {});
        await arreter(proc);
        await arreter(xvfb);
      },
    });
    // The driver drops a session whose page it finds crashed or hung, which a web process
    // starved of a core on a loaded machine can look like: a new session, on a new process.
    page.renouveler = async () => {
      await appel('DELETE', s).catch(() => {});
      s = `/session/${(await ouvrirSession()).sessionId}`;
    };
    page.version = `WebKitGTK ${session.capabilities.browserVersion}`;
    return page;
  } catch (e) {
    await arreter(proc);
    await arreter(xvfb);
    throw e;
  }
}
