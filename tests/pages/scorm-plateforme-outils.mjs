// A platform as it runs pages: scorm-again's SCORM 1.2 or 2004 API in a launcher page that
// frames the launch page, served from 127.0.0.1, every call kept with its answer and last
// error. Shared by the platform test files; each file opens one browser for its launches.
import assert from 'node:assert/strict';
import { readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { lancerChromium, prendreOnglet, servir } from './outils-navigateur.mjs';
import { injecterPont2004 } from '../../web/src/hote/scorm.js';
import { integrerPlayer } from '../../web/src/hote/exercices.js';
import { lireZip } from '../scorm/verifier-paquet.mjs';
import { attente } from '../lenteur.mjs';

export const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const FIXTURES = path.resolve(RACINE, '../shared/fixtures/hotpot');
export const ATTENTE = attente(30000);
const SCORM = {
  '1.2': readFileSync(path.join(RACINE, 'node_modules/scorm-again/dist/scorm12.min.js'), 'utf8'),
  2004: readFileSync(path.join(RACINE, 'node_modules/scorm-again/dist/scorm2004.min.js'), 'utf8'),
};

let navigateur;
const serveurs = [];
export async function ouvrirPlateforme() {
  navigateur = await lancerChromium();
}
export async function fermerPlateforme() {
  await navigateur?.close();
  for (const s of serveurs) await s.fermer();
}

// The platform's page: the version's API (with its passing score, for 2004), every call kept
// with its answer and last error, and the launch page in a frame.
const lanceur = (version, adresse, seuil) => `<!DOCTYPE html><html><head><meta charset="utf-8"><title>LMS</title>
<script>${SCORM[version]}</script>
<script>
  const api = ${version === '2004' ? 'new Scorm2004API({ logLevel: 5 })' : 'new Scorm12API({ logLevel: 5 })'};
  window.${version === '2004' ? 'API_1484_11' : 'API'} = api;
  ${seuil !== undefined ? `api.cmi.scaled_passing_score = '${seuil}';` : ''}
  window.appels = [];
  window.ecrit = {};
  const noms = ${version === '2004'
    ? "['Initialize', 'SetValue', 'GetValue', 'Commit', 'Terminate']"
    : "['LMSInitialize', 'LMSSetValue', 'LMSGetValue', 'LMSCommit', 'LMSFinish']"};
  for (const nom of noms) {
    const propre = api[nom].bind(api);
    api[nom] = (...args) => {
      const resultat = propre(...args);
      if (/SetValue$/.test(nom)) window.ecrit[args[0]] = String(args[1]);
      window.appels.push({ nom, args: args.map(String), resultat: String(resultat), erreur: String(api.${version === '2004' ? 'GetLastError' : 'LMSGetLastError'}()) });
      return resultat;
    };
  }
</script></head><body><iframe id="exo" src="${adresse}" style="width:900px;height:700px"></iframe></body></html>`;

export async function lancer(html, version, seuil, attendre = true) {
  return lancerDocuments({ '/exo.htm': version === '2004' ? injecterPont2004(html) : html }, '/exo.htm', version, seuil, attendre);
}

// The platform's page over the served documents, launching `adresse`.
export async function lancerDocuments(documents, adresse, version, seuil, attendre = true) {
  const s = await servir(documents);
  serveurs.push(s);
  s.documents['/lms.html'] = lanceur(version, adresse, seuil);
  // A tab taken back from an earlier launch where one is free: each launch's server is a new
  // origin, so nothing of an earlier one is seen.
  const { page, ctx } = await prendreOnglet(navigateur);
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e.message));
  page.on('frameattached', (f) => f.page().on('pageerror', (e) => erreurs.push(e.message)));
  await page.goto(`${s.adresse}/lms.html`);
  if (attendre) await page.waitForFunction(() => window.appels.some((a) => /Initialize$/.test(a.nom)), null, ATTENTE);
  else await page.waitForFunction(() => window.frames[0]?.document.readyState === 'complete', null, ATTENTE);
  return { page, ctx, exo: page.frameLocator('#exo'), erreurs };
}

// A unit's package as a platform serves it: every file at its place, each page launched alone.
export function lancerPaquet(entrees, page, version) {
  const types = { htm: 'text/html; charset=utf-8', png: 'image/png', xml: 'text/xml' };
  const documents = {};
  for (const e of entrees) documents['/' + e.nom] = { type: types[e.nom.split('.').pop()] || 'application/octet-stream', corps: e.donnees };
  return lancerDocuments(documents, '/' + page, version);
}

// An exercise file (name, bytes) as the one page of a unit's SCORM package, launched alone as
// a platform does. A table launches the same package several times: it is built once.
const paquetsUnite = new Map();
export async function lancerPageUnite(nom, octets, version) {
  const cle = `${nom}\0${version}\0${Buffer.from(octets).toString('base64')}`;
  if (!paquetsUnite.has(cle)) paquetsUnite.set(cle, await paquetUnite(nom, octets, version));
  return lancerPaquet(paquetsUnite.get(cle), nom.replace(/\.[^.]+$/, '.htm'), version);
}

