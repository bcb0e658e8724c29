// The close protocol on the real program: a modified editor window is held open and the
// question "Velmora" is answered with the keyboard, which walks its buttons in their order
// (the first one has the focus): Enregistrer, Ne pas enregistrer, Annuler.
// The editor pages are not part of this build yet: the window shows the application's
// "asset not found" page, where the test plays the editor's part through the page object.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFile, readFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendre, attendreQue, dossiersEssai } from './lib/pilote.mjs';
import { boiteFermeture, fenetreParRole, titre, touches } from './outils-fenetres.mjs';
import { repondre, taper } from './lib/boites.mjs';
import { ouvrirParLesRecents } from './lib/recents.mjs';

// A command that closes its own page may get no answer: the page is gone first.
const delai = (p, ms, valeur) => Promise.race([p.catch(() => valeur), attendre(ms).then(() => valeur)]);

async function editeurModifie(v, etiquette = 'vm-0') {
  const accueil = await v.page('accueil.html');
  await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'jquiz' })`);
  const id = await attendreQue(() => fenetreParRole(v, etiquette), { message: etiquette });
  const page = await v.page('editeur-jquiz.html');
  await page.evaluer(`__vmCadre.invoquer('titre', { titre: 'Quiz' })`);
  // The editor's side of the menu channel: it notes the requests it receives.
  await page.evaluer(`(window.__vmMenu = (n) => { (window.__recus ??= []).push(n); },
    __vmCadre.invoquer('etat_modifie', { modifie: true }))`);
  return { id, page };
}

async function fin(v) {
  return v.finDans();
}

test('une fenêtre jamais modifiée se ferme aussitôt ; fermer la dernière termine avec 0', async () => {
  const v = await Velmora.lancer();
  try {
    const accueil = await v.page('accueil.html');
    await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'jcloze' })`);
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'));
    const page = await v.page('editeur-jcloze.html');
    // Modified, then saved: clean again.
    await page.evaluer(`__vmCadre.invoquer('etat_modifie', { modifie: true })`);
    await page.evaluer(`__vmCadre.invoquer('etat_modifie', { modifie: false })`);
    await v.fermerFenetreX(id);
    await attendreQue(async () => (await fenetreParRole(v, 'vm-0')) === null, { message: 'vm-0 fermée' });
    assert.equal(await boiteFermeture(v), null);
    await v.fermerFenetreX(await fenetreParRole(v, 'main'));
    assert.deepEqual(await fin(v), { code: 0, signal: null });
  } finally {
    await v.arreter();
  }
});

test('fenêtre modifiée : la question, puis Annuler, Échap, Enregistrer et Ne pas enregistrer', async () => {
  const v = await Velmora.lancer();
  try {
    const { id, page } = await editeurModifie(v);
    const question = async () => {
      await v.fermerFenetreX(id);
      const boite = await attendreQue(() => boiteFermeture(v), { message: 'question' });
      assert.equal(await titre(boite), 'Velmora');
      // The window stays open and usable while the box is shown.
      assert.equal(await fenetreParRole(v, 'vm-0'), id);
      assert.equal(await page.evaluer('1 + 1'), 2);
      return boite;
    };
    const repondre = async (boite, ...cles) => {
      await touches(boite, ...cles);
      await attendreQue(async () => (await boiteFermeture(v)) === null, { message: 'question fermée' });
      await attendre(300);
    };

    // Third button: cancel. Escape: cancel. The window stays, still modified.
    await repondre(await question(), 'Tab', 'Tab', 'Return');
    await repondre(await question(), 'Escape');
    assert.equal(await fenetreParRole(v, 'vm-0'), id);
    assert.equal(await page.evaluer('window.__recus ?? null'), null);

    // First button: save. The page is asked to save and close; it stays open until it does.
    await repondre(await question(), 'Return');
    assert.deepEqual(await page.evaluer('window.__recus'), ['enregistrer-puis-fermer']);
    assert.equal(await fenetreParRole(v, 'vm-0'), id);

    // Second button: don't save. The window closes without its page being asked anything more.
    await repondre(await question(), 'Tab', 'Return');
    await attendreQue(async () => (await fenetreParRole(v, 'vm-0')) === null, { message: 'vm-0 fermée' });
    assert.ok(await fenetreParRole(v, 'main'));
  } finally {
    await v.arreter();
  }
});

