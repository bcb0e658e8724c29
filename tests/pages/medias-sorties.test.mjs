// Every kind's picture and sound in every output, made by the host's own commands as the
// program makes them and opened as a pupil opens them: the page and the page with its media
// beside it from the disk, the unit built into a new folder from the disk, the exercise's
// SCORM 1.2 package and the unit's SCORM 2004 package unzipped and launched under
// scorm-again. The pictures and sounds sit in sub-folders under accented names with spaces;
// every one the page cites must load, and a unit takes only what its pages cite.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { pathToFileURL, fileURLToPath } from 'node:url';
import { TYPES } from '../../web/src/moteur/registre.js';
import * as masher from '../../web/src/moteur/masher.js';
import * as unites from '../../web/src/moteur/unites.js';
import { integrerPlayer } from '../../web/src/hote/exercices.js';
import { modelePaquet } from '../../web/src/hote/membres/sortie.js';
import { mediasCites } from '../../web/src/fichiers/noms-medias.js';
import { construirePaires } from '../../web/src/moteur/jmm/carte.js';
import '../../web/src/hote/branchements.js';
import { preparerMoteur } from '../web/aides/unites-outils.mjs';
import { pngCarte } from './vmap-outils.mjs';
import { lancerChromium, servir } from './outils-navigateur.mjs';
import { sonWav } from './sons.mjs';
import { lancerPilote, accesPilote } from './sorties/pilote.mjs';
import { attente } from '../lenteur.mjs';

const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const ATTENTE = attente(60000);
const SCORM = {
  '1.2': fs.readFileSync(path.join(RACINE, 'node_modules/scorm-again/dist/scorm12.min.js'), 'utf8'),
  2004: fs.readFileSync(path.join(RACINE, 'node_modules/scorm-again/dist/scorm2004.min.js'), 'utf8'),
};
// The player script's own comment names an example sound that no page plays.
const DU_LECTEUR = new Set(mediasCites(fs.readFileSync(path.join(RACINE, 'web/moteur/templates/player4.js'), 'utf8')));
const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==', 'base64');

const IMAGE = 'Île de Ré.png';
const SON = 'Chant d’été.wav';
const JAMAIS = 'Jamais cité.png';
const CARTE = 'Plan de l’île.png';
const FOND = "Fond d'été.png";

// Where a model cites its media: in the media sub-folders, or beside the page.
const adresses = (aCote) => ({ image: aCote ? IMAGE : 'images/' + IMAGE, son: aCote ? SON : 'sounds/' + SON });
const medias = (aCote) =>
  aCote ? `<img src="${IMAGE}" alt="Île" /> <a href="javascript:void(0);" onclick="play('${SON}');">&#9658;</a>`
    : `<img src="images/${IMAGE}" alt="Île" /> <a href="javascript:void(0);" onclick="play('sounds/${SON}');">&#9658;</a>`;

