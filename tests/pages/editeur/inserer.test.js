// The Insert menu through its real dialogs: the markup each insert types into the field, the
// media records, and the messages.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { appels, attendreQue, lancerNavigateur, ouvrirEditeur, sansChromium } from './outils.mjs';

// Each case: the insert, the text and selection of the field, the pickers' answers, the
// dialogs' answers in order (null: Annuler), then the field's text and the media list.
const CAS = [
  { nom: 'bold around the selection', genre: ['gras'], texte: 'un mot ici', selection: [3, 6],
    attendu: 'un <strong>mot</strong> ici', curseur: 23 },
  { nom: 'bold with nothing selected leaves the cursor between the tags', genre: ['gras'], texte: 'ab', selection: [1, 1],
    attendu: 'a<strong></strong>b', curseur: 9 },
  { nom: 'italic and underline', genre: ['italique'], texte: 'x', selection: [0, 1], attendu: '<em>x</em>' },
  { nom: 'underline', genre: ['souligne'], texte: 'x', selection: [0, 1], attendu: '<u>x</u>' },
  { nom: 'line break replaces the selection', genre: ['br'], texte: 'a-b', selection: [1, 2], attendu: 'a<br />b', curseur: 7 },
  { nom: 'special character', genre: ['car', 'œ'], texte: 'cur', selection: [1, 1], attendu: 'cœur' },
  { nom: 'link with text, new window, escaped address', genre: ['lien'], texte: 'voir le site', selection: [5, 12],
    dialogues: [{ url: ' https://ex.fr/?a=1&b="2" ', texte: 'le site', nf: true }],
    attendu: 'voir <a href="https://ex.fr/?a=1&amp;b=&quot;2&quot;" target="_blank">le site</a>' },
  { nom: 'link without text shows its address', genre: ['lien'], texte: '', selection: [0, 0],
    dialogues: [{ url: 'page2.htm', texte: '' }], attendu: '<a href="page2.htm">page2.htm</a>' },
  { nom: 'link left at https:// inserts nothing', genre: ['lien'], texte: 'a', selection: [1, 1],
    dialogues: [{ url: 'https://' }], attendu: 'a' },
  { nom: 'web image with alternative text and width', genre: ['image'], texte: '', selection: [0, 0],
    dialogues: [{ url: 'https://ex.fr/chat.png' }, { alt: 'Un "chat"', larg: '200' }],
    attendu: '<img src="https://ex.fr/chat.png" alt="Un &quot;chat&quot;" width="200" />' },
  { nom: 'picked image, width 0 gives no width', genre: ['image'], texte: '', selection: [0, 0],
    choix: { imageChoisir: [{ nom: 'carte-du-monde.png', source: '/docs/carte du monde.png', dataUrl: 'data:,' }] },
    dialogues: [{ url: '' }, { larg: '0' }],
    attendu: '<img src="images/carte-du-monde.png" alt="carte du monde" />',
    medias: [{ dossier: 'images', nom: 'carte-du-monde.png', source: '/docs/carte du monde.png' }] },
  { nom: 'picked image: the alternative text keeps the file name\'s letters', genre: ['image'], texte: '', selection: [0, 0],
    choix: { imageChoisir: [{ nom: 'chateau_fort.png', source: '/docs/Bretagne/château fort.png', dataUrl: 'data:,' }] },
    dialogues: [{ url: '' }, {}],
    attendu: '<img src="images/chateau_fort.png" alt="château fort" />',
    medias: [{ dossier: 'images', nom: 'chateau_fort.png', source: '/docs/Bretagne/château fort.png' }] },
  { nom: 'picked image beside the page with media-a-cote', genre: ['image'], texte: '', selection: [0, 0], aCote: true,
    choix: { imageChoisir: [{ nom: 'a.jpg', source: '/d/a.jpg', dataUrl: 'data:,' }] },
    dialogues: [{ url: '' }, {}], attendu: '<img src="a.jpg" alt="a" />',
    medias: [{ dossier: '', nom: 'a.jpg', source: '/d/a.jpg' }] },
  { nom: 'picked image cancelled at the second step adds no media', genre: ['image'], texte: 'x', selection: [1, 1],
    choix: { imageChoisir: [{ nom: 'a.jpg', source: '/d/a.jpg', dataUrl: 'data:,' }] },
    dialogues: [{ url: '' }, null], attendu: 'x', medias: [] },
  { nom: 'image address with the ftp scheme is refused', genre: ['image'], texte: 'x', selection: [1, 1],
    dialogues: [{ url: 'ftp://ex.fr/a.png' }], attendu: 'x', message: "L'adresse doit commencer par http:// ou https://" },
  { nom: 'YouTube short link, width 400', genre: ['video'], texte: '', selection: [0, 0],
    dialogues: [{ url: 'https://youtu.be/dQw4w9WgXcQ', larg: '400' }],
    attendu: '<iframe width="400" height="225" src="https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ" title="YouTube" allow="fullscreen; picture-in-picture" allowfullscreen></iframe>' },
  { nom: 'YouTube watch address with v later in the query, width 0', genre: ['video'], texte: '', selection: [0, 0],
    dialogues: [{ url: 'HTTPS://M.YouTube.com/watch?t=5&v=abcdefghijk&x=1', larg: '0' }],
    attendu: '<iframe width="560" height="315" src="https://www.youtube-nocookie.com/embed/abcdefghijk" title="YouTube" allow="fullscreen; picture-in-picture" allowfullscreen></iframe>' },
  { nom: 'web mp4 with a query, width not a number', genre: ['video'], texte: '', selection: [0, 0],
    dialogues: [{ url: 'https://ex.fr/film.MP4?v=2', larg: 'large' }],
    attendu: '<video controls width="560" src="https://ex.fr/film.MP4?v=2"></video>' },
  { nom: 'picked video file', genre: ['video'], texte: '', selection: [0, 0], parcourir: true,
    choix: { videoChoisir: [{ nom: 'sortie.mp4', source: '/v/sortie.mp4' }] },
    dialogues: [{ larg: '320' }], attendu: '<video controls width="320" src="videos/sortie.mp4"></video>',
    medias: [{ dossier: 'videos', nom: 'sortie.mp4', source: '/v/sortie.mp4' }] },
  { nom: 'unknown video address', genre: ['video'], texte: 'x', selection: [1, 1],
    dialogues: [{ url: 'https://ex.fr/page.html' }], attendu: 'x',
    message: 'Adresse non reconnue : collez une adresse YouTube ou une adresse web qui se termine par .mp4, ou utilisez Parcourir.' },
  { nom: 'the same sound twice keeps one media record', genre: ['son'], texte: 'Écoute : ', selection: [9, 9], deuxFois: true,
    choix: { sonChoisir: [{ nom: 'chien.mp3', source: '/s/chien.mp3' }, { nom: 'chien.mp3', source: '/s2/chien.mp3' }] },
    attendu: 'Écoute : <a href="javascript:void(0);" onclick="play(\'sounds/chien.mp3\');">&#9658;</a>' +
      '<a href="javascript:void(0);" onclick="play(\'sounds/chien.mp3\');">&#9658;</a>',
    medias: [{ dossier: 'sounds', nom: 'chien.mp3', source: '/s2/chien.mp3' }] },
];

