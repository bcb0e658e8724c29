// The configuration dialog on the real program, in the test kind's editor page: F8 through
// the menu bar, OK, the user's configuration file written in the settings folder and used by
// the next editor, "Enregistrer sous" through the real save dialog, the tool-bar language
// list, and the mini preview served by the application's preview address.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendre, attendreQue, dossiersEssai } from './lib/pilote.mjs';
import { titre, touches } from './outils-fenetres.mjs';
import { editeurEssai } from './outils-editeur.mjs';
import { cliquerX, dialogueFichier, ralentirFrappe, taperGtk } from './lib/boites.mjs';
import { violationsGraves } from './lib/axe.mjs';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

const executer = promisify(execFile);

const ouvert = (page) => page.evaluer(`!document.getElementById('voile-config').hidden`);
const saisir = (page, id, valeur) => page.evaluer(`(() => {
  const e = document.getElementById(${JSON.stringify(id)});
  e.value = ${JSON.stringify(valeur)};
  e.dispatchEvent(new Event('input', { bubbles: true }));
  return true;
})()`);
const cliquer = (page, id) => page.evaluer(`(document.getElementById(${JSON.stringify(id)}).click(), true)`);

test('le dialogue de configuration sur le vrai programme', async () => {
  const dossiers = await dossiersEssai();
  const v = await Velmora.lancer({ dossiers, env: { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
  try {
    const accueil = await v.page('accueil.html');
    const { page, fenetre } = await editeurEssai(v, accueil, 0);

    // The menu bar under the real pointer: "Fichier" opens on a click and closes on Escape with
    // the pointer still on it; the pointer passing over the bar then opens nothing.
    const dessines = () => page.evaluer(`[...document.querySelectorAll('#vm-menu .vm-m')]
      .filter((m) => getComputedStyle(m.querySelector(':scope > .vm-panel')).display !== 'none')
      .map((m) => m.querySelector('.vm-mb').textContent).join()`);
    const bouton = (n) => `#vm-menu .vm-m:nth-child(${n}) > .vm-mb`;
    await cliquerX(fenetre, page, bouton(1));
    await attendreQue(async () => (await dessines()) === 'Fichier', { message: 'menu Fichier ouvert' });
    await touches(fenetre, 'Escape');
    await attendreQue(async () => (await dessines()) === '', { delai: 10000, message: 'menu fermé par Échap' })
      .catch(async () => assert.equal(await dessines(), ''));
    await cliquerX(fenetre, page, bouton(2));
    await touches(fenetre, 'Escape');
    await attendreQue(async () => (await dessines()) === '', { delai: 10000, message: 'menu fermé par Échap' })
      .catch(async () => assert.equal(await dessines(), ''));
    assert.equal(await page.evaluer(`document.querySelector('${bouton(2)}').matches(':hover')`), true);
    assert.equal(await dessines(), '');

    // F8, typed on the window, reaches the dialog through the menu bar.
    await touches(fenetre, 'F8');
    await attendreQue(() => ouvert(page), { message: 'dialogue ouvert par F8' });
    assert.equal(await page.evaluer(`document.getElementById('c-titre').textContent`),
      'Fichier de configuration : Votre ordinateur (english8.cfg)');
    // No serious accessibility fault in the dialog (the selected tab's colour among them).
    assert.deepEqual(await violationsGraves(page, '#config'), []);
    // In a short window (large text) the dialog's head is above the menu bar: its title and
    // its ✕ are what lies at their own centres.
    const taille = await v.geometrie(fenetre);
    await executer('xdotool', ['windowsize', fenetre, '1000', '480']);
    await attendreQue(() => page.evaluer('innerHeight <= 480'), { message: 'fenêtre basse' });
    // The dialog makes the rest of the page inert, which hit tests pass through: the menu bar
    // is made live again for the measure, so that what is drawn on top is what is found.
    const dessus = `(() => {
      const menu = document.getElementById('vm-menu');
      const inerte = menu.inert;
      menu.inert = false;
      try {
        return ['c-nom', 'c-x'].flatMap((id) => {
          const r = document.getElementById(id).getBoundingClientRect();
          return [r.top + 1, r.top + r.height / 2].map((y) => {
            const e = document.elementFromPoint(r.left + r.width / 2, y);
            return e ? (e.closest('[id]')?.id ?? e.tagName) : null;
          });
        });
      } finally {
        menu.inert = inerte;
      }
    })()`;
    assert.deepEqual(await page.evaluer(dessus), ['c-nom', 'c-nom', 'c-x', 'c-x']);
    await executer('xdotool', ['windowsize', fenetre, String(taille.largeur), String(taille.hauteur)]);
    await cliquer(page, 'c-ok');
    assert.equal(await ouvert(page), false);
    assert.equal(await page.evaluer('window.modifie'), true);
    await attendreQue(async () => (await titre(fenetre)).endsWith(' * — Velmora'), { message: 'titre modifié' });

    // The mini preview: the page served under the application's preview address follows a
    // colour change, then the dark-mode box.
    await page.evaluer('(ouvrirConfig(), true)');
    await attendreQue(() => ouvert(page), { message: 'dialogue ouvert' });
    const adresse = () => page.evaluer(`document.getElementById('c-mini-cadre').getAttribute('src') || ''`);
    const servie = async () => {
      const a = await adresse();
      return a ? page.evaluer(`fetch(${JSON.stringify(a)}).then((r) => r.text())`) : '';
    };
    await attendreQue(async () => /^velmora:\/\/localhost\/apercu\/vm-0\/config\?v=\d+$/.test(await adresse()), { message: 'aperçu déposé' });
    await saisir(page, 'f-g-page_bg_color', '#2E7D32');
    await attendreQue(async () => (await servie()).toUpperCase().includes('#2E7D32'), { message: 'couleur dans l’aperçu' });
    await page.evaluer(`(() => { const c = document.getElementById('c-mini-sombre'); c.checked = true; c.dispatchEvent(new Event('change', { bubbles: true })); return true; })()`);
    await attendreQue(async () => (await servie()).includes("add('vm-sombre')"), { message: 'aperçu sombre' });
    assert.notEqual(await page.evaluer(`M.g['page-bg-color']`), '#2E7D32');

    // "Enregistrer": the settings folder's english8.cfg gets the global section (the test kind
    // has no section of its own: the other sections are the base configuration's).
    await saisir(page, 'f-g-check_caption', 'Corriger');
    await cliquer(page, 'c-save');
    const cfg = path.join(dossiers.config, 'Velmora', 'english8.cfg');
    const lu = async () => (await readFile(cfg)).toString('latin1');
    await attendreQue(async () => (await lu()).includes('<check-caption>Corriger</check-caption>'), { message: 'english8.cfg écrit' });
    const texte = await lu();
    for (const s of ['jcloze', 'jmatch', 'jcross', 'jmix', 'jquiz', 'jtl', 'global']) assert.match(texte, new RegExp(`<${s}>`), s);
    assert.match(texte, /<page-bg-color>#2E7D32<\/page-bg-color>/);
    await cliquer(page, 'c-ok');

    // An editor opened afterwards starts from them.
    const second = await editeurEssai(v, accueil, 1);
    assert.equal(await second.page.evaluer(`M.g['check-caption']`), 'Corriger');
    assert.equal(await second.page.evaluer(`M.g['page-bg-color']`), '#2E7D32');

    // "Enregistrer sous" through the real save dialog.
    await second.page.evaluer('(ouvrirConfig(), true)');
    await attendreQue(() => ouvert(second.page), { message: 'dialogue ouvert' });
    await cliquer(second.page, 'c-saveas');
    const sortie = path.join(dossiers.racine, 'Réglages');
    await mkdir(sortie);
    const cible = path.join(sortie, 'classe.cfg');
    await dialogueFichier(v, cible);
    await attendreQue(async () => (await second.page.evaluer(`document.getElementById('c-titre').textContent`)).endsWith(cible),
      { delai: 60000, message: 'titre du fichier enregistré' });
    assert.match((await readFile(cible)).toString('latin1'), /<check-caption>Corriger<\/check-caption>/);
    await cliquer(second.page, 'c-x');

    // Typing on a slow machine, then moving on at once: a tab clicked 0.3 s after the last key,
    // then OK as quickly. The page lags the keys by far more than that; every letter still
    // reaches its field and the model.
    await second.page.evaluer('(ouvrirConfig(), true)');
    await attendreQue(() => ouvert(second.page), { message: 'dialogue rouvert' });
    const onglet = (nom) => second.page.evaluer(`'#' + [...document.querySelectorAll('#c-onglets [role=tab]')]
      .find((b) => b.textContent === ${JSON.stringify(nom)}).id`);
    await cliquer(second.page, (await onglet('Apparence')).slice(1));
    await second.page.evaluer(`(document.getElementById('f-g-font_face').focus(), true)`);
    await ralentirFrappe(second.page, 80);
    await touches(second.fenetre, 'ctrl+a', 'BackSpace');
    await taperGtk('Palatino, serif');
    await attendre(300);
    const boutons = await onglet('Boutons');
    await cliquerX(second.fenetre, second.page, boutons);
    await attendreQue(() => second.page.evaluer(`document.querySelector('${boutons}').getAttribute('aria-selected') === 'true'`),
      { message: 'onglet Boutons' });
    await second.page.evaluer(`(document.getElementById('f-g-check_caption').focus(), true)`);
    await touches(second.fenetre, 'ctrl+a', 'BackSpace');
    await taperGtk('Check my answers');
    await attendre(300);
    await cliquerX(second.fenetre, second.page, '#c-ok');
    const police = () => second.page.evaluer(`[M.g['font-face'], M.g['check-caption']]`);
    await attendreQue(async () => !(await ouvert(second.page)) && (await police())[1] === 'Check my answers',
      { delai: 20000, message: 'légende tapée avant OK' }).catch(() => {});
    assert.deepEqual(await police(), ['Palatino, serif', 'Check my answers']);

    // The tool-bar list: the pupil texts change and the status says so.
    await second.page.evaluer(`(() => {
      const l = document.getElementById('b-langue-eleves-liste');
      l.value = 'de';
      l.dispatchEvent(new Event('change', { bubbles: true }));
      return true;
    })()`);
    await attendreQue(async () => (await second.page.evaluer(`document.getElementById('etat').textContent`)) === 'Textes en Deutsch',
      { message: 'statut de la langue' });
    assert.equal(await second.page.evaluer(`M.g['check-caption']`), 'Prüfen');
    assert.equal(await second.page.evaluer('window.modifie'), true);
  } finally {
    await v.arreter();
  }
});
