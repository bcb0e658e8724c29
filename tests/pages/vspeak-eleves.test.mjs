// Oral pupil pages in headless Chromium, served on the loopback, with a fake microphone
// playing espeak-ng's voice and the stand-in recogniser: recording, tries, masks, hint,
// score, report, the real libraries failing on the missing model, and a page opened from disk.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { writeFile, rm } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { servir, lancerChromium } from './outils-navigateur.mjs';
import { copierBibliothequesOral } from '../../scripts/bibliotheques-oral.mjs';
import { readdir, readFile } from 'node:fs/promises';
import { attendreQue } from '../e2e/lib/pilote.mjs';
import { TEXTES_ORAL } from '../../web/src/moteur/jspeak/textes.js';
import { textesEleves } from '../../web/src/moteur/langues.js';
import {
  RACINE, preparerVSpeak, exercice, fabriquerWav, dureeParole, dossierTemporaire, lancerAvecMicro, documentsRecogniseur,
} from './vspeak-outils.mjs';

const vspeak = await preparerVSpeak();
let dossier;
let wavParole;
let navigateur;
let serveur;

before(async () => {
  dossier = await dossierTemporaire();
  wavParole = fabriquerWav(dossier, 'parole.wav', { texte: 'Hello, how are you today?', silence: 14 });
  navigateur = await lancerAvecMicro(wavParole);
  serveur = await servir(await documentsRecogniseur('/exo/oral/'));
});

after(async () => {
  await navigateur?.close();
  await serveur?.fermer();
  await rm(dossier, { recursive: true, force: true });
});

let n = 0;
// The page at /exo/pN.htm, its recogniser beside it; `reponses` are the recogniser's texts.
async function ouvrir(modele, { reponses = [], avant } = {}) {
  const chemin = `/exo/p${++n}.htm`;
  serveur.documents[chemin] = vspeak.genererHtm(modele);
  const contexte = await navigateur.newContext();
  const page = await contexte.newPage();
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e));
  await page.addInitScript((r) => { window.__reponses = r; }, reponses);
  if (avant) await avant(page);
  await page.goto(serveur.adresse + chemin);
  return { page, contexte, erreurs };
}

const texte = (page, sel) => page.locator(sel).innerText();
const pret = (page) => attendreQue(async () => (await texte(page, '#o-etat')).startsWith('Ready. ('), { message: 'recogniser ready' });

// One try, stopped at once by a second click; waits for the verdict to be written.
async function essayer(page) {
  const avant = await page.evaluate(() => document.getElementById('o-verdict').textContent + '|' + document.getElementById('o-essais').textContent);
  await page.click('#o-parler');
  await attendreQue(async () => (await texte(page, '#o-parler')).startsWith('⏹'), { message: 'recording' });
  await page.click('#o-parler');
  await attendreQue(async () => (await texte(page, '#o-parler')).startsWith('🎤'), { message: 'try finished' });
  return avant;
}

test('recording stops about 1.2 s after the speech, samples at 16 kHz', async () => {
  const { page, contexte } = await ouvrir(exercice({ items: ['Hello'] }));
  await pret(page);
  const parole = dureeParole(wavParole);
  const r = await page.evaluate(async () => {
    const t0 = performance.now();
    const s = await window.oralOutils.enregistrer({ demande: false });
    return { duree: (performance.now() - t0) / 1000, n: s.length, type: s.constructor.name };
  });
  // The samples tell the recording's length; the wall clock also counts the device's start.
  const enregistre = r.n / 16000;
  assert.equal(r.type, 'Float32Array');
  assert.ok(enregistre > parole + 0.9 && enregistre < parole + 2.2, `${enregistre} s recorded for ${parole} s of speech`);
  assert.ok(r.duree >= enregistre, `${r.duree} s in all`);
  await contexte.close();
});

test('a stop asked at once still records a readable moment instead of failing to decode', async () => {
  const { page, contexte } = await ouvrir(exercice({ items: ['Hello'] }));
  await pret(page);
  const n = await page.evaluate(async () => (await window.oralOutils.enregistrer({ demande: true })).length);
  assert.ok(n >= 0.2 * 16000, `${n} samples`);
  await contexte.close();
});

