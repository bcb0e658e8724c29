// The built preview builder (apercu-fond.js) as a worker in headless Chromium: for every kind,
// the page it answers is the one page creation writes, byte for byte (the engine's files read
// from beside it, the skin, the player inline); a failure comes back as its text.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { gunzipSync } from 'node:zlib';
import { TYPES } from '../../../web/src/moteur/registre.js';
import { pageApercu } from '../../../web/src/hote/exercices.js';
import { brancher } from '../../../web/src/hote/dependances.js';
import { lancerChromium, servir } from '../outils-navigateur.mjs';
import { sansChromium } from './outils.mjs';
import { preparerVQuiz, quiz, question, reponse } from '../vquiz-outils.mjs';
import { preparerVCloze, cloze } from '../vcloze-outils.mjs';
import { preparerVMatch, exercice as appariement, paire } from '../vmatch-outils.mjs';
import { preparerVMix, exercice as melange } from '../vmix-outils.mjs';
import { preparerVCross, croise, grille } from '../vcross-outils.mjs';
import { preparerVMap, carte, QUATRE } from '../vmap-outils.mjs';
import { preparerVLine, frise, evenement } from '../vline-outils.mjs';
import { preparerVSpeak, exercice as oral } from '../vspeak-outils.mjs';
import { textesEleves } from '../../../web/src/moteur/langues.js';
import { finirApercu } from '../../../web/src/editeur/apercu-texte.js';

const GEN = path.join(process.env.VM_BUILD ?? path.resolve('build'), 'web/gen/app');
const TITRE = 'Été « essai » & <b>1</b>';

// Sends each request to one worker in the page, all at once, or the next once the last is
// answered when `enSuite`; answers the answers in order. A request's `json` text goes as UTF-8
// bytes, as the editor sends it.
function auFond(page, demandes, { enSuite = false } = {}) {
  return page.evaluate(({ liste, enSuite }) => new Promise((resoudre, rejeter) => {
    const w = new Worker('apercu-fond.js');
    const recues = [];
    const envoyer = (n) => {
      const d = liste[n];
      w.postMessage({ n, ...d, ...(typeof d.json === 'string' ? { json: new TextEncoder().encode(d.json) } : {}) });
    };
    w.addEventListener('error', () => rejeter(new Error('worker failed')));
    w.addEventListener('message', (e) => {
      recues[e.data.n] = e.data;
      if (recues.filter(Boolean).length === liste.length) resoudre(recues);
      else if (enSuite) envoyer(e.data.n + 1);
    });
    if (enSuite) envoyer(0);
    else liste.forEach((d, n) => envoyer(n));
  }), { liste: demandes, enSuite });
}

let navigateur;
let site;
before(async () => {
  if (sansChromium) return;
  for (const p of [preparerVQuiz, preparerVCloze, preparerVMatch, preparerVMix, preparerVCross, preparerVMap, preparerVLine, preparerVSpeak]) await p();
  brancher({ TYPES });
  const js = { type: 'text/javascript', corps: await readFile(path.join(GEN, 'apercu-fond.js')) };
  site = await servir({
    '/editeur.html': '<!DOCTYPE html><title>éditeur</title>',
    '/apercu-fond.js': js,
    '/moteur-fichiers.json': { type: 'application/json', corps: await readFile(path.join(GEN, 'moteur-fichiers.json')) },
  });
  navigateur = await lancerChromium();
});
after(async () => {
  await navigateur?.close();
  await site?.fermer();
});

