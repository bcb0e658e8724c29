// The editor base on the real program, in the test editor page (embedded by test builds) on the
// shared test kind: save through the real dialog driven by the keyboard, save as, " *" in the
// title, the close protocol with the real question, an autosave copy left by a killed program
// offered at the next open, and both previews of the real pupil page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readFile, stat, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { Velmora, attendre, attendreQue, dossiersEssai } from './lib/pilote.mjs';
import { boiteFermeture, fenetreParRole, titre, touches } from './outils-fenetres.mjs';
import {
  cliquerACoteDe, cliquerX, dialogueFichier, repondre, taper, taperGtk, titreEst,
} from './lib/boites.mjs';
import { editeurEssai, naviguer } from './lib/editeur-essai.mjs';
import { capture, captureFenetre } from './lib/capture.mjs';
import { cadreApercu, dansCadre } from './lib/cadres.mjs';

const executer = promisify(execFile);
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };

const lireExercice = async (chemin) => JSON.parse(await readFile(chemin, 'utf8'));

test('nouveau, enregistrer par la vraie boîte, enregistrer sous, « * », fermeture, copie après un arrêt brutal', async () => {
  const dossiers = await dossiersEssai();
  const classe = path.join(dossiers.racine, 'Classe de 5e');
  await mkdir(classe);
  // The teacher's documents folder, as the desktop names it.
  await writeFile(path.join(dossiers.config, 'user-dirs.dirs'), `XDG_DOCUMENTS_DIR="${classe}"\n`);
  const premier = path.join(classe, 'volcans.jqz');
  const second = path.join(classe, 'volcans-2.jqz');

  let v = await Velmora.lancer({ dossiers, env: ENV });
  try {
    const { id, page } = await editeurEssai(v, 'vm-0');
    await titreEst(id, 'Essai — sans titre — Velmora');
    await taper(id, page, '#titre', 'Les volcans');
    await titreEst(id, 'Essai — sans titre * — Velmora');

    // Ctrl+S on a new exercise asks where, in the real dialog, which holds the editor: a real
    // click on the editor beside the dialog reaches nothing (not even a press).
    await page.evaluer(`(window.__clics = 0, document.addEventListener('mousedown', (e) => { if (e.isTrusted) __clics++; }, true), true)`);
    await touches(id, 'ctrl+s');
    const boite = await attendreQue(() => fenetreParRole(v, 'GtkFileChooserDialog'), { delai: 30000, message: 'boîte d’enregistrement' });
    const [x, y] = await cliquerACoteDe(id, boite);
    // The point clicked lies on the editor's page (a press there would be counted).
    assert.equal(await page.evaluer(`(() => { const e = document.elementFromPoint(${x}, ${y}); return !!e && e !== document.documentElement; })()`), true);
    // A new exercise's dialog starts in the documents folder: the bare name saves there.
    await dialogueFichier(v, 'volcans.jqz');
    assert.equal(await page.evaluer('__clics'), 0);
    assert.equal(await fenetreParRole(v, 'GtkFileChooserDialog'), null);
    await titreEst(id, 'Essai — volcans.jqz — Velmora');
    assert.equal((await lireExercice(premier)).titre, 'Les volcans');
    // A message box holds it the same way: the title field clicked and typed into behind it
    // keeps its text.
    await page.evaluer(`(hp.info('Essai de boîte'), true)`);
    await attendreQue(() => boiteFermeture(v), { delai: 30000, message: 'boîte de message' });
    await cliquerX(id, page, '#titre');
    await taperGtk('xyz');
    await repondre(v, 'Return');
    assert.equal(await page.evaluer(`document.getElementById('titre').value + ' ' + __clics`), 'Les volcans 0');

    // A change, then save as: always asked, the new name in the title.
    await taper(id, page, '#items textarea', 'Etna');
    await titreEst(id, 'Essai — volcans.jqz * — Velmora');
    await touches(id, 'ctrl+shift+s');
    await dialogueFichier(v, second);
    await titreEst(id, 'Essai — volcans-2.jqz — Velmora');
    assert.equal((await lireExercice(second)).questions[0].texte, 'Etna');
    assert.equal((await lireExercice(premier)).questions[0].texte, '');

    // Closing a modified window: the real question; "Enregistrer" saves in place, then closes.
    await taper(id, page, '#items textarea', ' et Vésuve');
    await titreEst(id, 'Essai — volcans-2.jqz * — Velmora');
    await v.fermerFenetreX(id);
    await repondre(v, 'Return');
    await attendreQue(async () => (await fenetreParRole(v, 'vm-0')) === null, { delai: 30000, message: 'vm-0 fermée' });
    assert.equal((await lireExercice(second)).questions[0].texte, 'Etna et Vésuve');

    // Another window edits the saved file; its autosave copy is written, then the program is
    // killed before any save.
    const autre = await editeurEssai(v, 'vm-1');
    await naviguer(autre.page, `'editeur-essai.html?f=' + encodeURIComponent(${JSON.stringify(second)})`);
    await attendreQue(() => autre.page.evaluer(`window.chemin === ${JSON.stringify(second)}`), { delai: 30000, message: 'fichier ouvert' });
    await titreEst(autre.id, 'Essai — volcans-2.jqz — Velmora');
    await autre.page.evaluer('(SECOURS.delai = 1000, true)');
    await taper(autre.id, autre.page, '#items textarea', ' et Stromboli');
    await attendreQue(async () => /Stromboli/.test(await readFile(`${second}.bak`, 'utf8').catch(() => '')),
      { delai: 30000, message: 'copie de secours' });
    v.proc.kill('SIGKILL');
    await v.fin;
  } finally {
    await v.arreter();
  }
  const copie = await readFile(`${second}.bak`, 'utf8');
  assert.ok((await stat(`${second}.bak`)).mtimeMs > (await stat(second)).mtimeMs);

  // Next launch: Ctrl+O, the file typed into the real open dialog; the copy is offered.
  v = await Velmora.lancer({ dossiers, env: ENV });
  try {
    const { id, page } = await editeurEssai(v, 'vm-0');
    // The open dialog of a new exercise starts in the documents folder too, not in GTK's
    // recent files: the bare name opens the file there.
    await touches(id, 'ctrl+o');
    await dialogueFichier(v, path.basename(second), { ouvrir: true });
    // "Oui" comes first and is the default: Return restores.
    await repondre(v, 'Return');
    await attendreQue(() => page.evaluer(`M.questions[0].texte === 'Etna et Vésuve et Stromboli'`), { delai: 30000, message: 'copie restaurée' });
    await titreEst(id, 'Essai — volcans-2.jqz * — Velmora');

    // Closed without saving: the file and the copy stay as they were.
    await v.fermerFenetreX(id);
    await repondre(v, 'Tab', 'Return');
    await attendreQue(async () => (await fenetreParRole(v, 'vm-0')) === null, { delai: 30000, message: 'vm-0 fermée' });
    assert.equal((await lireExercice(second)).questions[0].texte, 'Etna et Vésuve');
    assert.equal(await readFile(`${second}.bak`, 'utf8'), copie);
  } finally {
    await v.arreter();
  }
});

