// Drives the real Velmora executable on the current X display through WebKit's remote
// inspector: lists its windows, evaluates scripts in their pages, closes them like a window
// manager would. Each launch gets its own configuration, data and temporary folders, all
// removed when the test file ends.
import { spawn, execFile } from 'node:child_process';
import { rmSync } from 'node:fs';
import { mkdtemp, mkdir, readFile, readdir, rm } from 'node:fs/promises';
import { createServer } from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after } from 'node:test';
import { promisify } from 'node:util';
import WebSocket from 'ws';
import { fenetresTitrees } from '../outils-fenetres.mjs';
import { delai as etirer } from '../../lenteur.mjs';

const executer = promisify(execFile);
export const EXE = process.env.VELMORA_EXE ?? path.resolve('build/velmora');
const FERMER_X11 = process.env.VM_FERMER_X11 ?? path.resolve('build/fermer_x11');

export const attendre = (ms) => new Promise((r) => setTimeout(r, ms));
export { LENTEUR } from '../../lenteur.mjs';

// Generous on purpose: the suites run in parallel on busy machines. Waits end as soon as
// their condition holds, so the limit costs nothing when all goes well. Every `delai` given to
// this module is counted on a quiet machine and scaled by the run's slowness where its timer
// is armed.
export const DELAI = 60000;
// A program's first answer takes longest: on a loaded machine its web processes start slowly.
export const DELAI_LANCEMENT = 180000;
// One inspector request, an evaluation awaiting a host command included. Nothing waits
// longer: a page that closes or navigates never answers what was sent to it.
export const DELAI_REPONSE = 180000;
// How long an evaluation waits for its answer before asking again (Page.envoyer).
const RELANCE = 20000;
let evaluations = 0;

// `promesse`, or a rejection once `delai` has passed (its timer never holds the process).
export function avant(promesse, delai, message) {
  let minuterie;
  const limite = new Promise((_, reject) => {
    minuterie = setTimeout(() => reject(new Error(`délai dépassé : ${message}`)), Math.max(0, delai));
  });
  return Promise.race([promesse, limite]).finally(() => clearTimeout(minuterie));
}

// Every program launched by this file, stopped before its folders go.
const lances = new Set();
const dossiersCrees = new Set();
after(async () => {
  await Promise.all([...lances].map((v) => v.arreter()));
  await Promise.all([...dossiersCrees].map((d) => rm(d, { recursive: true, force: true, maxRetries: 5 })));
  dossiersCrees.clear();
});
// Should the file end another way, the folders still go.
process.on('exit', () => {
  for (const d of dossiersCrees) rmSync(d, { recursive: true, force: true });
});

// The inspector port is taken below the kernel's range for outgoing connections: a port
// handed out by listen(0) is free only for the moment it is checked, and on a busy machine
// an outgoing connection can take it before the program binds it (its inspector then never
// answers). Ports below that range are only ever taken on purpose.
async function estLibre(port) {
  return new Promise((resolve) => {
    const s = createServer();
    s.once('error', () => resolve(false));
    s.listen(port, '127.0.0.1', () => s.close(() => resolve(true)));
  });
}

async function portLibre() {
  for (;;) {
    const port = 20000 + Math.floor(Math.random() * 12000);
    if (await estLibre(port)) return port;
  }
}

export async function dossiersEssai() {
  const racine = await mkdtemp(path.join(os.tmpdir(), 'vm-e2e-'));
  dossiersCrees.add(racine);
  const d = {
    racine,
    config: path.join(racine, 'config'),
    donnees: path.join(racine, 'donnees'),
    cache: path.join(racine, 'cache'),
    tmp: path.join(racine, 'tmp'),
  };
  for (const p of [d.config, d.donnees, d.cache, d.tmp]) await mkdir(p, { recursive: true });
  return d;
}

