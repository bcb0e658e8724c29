// The program as scripts/run alone sets it up on a fresh machine: a clean copy of the sources
// with only the npm packages `npm ci --omit=dev` installs, in a scratch folder, started through
// scripts/run itself (no test option). Its package step is watched: every package is reported
// missing, and the apt-get it then calls only notes what it was asked for. The program must
// build, open its home window and an editor, and play a sound; then every file its processes
// loaded (WebKit's own processes, the GStreamer plugins, the fonts), every library `ldd` names
// and the desktop keyring's service must come from the packages scripts/run asked for or
// their dependencies, and none of the test bench's tools may be among them. The test build
// compiles the program's sources with the same commands: its compiler cache, when it has one,
// is handed on, so that the copy's build takes those objects instead of compiling the program
// a second time.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { access, chmod, copyFile, link, lstat, mkdir, readFile, readdir, readlink, rm, symlink, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { promisify } from 'node:util';
import { Velmora, arbreProcessus, attendreQue, dossiersEssai } from './lib/pilote.mjs';
import { capture } from './lib/capture.mjs';
import { fenetreParRole } from './outils-fenetres.mjs';

const executer = promisify(execFile);
const RACINE = path.resolve('.');
const BUILD = process.env.VM_BUILD ?? path.resolve('build');
// Kept inside the build folder: on the sources' file system, so that the copy is hard links.
const COPIE = path.join(BUILD, 'programme-seul');

// The test bench's tools (the packages the tests alone run): a set-up for the program only
// must bring none of them.
const OUTILS_ESSAI = ['chromium', 'chromium-headless-shell', 'firefox-esr', 'webkit2gtk-driver',
  'libreoffice-writer-nogui', 'libreoffice-impress-nogui', 'jing', 'libgtest-dev', 'libgmock-dev',
  'poppler-utils', 'espeak-ng', 'sox', 'lame', 'pngquant', 'imagemagick', 'xvfb', 'xdotool', 'ccache'];

// A file of the sources' tree, hard-linked (copied when the link is refused).
async function copierFichier(source, cible) {
  const info = await lstat(source).catch(() => null);
  if (!info) return;  // removed from the tree, not yet from git
  await mkdir(path.dirname(cible), { recursive: true });
  if (info.isSymbolicLink()) return symlink(await readlink(source), cible);
  if (info.isDirectory()) return copierDossier(source, cible);
  await link(source, cible).catch(() => copyFile(source, cible));
}

async function copierDossier(source, cible) {
  await mkdir(cible, { recursive: true });
  for (const nom of await readdir(source)) await copierFichier(path.join(source, nom), path.join(cible, nom));
}

// What a clean clone holds (the files git knows, and new ones it does not ignore), then the
// npm packages the program's install keeps: those the lock does not mark as for development.
async function copieDeLaSource() {
  await rm(COPIE, { recursive: true, force: true });
  const { stdout } = await executer('git', ['ls-files', '-z', '--cached', '--others', '--exclude-standard'],
    { cwd: RACINE, maxBuffer: 64 << 20 });
  for (const f of new Set(stdout.split('\0').filter(Boolean))) await copierFichier(path.join(RACINE, f), path.join(COPIE, f));
  const verrou = JSON.parse(await readFile(path.join(RACINE, 'package-lock.json'), 'utf8'));
  const gardes = Object.entries(verrou.packages)
    .filter(([cle, p]) => cle.startsWith('node_modules/') && cle.split('node_modules/').length === 2 && !p.dev)
    .map(([cle]) => cle);
  for (const cle of gardes) await copierFichier(path.join(RACINE, cle), path.join(COPIE, cle));
  await copierFichier(path.join(RACINE, 'node_modules/.package-lock.json'), path.join(COPIE, 'node_modules/.package-lock.json'));
  await writeFile(path.join(COPIE, 'node_modules/.vm-installation'), 'programme\n');
  return gardes;
}