test('les aperçus : la vraie page élève répond au clic sans rien atteindre ; Échap dedans ferme ; captures', async () => {
  const captures = process.env.VM_CAPTURES || (await dossiersEssai()).racine;
  const v = await Velmora.lancer({ env: ENV });
  try {
    const { id, page } = await editeurEssai(v, 'vm-0');
    await page.evaluer(`(localStorage.setItem('vm-essai-apercu', 'secret'), M.titre = 'Le système solaire', M.questions = [
      { texte: 'Quelle planète est la plus grande ?', reponses: ['Mars', 'Jupiter', 'Vénus'], bonne: 1 },
      { texte: 'Quelle étoile éclaire la Terre ?', reponse: 'le Soleil' }], charger(M, null), marquer(), true)`);

    // Ctrl+P: the overlay, its page on the application's preview address in a view of its own.
    await touches(id, 'ctrl+p');
    const cadre = await cadreApercu(page, 'apercu-cadre');
    assert.equal(await page.evaluer(`document.getElementById('voile-apercu').hidden`), false);
    const rapport = await dansCadre(page, cadre, `(async () => {
      const essai = (f) => { try { return 'atteint:' + String(f()); } catch (e) { return 'refus'; } };
      const canal = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.vm;
      const commande = canal ? await canal.postMessage({ nom: 'recents_lire', args: '{}' }).then(() => 'acceptée', () => 'refusée') : 'absent';
      // Shown in a view of its own, the page has no editor above it at all.
      const parentAtteint = parent === window ? 'aucun' : essai(() => parent.document.title);
      return { origine: self.origin, parent: parentAtteint, stockage: essai(() => localStorage.getItem('vm-essai-apercu')),
        hp: typeof window.hp, cadre: typeof window.__vmCadre, commande };
    })()`);
    assert.deepEqual({ ...rapport, commande: rapport.commande === 'acceptée' },
      { origine: 'null', parent: 'aucun', stockage: 'refus', hp: 'undefined', cadre: 'undefined', commande: false });

    // A real click on "Jupiter" reaches the page's own script.
    const [x, y] = await page.evaluer(`(() => {
      const f = document.getElementById('apercu-cadre').getBoundingClientRect();
      return [Math.round(f.left), Math.round(f.top)];
    })()`);
    const b = await dansCadre(page, cadre, `(() => { const r = document.getElementById('Q_0_1_Btn').getBoundingClientRect();
      return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]; })()`);
    await executer('xdotool', ['mousemove', '--window', id, String(x + b[0]), String(y + b[1]), 'click', '1']);
    await attendreQue(() => dansCadre(page, cadre, `document.getElementById('Q_0').className`).then((c) => c === 'QuizQuestion Right'),
      { delai: 30000, message: 'réponse au clic' });
    await capture(page, path.join(captures, 'apercu-page-clair.png'));

    // Escape pressed inside the previewed page closes it.
    await executer('xdotool', ['key', 'Escape']);
    await attendreQue(() => page.evaluer(`document.getElementById('voile-apercu').hidden`), { delai: 30000, message: 'aperçu fermé' });

    // The live panel, light then dark.
    await page.evaluer(`(document.getElementById('t-apercu-live').click(), true)`);
    // Its page shows in a view of its own over the panel: the window's picture holds it.
    await cadreApercu(page, 'apercu-live-cadre');
    await attendre(500);
    await captureFenetre(id, path.join(captures, 'apercu-live-clair.png'));
    await page.evaluer(`(vmMode.choisir('sombre'), true)`);
    await attendreQue(async () => {
      const f = await cadreApercu(page, 'apercu-live-cadre');
      return dansCadre(page, f, `document.documentElement.classList.contains('vm-sombre')`).catch(() => false);
    }, { delai: 30000, message: 'aperçu sombre' });
    await attendre(500);
    await captureFenetre(id, path.join(captures, 'apercu-live-sombre.png'));
    await page.evaluer(`(document.getElementById('titre').focus(), true)`);
    await touches(id, 'ctrl+p');
    await cadreApercu(page, 'apercu-cadre');
    await attendre(500);
    await capture(page, path.join(captures, 'apercu-page-sombre.png'));
    console.log(`captures : ${captures}`);
  } finally {
    await v.arreter();
  }
});