async function paquetUnite(nom, octets, version) {
  const unites = await import('../../web/src/moteur/unites.js');
  const masher = await import('../../web/src/moteur/masher.js');
  const { ecrireFichier, accesDisque, preparerMoteur } = await import('../web/aides/unites-outils.mjs');
  await preparerMoteur();
  const racine = mkdtempSync(path.join(tmpdir(), 'vm-unite-score-'));
  try {
    ecrireFichier(racine, nom, octets);
    const unite = { ...masher.modeleVide(), titre: 'Unité', exercices: [{ fichier: path.join(racine, nom) }] };
    const r = await unites.scorm(unite, racine, { ...accesDisque(), integrerPlayer }, version);
    return lireZip(r.donnees);
  } finally {
    rmSync(racine, { recursive: true, force: true });
  }
}

// Calls the platform refused or answered with an error, reads of elements it never set
// among them.
export const refuses = (page) => page.evaluate(() => window.appels.filter((a) => a.resultat === 'false' || a.erreur !== '0'));

// The platform unloads the frame: the pupil went elsewhere.
export const quitter = (page) => page.evaluate(() => { document.getElementById('exo').src = 'about:blank'; });

// The exercise's frame in the platform's page.
export const cadreDe = (page) => page.frames().find((f) => f !== page.mainFrame());

// The score the page shows in its message box.
export const scoreMontre = async (exo) => {
  const texte = await exo.locator('#FeedbackContent').textContent();
  const m = /(\d+)\s*%/.exec(texte);
  assert.ok(m, texte);
  return Number(m[1]);
};

// What the platform keeps, as a number: raw (and, under 2004, scaled × 100, which must agree).
export const scoreGarde = async (page, version) => {
  const [brut, echelle] = await page.evaluate((v) => (v === '2004'
    ? [window.API_1484_11.cmi.score.raw, window.API_1484_11.cmi.score.scaled]
    : [window.ecrit['cmi.core.score.raw'], undefined]), version);
  if (version === '2004') assert.equal(Math.round(Number(echelle) * 100), Number(brut), `scaled ${echelle} raw ${brut}`);
  return Number(brut);
};

// The first click warns; the second ends and shows the score.
export async function finirDeuxFois(exo) {
  await exo.locator('#FinishButton').click();
  await exo.locator('#FeedbackOKButton').click();
  await exo.locator('#FinishButton').click();
  await exo.locator('#FeedbackContent', { hasText: '%' }).waitFor(ATTENTE);
}

// The score a kind's page shows and the one the platform keeps, at the same point, whether the
// pupil then checks, finishes or leaves: one number each time, leaving storing what Finish
// would. A row is [name, launch (version) → {page, ctx, exo, erreurs}, point (exo, frame),
// check (exo, frame), at the point]. "At the point" says what the platform must already hold
// once the point is played: 'montre' the score the point returned (what the page showed
// then), 'finir' what Finish shows at that point; nothing when the point sends no score.
// Answers [what, stored, shown (leaving: what Finish showed at the same point)].
export async function constatsScores(lignes) {
  const constats = [];
  for (const [nom, ouvrir, point, verifier, auPoint] of lignes) {
    for (const version of ['1.2', '2004']) {
      const finis = {};
      let gardeAuPoint;
      let montreAuPoint;
      for (const fin of ['verifier', 'finir', 'quitter']) {
        const { page, ctx, exo, erreurs } = await ouvrir(version);
        const cadre = cadreDe(page);
        const montre = await point(exo, cadre);
        const appels = await page.evaluate(() => window.appels.length);
        if (fin === 'finir' && auPoint) {
          gardeAuPoint = await scoreGarde(page, version);
          montreAuPoint = montre;
        }
        if (fin === 'verifier') await verifier(exo, cadre);
        else if (fin === 'finir') await finirDeuxFois(exo);
        else await quitter(page);
        await page.waitForFunction((n) => window.appels.slice(n).some((a) => /Commit|Terminate|LMSFinish/.test(a.nom)), appels, ATTENTE);
        if (fin === 'quitter') await page.waitForFunction(() => window.appels.some((a) => /Terminate|LMSFinish/.test(a.nom)), null, ATTENTE);
        const garde = await scoreGarde(page, version);
        // At a passing score of 0.5 set by the platform, 50 % passes.
        if (version === '2004' && garde === 50 && await page.evaluate(() => Number(window.API_1484_11.cmi.scaled_passing_score)) === 0.5) {
          assert.equal(await page.evaluate(() => window.API_1484_11.cmi.success_status), 'passed', nom);
        }
        finis[fin] = fin === 'quitter' ? garde : await scoreMontre(exo);
        constats.push([`${nom} ${version} ${fin}`, garde, fin === 'quitter' ? finis.finir : finis[fin]]);
        assert.deepEqual(await refuses(page), [], `${nom} ${version} ${fin}`);
        assert.deepEqual(erreurs, [], `${nom} ${version} ${fin}`);
        await ctx.close();
      }
      if (auPoint) constats.push([`${nom} ${version} au point`, gardeAuPoint, auPoint === 'montre' ? montreAuPoint : finis.finir]);
    }
  }
  return constats;
}