// The test build's compiler cache, passed on to the copy's build: the launcher the test build
// was configured with, paths hashed relative to the build folder (the copy's is at the same
// place in its tree), and the cache's folder as the caller's environment finds it (the
// program's own environment has other home folders).
async function cacheCompilateur() {
  const cache = await readFile(path.join(BUILD, 'CMakeCache.txt'), 'utf8').catch(() => '');
  const lanceur = /^CMAKE_CXX_COMPILER_LAUNCHER:\w+=(.+)$/m.exec(cache)?.[1];
  if (!lanceur) return {};
  const dossier = process.env.CCACHE_DIR
    || (await executer('ccache', ['-k', 'cache_dir']).then((r) => r.stdout.trim(), () => ''));
  return { CMAKE_CXX_COMPILER_LAUNCHER: lanceur, CMAKE_C_COMPILER_LAUNCHER: lanceur,
    CCACHE_BASEDIR: process.env.CCACHE_BASEDIR || RACINE, CCACHE_NOHASHDIR: '1', ...(dossier ? { CCACHE_DIR: dossier } : {}) };
}

// Stand-ins that make every package look missing and note what apt-get is asked to install.
async function paquetsObserves() {
  const dossier = path.join(COPIE, '.observe');
  await mkdir(dossier, { recursive: true });
  const journal = path.join(dossier, 'demandes.txt');
  const scripts = {
    'dpkg-query': '#!/bin/sh\nexit 1\n',
    'apt-get': `#!/bin/sh\n[ "$1" = install ] && echo "$@" >>'${journal}'\nexit 0\n`,
    sudo: '#!/bin/sh\nexec "$@"\n',
  };
  for (const [nom, texte] of Object.entries(scripts)) {
    await writeFile(path.join(dossier, nom), texte);
    await chmod(path.join(dossier, nom), 0o755);
  }
  return { dossier, journal };
}

// Packages owning each path: { chemin: [paquets] }; a path no package owns (a cache made at
// install time) is left out. Debian 12 lists some files without their /usr prefix.
async function proprietaires(chemins) {
  const trouves = {};
  const chercher = async (liste) => {
    if (!liste.length) return;
    const r = await executer('dpkg-query', ['-S', ...liste], { maxBuffer: 64 << 20 }).catch((e) => e);
    for (const ligne of (r.stdout ?? '').split('\n')) {
      const m = /^(.+?): (\/.*)$/.exec(ligne);
      if (m && !m[1].startsWith('diversion')) trouves[m[2]] = m[1].split(', ').map((p) => p.replace(/:.*/, ''));
    }
  };
  await chercher(chemins);
  const sansUsr = chemins.filter((c) => !trouves[c] && c.startsWith('/usr/')).map((c) => c.slice(4));
  await chercher(sansUsr);
  const resultat = {};
  for (const c of chemins) {
    const p = trouves[c] ?? trouves[c.slice(4)];
    if (p) resultat[c] = p;
  }
  return resultat;
}

// The packages every Debian system has: the essential and required ones.
async function paquetsDeBase() {
  const { stdout } = await executer('dpkg-query', ['-W', '-f=${Package} ${Essential} ${Priority}\n'], { maxBuffer: 64 << 20 });
  return stdout.split('\n').filter((l) => / (yes \S+|\S* required)$/.test(l)).map((l) => l.split(' ')[0]);
}

// The packages `paquets` bring in, themselves included (Depends and Pre-Depends: the set-up
// installs no recommended package).
async function cloture(paquets) {
  const { stdout } = await executer('apt-cache', ['depends', '--recurse', '--installed', '--no-recommends',
    '--no-suggests', '--no-conflicts', '--no-breaks', '--no-replaces', '--no-enhances', ...paquets], { maxBuffer: 64 << 20 });
  return new Set(stdout.split('\n').filter((l) => l && !l.startsWith(' ')).map((l) => l.replace(/:.*/, '')));
}

// Every file mapped by the program's processes, and their executables.
async function fichiersCharges(v) {
  const fichiers = new Set();
  for (const pid of await arbreProcessus(v.proc.pid)) {
    const maps = await readFile(`/proc/${pid}/maps`, 'utf8').catch(() => '');
    for (const l of maps.split('\n')) {
      const f = l.split(/\s+/)[5];
      if (f?.startsWith('/')) fichiers.add(f);
    }
    const exe = await readlink(`/proc/${pid}/exe`).catch(() => null);
    if (exe) fichiers.add(exe);
  }
  return fichiers;
}