test('in silence the recording ends at 8 s', async () => {
  const wav = fabriquerWav(dossier, 'silence.wav', { silence: 20 });
  const b = await lancerAvecMicro(wav);
  try {
    const page = await b.newPage();
    const chemin = '/exo/silence.htm';
    serveur.documents[chemin] = vspeak.genererHtm(exercice({ items: ['Hello'] }));
    await page.goto(serveur.adresse + chemin);
    const r = await page.evaluate(async () => {
      const t0 = performance.now();
      const s = await window.oralOutils.enregistrer({ demande: false });
      return { duree: (performance.now() - t0) / 1000, n: s.length };
    });
    const enregistre = r.n / 16000;
    assert.ok(enregistre > 7.3 && enregistre < 8.9, `${enregistre} s recorded`);
    assert.ok(r.duree >= 8, `${r.duree} s in all`);
  } finally {
    await b.close();
  }
});

test('the loader sets the local model, its folder, the runtime files, q8 and wasm', async () => {
  const { page, contexte, erreurs } = await ouvrir(exercice({ items: ['Hello'] }));
  await pret(page);
  const r = await page.evaluate(() => window.__reglages);
  const base = serveur.adresse + '/exo/oral/';
  assert.deepEqual(r, {
    tache: 'automatic-speech-recognition',
    modele: 'velmora/whisper-tiny.en',
    options: { dtype: 'q8', device: 'wasm' },
    allowRemoteModels: false,
    allowLocalModels: true,
    localModelPath: base + 'modeles/',
    useBrowserCache: false,
    wasmPaths: base + 'lib/',
    numThreads: 1,
  });
  assert.equal(await page.locator('#o-parler').isDisabled(), false);
  assert.deepEqual(erreurs, []);
  await contexte.close();
});

test('tries: right and wrong words, nothing heard, tries used up, Next', async () => {
  const { page, contexte } = await ouvrir(exercice({ items: ['I like potatoes.', 'Good night'], jsk: { essais: '2' } }),
    { reponses: ['[BLANK_AUDIO]', 'I like tomatoes', 'you lie'] });
  await pret(page);
  assert.equal(await texte(page, '.o-progres'), '1 / 2');
  assert.equal(await texte(page, '#o-essais'), 'Tries left: 2');
  assert.equal(await page.locator('#o-suivant').isDisabled(), true);

  await essayer(page);
  assert.equal(await texte(page, '#o-verdict'), 'I didn’t hear anything. Try again.');
  assert.equal(await texte(page, '#o-essais'), 'Tries left: 2', 'nothing heard is not counted');
  assert.equal(await page.locator('#o-suivant').isDisabled(), true);

  await essayer(page);
  assert.equal(await texte(page, '#o-entendu'), 'I heard: « I like tomatoes »');
  assert.equal(await texte(page, '#o-verdict'), '🙂 Almost! Try again.');
  assert.deepEqual(await page.locator('#o-phrase span').evaluateAll((s) => s.map((x) => x.className + ':' + x.textContent)),
    ['ok:I', 'ok:like', 'ko:potatoes.']);
  assert.equal(await texte(page, '#o-essais'), 'Tries left: 1');
  assert.equal(await page.locator('#o-suivant').isDisabled(), false);

  await essayer(page);
  assert.equal(await texte(page, '#o-verdict'), '🔁 Try again.');
  assert.equal(await texte(page, '#o-essais'), 'Tries left: 0');
  assert.equal(await page.locator('#o-parler').isDisabled(), true, 'no tries left');
  await page.click('#o-suivant');
  assert.equal(await texte(page, '.o-progres'), '2 / 2');
  assert.equal(await texte(page, '#o-suivant'), 'Finish ▶');
  await contexte.close();
});

test('hidden text: bars for unheard words, then the text once the item is finished', async () => {
  const { page, contexte } = await ouvrir(exercice({ items: ["It's a dog"], jsk: { texte: 'cache', essais: '2' } }),
    { reponses: ['dog', 'the dog'] });
  await pret(page);
  assert.equal(await texte(page, '#o-phrase'), '🎧 Listen, then repeat.');
  await essayer(page);
  assert.deepEqual(await page.locator('#o-phrase span').evaluateAll((s) => s.map((x) => x.className + ':' + x.textContent)),
    ['o-trou:▁▁▁', 'o-trou:▁▁', 'ok:dog']);
  await essayer(page);
  assert.deepEqual(await page.locator('#o-phrase span').evaluateAll((s) => s.map((x) => x.className + ':' + x.textContent)),
    ["ko:It's", 'ko:a', 'ok:dog'], 'tries used up: the text shows');
  await contexte.close();
});

