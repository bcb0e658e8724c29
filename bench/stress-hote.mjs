// The host under stress, as several teachers at once on a busy machine: from the home window,
// editors of each kind are opened and closed while the home page and the editor keep commands
// in flight (run on the blocking pool), every fourth editor has its web process killed, and
// stress-ng keeps every core about 80 % busy beside. The program is launched again whenever it
// ends by itself. Counts its crashes (ended by a signal) and, with the release probe loaded,
// the releases of JSC or WebKit objects made off its main thread. Goal: 0 and 0.
//   cmake --build build --target velmora sonde_liberations
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/stress-hote.mjs [--secondes 1800] [--exe build/velmora]
//     [--sans-charge] [--sans-sonde]
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { Velmora, attendre, attendreQue, dossiersEssai } from '../tests/e2e/lib/pilote.mjs';
import { boiteFermeture, fenetreParRole, touches } from '../tests/e2e/outils-fenetres.mjs';

const valeur = (nom, defaut) => {
  const i = process.argv.indexOf(nom);
  return i > 0 ? process.argv[i + 1] : defaut;
};
const SECONDES = Number(valeur('--secondes', 1800));
const EXE = path.resolve(valeur('--exe', 'build/velmora'));
const CHARGE = !process.argv.includes('--sans-charge');
const SONDE = path.resolve('build/libsonde_liberations.so');
const AVEC_SONDE = !process.argv.includes('--sans-sonde') && existsSync(SONDE);
const TYPES = ['jquiz', 'jcloze', 'jmix', 'jmatch', 'jcross', 'jmm'];
// Commands answered on the blocking pool, harmless to repeat.
const RAFALE = `(() => { for (let i = 0; i < 40; i++) { __vmCadre.invoquer('recents_lire').catch(() => {});
  __vmCadre.invoquer('ia_lire').catch(() => {}); } return true; })()`;
const borne = (promesse, ms) => Promise.race([promesse.catch(() => null), attendre(ms).then(() => null)]);

const d = await dossiersEssai();
const env = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1', ...(AVEC_SONDE ? { LD_PRELOAD: SONDE } : {}) };
const charge = CHARGE
  ? spawn('stress-ng', ['--cpu', '0', '--cpu-load', '80', '--timeout', `${SECONDES + 120}s`, '--quiet'], { stdio: 'ignore', detached: true })
  : null;
const finCharge = charge && new Promise((r) => charge.on('exit', r));

const bilan = { lancements: 0, plantages: [], fenetres: 0, tues: 0, sonde: [] };
const debut = Date.now();
const ecoule = () => (Date.now() - debut) / 1000;
const sondeDe = (v) => (/\[sonde [^\]]*\][^\n]*/.exec(v.stderr) ?? [null])[0];

while (ecoule() < SECONDES) {
  const v = await Velmora.lancer({ dossiers: d, env, exe: EXE });
  bilan.lancements++;
  let n = 0;
  // Every box the program shows is answered at once with Return (an ended editor is reloaded).
  let guetter = true;
  const guet = (async () => {
    while (guetter) {
      const b = await boiteFermeture(v).catch(() => null);
      if (b) await touches(b, 'Return').catch(() => {});
      await attendre(200);
    }
  })();
  const enVie = () => v.proc.exitCode === null && v.proc.signalCode === null;
  try {
    const accueil = await v.page('accueil.html');
    while (enVie() && ecoule() < SECONDES) {
      const type = TYPES[n % TYPES.length];
      const etiquette = `vm-${n}`;
      const avant = new Set((await v.processus()).map((p) => p.pid));
      await borne(accueil.evaluer(RAFALE), 10000);
      await borne(accueil.evaluer(`(__vmCadre.invoquer('ouvrir_editeur', { typeExo: '${type}' }).catch(() => {}), true)`), 10000);
      n++;
      const id = await attendreQue(() => fenetreParRole(v, etiquette), { delai: 120000, message: etiquette }).catch(() => null);
      if (!id || !enVie()) continue;
      bilan.fenetres++;
      await borne(accueil.evaluer(RAFALE), 10000);
      // Its page is driven only if the inspector lists it soon: the round never waits on it.
      const editeur = await borne(v.page(`editeur-${type}.html`, { delai: 5000, chargee: false }), 5000);
      if (editeur) await borne(editeur.evaluer(RAFALE), 10000);
      if (n % 4 === 0) {
        const web = (await v.processus()).filter((p) => p.nom.startsWith('WebKitWebProces') && !avant.has(p.pid));
        for (const p of web) process.kill(p.pid, 'SIGKILL');
        bilan.tues += web.length;
      }
      // Closed while its own commands and the home page's are still in flight.
      if (editeur) {
        editeur.evaluer(`(${RAFALE}, __vmCadre.invoquer('fermer_fenetre', {}).catch(() => {}), true)`).catch(() => {});
        editeur.fermer();
        editeur.ferme = true;
      }
      await borne(accueil.evaluer(RAFALE), 10000);
      await attendreQue(async () => (await fenetreParRole(v, etiquette)) === null || !enVie(), { delai: 20000 })
        .catch(() => v.fermerFenetreX(id).catch(() => {}));
    }
  } catch (e) {
    if (enVie()) console.error(`[${ecoule().toFixed(0)} s] tour interrompu : ${String(e.message ?? e).split('\n')[0]}`);
  } finally {
    guetter = false;
    await guet;
  }
  if (!enVie()) {
    const fin = await v.fin;
    bilan.plantages.push({ a: Number(ecoule().toFixed(1)), ...fin });
    console.error(`[${ecoule().toFixed(0)} s] le programme s'est arrêté : ${JSON.stringify(fin)}`);
  } else {
    // Asked to end (SIGTERM): anything but a clean exit counts too.
    const fin = await v.arreter();
    if (fin.code !== 0) {
      bilan.plantages.push({ a: Number(ecoule().toFixed(1)), fin: true, ...fin });
      console.error(`[${ecoule().toFixed(0)} s] fin demandée, mais : ${JSON.stringify(fin)}`);
    }
  }
  const s = sondeDe(v);
  if (s) bilan.sonde.push(s);
}
if (charge) {
  process.kill(-charge.pid, 'SIGINT');
  await finCharge;
}
console.log(`${ecoule().toFixed(0)} s${CHARGE ? ', stress-ng at 80 % on every core' : ''}, ${EXE}`);
console.log(`launches ${bilan.lancements}, editor windows ${bilan.fenetres}, web processes killed ${bilan.tues}`);
console.log(`host crashes: ${bilan.plantages.length}${bilan.plantages.length ? ` ${JSON.stringify(bilan.plantages)}` : ''}`);
if (AVEC_SONDE) console.log(`probe (each launch that ended normally):\n  ${bilan.sonde.join('\n  ') || 'none'}`);
