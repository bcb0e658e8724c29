// Several editor windows on one quiz file: a save never silently replaces what another window
// wrote since this one opened or saved the file; the teacher chooses, and nothing is lost.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFile, mkdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendre, attendreQue, dossiersEssai } from './lib/pilote.mjs';
import { boiteFermeture, fenetreParRole, touches } from './outils-fenetres.mjs';
import { dialogueFichier, repondre, titreEst } from './lib/boites.mjs';
import { ouvrirParLesRecents } from './lib/recents.mjs';

const FIXTURE = path.resolve('../shared/fixtures/hotpot/jquiz/listening-en-reading-img-audio.jqz');
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };

const titreDuFichier = async (chemin) => /<title>([^<]*)<\/title>/.exec(await readFile(chemin, 'latin1'))?.[1];

test('deux fenêtres sur un fichier : la seconde à enregistrer demande ; Entrée enregistre ailleurs, écraser se choisit, rien de perdu', async () => {
  const dossiers = await dossiersEssai();
  const classe = path.join(dossiers.racine, 'classe');
  const fichier = path.join(classe, 'quiz.jqz');
  const autre = path.join(classe, 'quiz-B.jqz');
  await mkdir(classe);
  await copyFile(FIXTURE, fichier);

  const v = await Velmora.lancer({ dossiers, env: ENV });
  try {
    const accueil = await v.page('accueil.html');
    // The same file under three spellings, so that the inspector tells the windows apart.
    const ouvrir = async (chemin, etiquette) => {
      if (etiquette === 'vm-0') await ouvrirParLesRecents(v, accueil, chemin, 'jquiz');
      else await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur_fichier', { typeExo: 'jquiz', chemin: ${JSON.stringify(chemin)} })`);
      const id = await attendreQue(() => fenetreParRole(v, etiquette), { delai: 60000, message: etiquette });
      const page = await v.page(`f=${encodeURIComponent(chemin)}`, { delai: 60000 });
      await attendreQue(() => page.evaluer(`!!window.M && M.questions.length > 0 && window.chemin === ${JSON.stringify(chemin)}`),
        { delai: 60000, message: `${etiquette} ouvert` });
      return { id, page };
    };
    const changer = async (X, titre) => {
      await X.page.evaluer(`(M.titre = ${JSON.stringify(titre)}, document.getElementById('titre').value = M.titre, marquer(), true)`);
      await attendreQue(() => X.page.evaluer('modifie'), { message: 'modifié' });
    };
    const enregistrer = (X) => touches(X.id, 'ctrl+s');

    const A = await ouvrir(fichier, 'vm-0');
    const B = await ouvrir(`${classe}/./quiz.jqz`, 'vm-1');

    // A saves first: in place, no question.
    await changer(A, 'Version A');
    await enregistrer(A);
    await attendreQue(async () => (await titreDuFichier(fichier)) === 'Version A', { delai: 30000, message: 'A enregistré' });
    assert.equal(await boiteFermeture(v), null);

    // B saves second: asked. Return takes "Enregistrer sous…" (the second button, the
    // default), which keeps both versions: a single key never discards A's.
    await changer(B, 'Version B');
    await enregistrer(B);
    await repondre(v, 'Return');
    await dialogueFichier(v, autre);
    await attendreQue(async () => (await titreDuFichier(autre).catch(() => null)) === 'Version B', { delai: 30000, message: 'B ailleurs' });
    assert.equal(await titreDuFichier(fichier), 'Version A');
    await titreEst(B.id, 'VQuiz — quiz-B.jqz — Velmora');

    // A third window reads A's version; A saves again (not asked: nobody wrote since), then the
    // third, asked, overwrites ("Écraser", the first button, chosen on purpose).
    const C = await ouvrir(`${classe}/././quiz.jqz`, 'vm-2');
    await changer(A, 'Version A2');
    await enregistrer(A);
    await attendreQue(async () => (await titreDuFichier(fichier)) === 'Version A2', { delai: 30000, message: 'A2 enregistré' });
    await attendre(500);
    assert.equal(await boiteFermeture(v), null);
    await changer(C, 'Version C');
    await enregistrer(C);
    await repondre(v, 'shift+Tab', 'Return');
    await attendreQue(async () => (await titreDuFichier(fichier)) === 'Version C', { delai: 30000, message: 'C écrase' });
    // The file is written before the window hears back: its mark goes a moment later.
    await attendreQue(async () => (await C.page.evaluer('modifie')) === false, { delai: 30000, message: 'C plus modifié' });

    // A, saving over C's version, is asked in turn; cancelled, the file keeps C's version and
    // A keeps its own, still unsaved.
    await changer(A, 'Version A3');
    await enregistrer(A);
    await repondre(v, 'Escape');
    await attendre(500);
    assert.equal(await titreDuFichier(fichier), 'Version C');
    assert.equal(await A.page.evaluer('modifie && M.titre'), 'Version A3');
    await titreEst(A.id, 'VQuiz — quiz.jqz * — Velmora');
  } finally {
    await v.arreter();
  }
});
