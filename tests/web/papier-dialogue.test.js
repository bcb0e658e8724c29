// The worksheet dialog on the real editor pages in jsdom: its controls per page, the choices
// remembered in "vm-papier", what each button sends to hp.exportPapier and what the page says.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { attendre, ouvrirEditeur } from './aides/papier-page.mjs';

const PAGES = {
  jquiz: { deux: 'Deux (A/B, questions et propositions réordonnées)', qcm: true },
  jcloze: { deux: 'Deux (A/B)', qcm: false },
  jmix: { deux: 'Deux (A/B)', qcm: false },
  jmatch: { deux: 'Deux (A/B, paires mélangées)', qcm: false },
  jcross: { deux: 'Deux (A/B)', qcm: false },
  jmm: { deux: 'Deux (A/B, numéros des zones réordonnés)', qcm: false },
  jtl: { deux: 'Deux (A/B, cartes dans un autre ordre)', qcm: false },
};

const $ = (d, id) => d.getElementById(id);
const cliquer = (d, id) => $(d, id).click();
// The page's objects belong to its own realm: compared as plain data.
const appels = (hp, nom) => JSON.parse(JSON.stringify(hp.appels.filter((a) => a[0] === nom)));
const stocke = (w) => JSON.parse(w.localStorage.getItem('vm-papier'));
const touche = (w, key) => w.document.activeElement.dispatchEvent(new w.KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));

test('each page: the button opens the dialog on its defaults, with its own versions label; the name line asked for on every page; Escape closes it', async () => {
  for (const [genre, p] of Object.entries(PAGES)) {
    // A remembered entry that is not JSON counts as empty.
    const { w, d } = await ouvrirEditeur(genre, { stockage: { 'vm-papier': '{pas du json' } });
    const voile = $(d, 'voile-papier');
    assert.equal(voile.hidden, true, genre);
    assert.equal(voile.getAttribute('role'), 'dialog');
    assert.equal(voile.getAttribute('aria-labelledby'), 'papier-titre');
    assert.equal($(d, 'papier-titre').textContent, '🖨 Fiche papier');
    assert.equal($(d, 't-papier').hidden, false, genre);
    cliquer(d, 't-papier');
    assert.equal(voile.hidden, false, genre);
    assert.equal(d.activeElement, $(d, 'p-format'), genre);
    assert.deepEqual(['p-format', 'p-corrige', 'p-versions', 'p-taille'].map((id) => $(d, id).value), ['pdf', 'lastPage', '1', 'normal'], genre);
    assert.equal($(d, 'p-versions').options[1].textContent, p.deux, genre);
    assert.equal(!!$(d, 'p-qcm'), p.qcm, genre);
    if (p.qcm) assert.equal($(d, 'p-qcm').value, 'auto');
    assert.equal($(d, 'p-entete').checked, true, genre);
    assert.equal($(d, 'p-dys').checked, false, genre);
    assert.deepEqual([...d.querySelectorAll('#voile-papier button')].map((b) => b.id), ['p-annuler', 'p-apercu', 'p-ok']);
    cliquer(d, 'p-annuler');
    assert.equal(voile.hidden, true, genre);
    // Escape closes it on every page.
    cliquer(d, 't-papier');
    touche(w, 'Escape');
    assert.equal(voile.hidden, true, genre);
    w.close();
  }
});

test('remembered choices: the VCloze dialog opens on them; its press keeps the quiz layout choice, a VMap press drops it', async () => {
  const avant = { format: 'odt', answerKey: 'separateFile', versions: 2, header: false, fontSize: 'large', dys: true, optionsParLigne: '2' };
  const cloze = await ouvrirEditeur('jcloze', { stockage: { 'vm-papier': JSON.stringify(avant) } });
  const d = cloze.d;
  assert.deepEqual(['p-format', 'p-corrige', 'p-versions', 'p-taille'].map((id) => $(d, id).value), ['odt', 'separateFile', '2', 'large']);
  assert.deepEqual([$(d, 'p-entete').checked, $(d, 'p-dys').checked], [false, true]);
  $(d, 'p-format').value = 'txt';
  cliquer(d, 't-papier');
  cliquer(d, 'p-apercu');
  await attendre(() => appels(cloze.hp, 'exportPapier').length === 1, 'aperçu VCloze');
  assert.deepEqual(stocke(cloze.w), { ...avant, format: 'txt' });
  // A gap-fill without gaps sends an empty list; the options are those of the dialog.
  const [, versions, options] = appels(cloze.hp, 'exportPapier')[0];
  assert.deepEqual(versions, []);
  assert.deepEqual(options, { format: 'txt', answerKey: 'separateFile', versions: 2, header: false, fontSize: 'large', dys: true, apercu: true });

  const carte = await ouvrirEditeur('jmm', { stockage: { 'vm-papier': JSON.stringify(stocke(cloze.w)) } });
  cliquer(carte.d, 't-papier');
  cliquer(carte.d, 'p-apercu');
  await attendre(() => appels(carte.hp, 'exportPapier').length === 1, 'aperçu VMap');
  assert.deepEqual(stocke(carte.w), { format: 'txt', answerKey: 'separateFile', versions: 2, header: false, fontSize: 'large', dys: true });

  const quiz = await ouvrirEditeur('jquiz', { stockage: { 'vm-papier': JSON.stringify(stocke(carte.w)) } });
  assert.equal($(quiz.d, 'p-qcm').value, 'auto');
  assert.equal($(quiz.d, 'p-format').value, 'txt');
  for (const x of [cloze, carte, quiz]) x.w.close();
});