describe('insert dialogs', { skip: sansChromium }, () => {
  let navigateur;
  let page;
  before(async () => {
    navigateur = await lancerNavigateur();
    page = await ouvrirEditeur(navigateur);
  });
  after(async () => { await navigateur?.close(); });

  for (const c of CAS) {
    test(c.nom, async () => {
      await page.evaluate(({ texte, selection, aCote, choix }) => {
        M.questions = [{ texte }];
        M.g = aCote ? { 'media-a-cote': '1' } : {};
        delete M.medias;
        dessiner();
        window.__hote.appels.length = 0;
        Object.assign(window.__hote.reponses, choix || {});
        const champ = document.querySelector('#items textarea');
        champ.focus();
        champ.setSelectionRange(...selection);
      }, c);
      const fois = c.deuxFois ? 2 : 1;
      for (let n = 0; n < fois; n++) {
        await page.evaluate((g) => window.__vmMenu('inserer', ...g), c.genre);
        for (const reponse of c.dialogues ?? []) {
          await page.locator('#voile2').waitFor();
          if (reponse === null) {
            await page.locator('#d2-annul').click();
            continue;
          }
          if (c.parcourir && reponse === c.dialogues[0]) await page.locator('#voile2 .d2-parcourir').click();
          for (const [id, v] of Object.entries(reponse)) {
            if (typeof v === 'boolean') await page.locator(`#d2-${id}`).setChecked(v);
            else await page.locator(`#d2-${id}`).fill(v);
          }
          // Each second step is a new dialog: wait for the old one to go.
          await page.locator('#d2-ok').click();
        }
        await attendreQue(page, () => !document.getElementById('voile2'), 'dialog closed');
      }
      if (c.message) {
        await attendreQue(page, () => window.__hote.appels.some((a) => a[0] === 'info'), 'message');
        assert.deepEqual((await appels(page, 'info')).map((a) => a[1]), [c.message]);
      }
      await page.clock.runFor(10);
      assert.equal(await page.evaluate(() => M.questions[0].texte), c.attendu);
      if (c.curseur !== undefined) {
        assert.deepEqual(await page.evaluate(() => [document.activeElement.selectionStart, document.activeElement.selectionEnd]),
          [c.curseur, c.curseur]);
      }
      if (c.medias) assert.deepEqual(await page.evaluate(() => M.medias ?? []), c.medias);
      // A change is marked (the host hears of it); a cancelled insert marks nothing.
      assert.equal((await appels(page, 'etatModifie')).length > 0, c.attendu !== c.texte);
    });
  }

  test('Enter in the link dialog confirms it instead of typing a new line', async () => {
    await page.evaluate(() => {
      M.questions = [{ texte: '' }];
      dessiner();
      document.querySelector('#items textarea').focus();
    });
    await page.evaluate(() => window.__vmMenu('inserer', 'lien'));
    await page.locator('#d2-url').fill('https://ex.fr');
    await page.keyboard.press('Enter');
    await attendreQue(page, () => !document.getElementById('voile2'), 'dialog closed');
    assert.equal(await page.evaluate(() => M.questions[0].texte), '<a href="https://ex.fr">https://ex.fr</a>');
  });

  test('the sound button inserts at the cursor of the field that had the focus', async () => {
    await page.evaluate(() => {
      M.questions = [{ texte: 'ab' }];
      delete M.medias;
      dessiner();
      const champ = document.querySelector('#items textarea');
      champ.focus();
      champ.setSelectionRange(1, 1);
      window.__hote.reponses.sonChoisir = [{ nom: 'b.ogg', source: '/s/b.ogg' }];
    });
    const titre = await page.evaluate(() => document.getElementById('t-son').title);
    assert.equal(titre, "Insère un lien vers un fichier son (mp3, ogg, wav) à l'endroit du curseur");
    await page.evaluate(() => document.getElementById('t-son').click());
    await attendreQue(page, () => M.questions[0].texte !== 'ab', 'sound inserted');
    assert.equal(await page.evaluate(() => M.questions[0].texte),
      'a<a href="javascript:void(0);" onclick="play(\'sounds/b.ogg\');">&#9658;</a>b');
  });
});