export async function attendreQue(condition, { delai = DELAI, jusqua, pas = 100, message = 'condition' } = {}) {
  const fin = jusqua ?? Date.now() + etirer(delai);
  let derniere;
  while (Date.now() < fin) {
    try {
      // A condition that never settles (an answer that will not come) ends with the wait.
      const v = await avant(Promise.resolve().then(condition), fin - Date.now(), message);
      if (v) return v;
    } catch (e) {
      // Waiting on cannot help, e.g. the program has quit.
      if (e?.definitif) throw e;
      // The end of the wait cutting a look short says less than the look's own failure before.
      if (!derniere || e?.message !== `délai dépassé : ${message}`) derniere = e;
    }
    await attendre(pas);
  }
  throw new Error(`délai dépassé : ${message}${derniere ? ` (${derniere.message})` : ''}`);
}

class Page {
  constructor(port, chemin, url) {
    this.url = url;
    this.chemin = chemin;
    this.ws = new WebSocket(`ws://127.0.0.1:${port}${chemin}`);
    this.n = 0;
    this.attente = new Map();
    this.contextes = [];
    this.nouvelleCible();
    this.ouvert = new Promise((resolve, reject) => {
      this.ws.once('open', resolve);
      this.ws.once('error', reject);
    });
    this.ouvert.catch(() => {});
    this.ferme = false;
    // The window has gone: nothing sent to it will be answered.
    this.ws.on('close', () => {
      this.ferme = true;
      this.rejeterCible(new Error('la page s’est fermée'));
      this.abandonner('la page s’est fermée');
    });
    this.ws.on('error', () => {});
    this.ws.on('message', (brut) => {
      const m = JSON.parse(brut.toString());
      // A navigation to another process replaces the target: follow the newest one.
      if (m.method === 'Target.targetCreated' && m.params.targetInfo.type === 'page') {
        this.idCible = m.params.targetInfo.targetId;
        this.resoudreCible(this.idCible);
      } else if (m.method === 'Target.targetDestroyed' && m.params.targetId === this.idCible) {
        // Only the page's own target: a worker of the page going changes nothing.
        this.idCible = undefined;
        this.nouvelleCible();
        this.abandonner('la page a changé de processus');
      } else if (m.method === 'Target.dispatchMessageFromTarget') {
        const r = JSON.parse(m.params.message);
        if (r.method === 'Runtime.executionContextCreated') this.contextes.push(r.params.context);
        const f = this.attente.get(r.id);
        if (f) {
          this.attente.delete(r.id);
          f.resolve(r);
        }
      }
    });
  }

  nouvelleCible() {
    this.cible = new Promise((resolve, reject) => {
      this.resoudreCible = resolve;
      this.rejeterCible = reject;
    });
    this.cible.catch(() => {});
  }

  // Requests still waiting fail at once, so that a wait may try again elsewhere.
  abandonner(raison) {
    for (const f of this.attente.values()) f.reject(new Error(raison));
    this.attente.clear();
  }