test('installé et construit par scripts/run seul, le programme ouvre l’accueil et un éditeur, et n’a besoin de rien d’autre', async () => {
  const gardes = await copieDeLaSource();
  assert.ok(!gardes.some((c) => /\/(playwright-core|jsdom|scorm-again)$/.test(c)), 'la copie n’a que les paquets du programme');
  const { dossier: observe, journal } = await paquetsObserves();
  const dossiers = await dossiersEssai();
  const v = await Velmora.lancer({
    exe: path.join(COPIE, 'scripts/run'),
    dossiers,
    // What a teacher's shell holds: none of the test build's options.
    env: { PATH: `${observe}:${process.env.PATH}`, VM_PAGES_ESSAI: '', VM_SITE_ESSAI: '', VM_PROGRAMME_SEUL: '',
      BUILD_DIR: '', GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1', ...(await cacheCompilateur()) },
  });
  try {
    // The first page comes once the build is over: a whole build of the program.
    const accueil = await v.page('accueil.html', { delai: 1500000 });
    await attendreQue(async () => (await v.fenetresX('Velmora')).length > 0, { message: 'fenêtre d’accueil' });
    await accueil.evaluer(`(document.getElementById('b-jquiz').click(), true)`);
    const editeur = await v.page('editeur-jquiz.html');
    await attendreQue(() => editeur.evaluer('!!window.M'), { message: 'éditeur prêt' });
    await attendreQue(() => fenetreParRole(v, 'vm-0'), { message: 'fenêtre de l’éditeur' });
    if (process.env.VM_CAPTURES) {
      await capture(accueil, path.join(process.env.VM_CAPTURES, 'programme-seul-accueil.png'));
      await capture(editeur, path.join(process.env.VM_CAPTURES, 'programme-seul-editeur.png'));
    }
    // A sound of the manual's samples, played as a pupil page's would be: its decoder and
    // output are loaded by then.
    const son = (await readFile(path.join(RACINE, 'web/manuel/exemples/sounds/black.mp3'))).toString('base64');
    const joue = await editeur.evaluer(`(async () => {
      const octets = Uint8Array.from(atob('${son}'), (c) => c.charCodeAt(0));
      const a = new Audio(URL.createObjectURL(new Blob([octets], { type: 'audio/mpeg' })));
      a.muted = true;
      try { await a.play(); } catch (e) { return e.name + ': ' + e.message; }
      return 'joué';
    })()`);
    assert.equal(joue, 'joué');

    // The build made the program, and none of the test programs.
    const construits = [];
    for (const nom of await readdir(path.join(COPIE, 'build'))) {
      const info = await lstat(path.join(COPIE, 'build', nom));
      if (info.isFile() && info.mode & 0o111) construits.push(nom);
    }
    assert.deepEqual(construits.sort(), ['generer_embarques', 'velmora']);
    const cache = await readFile(path.join(COPIE, 'build/CMakeCache.txt'), 'utf8');
    assert.match(cache, /^VM_PAGES_ESSAI:BOOL=OFF$/m);
    assert.match(cache, /^VM_SITE_ESSAI:BOOL=OFF$/m);

    const demandes = (await readFile(journal, 'utf8')).split(/\s+/).filter((m) => m && !m.startsWith('-') && m !== 'install');
    const installes = await cloture([...demandes, ...(await paquetsDeBase())]);
    const outils = OUTILS_ESSAI.filter((p) => installes.has(p));
    assert.deepEqual(outils, [], 'scripts/run installe des outils d’essai');

    const fichiers = await fichiersCharges(v);
    const { stdout: ldd } = await executer('ldd', [path.join(COPIE, 'build/velmora')]);
    for (const m of ldd.matchAll(/=> (\/\S+)/g)) fichiers.add(m[1]);
    // The keyring is reached through the session bus, which starts it on demand.
    const service = '/usr/share/dbus-1/services/org.freedesktop.secrets.service';
    await access(service);
    fichiers.add(service);
    const { stdout: bus } = await executer('sh', ['-c', 'command -v dbus-daemon']);
    fichiers.add(bus.trim());
    const systeme = [...fichiers].filter((f) => /^\/(usr|lib|lib64|bin|sbin|etc|opt)\//.test(f));
    const paquets = await proprietaires(systeme);
    assert.ok(Object.keys(paquets).length > 100, `trop peu de fichiers trouvés : ${Object.keys(paquets).length}`);
    const manquants = Object.entries(paquets).filter(([, ps]) => !ps.some((p) => installes.has(p)))
      .map(([f, ps]) => `${f} (${ps.join(', ')})`);
    assert.deepEqual(manquants, [], 'fichiers dont le paquet manque à scripts/run');
  } finally {
    await v.arreter();
  }
  await rm(COPIE, { recursive: true, force: true });
});
