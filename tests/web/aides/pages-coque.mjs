// Opens a page in jsdom with its scripts served from web/, the icon script generated as the
// build makes it, and the host API replaced by a recording double.
import jsdom from 'jsdom';
import { after } from 'node:test';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { extraireIcones, scriptIcones } from '../../../scripts/icones-lucide.mjs';

const { JSDOM, requestInterceptor, VirtualConsole } = jsdom;
const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const WEB = path.join(RACINE, 'web');
let icones;
const ouvertes = [];
// Pages keep timers (the recent-files refresh, the floating bar's poll): close them all.
after(() => {
  for (const w of ouvertes) w.close();
});

// A matchMedia whose dark preference the test can switch.
export function mediaFactice(sombre = false) {
  const ecouteurs = [];
  const requete = {
    get matches() {
      return requete.sombre;
    },
    sombre,
    addEventListener: (t, f) => ecouteurs.push(f),
    changer(v) {
      requete.sombre = v;
      for (const f of ecouteurs) f({ matches: v });
    },
  };
  return requete;
}

// hp double: every member records its call and answers from `reponses`.
export function hpFactice(reponses = {}) {
  const appels = [];
  const hp = new Proxy(
    {},
    {
      get(cible, nom) {
        if (nom === 'appels') return appels;
        if (typeof nom !== 'string' || nom === 'then') return undefined;
        if (reponses[nom] === undefined && !['log', 'ouvrirEditeur', 'ouvrirFichier', 'manuel', 'accueil',
          'choisirLangue', 'fichiersRecentsObtenirListe', 'fichiersRecentsSupprimer', 'fichiersRecentsOuvrir'].includes(nom))
          return undefined;
        return (...args) => {
          appels.push([nom, ...args]);
          const r = reponses[nom];
          return typeof r === 'function' ? Promise.resolve(r(...args)) : Promise.resolve(r === undefined ? null : r);
        };
      },
    },
  );
  return hp;
}

export async function ouvrir(html, { stockage = {}, media = mediaFactice(), hp, largeur, avant } = {}) {
  icones ??= scriptIcones(await extraireIcones(RACINE));
  const erreurs = [];
  const console_ = new VirtualConsole();
  console_.on('jsdomError', (e) => erreurs.push(e));
  const servir = requestInterceptor(async (requete) => {
    const nom = decodeURIComponent(new URL(requete.url).pathname).slice(1);
    if (nom === 'icones.js') return new Response(icones, { headers: { 'Content-Type': 'text/javascript' } });
    // The host scripts are bundles; the tests give the page its `hp` themselves.
    if (nom === 'hote-api.js' || nom === 'hote-accueil.js' || nom === 'remise-avance.js') return new Response('', { headers: { 'Content-Type': 'text/javascript' } });
    try {
      const type = nom.endsWith('.css') ? 'text/css' : 'text/javascript';
      return new Response(await readFile(path.join(WEB, nom)), { headers: { 'Content-Type': type } });
    } catch {
      return new Response('', { status: 404 });
    }
  });
  const dom = new JSDOM(html, {
    url: 'http://velmora.test/page.html',
    runScripts: 'dangerously',
    resources: { interceptors: [servir] },
    pretendToBeVisual: true,
    virtualConsole: console_,
    beforeParse(w) {
      for (const [k, v] of Object.entries(stockage)) w.localStorage.setItem(k, v);
      w.matchMedia = () => media;
      if (hp) w.hp = hp;
      if (largeur) w.innerWidth = largeur;
      if (avant) avant(w);
    },
  });
  ouvertes.push(dom.window);
  await new Promise((r) => dom.window.addEventListener('load', r));
  return { w: dom.window, d: dom.window.document, erreurs, dom };
}

export const lireWeb = (nom) => readFile(path.join(WEB, nom), 'utf8');
