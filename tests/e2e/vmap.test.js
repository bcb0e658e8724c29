// VMap on the real program: a new map opened from the command line, its picture picked in the
// real open dialog, zones drawn, moved, resized and deleted with the real pointer and keys,
// labels typed; saved (the picture copied beside it), reopened with the picture found, then
// without it; previewed; the page created beside its picture and played in Chromium.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { pathToFileURL } from 'node:url';
import { Velmora, attendre, attendreQue } from './lib/pilote.mjs';
import { avecNavigateurFactice } from './lib/navigateur-factice.mjs';
import {
  cliquerX, dialogueFichier, ralentirFrappe, repondre, taperGtk, titreEst,
} from './lib/boites.mjs';
import { cadreApercu, dansCadre } from './lib/cadres.mjs';
import { capture } from './lib/capture.mjs';
import { fenetreParRole, touches } from './outils-fenetres.mjs';
import { lancerChromium } from '../pages/outils-navigateur.mjs';
import { preparerVMap, pngCarte } from '../pages/vmap-outils.mjs';
import { attente } from '../lenteur.mjs';

const executer = promisify(execFile);
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };
const IMAGE = 'plan de ville.png';

// The real pointer, pressed at one point of the picture and released at another, both given
// as offsets from the picture's corner in screen pixels.
async function glisser(id, page, de, vers) {
  const [x, y] = await page.evaluer(`(() => { const r = document.getElementById('img-carte').getBoundingClientRect();
    return [r.left, r.top]; })()`);
  const point = ([dx, dy]) => [String(Math.round(x + dx)), String(Math.round(y + dy))];
  await executer('xdotool', ['mousemove', '--window', id, ...point(de), 'mousedown', '1']);
  for (let i = 1; i <= 4; i++) {
    await executer('xdotool', ['mousemove', '--window', id, ...point([de[0] + ((vers[0] - de[0]) * i) / 4, de[1] + ((vers[1] - de[1]) * i) / 4])]);
  }
  await executer('xdotool', ['mouseup', '1']);
}

const coins = (page) => page.evaluer(`M.zones.map((z) => [z.x1, z.y1, z.x2, z.y2])`);
const attendreCoins = (page, attendu, message) =>
  attendreQue(async () => JSON.stringify(await coins(page)) === JSON.stringify(attendu), { delai: 30000, message })
    .catch(async (e) => assert.deepEqual(await coins(page), attendu, `${message}: ${e.message}`));
const choisirZoom = (page, valeur) =>
  page.evaluer(`(() => { const s = document.getElementById('zoom'); s.value = '${valeur}'; s.dispatchEvent(new Event('change')); return true; })()`);