  // Every step is bounded: the connection, the page's target, the answer.
  // `jusqua`: an end already scaled, passed down by a caller that armed its own.
  // `relance`: a request that may run twice is sent again, under a new id, each time that
  // long passes without an answer; the first answer to any of them is taken. On a busy
  // machine the inspector has been seen to lose one request in a few thousand while the page
  // went on answering the next ones at once.
  async envoyer(method, params, { delai = DELAI_REPONSE, jusqua, relance } = {}) {
    if (this.ferme) throw new Error('la page s’est fermée');
    const fin = jusqua ?? Date.now() + etirer(delai);
    await avant(this.ouvert, fin - Date.now(), `connexion à la page ${this.url}`);
    const cible = await avant(this.cible, fin - Date.now(), `cible de la page ${this.url}`);
    if (this.ferme) throw new Error('la page s’est fermée');
    const ids = [];
    let resoudre, rejeter;
    const reponse = new Promise((resolve, reject) => ((resoudre = resolve), (rejeter = reject)));
    const envoi = () => {
      const id = ++this.n;
      ids.push(id);
      this.attente.set(id, { resolve: resoudre, reject: rejeter });
      this.ws.send(JSON.stringify({ id, method: 'Target.sendMessageToTarget',
        params: { targetId: cible, message: JSON.stringify({ id, method, params }) } }));
    };
    envoi();
    const minuterie = relance && setInterval(() => this.ferme || envoi(), etirer(relance));
    const r = await avant(reponse, fin - Date.now(), `${method} dans ${this.url}`)
      .catch(async (e) => {
        // A page that never answered: whether it still answers anything tells a request lost
        // on its way from a page held up.
        if (this.ferme || !/^délai dépassé/.test(e.message)) throw e;
        throw new Error(`${e.message} (${await this.diagnostic(cible, method)})`);
      })
      .finally(() => {
        clearInterval(minuterie);
        for (const id of ids) this.attente.delete(id);
      });
    if (r.id !== ids[0]) console.error(`[pilote] ${method} dans ${this.url} : réponse à la demande envoyée de nouveau (${ids.indexOf(r.id) + 1}/${ids.length})`);
    if (r.error) throw new Error(`${method}: ${r.error.message}`);
    return r.result;
  }

  // What a request that got no answer leaves to go on: a second, trivial one, and the
  // program's last error output.
  async diagnostic(cible, method) {
    const id = ++this.n;
    const reponse = new Promise((resolve, reject) => this.attente.set(id, { resolve, reject }));
    this.ws.send(JSON.stringify({ id, method: 'Target.sendMessageToTarget',
      params: { targetId: cible, message: JSON.stringify({ id, method: 'Runtime.evaluate', params: { expression: '1', returnByValue: true } }) } }));
    const debut = Date.now();
    const etat = await avant(reponse, etirer(10000), 'sonde').then(
      () => `la page répond encore (en ${Date.now() - debut} ms) : ${method === 'Runtime.awaitPromise' ? 'la promesse ne s’est pas réglée' : 'la demande ou sa réponse s’est perdue'}`,
      () => 'la page ne répond plus du tout').finally(() => this.attente.delete(id));
    const sortie = this.velmora?.stderr.trim().slice(-1000);
    return sortie ? `${etat}\n--- sortie d’erreur du programme ---\n${sortie}` : etat;
  }

  // Evaluates an expression in the page (or, with cadre, in the frame of that id; with
  // contexte, in that script context); a promise is awaited. Answers its JSON value, or throws
  // with the exception's text. The evaluation keeps its promise under a key of its own, so a
  // request sent again finds it instead of running the expression twice.
  async evaluer(expression, { cadre, contexte, delai = DELAI_REPONSE } = {}) {
    const fin = Date.now() + etirer(delai);
    let contextId = contexte;
    if (cadre !== undefined) {
      const c = await attendreQue(() => this.contextes.find((x) => x.frameId === cadre && x.type === 'normal'),
        { message: `contexte du cadre ${cadre}`, jusqua: Math.min(fin, Date.now() + etirer(DELAI)) });
      contextId = c.id;
    }
    const cle = JSON.stringify(`${process.pid}-${++evaluations}`);
    const r = await this.envoyer('Runtime.evaluate', {
      contextId,
      expression: `(() => {
        const fait = (globalThis.__vmEvaluations ??= new Map());
        if (!fait.has(${cle})) fait.set(${cle}, (async () => (${expression}))().then(
          (v) => JSON.stringify({ ok: true, v: v === undefined ? null : v }),
          (e) => JSON.stringify({ ok: false, e: typeof e === 'string' ? e : String(e && e.message !== undefined ? e.message : e) })));
        return fait.get(${cle});
      })()`,
      returnByValue: false,
    }, { jusqua: fin, relance: RELANCE });
    const a = await this.envoyer('Runtime.awaitPromise', { promiseObjectId: r.result.objectId, returnByValue: true },
      { jusqua: fin, relance: RELANCE });
    // The answer is in: its promise goes (no answer awaited, none needed).
    if (!this.ferme && this.idCible !== undefined) {
      this.ws.send(JSON.stringify({ id: 0, method: 'Target.sendMessageToTarget', params: { targetId: this.idCible,
        message: JSON.stringify({ id: 0, method: 'Runtime.evaluate', params: { contextId, expression: `globalThis.__vmEvaluations?.delete(${cle})` } }) } }));
    }
    const res = JSON.parse(a.result.value);
    if (!res.ok) throw new Error(res.e);
    return res.v;
  }