test('VQuiz: "Créer la fiche" stores, closes, sends two versions and says the sheet is made; Escape closes', async () => {
  const { w, d, hp } = await ouvrirEditeur('jquiz', { reponses: { exportPapier: '/d/fiche.odt' } });
  w.M.titre = 'Quiz';
  w.M.questions = [{ texte: 'Q ?', type: '1', reponses: [{ texte: 'oui', correct: true }, { texte: 'non', correct: false }] }];
  cliquer(d, 't-papier');
  Object.assign($(d, 'p-format'), { value: 'odt' });
  Object.assign($(d, 'p-versions'), { value: '2' });
  Object.assign($(d, 'p-qcm'), { value: '4' });
  cliquer(d, 'p-ok');
  assert.equal($(d, 'voile-papier').hidden, true);
  await attendre(() => $(d, 'etat').textContent === 'Fiche créée', 'état');
  const [[, versions, options]] = appels(hp, 'exportPapier');
  assert.deepEqual(options, { format: 'odt', answerKey: 'lastPage', versions: 2, header: true, fontSize: 'normal', dys: false, optionsParLigne: '4', apercu: false });
  assert.deepEqual(versions.map((v) => v.title), ['Quiz', 'Quiz — B']);
  assert.deepEqual(versions[0].items[0].options.sort(), ['non', 'oui']);
  assert.deepEqual(stocke(w), { format: 'odt', answerKey: 'lastPage', versions: 2, header: true, fontSize: 'normal', dys: false, optionsParLigne: '4' });
  cliquer(d, 't-papier');
  touche(w, 'Escape');
  assert.equal($(d, 'voile-papier').hidden, true);
  w.close();
});

// A message box holds its editor until it is closed.
const libre = (e) => attendre(() => !e.d.documentElement.hasAttribute('data-question'), 'message fermé');

test('VLine and VMap: their emptiness messages; Escape closes their dialogs', async () => {
  const frise = await ouvrirEditeur('jtl');
  cliquer(frise.d, 't-papier');
  cliquer(frise.d, 'p-apercu');
  // The message box holds the editor until it is closed: the second click comes after it.
  await attendre(() => appels(frise.hp, 'info').length === 1, 'un message');
  await libre(frise);
  cliquer(frise.d, 'p-ok');
  const vide = 'La frise est vide : ajoutez au moins un événement avant de faire une fiche.';
  await attendre(() => appels(frise.hp, 'info').length === 2, 'deux messages');
  await libre(frise);
  assert.deepEqual(appels(frise.hp, 'info').map((a) => a[1]), [vide, vide]);
  assert.equal($(frise.d, 'voile-papier').hidden, false, 'the dialog stays open');
  assert.deepEqual(appels(frise.hp, 'exportPapier'), []);
  touche(frise.w, 'Escape');
  assert.equal($(frise.d, 'voile-papier').hidden, true);

  const carte = await ouvrirEditeur('jmm');
  cliquer(carte.d, 't-papier');
  cliquer(carte.d, 'p-ok');
  assert.equal($(carte.d, 'voile-papier').hidden, true);
  await attendre(() => appels(carte.hp, 'info').length === 1, 'message image');
  await libre(carte);
  assert.equal(appels(carte.hp, 'info')[0][1], "Choisissez d'abord une image.");
  carte.w.M.jmmImage = { nom: 'plan.png', w: 10, h: 10 };
  cliquer(carte.d, 't-papier');
  touche(carte.w, 'Escape');
  assert.equal($(carte.d, 'voile-papier').hidden, true);
  cliquer(carte.d, 't-papier');
  cliquer(carte.d, 'p-ok');
  await attendre(() => appels(carte.hp, 'info').length === 2, 'message zones');
  await libre(carte);
  assert.equal(appels(carte.hp, 'info')[1][1], "Aucune zone n'a été tracée.");
  assert.deepEqual(appels(carte.hp, 'exportPapier'), []);
  frise.w.close();
  carte.w.close();
});