// One small exercise of each kind, its picture and sound where that kind shows them.
const GENRES = {
  jquiz: { ext: 'jqz', section: 'jq', remplir(m, aCote) {
    const q = TYPES.jquiz.questionVide();
    q.texte = 'Où est-ce ? ' + medias(aCote);
    q.reponses = [{ texte: 'Ré', feedback: '', correct: true, pct: '100', mc: true }, { texte: 'Oléron', feedback: '', correct: false, pct: '0', mc: true }];
    m.questions = [q];
  } },
  jcloze: { ext: 'jcl', section: 'jc', remplir(m, aCote) {
    m.texte = 'Le [[chat]] dort.';
    m.jc.instructions = medias(aCote);
  } },
  jmatch: { ext: 'jmt', section: 'jm', remplir(m, aCote) {
    m.format = 'liste';
    m.paires = [{ g: 'un', gfixe: false, d: 'one', dfixe: false }, { g: 'deux', gfixe: false, d: 'two', dfixe: false }];
    m.jm.instructions = medias(aCote);
  } },
  // The page's background picture is cited in its style element, a second copy in a style
  // attribute; neither is in the model's media list.
  jmix: { ext: 'jmx', section: 'jx', fond: true, remplir(m, aCote) {
    m.segments = ['Le', 'chat', 'dort'];
    const fond = aCote ? FOND : 'images/' + FOND;
    m.g = { ...(m.g || {}), 'graphic-url': fond };
    m.jx.instructions = medias(aCote) + ` <span style="display:inline-block;width:8px;height:8px;background-image:url(&quot;${fond}&quot;)"></span>`;
  } },
  jcross: { ext: 'jcw', section: 'jw', remplir(m, aCote) {
    m.grille = [['C', 'A', 'T'], ['U', '', 'A'], ['P', '', 'N']];
    m.indices = { CAT: 'un chat', CUP: 'une tasse', TAN: 'bronzé' };
    m.jw.instructions = medias(aCote);
  } },
  // The map's own picture lies beside the exercise, as the map editor keeps it.
  jmm: { ext: 'jmt', section: 'jm', remplir(m, aCote) {
    m.format = 'jmm';
    m.paires = construirePaires({ nom: CARTE, w: 400, h: 300 }, [
      { x1: 20, y1: 20, x2: 180, y2: 130, label: 'Nord' },
      { x1: 220, y1: 170, x2: 380, y2: 280, label: 'Sud' },
    ]);
    m.jm.instructions = `<a href="javascript:void(0);" onclick="play('${adresses(aCote).son}');">&#9658;</a>`;
  } },
  // A timeline card cites its media in the page's script data.
  jtl: { ext: 'jtl', section: 'jtl', remplir(m) {
    m.evenements = [
      { date: '1789', label: 'Bastille', image: IMAGE, son: SON, ordre: 0 },
      { date: '1790', label: 'Fête', image: null, son: null, ordre: 1 },
    ];
  } },
  // An oral page carries no media of its own.
  jspeak: { ext: 'jsk', section: 'jsk', sansMedias: true, remplir(m) {
    m.items = ['Hello'];
  } },
};
const AVEC_MEDIAS = Object.keys(GENRES).filter((k) => !GENRES[k].sansMedias);
const UNITE = AVEC_MEDIAS;  // an oral file is no unit exercise
const attendus = (k) => (GENRES[k].sansMedias ? [] : k === 'jmm' ? [CARTE, SON] : GENRES[k].fond ? [IMAGE, SON, FOND] : [IMAGE, SON]);

let navigateur;
let tmp;
let pilote;
let contexte;
const serveurs = [];
before(async () => {
  await preparerMoteur();
  for (const k of Object.keys(GENRES)) await import(`../../web/src/moteur/${k}/index.js`);
  tmp = fs.realpathSync(fs.mkdtempSync(path.join(os.tmpdir(), 'vm-medias-sorties-')));
  fs.mkdirSync(path.join(tmp, 'config'));
  pilote = lancerPilote(process.env.VM_PILOTE_SORTIES || path.join(RACINE, 'build/pilote_sorties'), { XDG_CONFIG_HOME: path.join(tmp, 'config') });
  navigateur = await lancerChromium();
  contexte = await navigateur.newContext();
});
after(async () => {
  await navigateur?.close();
  for (const s of serveurs) await s.fermer();
  await pilote?.fermer();
  if (tmp) fs.rmSync(tmp, { recursive: true, force: true });
});

const ecrire = (chemin, octets) => {
  fs.mkdirSync(path.dirname(chemin), { recursive: true });
  fs.writeFileSync(chemin, octets);
  return chemin;
};