  // Runs a statement that makes the page go (a reload, another address, usually on a timer) in
  // one exchange: `evaluer` asks for its answer in a second one, which a loaded machine can
  // send after the page went, whose answer is then lost with it.
  async declencher(expression, { delai = DELAI_REPONSE } = {}) {
    const r = await this.envoyer('Runtime.evaluate', { expression, returnByValue: true }, { delai });
    if (r.wasThrown) throw new Error(r.result?.description ?? String(r.result?.value));
  }

  // Ids of the page's child frames, in document order (frame contexts are followed from now on).
  async cadres() {
    if (!this.suitLesContextes) {
      this.suitLesContextes = true;
      await this.envoyer('Page.enable', {});
      await this.envoyer('Runtime.enable', {});
    }
    const { frameTree } = await this.envoyer('Page.getResourceTree', {});
    return (frameTree.childFrames ?? []).map((f) => f.frame.id);
  }

  fermer() {
    this.ws.close();
  }
}

// Every process below `racine`, itself included, from /proc (WebKit's helpers may sit behind
// a sandbox launcher, hence the whole tree rather than the children).
export async function arbreProcessus(racine) {
  const enfants = new Map();
  for (const n of await readdir('/proc')) {
    if (!/^\d+$/.test(n)) continue;
    const stat = await readFile(`/proc/${n}/stat`, 'utf8').catch(() => null);
    if (!stat) continue;
    const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    if (!enfants.has(ppid)) enfants.set(ppid, []);
    enfants.get(ppid).push(Number(n));
  }
  const tous = [racine];
  for (let i = 0; i < tous.length; i++) tous.push(...(enfants.get(tous[i]) ?? []));
  return tous;
}