test('text after failed tries: with a hint it waits for the click, without it shows by itself', async () => {
  for (const revelation of ['indice', 'auto']) {
    const { page, contexte } = await ouvrir(
      exercice({ items: ['Open the window'], jsk: { texte: 'apres', echecs: '2', revelation, essais: '5' } }),
      { reponses: ['close', 'shut'] });
    await pret(page);
    await essayer(page);
    assert.equal(await page.locator('#o-indice').isHidden(), true);
    await essayer(page);
    if (revelation === 'indice') {
      assert.equal(await page.locator('#o-indice').isVisible(), true, 'the hint is offered');
      assert.equal(await page.locator('#o-phrase .o-trou').count(), 3, 'the text stays hidden');
      await page.click('#o-indice');
      assert.equal(await page.locator('#o-indice').isHidden(), true);
    } else {
      assert.equal(await page.locator('#o-indice').isHidden(), true);
    }
    assert.equal(await page.locator('#o-phrase').textContent(), 'Open the window', revelation);
    await contexte.close();
  }
});

test('two items of three passed: 67 %, the report\'s ten fields reach the handler, Restart', async () => {
  const url = serveur.adresse + '/formmail';
  const { page, contexte } = await ouvrir(
    exercice({ titre: 'Greetings', items: ['Hello', 'Good morning', 'Thank you'], jsk: { envoi: '1', essais: '1' }, g: { 'formmail-url': url, email: 'prof@ecole.test' } }),
    { reponses: ['hello', 'good evening', 'thank you'] });
  await pret(page);
  for (let i = 0; i < 3; i++) {
    await essayer(page);
    if (i === 0) assert.equal(await texte(page, '#o-verdict'), '✅ Well done!');
    await page.click('#o-suivant');
  }
  assert.equal(await texte(page, '.o-score'), 'Your score is 67 %');
  assert.deepEqual(await page.locator('#o-bilan li').allInnerTexts(),
    ['✔ Hello — Correct', '✘ Good morning — To practise', '✔ Thank you — Correct']);
  await attendreQue(() => serveur.recus.some((r) => r.chemin === '/formmail'), { message: 'report posted' });
  const recu = serveur.recus.find((r) => r.chemin === '/formmail');
  const champs = [...new URLSearchParams(recu.corps)];
  assert.deepEqual(champs.map(([k]) => k),
    ['recipient', 'subject', 'Exercise', 'realname', 'Score', 'Start_Time', 'End_Time', 'title', 'httpReferrer', 'sort']);
  const v = Object.fromEntries(champs);
  assert.equal(v.recipient, 'prof@ecole.test');
  assert.equal(v.subject, 'Greetings');
  assert.equal(v.Exercise, 'Greetings');
  assert.equal(v.realname, '');
  assert.equal(v.Score, '67%');
  assert.ok(v.Start_Time !== '' && v.End_Time !== '');
  assert.equal(v.title, 'Thanks!');
  assert.equal(v.httpReferrer, page.url());
  assert.equal(v.sort, 'order:realname,Exercise,Score,Start_Time,End_Time,httpReferrer');
  assert.equal(await texte(page, '#o-envoi'), 'Your score has been sent.');

  await page.click('#o-recommencer');
  assert.equal(await texte(page, '.o-progres'), '1 / 3');
  assert.equal(await texte(page, '#o-essais'), 'Tries left: 1');
  assert.equal(await page.locator('#o-parler').isDisabled(), false, 'the recogniser stays loaded');
  assert.equal(await page.evaluate(() => window.__chargements), 1);
  await contexte.close();
});

test('pop-ups blocked: the report line offers a button that sends again', async () => {
  const url = serveur.adresse + '/formmail-bloque';
  const { page, contexte } = await ouvrir(
    exercice({ items: ['Hello'], jsk: { envoi: '1' }, g: { 'formmail-url': url } }),
    {
      reponses: ['hello'],
      avant: (p) => p.addInitScript(() => {
        const ouvrir = window.open.bind(window);
        window.__bloque = true;
        window.open = (...a) => (window.__bloque ? null : ouvrir(...a));
      }),
    });
  await pret(page);
  await essayer(page);
  await page.click('#o-suivant');
  assert.match(await texte(page, '#o-envoi'), /^Your score could not be sent because pop-up windows are blocked\. Allow pop-ups for this site, then click:/);
  assert.equal(await texte(page, '#o-renvoyer'), 'Send my score');
  await page.evaluate(() => { window.__bloque = false; });
  await page.click('#o-renvoyer');
  await attendreQue(() => serveur.recus.some((r) => r.chemin === '/formmail-bloque'), { message: 'report posted after the click' });
  assert.equal(await texte(page, '#o-envoi'), 'Your score has been sent.');
  await contexte.close();
});