test('VMatch: the dialog closes once the host has answered; a refused export is said with the host’s text', async () => {
  let finir;
  const { w, d, hp } = await ouvrirEditeur('jmatch', {
    reponses: { exportPapier: () => new Promise((r) => { finir = r; }) },
  });
  w.M.paires = [{ g: 'un', d: 'one' }, { g: 'deux', d: 'two' }];
  cliquer(d, 't-papier');
  cliquer(d, 'p-ok');
  await attendre(() => appels(hp, 'exportPapier').length === 1, 'envoi');
  assert.equal($(d, 'voile-papier').hidden, false);
  finir('/d/fiche.html');
  await attendre(() => $(d, 'voile-papier').hidden, 'fermeture');
  assert.notEqual($(d, 'etat').textContent, 'Fiche créée');
  const [, [version], options] = appels(hp, 'exportPapier')[0];
  assert.deepEqual(version.items[0].right, [{ text: 'two', correct: 2 }, { text: 'one', correct: 1 }]);
  // Its sheet has the name line as every kind's has.
  assert.equal(options.header, true);
  w.close();

  const refuse = await ouvrirEditeur('jcross', { reponses: { exportPapier: () => Promise.reject(new Error('Permission refusée')) } });
  cliquer(refuse.d, 't-papier');
  cliquer(refuse.d, 'p-ok');
  await attendre(() => appels(refuse.hp, 'info').length === 1, 'message');
  assert.equal(appels(refuse.hp, 'info')[0][1], 'Permission refusée');
  assert.equal($(refuse.d, 'voile-papier').hidden, true);
  refuse.w.close();
});

test('VMatch: a picture of a pair is read where the page finds it and sent with its size, never named in the texts', async () => {
  const PNG = 'data:image/png;base64,iVBORw0KGgo=';
  const lisibles = ['images/Back Squat.png', 'Front Squat.png'];
  const { w, d, hp } = await ouvrirEditeur('jmatch', {
    reponses: {
      exportPapier: '/d/fiche.html',
      imageCitee: (chemin, nom) => (lisibles.includes(nom) ? { dataUrl: PNG } : null),
    },
  });
  // The engine decodes the picture: 300 by 200.
  w.Image = class {
    set src(v) {
      w.setTimeout(() => Object.assign(this, { naturalWidth: 300, naturalHeight: 200 }).onload(), 0);
    }
  };
  w.chemin = '/d/crossfit.jmt';
  w.M.paires = [
    { g: 'Back Squat', d: '<img src="images/Back%20Squat.png">' },
    // Cited in a folder it is not in, but lying beside the exercise.
    { g: 'Front Squat', d: '<img src="C:\\fotos\\Front Squat.png">' },
    { g: 'Deadlift', d: '<img src="Medias/Deadlift.png">' },
  ];
  cliquer(d, 't-papier');
  cliquer(d, 'p-ok');
  await attendre(() => appels(hp, 'exportPapier').length === 1, 'envoi');
  const [, [version]] = appels(hp, 'exportPapier')[0];
  const parNom = [...version.images].sort((a, b) => a.fichier.localeCompare(b.fichier));
  assert.deepEqual(parNom, [
    { fichier: 'C:/fotos/Front Squat.png', data: PNG, w: 300, h: 200 },
    { fichier: 'images/Back Squat.png', data: PNG, w: 300, h: 200 },
    // Found nowhere: sent without data, the host prints a stand-in.
    { fichier: 'Medias/Deadlift.png' },
  ]);
  assert.deepEqual(appels(hp, 'imageCitee').map((a) => a.slice(1)).sort(), [
    ['/d/crossfit.jmt', 'C:/fotos/Front Squat.png'], ['/d/crossfit.jmt', 'Deadlift.png'],
    ['/d/crossfit.jmt', 'Front Squat.png'], ['/d/crossfit.jmt', 'Medias/Deadlift.png'],
    ['/d/crossfit.jmt', 'images/Back Squat.png'],
  ]);
  // Each right entry's mark names the picture of its own pair.
  const paires = ['images/Back Squat.png', 'C:/fotos/Front Squat.png', 'Medias/Deadlift.png'];
  for (const r of version.items[0].right) {
    const i = Number(/^\uFFFC(\d+)\uFFFC$/.exec(r.text)[1]);
    assert.equal(version.images[i].fichier, paires[r.correct - 1]);
  }
  assert.ok(!JSON.stringify(version.items).includes('.png'));
  w.close();
});

// The status line's texts as they change.
function suivreEtat(w) {
  const textes = [];
  const e = w.document.getElementById('etat');
  new w.MutationObserver(() => textes.push(e.textContent)).observe(e, { childList: true, characterData: true, subtree: true });
  return textes;
}