export class Velmora {
  static async lancer({ args = [], env = {}, dossiers, exe = EXE } = {}) {
    const d = dossiers ?? (await dossiersEssai());
    const port = await portLibre();
    const v = new Velmora();
    v.dossiers = d;
    v.port = port;
    v.stderr = '';
    v.proc = spawn(exe, args, {
      env: {
        ...process.env,
        XDG_CONFIG_HOME: d.config,
        XDG_DATA_HOME: d.donnees,
        XDG_CACHE_HOME: d.cache,
        TMPDIR: d.tmp,
        WEBKIT_INSPECTOR_HTTP_SERVER: `127.0.0.1:${port}`,
        ...env,
      },
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    v.proc.stderr.on('data', (b) => (v.stderr += b.toString()));
    v.fin = new Promise((resolve) => v.proc.on('exit', (code, signal) => resolve({ code, signal })));
    v.pages = [];
    lances.add(v);
    return v;
  }

  // The inspectable pages: [{ chemin, url }].
  async cibles() {
    const r = await fetch(`http://127.0.0.1:${this.port}/`, { signal: AbortSignal.timeout(etirer(DELAI)) });
    const html = await r.text();
    const liste = [];
    const motif = /<div class="targeturl">([^<]*)<\/div>.*?ws=' \+ window\.location\.host \+ '([^']+)'/gs;
    for (const m of html.matchAll(motif)) liste.push({ url: m[1], chemin: m[2] });
    return liste;
  }

  // Connects to the first page whose address contains `morceau`, once it is loaded (with
  // `chargee: false`, as soon as it is listed, looked for every `pas` ms). `chemin`: that
  // inspector target only (a page followed after its own navigation, when another window may
  // show the same address).
  async page(morceau = 'accueil.html', { delai = this.aRepondu ? DELAI : DELAI_LANCEMENT, chargee = true, pas = 100, chemin } = {}) {
    const cible = await attendreQue(async () => {
      if (this.proc.exitCode !== null || this.proc.signalCode !== null) {
        // The virtual display's own messages tell why a program could not reach it.
        const x = process.env.VM_XVFB_JOURNAL ? await readFile(process.env.VM_XVFB_JOURNAL, 'utf8').catch(() => '') : '';
        throw Object.assign(new Error(`le programme s’est arrêté (${this.proc.exitCode ?? this.proc.signalCode})${x ? `\n--- écran virtuel ---\n${x.slice(-2000)}` : ''}`), { definitif: true });
      }
      return (await this.cibles()).find((c) => c.url.includes(morceau) && (chemin === undefined || c.chemin === chemin));
    }, { delai, pas, message: `page ${morceau}` }).then((c) => ((this.aRepondu = true), c), (e) => {
      throw new Error(`${e.message}\n--- sortie d’erreur du programme ---\n${this.stderr.slice(-2000)}`);
    });
    // The inspector takes one connection per page: reuse it after a navigation, unless the
    // page has gone since.
    let p = this.pages.find((x) => x.chemin === cible.chemin && !x.ferme) ?? this.connecter(cible);
    p.url = cible.url;
    if (!chargee) return p;
    // Each look is bounded on its own and, when it gets no answer or its connection closes,
    // asked again on a fresh connection: a connection made to a page whose process then ended
    // (a view the host emptied, a process a test killed) answers nothing after it.
    await attendreQue(async () => {
      if (p.ferme) p = this.connecter(cible);
      return p.evaluer('document.readyState === "complete"', { delai: Math.min(delai, 20000) }).catch((e) => {
        if (!p.ferme && /^délai dépassé/.test(e.message)) {
          p.fermer();
          p.ferme = true;
        }
        throw e;
      });
    }, { delai, message: 'chargement' });
    return p;
  }

  // A new inspector connection to the target `cible` (one of `cibles()`).
  connecter(cible) {
    const p = new Page(this.port, cible.chemin, cible.url);
    p.velmora = this;
    this.pages.push(p);
    return p;
  }

  // X11 windows of this process titled exactly `titre`.
  async fenetresX(titre = 'Velmora') {
    return fenetresTitrees(this.proc.pid, titre);
  }

  async geometrie(id) {
    const { stdout } = await executer('xwininfo', ['-id', id], { timeout: etirer(DELAI) });
    const n = (k) => Number(new RegExp(`${k}:\\s+(-?\\d+)`).exec(stdout)[1]);
    return { largeur: n('Width'), hauteur: n('Height') };
  }

  async fermerFenetreX(id) {
    await executer(FERMER_X11, [id], { timeout: etirer(DELAI) });
  }

  // The end of the process, or 'délai' when it has not ended within `delai`.
  async finDans(delai = DELAI) {
    let minuterie;
    const limite = new Promise((r) => (minuterie = setTimeout(() => r('délai'), etirer(delai))));
    try {
      return await Promise.race([this.fin, limite]);
    } finally {
      clearTimeout(minuterie);  // a pending timer would hold the test file open
    }
  }

  // The program and every process below it (WebKit's web and network processes), with
  // their command names: [{ pid, nom }].
  async processus() {
    return Promise.all((await arbreProcessus(this.proc.pid)).map(async (pid) => ({
      pid, nom: (await readFile(`/proc/${pid}/comm`, 'utf8').catch(() => '')).trim(),
    })));
  }

  async arreter() {
    for (const p of this.pages) p.fermer();
    if (this.proc.exitCode === null && this.proc.signalCode === null) this.proc.kill('SIGTERM');
    // A process that ignores the request is not left behind.
    if ((await this.finDans(10000)) === 'délai') this.proc.kill('SIGKILL');
    lances.delete(this);
    return this.fin;
  }
}