test('every kind: the worker answers the page creation writes; a failure as its text', { skip: sansChromium }, async () => {
  const modeles = {
    jquiz: quiz({ titre: TITRE, questions: [question('1', [reponse('oui'), reponse('non', true)], { texte: 'Qui « est » là ?' })] }),
    jcloze: cloze({ titre: TITRE, texte: 'Le [chat] dort sur le [tapis].' }),
    jmatch: appariement({ titre: TITRE, paires: [paire('un', 'one'), paire('deux', 'two')] }),
    jmix: melange({ titre: TITRE, phrases: [[['Le chat', 'mange', 'la souris'], []]] }),
    jcross: croise({ titre: TITRE, grille: grille('CHAT', 'A...', 'S...') }),
    jmm: carte({ titre: TITRE, zones: QUATRE() }),
    jtl: frise({ titre: TITRE, evenements: [evenement('1789', 'Révolution'), evenement('1815', 'Waterloo')] }),
    jspeak: oral({ titre: TITRE, items: [{ texte: 'Bonjour', aide: '' }] }),
  };
  assert.deepEqual(Object.keys(modeles).sort(), Object.keys(TYPES).sort());
  const page = await navigateur.newPage();
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e));
  await page.goto(`${site.adresse}/editeur.html`);
  // An exercise whose stock texts are in a language the program has none for (Polish): its
  // page speaks the interface language, which only the page knows and sends with each request.
  const anglais = textesEleves('en', 'jmix');
  const polonais = { 'check-caption': 'Sprawdź', 'guess-correct': 'Dobrze! Świetna robota.', 'guess-incorrect': 'Niestety, spróbuj jeszcze raz.' };
  const enPolonais = melange({ titre: TITRE, phrases: [[['Kot', 'je', 'mysz'], []]], jx: { ...anglais.sec, ...polonais }, g: anglais.g });
  const demandes = [...Object.entries(modeles).map(([type, modele]) => ({ type, modele })),
    { type: 'jmix', modele: enPolonais, langue: 'de' }, { type: 'jmix', modele: enPolonais, langue: null },
    { type: 'inconnu', modele: {} }];
  const reponses = await auFond(page, demandes);
  for (const [i, { type, modele, langue }] of Object.entries(demandes)) {
    if (type === 'inconnu') {
      assert.deepEqual(reponses[i], { n: Number(i), erreur: "Type d'exercice inconnu : inconnu" });
      continue;
    }
    globalThis.VM_LANGUE = { langue: () => langue ?? null };
    const attendue = pageApercu(type, modele);
    delete globalThis.VM_LANGUE;
    assert.ok(attendue.includes('</html>') && !attendue.includes('src="player4.js"'), type);
    assert.equal(reponses[i].html, attendue, `${type} ${langue ?? ''}`);
  }
  assert.notEqual(reponses.at(-3).html, reponses.at(-2).html, 'the interface language counts');
  assert.deepEqual(erreurs, []);
});

test('a delivery: the model as UTF-8 JSON in, the finished page sent to the host with the secret, its answer out', { skip: sansChromium }, async () => {
  const modele = carte({ titre: TITRE, zones: QUATRE() });
  modele.jmmImage = { nom: 'carte.png', dataUrl: 'data:image/png;base64,AAAA' };
  const page = await navigateur.newPage();
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e));
  await page.goto(`${site.adresse}/editeur.html`);
  const avant = site.recus.length;
  const reponses = await page.evaluate(({ json }) => new Promise((resoudre, rejeter) => {
    const w = new Worker('apercu-fond.js');
    const recues = [];
    w.addEventListener('error', () => rejeter(new Error('worker failed')));
    w.addEventListener('message', (e) => {
      recues[e.data.n] = e.data;
      if (recues.filter(Boolean).length === 2) resoudre(recues);
    });
    const octets = new TextEncoder().encode(json);
    w.postMessage({ n: 0, type: 'jmm', json: octets, cadre: 'apercu-live-cadre', finir: { sombre: true }, jeton: 'secret', langue: null }, [octets.buffer]);
    w.postMessage({ n: 1, type: 'jmm', json: new TextEncoder().encode('{pas du json'), cadre: 'x', finir: {}, jeton: 'secret' });
  }), { json: JSON.stringify(modele) });
  assert.deepEqual(reponses[0], { n: 0, adresse: '<!DOCTYPE html><title>ok</title><p>ok</p>' });
  assert.equal(typeof reponses[1].erreur, 'string');
  const envoyes = site.recus.slice(avant);
  assert.equal(envoyes.length, 1, 'nothing is sent for a model that cannot be read');
  const [envoi] = envoyes;
  assert.equal(envoi.chemin, '/apercu-depot/apercu-live-cadre');
  assert.equal(envoi.type, 'text/html; charset=utf-8');
  assert.equal(envoi.entetes['x-velmora-depot'], 'secret');
  // Gzipped: the engine copies a worker's request body on the editor's thread.
  assert.equal(envoi.entetes['content-encoding'], 'gzip');
  const corps = gunzipSync(envoi.octets).toString('utf8');
  // The page the editor would have finished itself: the map's picture from the model, the
  // forced dark theme and the Escape script.
  assert.equal(corps, finirApercu(pageApercu('jmm', modele), modele, true));
  assert.ok(corps.includes('src="data:image/png;base64,AAAA"') && corps.includes('vm-sombre'));
  assert.deepEqual(erreurs, []);
});