test('une carte : image choisie, zones tracées à la souris, enregistrée, rouverte, page créée à côté de son image', async () => {
  const genre = await preparerVMap();
  const lire = async (chemin) => genre.lire(new Uint8Array(await readFile(chemin)));
  const { dossiers, recues } = await avecNavigateurFactice();
  const classe = path.join(dossiers.racine, 'Géographie');
  // The paths typed into the dialogs stay ASCII: typing accents by synthetic keys is what
  // fails on a busy machine, not the program (the VQuiz test types them).
  const images = path.join(dossiers.racine, 'Images');
  const sortie = path.join(dossiers.racine, 'Pages-eleves');
  for (const d of [classe, images, sortie]) await mkdir(d);
  const png = pngCarte(400, 300);
  await writeFile(path.join(images, IMAGE), png);
  const fichier = path.join(classe, 'ville.jmt');
  await writeFile(fichier, genre.ecrire(genre.modeleVide()));
  const captures = process.env.VM_CAPTURES || dossiers.racine;

  const v = await Velmora.lancer({ dossiers, args: [fichier], env: ENV });
  let cible;
  try {
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 60000, message: 'vm-0' });
    const page = await v.page('editeur-jmm.html', { delai: 60000 });
    await attendreQue(() => page.evaluer(`!!window.M && Array.isArray(M.zones) && !document.getElementById('vide-jmm').hidden`),
      { delai: 60000, message: 'carte ouverte' });
    await titreEst(id, 'VMap — ville.jmt — Velmora');

    // The picture, picked in the real open dialog.
    await page.evaluer(`(document.getElementById('b-image-vide').click(), true)`);
    await dialogueFichier(v, path.join(images, IMAGE), { ouvrir: true });
    await attendreQue(() => page.evaluer(`!!M.jmmImage && M.jmmImage.w === 400 && M.jmmImage.h === 300 && !document.getElementById('scene').hidden`),
      { delai: 30000, message: 'image choisie' });
    await choisirZoom(page, '1');

    // Drawn with the pointer; a plain click or a drag under 5 px draws nothing.
    await glisser(id, page, [50, 40], [150, 120]);
    await attendreCoins(page, [[50, 40, 150, 120]], 'zone tracée');
    await glisser(id, page, [200, 20], [200, 20]);
    await glisser(id, page, [200, 200], [203, 260]);
    await attendreCoins(page, [[50, 40, 150, 120]], 'rien de plus');
    // Dragged past the right edge: it stops there.
    await glisser(id, page, [100, 80], [520, 80]);
    await attendreCoins(page, [[300, 40, 400, 120]], 'zone arrêtée au bord');
    // "+ Ajouter une zone": a centred quarter; its handle cannot make it smaller than 4 × 4.
    await page.evaluer(`(document.getElementById('b-ajout-zone').click(), true)`);
    await attendreCoins(page, [[300, 40, 400, 120], [150, 113, 250, 188]], 'zone ajoutée');
    await glisser(id, page, [252, 190], [60, 60]);
    await attendreCoins(page, [[300, 40, 400, 120], [150, 113, 154, 117]], 'taille minimale');
    // Delete, the focus out of any text field, removes the selected zone.
    await touches(id);
    await page.evaluer(`(document.activeElement.blur(), document.getElementById('zoom').focus(), true)`);
    await touches(id, 'Delete');
    await attendreCoins(page, [[300, 40, 400, 120]], 'zone supprimée');
    // At 50 %, the corners are twice the pointer's offsets.
    await choisirZoom(page, '0.5');
    await glisser(id, page, [20, 30], [120, 90]);
    await attendreCoins(page, [[300, 40, 400, 120], [40, 60, 240, 180]], 'zone à 50 %');
    await choisirZoom(page, '0');

    // Labels typed with real keys on a slow machine, the next zone's field clicked 0.3 s after
    // the last letter: the letters still queued go to the zone they were typed for.
    await ralentirFrappe(page, 80);
    await page.evaluer(`(document.getElementById('etiquette-0').focus(), true)`);
    await touches(id);
    await taperGtk('Gare du Nord');
    await attendre(300);
    await cliquerX(id, page, '#etiquette-1');
    await attendreQue(() => page.evaluer(`document.activeElement.id === 'etiquette-1'`), { delai: 30000, message: 'zone suivante' });
    await taperGtk('Mairie');
    await attendreQue(() => page.evaluer(`M.zones.map((z) => z.label).join('|') === 'Gare du Nord|Mairie'`), { delai: 30000, message: 'étiquettes' })
      .catch(async () => assert.deepEqual(await page.evaluer('M.zones.map((z) => z.label)'), ['Gare du Nord', 'Mairie']));
    await ralentirFrappe(page, 0);
    await page.evaluer(`(() => { const s = document.getElementById('mode'); s.value = 'jhs'; s.dispatchEvent(new Event('change')); return true; })()`);
    await capture(page, path.join(captures, 'vmap-editeur.png'));

    // Saved in place: the file holds the zones; the picture is copied beside it.
    await touches(id, 'ctrl+s');
    await titreEst(id, 'VMap — ville.jmt — Velmora');
    const relu = await lire(fichier);
    assert.equal(relu.format, 'jhs');
    assert.equal(genre.imageJmm(relu), IMAGE);
    assert.deepEqual(relu.paires.slice(1).map((p) => p.d), ['Gare du Nord', 'Mairie']);
    await attendreQue(async () => (await readdir(classe)).includes(IMAGE), { delai: 30000, message: 'image à côté' });
    assert.deepEqual(await readFile(path.join(classe, IMAGE)), png);

    // Reopened: the picture is read from beside the file; then, removed, it is named.
    await page.evaluer(`(() => { window.__infos = []; const info = hp.info.bind(hp);
      hp.info = (t) => (window.__infos.push(String(t)), info(t)); return true; })()`);
    const rouvrir = () => page.evaluer(`hp.lire('jmm', ${JSON.stringify(fichier)}).then((lu) => (charger(lu.modele, lu.chemin), true))`);
    await rouvrir();
    await attendreQue(() => page.evaluer(`!!M.jmmImage.dataUrl && !document.getElementById('scene').hidden`), { delai: 30000, message: 'image retrouvée' });
    assert.deepEqual(await coins(page), [[300, 40, 400, 120], [40, 60, 240, 180]]);
    assert.deepEqual(await page.evaluer(`window.__infos`), []);
    await rm(path.join(classe, IMAGE));
    await rouvrir();
    await repondre(v, 'Return');
    assert.deepEqual(await page.evaluer(`window.__infos`),
      [`L'image « ${IMAGE} » est introuvable à côté du fichier.\nUtilisez « Choisir l'image… » pour la remplacer.`]);
    assert.equal(await page.evaluer(`document.querySelectorAll('#liste-zones .rang-zone').length`), 2);
    assert.equal(await page.evaluer(`document.getElementById('scene').hidden`), true);
    assert.equal(await page.evaluer(`document.getElementById('etiquette-1').value`), 'Mairie');

    // The picture picked again; the preview shows it from the model.
    await page.evaluer(`(document.getElementById('b-image-vide').click(), true)`);
    await dialogueFichier(v, path.join(images, IMAGE), { ouvrir: true });
    await attendreQue(() => page.evaluer(`!!M.jmmImage.dataUrl`), { delai: 30000, message: 'image choisie de nouveau' });
    await touches(id, 'ctrl+p');
    const cadre = await cadreApercu(page, 'apercu-cadre');
    await attendreQue(() => dansCadre(page, cadre, `(() => { const i = document.getElementById('MapImage');
      return !!i && i.complete && i.naturalWidth === 400 && i.getAttribute('src').startsWith('data:image/png;base64,'); })()`)
      .catch(() => false), { delai: 30000, message: 'image dans l’aperçu' });
    await capture(page, path.join(captures, 'vmap-apercu.png'));
    await touches(id, 'Escape');
    await attendreQue(() => page.evaluer(`document.getElementById('voile-apercu').hidden`), { delai: 30000, message: 'aperçu fermé' });

    // "Créer la page": through the real save dialog, the page and its picture side by side.
    await page.evaluer(`(document.querySelector('[data-creer]').click(), true)`);
    cible = path.join(sortie, 'ville.htm');
    await dialogueFichier(v, cible);
    await attendreQue(async () => (await readdir(sortie)).length === 2, { delai: 30000, message: 'page écrite' });
    assert.deepEqual((await readdir(sortie)).sort(), [IMAGE, 'ville.htm']);
    assert.deepEqual(await readFile(path.join(sortie, IMAGE)), png);
    await attendreQue(async () => (await recues()).length > 0, { delai: 30000, message: 'page ouverte' });
    assert.deepEqual(await recues(), [cible]);

    // 5,000 zones: the list draws those near its view; a zone added at the end has its row
    // drawn and the focus in its label. Scrolled up, halfway and back down, the rows near the
    // view are drawn (the list is as tall as all its rows), and the focused label stays in the
    // page, focused and typed into, drawn once.
    await page.evaluer(`(M.zones = Array.from({ length: 5000 }, (_, i) =>
      ({ x1: (i % 50) * 8, y1: Math.floor(i / 50) * 3, x2: (i % 50) * 8 + 6, y2: Math.floor(i / 50) * 3 + 2, label: 'Zone ' + i })),
      dessiner(), true)`);
    const rangs = await page.evaluer(`document.querySelectorAll('#liste-zones .rang-zone').length`);
    assert.ok(rangs > 0 && rangs < 200, `rangs dessinés : ${rangs}`);
    assert.equal(await page.evaluer(`document.querySelector('#liste-zones .rang-zone').id`), 'rang-zone-0');
    await page.evaluer(`(document.getElementById('b-ajout-zone').click(), true)`);
    assert.equal(await page.evaluer(`document.activeElement.id + ' ' + M.zones.length`), 'etiquette-5000 5001');
    const dessines = () => page.evaluer(`[...document.querySelectorAll('#liste-zones .rang-zone')].map((r) => Number(r.dataset.i))`);
    const suivis = (ix) => ix.every((i, j) => j === 0 || i === ix[j - 1] + 1);
    const defiler = (haut) => page.evaluer(`((l) => (l.scrollTop = ${haut}, true))(document.getElementById('liste-zones'))`);
    await defiler('0');
    await attendreQue(() => page.evaluer(`document.getElementById('etiquette-0')?.value === 'Zone 0'`),
      { delai: 30000, message: 'haut de la liste dessiné' });
    let ix = await dessines();
    assert.ok(ix.length < 200, `rangs dessinés : ${ix.length}`);
    assert.equal(ix.at(-1), 5000);
    assert.ok(suivis(ix.slice(0, -1)), ix.join(' '));
    assert.equal(await page.evaluer(`document.activeElement.id`), 'etiquette-5000');
    await page.evaluer(`((e) => (e.value = 'Ajoutée', e.dispatchEvent(new Event('input', { bubbles: true })), true))(document.activeElement)`);
    assert.equal(await page.evaluer(`M.zones[5000].label`), 'Ajoutée');
    await defiler(`(l.scrollHeight - l.clientHeight) / 2`);
    await attendreQue(async () => (await dessines()).some((i) => i > 2400 && i < 2600),
      { delai: 30000, message: 'milieu de la liste dessiné' });
    ix = await dessines();
    assert.ok(ix.length < 200 && !ix.includes(0) && ix.at(-1) === 5000 && suivis(ix.slice(0, -1)), ix.join(' '));
    assert.equal(await page.evaluer(`document.activeElement.id`), 'etiquette-5000');
    await defiler('l.scrollHeight');
    await attendreQue(async () => (await dessines()).includes(4990), { delai: 30000, message: 'bas de la liste dessiné' });
    ix = await dessines();
    assert.ok(ix.length < 200 && ix.at(-1) === 5000 && suivis(ix), ix.join(' '));
    assert.equal(await page.evaluer(`document.querySelectorAll('#etiquette-5000').length + ' ' + document.activeElement.id`), '1 etiquette-5000');
  } finally {
    await v.arreter();
  }

  // The page in a pupil's browser: the picture loads beside it and the two zones answer.
  const navigateur = await lancerChromium();
  try {
    const onglet = await navigateur.newPage();
    const erreurs = [];
    onglet.on('pageerror', (e) => erreurs.push(e.message));
    await onglet.goto(pathToFileURL(cible).href);
    await onglet.waitForFunction(() => window.Built === true && document.getElementById('MapImage').naturalWidth === 400,
      null, attente(30000));
    for (let n = 0; n < 2; n++) {
      const k = await onglet.evaluate(() => Ordre[Position]);
      await onglet.click(`#Zone_${k}`);
    }
    await onglet.waitForFunction(() => Finished === true && Score === 100, null, attente(30000));
    assert.deepEqual(erreurs, []);
  } finally {
    await navigateur.close();
  }
});