// The exercise of kind k in its own folder "Leçon <k>", with its media: in images/ and
// sounds/, or (beside the page) picked from a folder of originals. A picture the model
// lists but no page cites lies beside the others.
function exerciceSurDisque(racine, k, aCote) {
  const dossier = path.join(racine, 'Leçon ' + k);
  const m = TYPES[k].modeleVide();
  m.titre = 'Médias ' + k;
  if (aCote) m.g = { ...(m.g || {}), 'media-a-cote': '1' };
  GENRES[k].remplir(m, aCote);
  if (!GENRES[k].sansMedias) {
    const sous = (d) => (aCote ? 'originaux' : d);
    const source = (d, nom) => path.join(dossier, sous(d), nom);
    ecrire(source('images', IMAGE), PNG);
    ecrire(source('sounds', SON), sonWav(0.2));
    ecrire(source('images', JAMAIS), PNG);
    m.medias = [
      { nom: IMAGE, dossier: aCote ? '' : 'images', source: source('images', IMAGE) },
      { nom: SON, dossier: aCote ? '' : 'sounds', source: source('sounds', SON) },
      { nom: JAMAIS, dossier: aCote ? '' : 'images', source: source('images', JAMAIS) },
    ];
    if (k === 'jmm') ecrire(path.join(dossier, CARTE), pngCarte(400, 300));
    if (GENRES[k].fond) ecrire(path.join(dossier, aCote ? '' : 'images', FOND), PNG);
  }
  const fichier = ecrire(path.join(dossier, `Exercice ${k}.${GENRES[k].ext}`), Buffer.from(TYPES[k].ecrire(m)));
  return { fichier, m };
}

// "Créer la page" and the exercise's SCORM export, as the page's members ask the host.
async function creerPage(k, aCote) {
  const { fichier, m } = exerciceSurDisque(path.join(tmp, aCote ? 'a-cote' : 'exercices'), k, aCote);
  await pilote.permettre(fichier);
  const genere = await TYPES[k].genererHtm(m);
  const sortie = path.join(tmp, aCote ? 'pages-a-cote' : 'pages', k, `Page ${k}.htm`);
  fs.mkdirSync(path.dirname(sortie), { recursive: true });
  const r = await pilote.appeler('ecrire_page', {
    html: integrerPlayer(genere), cheminExercice: fichier, defautNom: path.basename(sortie),
    medias: m.medias || [], imageJmm: null, relatifs: mediasCites(genere),
  }, { fichier: sortie });
  assert.ok(r.ok, r.texte);
  assert.deepEqual(r.boites, [], `${k}: nothing left out`);
  return { adresse: pathToFileURL(sortie).href, html: fs.readFileSync(sortie, 'utf8') };
}