// Texts a save must carry unchanged: accents, typographic marks, characters beyond Latin-1,
// markup characters and a long text.
const LONG = `${'Ça « déjà » — l’élève < 3 & 4 > 2 … œ€ 😀 '.repeat(400)}fin`;

test('every kind, both file formats: the file the worker writes from the model\'s JSON text is the one written from the model itself, byte for byte, sent with the secret', { skip: sansChromium }, async () => {
  const modeles = {
    jquiz: quiz({ titre: TITRE, questions: [question('1', [reponse('oui « é »'), reponse(LONG, true)], { texte: LONG }),
      question('2', [reponse('ÆØÅ')], { texte: 'Qui « est » là ?' })] }),
    jcloze: cloze({ titre: TITRE, texte: `Le [chat] dort sur le [tapis]. ${LONG} [Été]` }),
    jmatch: appariement({ titre: TITRE, paires: [paire('un « é »', LONG), paire('deux', 'two')] }),
    jmix: melange({ titre: TITRE, phrases: [[['Le chat', 'mange', LONG], []]] }),
    jcross: croise({ titre: TITRE, grille: grille('CHAT', 'A...', 'S...'), indices: { CHAT: LONG, CAS: 'Été « é »' } }),
    jmm: carte({ titre: LONG, zones: QUATRE() }),
    jtl: frise({ titre: TITRE, evenements: [evenement('1789', 'Révolution « française »'), evenement('1815', LONG)] }),
    jspeak: oral({ titre: TITRE, items: [{ texte: LONG, aide: 'Aide : « é »' }] }),
  };
  modeles.jmm.jmmImage = { nom: 'carte.png', dataUrl: 'data:image/png;base64,/home/prof/carte.png,AAAA' };
  modeles.jquiz.medias = [{ source: '/home/prof/son é.mp3', nom: 'son é.mp3' }];
  assert.deepEqual(Object.keys(modeles).sort(), Object.keys(TYPES).sort());
  const page = await navigateur.newPage();
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e));
  await page.goto(`${site.adresse}/editeur.html`);
  const avant = site.recus.length;
  const demandes = Object.entries(modeles).map(([type, modele]) => ({ type, json: JSON.stringify(modele), jeton: 'secret', ecrire: true, langue: 'fr' }));
  // One after the other: the bodies then come in the order of the kinds.
  const reponses = await auFond(page, demandes, { enSuite: true });
  const envoyes = site.recus.slice(avant);
  assert.deepEqual(envoyes.map((e) => [e.chemin, e.entetes['x-velmora-depot']]), demandes.map(() => ['/envoi', 'secret']));
  for (const [i, { type }] of demandes.entries()) {
    const attendu = Buffer.from(await TYPES[type].ecrire(modeles[type]));
    assert.ok(attendu.length > LONG.length / 2, type);
    assert.equal(envoyes[i].entetes['content-encoding'], 'gzip', type);
    assert.ok(gunzipSync(envoyes[i].octets).equals(attendu), `${type}: the same bytes`);
    const { ecriture } = reponses[i];
    assert.equal(ecriture.contenu.envoi, '<!DOCTYPE html><title>ok</title><p>ok</p>', type);
    assert.equal(ecriture.titre, modeles[type].titre, type);
  }
  // What the save copies beside the file comes from the same text.
  assert.deepEqual(reponses[0].ecriture.medias, [{ source: '/home/prof/son é.mp3', nom: 'son é.mp3', dossier: 'sounds' }]);
  assert.equal(reponses[5].ecriture.imageJmm.source, '/home/prof/carte.png');
  assert.deepEqual(erreurs, []);
});