test('après un enregistrement réussi, l’éditeur se ferme sans nouvelle question', async () => {
  const v = await Velmora.lancer();
  try {
    const { id, page } = await editeurModifie(v);
    // What the editor does on 'enregistrer-puis-fermer' once its save has worked.
    await page.evaluer(`(window.__vmMenu = (n) => {
      if (n === 'enregistrer-puis-fermer')
        __vmCadre.invoquer('etat_modifie', { modifie: false }).then(() => __vmCadre.invoquer('fermer_fenetre', {}));
    }, true)`);
    await v.fermerFenetreX(id);
    const boite = await attendreQue(() => boiteFermeture(v), { message: 'question' });
    await touches(boite, 'Return');
    await attendreQue(async () => (await fenetreParRole(v, 'vm-0')) === null, { message: 'vm-0 fermée' });
    await attendre(500);
    assert.equal(await boiteFermeture(v), null);
  } finally {
    await v.arreter();
  }
});

test('« Fermer » depuis la page d’une fenêtre modifiée pose la même question', async () => {
  const v = await Velmora.lancer();
  try {
    const { page } = await editeurModifie(v);
    await page.evaluer(`__vmCadre.invoquer('fermer_fenetre', {})`);
    const boite = await attendreQue(() => boiteFermeture(v), { message: 'question' });
    assert.ok(await fenetreParRole(v, 'vm-0'));
    await touches(boite, 'Tab', 'Return');
    await attendreQue(async () => (await fenetreParRole(v, 'vm-0')) === null, { message: 'vm-0 fermée' });

    // The same from a window that holds nothing unsaved: closed at once, no question.
    const accueil = await v.page('accueil.html');
    await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'jmix' })`);
    await attendreQue(() => fenetreParRole(v, 'vm-1'));
    const autre = await v.page('editeur-jmix.html');
    await delai(autre.evaluer(`__vmCadre.invoquer('fermer_fenetre', {})`), 2000, null);
    await attendreQue(async () => (await fenetreParRole(v, 'vm-1')) === null, { message: 'vm-1 fermée' });
    assert.equal(await boiteFermeture(v), null);

    // The last window: the process ends with 0.
    await v.fermerFenetreX(await fenetreParRole(v, 'main'));
    assert.deepEqual(await fin(v), { code: 0, signal: null });
  } finally {
    await v.arreter();
  }
});

// Asked to end from outside (SIGTERM from a logout, a shutdown or a system monitor; SIGHUP from
// a closed terminal; SIGINT from Ctrl+C), the program writes each modified editor's autosave
// copy before it ends, within seconds. Each launch answers the restore question with Return
// and finds the previous launch's typing, then types more and gets the next signal.
test('SIGTERM, SIGHUP et SIGINT : la copie de secours est écrite avant la fin, et la reprise rend la saisie', async () => {
  const dossiers = await dossiersEssai();
  const fichier = path.join(dossiers.racine, 'a.jqz');
  await copyFile(path.resolve('../shared/fixtures/hotpot/jquiz/listening-en-reading-img-audio.jqz'), fichier);
  const env = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };
  let precedent = null;
  for (const signal of ['SIGTERM', 'SIGHUP', 'SIGINT', null]) {
    const v = await Velmora.lancer({ dossiers, env });
    try {
      const accueil = await v.page('accueil.html');
      await ouvrirParLesRecents(v, accueil, fichier, 'jquiz');
      const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 60000, message: 'éditeur' });
      const page = await v.page('a.jqz', { delai: 60000 });
      await attendreQue(() => page.evaluer('!!window.M && M.questions.length > 0 && window.chemin !== null'),
        { delai: 60000, message: 'a.jqz ouvert' });
      if (precedent) {
        await repondre(v, 'Return');
        await attendreQue(() => page.evaluer(`M.titre === ${JSON.stringify(precedent)} && modifie`),
          { delai: 60000, message: `copie reprise après ${precedent}` });
      }
      if (!signal) break;
      // Typed for real; no copy is due before two minutes.
      const texte = ` tape avant ${signal}`;
      await taper(id, page, '#titre', texte);
      await attendreQue(() => page.evaluer(`M.titre.endsWith(${JSON.stringify(texte)}) && modifie`),
        { delai: 30000, message: 'saisie prise' });
      precedent = await page.evaluer('M.titre');
      assert.doesNotMatch(await readFile(`${fichier}.bak`, 'utf8').catch(() => ''), new RegExp(texte));
      v.proc.kill(signal);
      const issue = await v.finDans(15000);
      assert.deepEqual(issue, { code: 0, signal: null }, `fin sur ${signal}`);
      assert.match(await readFile(`${fichier}.bak`, 'utf8'), new RegExp(texte), `copie écrite sur ${signal}`);
    } finally {
      await v.arreter();
    }
  }
});