test('a title and items holding markup run nothing and show as typed', async () => {
  const piege = 'Hi <img src=x onerror="window.__xss=1"></script><script>window.__xss=2</script>';
  const { page, contexte, erreurs } = await ouvrir(exercice({ titre: piege, items: [piege], jsk: { instructions: piege } }));
  await pret(page);
  assert.equal(await page.title(), piege);
  assert.equal(await texte(page, '#oral-app h1'), piege);
  assert.equal(await texte(page, '.o-consignes'), piege);
  assert.equal(await texte(page, '#o-phrase'), piege);
  assert.equal(await page.locator('#oral-app img').count(), 0);
  assert.equal(await page.evaluate(() => window.__xss), undefined);
  assert.deepEqual(erreurs, []);
  await contexte.close();
});

test('the real libraries load, and the page says the model is missing', async () => {
  const lib = path.join(dossier, 'vraie-lib');
  await copierBibliothequesOral(RACINE, lib);
  const types = { '.js': 'text/javascript', '.mjs': 'text/javascript', '.wasm': 'application/wasm' };
  for (const nom of await readdir(lib)) {
    serveur.documents[`/vrai/oral/lib/${nom}`] = { type: types[path.extname(nom)], corps: await readFile(path.join(lib, nom)) };
  }
  serveur.documents['/vrai/page.htm'] = vspeak.genererHtm(exercice({ items: ['Hello'] }));
  const page = await navigateur.newPage();
  const demandes = [];
  page.on('request', (r) => demandes.push(new URL(r.url()).pathname));
  const console = [];
  page.on('console', (m) => console.push(m.text()));
  await page.goto(serveur.adresse + '/vrai/page.htm');
  await attendreQue(async () => (await texte(page, '#o-etat')).startsWith('Speaking cannot be scored on this computer.'),
    { message: 'load failure shown' });
  // The library's own text goes to the console, not on the page.
  assert.doesNotMatch(await page.locator('body').innerText(), /could not be loaded|local_files_only|allowRemoteModels|not found/);
  assert.ok(console.some((t) => t.startsWith('The speech engine could not be loaded: ') && t.length > 40), console.join('\n'));
  assert.ok(demandes.includes('/vrai/oral/lib/transformers.web.min.js'));
  assert.ok(demandes.includes('/vrai/oral/lib/ort.bundle.min.mjs'), 'the library imports the runtime beside it');
  assert.ok(demandes.some((d) => d.startsWith('/vrai/oral/modeles/velmora/whisper-tiny.en/')), demandes.join(' '));
  assert.ok(!demandes.some((d) => !d.startsWith('/vrai/')), 'nothing asked elsewhere');
  assert.equal(await page.locator('#o-parler').isDisabled(), true);
  await page.close();
});

test('without a recogniser the pupil listens and goes through every item to the end; no score is sent', async () => {
  const items = ['Hello', 'Good morning', 'Thank you'];
  serveur.documents['/sans/page.htm'] = vspeak.genererHtm(exercice({ items, jsk: { envoi: '1' }, g: { 'formmail-url': 'https://exemple.org/formmail' } }));
  // No recogniser files beside this page: the engine fails to start.
  const page = await navigateur.newPage();
  const fenetres = [];
  page.on('popup', (p) => fenetres.push(p));
  await page.goto(serveur.adresse + '/sans/page.htm');
  await attendreQue(async () => (await texte(page, '#o-etat')).startsWith('Speaking cannot be scored'), { message: 'no engine' });
  for (let i = 0; i < items.length; i++) {
    assert.equal(await texte(page, '.o-progres'), `${i + 1} / ${items.length}`);
    assert.equal(await page.locator('#o-parler').isDisabled(), true);
    assert.equal(await page.locator('#o-ecouter').isDisabled(), false);
    assert.equal(await page.locator('#o-suivant').isDisabled(), false, `item ${i + 1}`);
    assert.match(await texte(page, '#o-suivant'), i === items.length - 1 ? /^Finish/ : /^Next/);
    await page.click('#o-suivant');
  }
  await attendreQue(async () => (await page.locator('#o-bilan li').count()) === items.length, { message: 'end' });
  const fin = await page.locator('#oral-app').innerText();
  assert.match(fin, /No score: speaking could not be scored on this computer\./);
  assert.doesNotMatch(fin, /Your score is|%/);
  assert.deepEqual(fenetres, [], 'no report sent');
  await page.click('#o-recommencer');
  assert.equal(await texte(page, '.o-progres'), `1 / ${items.length}`);
  await page.close();
});