function dezipper(zip, nom) {
  const dossier = path.join(tmp, 'dezippe', nom);
  fs.mkdirSync(dossier, { recursive: true });
  const u = spawnSync('unzip', ['-q', '-o', zip, '-d', dossier], { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C.UTF-8' } });
  assert.equal(u.status, 0, u.stdout + u.stderr);
  return dossier;
}

async function paquetExercice(k) {
  const { fichier, m } = exerciceSurDisque(path.join(tmp, 'scorm'), k, false);
  await pilote.permettre(fichier);
  // As the editor's export does: the page talks to the platform.
  const copie = modelePaquet({ ...m, g: { ...(m.g || {}), 'include-scorm-12': '1' } });
  const genere = await TYPES[k].genererHtm(copie);
  const zip = path.join(tmp, 'paquets', `Paquet ${k}.zip`);
  fs.mkdirSync(path.dirname(zip), { recursive: true });
  const r = await pilote.appeler('exporter_scorm', {
    titre: m.titre, html: integrerPlayer(genere), cheminExercice: fichier, defautNom: path.basename(zip),
    medias: m.medias || [], imageJmm: null, version: '1.2', relatifs: mediasCites(genere),
  }, { fichier: zip });
  assert.ok(r.ok, r.texte);
  assert.deepEqual(r.boites, [], `${k}: nothing left out`);
  return { dossier: dezipper(zip, 'exercice-' + k), lancement: `Paquet ${k}.htm` };
}

// One unit of one exercise of each kind, its rights granted as the unit tool gets them.
async function uniteSurDisque() {
  const racine = path.join(tmp, 'unite');
  const exercices = UNITE.map((k) => exerciceSurDisque(racine, k, false).fichier);
  const vmu = ecrire(path.join(racine, 'Unité.vmu'), '<!-- variante: vmu -->\n{}\n');
  await pilote.permettre(vmu);
  const acces = accesPilote(pilote);
  await acces.verifier(vmu, exercices);
  const r = await pilote.appeler('quellan_autoriser', { racine, cheminUnite: vmu, exercices });
  assert.ok(r.ok, r.texte);
  const unite = { ...masher.modeleVide(), titre: 'Médias', chemin: vmu, exercices: exercices.map((fichier) => ({ fichier, titre: '' })) };
  return { racine, unite, acces };
}

const pageDe = (k) => `Leçon ${k}/Exercice ${k}.htm`;

// The files a page cites as the pupil's browser gets them, checked in `cadre`: each picture
// decodes, each sound's metadata loads, and every picture of the document has loaded.
async function verifierMedias(cadre, html, k, sortie) {
  const cites = mediasCites(html).filter((c) => !DU_LECTEUR.has(c));
  const noms = cites.map((c) => c.split('/').pop());
  for (const n of attendus(k)) assert.ok(noms.includes(n), `${k} ${sortie}: ${n} cited in ${JSON.stringify(cites)}`);
  if (GENRES[k].sansMedias) assert.deepEqual(cites, [], `${k} ${sortie}`);
  const resultats = await cadre.evaluate(async (liste) => {
    const charger = (c) => new Promise((ok) => {
      const url = new URL(c, document.baseURI).href;
      if (/\.(wav|mp3|ogg|m4a)$/i.test(c)) {
        const a = new Audio();
        a.preload = 'auto';
        a.onloadedmetadata = () => ok(a.readyState >= 1);
        a.onerror = () => ok(false);
        a.src = url;
      } else {
        const i = new Image();
        i.onload = () => ok(i.naturalWidth > 0);
        i.onerror = () => ok(false);
        i.src = url;
      }
    });
    const r = {};
    for (const c of liste) r[c] = await charger(c);
    return r;
  }, cites);
  assert.deepEqual(Object.entries(resultats).filter(([, ok]) => !ok).map(([c]) => c), [], `${k} ${sortie}`);
  // The background the page's style element sets must be one the browser reads (a unit with
  // the same settings for every page gives its own instead).
  if (GENRES[k].fond && /url\((images\/)?Fond%20d%27/.test(html)) {
    const fond = await cadre.evaluate(() => getComputedStyle(document.body).backgroundImage);
    assert.ok(decodeURIComponent(fond).includes(FOND), `${k} ${sortie}: background ${fond}`);
  }
  await cadre.waitForFunction(() => [...document.images].every((i) => i.complete), null, ATTENTE);
  const cassees = await cadre.evaluate(() => [...document.images].filter((i) => i.naturalWidth === 0).map((i) => i.getAttribute('src')));
  assert.deepEqual(cassees, [], `${k} ${sortie}`);
}

// A page opened from the disk in a tab of its own; failed requests are collected.
async function ouvrirFichier(adresse) {
  const page = await contexte.newPage();
  const echecs = [];
  page.on('requestfailed', (q) => echecs.push(q.url()));
  await page.goto(adresse);
  return { onglet: page, cadre: page, echecs };
}

const TYPES_SERVIS = { htm: 'text/html; charset=utf-8', xml: 'text/xml', png: 'image/png', wav: 'audio/wav', js: 'text/javascript' };

// An unzipped package served from 127.0.0.1 with a platform page that frames `lancement`
// under the version's scorm-again API.
async function ouvrirPaquet(dossier, lancement, version) {
  const documents = {};
  for (const f of fs.readdirSync(dossier, { recursive: true })) {
    const p = path.join(dossier, f);
    if (!fs.statSync(p).isFile()) continue;
    const ext = f.split('.').pop().toLowerCase();
    documents['/' + f.split(path.sep).join('/')] = { type: TYPES_SERVIS[ext] || 'application/octet-stream', corps: fs.readFileSync(p) };
  }
  const api = version === '2004' ? 'API_1484_11' : 'API';
  documents['/lms.html'] = `<!DOCTYPE html><html><head><meta charset="utf-8"><title>LMS</title>
<script>${SCORM[version]}</script>
<script>window.${api} = new ${version === '2004' ? 'Scorm2004API' : 'Scorm12API'}({ logLevel: 5 });</script>
</head><body><iframe id="exo" src="${encodeURI(lancement)}" style="width:900px;height:700px"></iframe></body></html>`;
  const s = await servir(documents);
  serveurs.push(s);
  const page = await contexte.newPage();
  const echecs = [];
  page.on('requestfailed', (q) => echecs.push(q.url()));
  page.on('response', (rep) => { if (rep.status() >= 400) echecs.push(rep.url()); });
  await page.goto(`${s.adresse}/lms.html`);
  await page.waitForFunction((a) => window[a].isInitialized(), api, ATTENTE);
  const cadre = page.frames().find((f) => f !== page.mainFrame());
  await cadre.waitForLoadState('load');
  return { onglet: page, cadre, echecs };
}

test('pages, pages with their media beside them and exercise SCORM 1.2 packages: every cited picture and sound loads', async () => {
  for (const k of Object.keys(GENRES)) {
    for (const aCote of [false, true]) {
      const sortie = aCote ? 'page à côté' : 'page';
      const { adresse, html } = await creerPage(k, aCote);
      const { onglet, cadre, echecs } = await ouvrirFichier(adresse);
      await verifierMedias(cadre, html, k, sortie);
      assert.deepEqual(echecs, [], `${k} ${sortie}`);
      await onglet.close();
    }
    // The oral kind has no SCORM export.
    if (k === 'jspeak') continue;
    const { dossier, lancement } = await paquetExercice(k);
    const { onglet, cadre, echecs } = await ouvrirPaquet(dossier, lancement, '1.2');
    await verifierMedias(cadre, fs.readFileSync(path.join(dossier, lancement), 'utf8'), k, 'SCORM 1.2');
    assert.deepEqual(echecs, [], `${k} SCORM 1.2`);
    await onglet.close();
  }
});

test('a unit built into a new folder and its SCORM 2004 package: every cited picture and sound loads, nothing uncited is taken', async () => {
  const { racine, unite, acces } = await uniteSurDisque();
  fs.mkdirSync(path.join(tmp, 'sorties'), { recursive: true });
  const choisi = await pilote.appeler('quellan_choisir_dossier', { suggestion: path.join(tmp, 'Médias (pages)') }, { dossier: path.join(tmp, 'sorties') });
  assert.ok(choisi.ok, choisi.texte);
  const sortie = JSON.parse(choisi.texte);
  const r = await unites.creer(unite, racine, acces, { dossierSortie: sortie });
  assert.deepEqual(r.avertissements, []);
  assert.equal(r.medias, UNITE.reduce((n, k) => n + attendus(k).length, 0));
  for (const k of UNITE) {
    assert.ok(!fs.existsSync(path.join(sortie, `Leçon ${k}/images`, JAMAIS)), `${k}: a listed picture no page cites stays behind`);
    const fichier = path.join(sortie, pageDe(k));
    const { onglet, cadre, echecs } = await ouvrirFichier(pathToFileURL(fichier).href);
    await verifierMedias(cadre, fs.readFileSync(fichier, 'utf8'), k, 'unit folder');
    assert.deepEqual(echecs, [], `${k} unit folder`);
    await onglet.close();
  }

  const paquet = await unites.scorm(unite, racine, acces, '2004');
  assert.deepEqual(paquet.avertissements, []);
  const zip = ecrire(path.join(tmp, 'paquets', paquet.nom), paquet.donnees);
  const dossier = dezipper(zip, 'unite');
  assert.ok(!fs.readdirSync(dossier, { recursive: true }).some((f) => f.endsWith(JAMAIS)));
  for (const k of UNITE) {
    const { onglet, cadre, echecs } = await ouvrirPaquet(dossier, pageDe(k), '2004');
    await verifierMedias(cadre, fs.readFileSync(path.join(dossier, pageDe(k)), 'utf8'), k, 'unit SCORM 2004');
    assert.deepEqual(echecs, [], `${k} unit SCORM 2004`);
    await onglet.close();
  }
});