// What the platform holds once the session is over: the status (1.2 lesson status, 2004
// completion status), the score (null when none was stored) and the objectives' statuses.
const etatGarde = (page, version) => page.evaluate((v) => {
  const c = v === '2004' ? window.API_1484_11.cmi : null;
  const brut = v === '2004' ? c.score.raw : window.ecrit['cmi.core.score.raw'];
  return { statut: v === '2004' ? c.completion_status : window.ecrit['cmi.core.lesson_status'],
    garde: brut === undefined || brut === '' ? null : Number(brut),
    objectifs: v === '2004' ? c.objectives.childArray.map((o) => o.completion_status)
      : Object.entries(window.ecrit).filter(([n]) => /^cmi\.objectives\.\d+\.status$/.test(n)).map(([, s]) => s) };
}, version);

const sessionFinie = (page) => page.evaluate(() => window.appels.some((a) => /Terminate|LMSFinish/.test(a.nom)));

// The percentage the page shows once it has ended: in its message box, else in its
// instructions; null when it shows none (a page that is read, not scored).
const scoreFinal = async (exo) => {
  for (const lieu of ['#FeedbackDialog[open] #FeedbackContent', '#InstructionsDiv']) {
    const el = exo.locator(lieu);
    if (await el.count() === 0) continue;
    const m = /(\d+)\s*%/.exec(await el.first().textContent());
    if (m) return Number(m[1]);
  }
  return null;
};

// Finish as a pupil presses it: answers whether the press warned instead of ending (the
// page's message then holds the warning and the session goes on).
async function presserFinir(exo, page) {
  await exo.locator('#FinishButton').click();
  await exo.locator('#FeedbackDialog[open]').waitFor(ATTENTE);
  // The end and its message come from one handler: once the message shows, an end has
  // closed the session.
  return !await sessionFinie(page);
}

// Every format of a family, under 1.2 and 2004, ended three ways: (a) 'juste', everything
// right, then Finish where the page still shows it; (b) 'finir', items left, then Finish
// pressed twice (or the page's own end, `fin`); (c) 'quitter', the same point, then the
// platform unloads the page. A row is {nom, ouvrir (version), juste (exo, frame), reste?,
// fin?, sansFin?, lue?} (sansFin: a page with no end but the whole done; lue: a page read,
// not scored, that starts with nothing left: its (a) is Finish on the page as it starts, and
// it has no (b)). Answers one fact per end: {quoi, statut, garde, objectifs, montre, avertit,
// refuses, erreurs} (montre: what the page showed, for leaving what Finish showed at the same
// point; avertit: whether a Finish press warned first; refuses: how many calls the platform
// refused).
export async function constatsFins(lignes) {
  const constats = [];
  // The two versions side by side: a launch mostly waits for its page.
  for (const ligne of lignes) {
    await Promise.all(['1.2', '2004'].map(async (version) => {
      let montreFinir;
      for (const fin of ['juste', 'finir', 'quitter']) {
        if ((fin !== 'juste' && !ligne.reste && !ligne.lue) || (fin === 'finir' && (ligne.sansFin || ligne.lue))) continue;
        const { page, ctx, exo, erreurs } = await ligne.ouvrir(version);
        const cadre = cadreDe(page);
        if (fin === 'juste') await ligne.juste(exo, cadre);
        else if (ligne.reste) await ligne.reste(exo, cadre);
        let avertit = false;
        if (fin === 'quitter') await quitter(page);
        else if (fin === 'finir' && ligne.fin) await ligne.fin(exo, cadre);
        else if (await exo.locator('#FinishButton').isVisible()) {
          avertit = await presserFinir(exo, page);
          if (avertit) {
            await exo.locator('#FeedbackOKButton').click();
            await presserFinir(exo, page);
          }
        }
        await page.waitForFunction(() => window.appels.some((a) => /Terminate|LMSFinish/.test(a.nom)), null, ATTENTE)
          .catch((e) => { throw new Error(`${ligne.nom} ${version} ${fin}: the session never ends (${e.message})`); });
        const montre = fin === 'quitter' ? montreFinir : await scoreFinal(exo);
        if (fin === 'finir') montreFinir = montre;
        constats.push({ quoi: `${ligne.nom} ${version} ${fin}`, ...await etatGarde(page, version), montre, avertit,
          refuses: (await refuses(page)).length, erreurs });
        await ctx.close();
      }
    }));
  }
  return constats;
}