test('a long sheet says its share in the status line, then that it is made, cancelled or refused', async () => {
  // The host's share comes as the page's progress event while the request runs; the double
  // answers once the page has shown it.
  const cas = [
    { genre: 'jquiz', parts: [40], fin: () => '/d/fiche.odt', etats: ['Fiche papier : 40 %', 'Fiche créée'] },
    { genre: 'jmatch', parts: [10, 70], fin: () => null, etats: ['Fiche papier : 10 %', 'Fiche papier : 70 %', ''] },
    { genre: 'jcloze', parts: [30], fin: () => Promise.reject(new Error('Disque plein')), etats: ['Fiche papier : 30 %', 'Disque plein'] },
  ];
  for (const c of cas) {
    let page;
    const { w, d, hp } = (page = await ouvrirEditeur(c.genre, {
      reponses: {
        exportPapier: async () => {
          for (const p of c.parts) {
            page.w.dispatchEvent(new page.w.CustomEvent('vm-progression', { detail: p }));
            await attendre(() => page.d.getElementById('etat').textContent === `Fiche papier : ${p} %`, `part ${p}`);
          }
          return c.fin();
        },
        info: null,
      },
    }));
    const etats = suivreEtat(w);
    if (c.genre === 'jquiz') w.M.questions = [{ texte: 'Q ?', type: '1', reponses: [{ texte: 'oui', correct: true }] }];
    if (c.genre === 'jmatch') w.M.paires = [{ g: 'un', d: 'one' }, { g: 'deux', d: 'two' }];
    cliquer(d, 't-papier');
    cliquer(d, 'p-ok');
    await attendre(() => etats.at(-1) === c.etats.at(-1) && etats.length >= c.etats.length, `${c.genre} : fin`);
    assert.deepEqual([...new Set(etats)], c.etats, c.genre);
    assert.equal(appels(hp, 'info').length, c.genre === 'jcloze' ? 1 : 0, c.genre);
    // A progress event after the request changes nothing.
    w.dispatchEvent(new w.CustomEvent('vm-progression', { detail: 90 }));
    assert.equal($(d, 'etat').textContent, c.etats.at(-1), c.genre);
    w.close();
  }
});

test('pictures taking over a second count as the first half; a sheet’s save dialog shows no share, a preview keeps it', async () => {
  const PNG = 'data:image/png;base64,iVBORw0KGgo=';
  const cas = [
    { bouton: 'p-ok', pendant: '', etats: ['Fiche papier : 25 %', 'Fiche papier : 50 %', '', 'Fiche papier : 75 %', 'Fiche créée'] },
    { bouton: 'p-apercu', pendant: 'Fiche papier : 50 %', etats: ['Fiche papier : 25 %', 'Fiche papier : 50 %', 'Fiche papier : 75 %', 'Fiche créée'] },
  ];
  for (const c of cas) {
    let page;
    let presse = 0;
    let pendant = null;
    page = await ouvrirEditeur('jquiz', {
      reponses: {
        // The first picture comes once a second has passed since the press; the second at once.
        imageCitee: async (chemin, nom) => {
          if (nom === 'a.png') await new Promise((r) => setTimeout(r, Math.max(0, 1100 - (Date.now() - presse))));
          return { dataUrl: PNG };
        },
        // What the line says while the host works (behind its save dialog, for a sheet).
        exportPapier: async () => {
          pendant = page.d.getElementById('etat').textContent;
          await new Promise((r) => setTimeout(r, 0));
          page.w.dispatchEvent(new page.w.CustomEvent('vm-progression', { detail: 50 }));
          return '/d/fiche.odt';
        },
      },
    });
    const { w, d } = page;
    w.Image = class {
      set src(v) {
        w.setTimeout(() => Object.assign(this, { naturalWidth: 10, naturalHeight: 10 }).onload(), 0);
      }
    };
    w.chemin = '/d/quiz.jqz';
    // Each picture is counted once, though both versions and two questions show it.
    w.M.questions = ['a.png', 'b.png', 'a.png'].map((nom) => ({ texte: `<img src="${nom}">`, type: '1', reponses: [{ texte: 'oui', correct: true }] }));
    const etats = suivreEtat(w);
    cliquer(d, 't-papier');
    Object.assign($(d, 'p-versions'), { value: '2' });
    presse = Date.now();
    cliquer(d, c.bouton);
    await attendre(() => etats.at(-1) === 'Fiche créée', `${c.bouton} : fin`);
    assert.equal(pendant, c.pendant, c.bouton);
    assert.deepEqual([...new Set(etats)], c.etats, c.bouton);
    w.close();
  }
});