test('a page opened from disk says so, loads nothing, never asks for the microphone, and lets the pupil go on', async () => {
  const fichier = path.join(dossier, 'disque.htm');
  const items = ['Hello', 'Good morning'];
  await writeFile(fichier, vspeak.genererHtm(exercice({ items })));
  const b = await lancerChromium();
  try {
    const page = await b.newPage();
    await page.addInitScript(() => {
      window.__micro = 0;
      const md = navigator.mediaDevices;
      if (md) md.getUserMedia = () => { window.__micro++; return Promise.reject(new Error('no')); };
    });
    const demandes = [];
    page.on('request', (r) => demandes.push(r.url()));
    await page.goto(pathToFileURL(fichier).href);
    const etat = page.locator('#o-etat');
    assert.match(await etat.innerText(), /^This exercise cannot run from a file opened on the computer\./);
    assert.equal(await etat.evaluate((e) => getComputedStyle(e).color), 'rgb(192, 57, 43)');
    assert.equal(await page.locator('#o-parler').isDisabled(), true);
    await page.locator('#o-parler').click({ force: true });
    assert.equal(await page.evaluate(() => window.__micro), 0);
    assert.deepEqual(demandes, [pathToFileURL(fichier).href]);
    // Never stuck: the pupil listens and goes through every item to the end.
    for (let i = 0; i < items.length; i++) {
      assert.equal(await page.locator('#o-suivant').isDisabled(), false, `item ${i + 1}`);
      await page.click('#o-suivant');
    }
    await attendreQue(async () => (await page.locator('#o-bilan li').count()) === items.length, { message: 'end' });
  } finally {
    await b.close();
  }
});

// The page's own English texts, as its script holds them.
async function textesAnglais() {
  const source = await readFile(path.join(RACINE, 'web/oral/exercice.js'), 'utf8');
  return Function('return {' + /var TEXTES = \{([\s\S]*?)\n {2}\};/.exec(source)[1] + '}')();
}

test('the page talks in the exercise’s pupil language, else the interface language, English last; every table is whole', async () => {
  const en = await textesAnglais();
  for (const [code, t] of Object.entries(TEXTES_ORAL)) {
    assert.deepEqual(Object.keys(t).sort(), Object.keys(en).sort(), code);
    for (const [k, v] of Object.entries(t)) assert.ok(v.trim() !== '', `${code} ${k}`);
  }
  // [interface language, pupil language of the exercise's texts, the language expected]
  const cas = [['de', null, 'de'], [null, 'fr', 'fr'], ['de', 'ar', 'ar'], ['sv', null, 'sv'], [null, null, 'en']];
  for (const [interfaceL, eleve, attendu] of cas) {
    const modele = exercice({ items: ['Hello', 'Good night'], jsk: { essais: '1' }, g: eleve ? textesEleves(eleve, 'jquiz').g : {} });
    globalThis.VM_LANGUE = interfaceL ? { langue: () => interfaceL } : undefined;
    let html;
    try {
      html = vspeak.genererHtm(modele);
    } finally {
      delete globalThis.VM_LANGUE;
    }
    const chemin = `/exo/langue-${++n}.htm`;
    serveur.documents[chemin] = html;
    const contexte = await navigateur.newContext();
    const page = await contexte.newPage();
    await page.addInitScript(() => { window.__reponses = ['hello', 'good day']; });
    await page.goto(serveur.adresse + chemin);
    const t = attendu === 'en' ? en : TEXTES_ORAL[attendu];
    await attendreQue(async () => (await texte(page, '#o-etat')).startsWith(t.pret), { message: `${attendu}: ready` });
    const lus = [await page.locator('body').innerText()];
    for (let i = 0; i < 2; i++) {
      await essayer(page);
      lus.push(await page.locator('body').innerText());
      await page.click('#o-suivant');
    }
    lus.push(await page.locator('body').innerText());
    const tout = lus.join('\n');
    const attendus = ['ecouter', 'parler', 'consignes', 'essais', 'bien', 'encore', 'score', 'juste', 'rate', 'recommencer', 'suivant', 'terminer'];
    // An English page keeps the exercise's own instruction.
    for (const k of attendus) if (attendu !== 'en' || k !== 'consignes') assert.ok(tout.includes(t[k]), `${interfaceL}/${eleve}: ${k} « ${t[k]} »`);
    // The next button's arrow points along the reading direction.
    assert.ok(tout.includes(t.suivant + (attendu === 'ar' ? ' ◀' : ' ▶')), `${attendu}: next arrow`);
    if (attendu !== 'en') for (const k of attendus) assert.ok(!tout.includes(en[k]) || t[k].includes(en[k]), `${attendu}: English « ${en[k]} » left`);
    await contexte.close();
  }
});