describe('inserts without a target field', { skip: sansChromium }, () => {
  test('every insert shows its message and changes nothing', async () => {
    const navigateur = await lancerNavigateur();
    try {
      const page = await ouvrirEditeur(navigateur);
      // The editor opens in its title field, which becomes the target as any field focused:
      // forgotten here, as when the remembered field has left the page.
      await page.evaluate(() => { document.activeElement.blur(); window.champCible = null; });
      for (const g of [['lien'], ['image'], ['video'], ['gras'], ['italique'], ['souligne'], ['br'], ['car', 'é'], ['son']]) {
        await page.evaluate((x) => window.__vmMenu('inserer', ...x), g);
      }
      await attendreQue(page, () => window.__hote.appels.filter((a) => a[0] === 'info').length === 9, 'nine messages');
      const messages = (await appels(page, 'info')).map((a) => a[1]);
      assert.ok(messages.every((m) => m.startsWith("Cliquez d'abord dans le texte où")), messages.join('\n'));
      assert.equal(messages[8], "Cliquez d'abord dans le texte où le son doit apparaître (question, réponse, étiquette, définition…), puis cliquez sur « Insérer un son ».");
      assert.equal(await page.evaluate(() => JSON.stringify(M.questions)), '[{"texte":"","reponse":""}]');
      assert.equal(await page.evaluate(() => window.modifie), false);
      assert.equal(await page.locator('#voile2').count(), 0);
    } finally {
      await navigateur.close();
    }
  });
});
