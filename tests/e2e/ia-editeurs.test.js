// The AI assistant in a real quiz editor window, with a fake language-model service and a fake
// local model server on the loopback and no keyring on the session: the settings, the prompt,
// the call, the insertion with its question, the remembered requests, and series of exercises
// saved beside the open one. The map editor has no assistant.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readFile, readdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendre, attendreQue, dossiersEssai } from './lib/pilote.mjs';
import { boiteFermeture, fenetreParRole, touches } from './outils-fenetres.mjs';
import { dialogueFichier, titreEst } from './lib/boites.mjs';
import { captureClairSombre } from './lib/capture.mjs';
import { demarrerService, envoyerJson } from '../ia/outils-ia.mjs';

const CLE = 'sk-essai-editeur-7f3a9c';
const SEP = '\n\n---\n\n';
const questions = (theme) => ({
  questions: Array.from({ length: 10 }, (_, i) => ({
    question: `${theme} ${i + 1}: Have you ever ___ to London?`,
    answers: ['been', 'went', 'go', 'going'],
    feedback: 'Present perfect : have + participe passé.',
  })),
});
const reponseService = (contenu) => ({ choices: [{ message: { content: contenu } }] });
// Answers the program's box with the keys; the next box of a chain may follow at once, so
// this one is known gone when the box shown is no longer the same window.
async function repondre(v, ...cles) {
  const boite = await attendreQue(() => boiteFermeture(v), { delai: 30000, message: 'boîte' });
  await attendre(200);
  await touches(boite, ...cles);
  await attendreQue(async () => (await boiteFermeture(v)) !== boite, { delai: 30000, message: 'boîte fermée' });
}

const ancienne = (i) => ({ module: 'jcloze', niveau: '3e', theme: `Ancien ${i}`, nombre: 5 + i, date: '2026-01-0' + (i % 9 + 1) });

test('le dialogue de l’IA dans un éditeur de quiz : réglages, prompt, appel, insertion, séries', async () => {
  const dossiers = await dossiersEssai();
  const classe = path.join(dossiers.racine, 'Anglais 4e');
  await mkdir(classe);
  await mkdir(path.join(dossiers.config, 'Velmora'), { recursive: true });
  const fichierIa = path.join(dossiers.config, 'Velmora', 'ia.json');
  await writeFile(fichierIa, JSON.stringify({ mode: 'coller', endpoint: '', modele: '', cle: '',
    historique: Array.from({ length: 10 }, (_, i) => ancienne(i)) }));
  const lireIa = async () => JSON.parse(await readFile(fichierIa, 'utf8'));

  const service = await demarrerService();
  let appels = 0;
  let repondre500Au = 0;
  service.repondre = (req, res) => {
    appels++;
    if (appels === repondre500Au) return envoyerJson(res, { error: 'panne' }, 500);
    const corps = JSON.parse(req.corps.toString('utf8'));
    const theme = /Present perfect/.test(corps.messages.at(-1).content) ? 'PP' : 'Q';
    return envoyerJson(res, reponseService('Voici :\n```json\n' + JSON.stringify(questions(theme)) + '\n```'));
  };
  const ollama = await demarrerService({ port: 11434 });
  ollama.repondre = (req, res) => envoyerJson(res, { models: [{ name: 'llama3.1:latest' }, { name: 'mistral' }] });

  const env = {
    GSETTINGS_BACKEND: 'memory',
    NO_AT_BRIDGE: '1',
    // A session bus that does not exist: no keyring answers.
    DBUS_SESSION_BUS_ADDRESS: 'unix:path=' + path.join(dossiers.racine, 'aucun-bus'),
  };
  const v = await Velmora.lancer({ dossiers, env });
  try {
    const accueil = await v.page('accueil.html');
    await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'jquiz' })`);
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { message: 'vm-0' });
    const page = await v.page('editeur-jquiz.html');
    await attendreQue(() => page.evaluer(`!!window.M && !!document.getElementById('t-ia')`), { message: 'bouton de l’IA' });
    const ev = (code) => page.evaluer(code);
    const cliquer = (bouton) => ev(`(document.getElementById('${bouton}').click(), true)`);
    const visible = (element) => ev(`(() => { const e = document.getElementById('${element}'); return !!e && e.getClientRects().length > 0; })()`);
    const remplir = (champ, valeur, evenement = 'input') => ev(`(() => { const e = document.getElementById('${champ}');
      e.value = ${JSON.stringify(valeur)}; e.dispatchEvent(new Event('${evenement}', { bubbles: true })); return true; })()`);
    const valeur = (champ) => ev(`document.getElementById('${champ}').value`);
    const etat = () => ev(`document.getElementById('etat').textContent`);
    // What the page shows in message boxes, the boxes themselves staying real.
    await ev(`(() => { window.__infos = []; const info = hp.info; hp.info = (t) => (__infos.push(t), info(t)); return true; })()`);
    const infos = () => ev('window.__infos');

    assert.equal(await ev(`document.getElementById('t-ia').textContent`), '✨ Remplir avec l’IA…');

    // Opening from the title field; "coller" shows neither the call nor the series.
    await ev(`(document.getElementById('titre').focus(), true)`);
    await cliquer('t-ia');
    await attendreQue(() => visible('ia-boite'), { message: 'dialogue ouvert' });
    assert.equal(await ev('document.activeElement.id'), 'ia-theme');
    assert.equal(await valeur('ia-mode'), 'coller');
    assert.equal(await valeur('ia-niveau'), '4e');
    assert.deepEqual([await visible('ia-appeler'), await visible('ia-serie-bloc'), await visible('ia-reglages')], [false, false, true]);
    assert.equal(await ev(`document.getElementById('ia-histo').options.length`), 11);

    // A remembered request fills level, count and theme, not the source text.
    await remplir('ia-texte', 'Garde ce texte.');
    await remplir('ia-histo', '2', 'change');
    assert.deepEqual([await valeur('ia-niveau'), await valeur('ia-nombre'), await valeur('ia-theme'), await valeur('ia-texte')],
      ['3e', '7', 'Ancien 2', 'Garde ce texte.']);

    // "Fabriquer le prompt": system part, separator, user part; the clipboard holds it.
    await remplir('ia-theme', 'Present perfect');
    await remplir('ia-nombre', '10');
    await remplir('ia-niveau', '4e', 'change');
    // Pressed with a real key: the page may copy only on the teacher's own action.
    await ev(`(document.getElementById('ia-fabriquer').focus(), true)`);
    await touches(id, 'Return');
    await attendreQue(async () => (await valeur('ia-prompt')).includes(SEP), { message: 'prompt fabriqué' });
    const prompt = await valeur('ia-prompt');
    assert.match(prompt.split(SEP)[1], /Present perfect/);
    assert.equal(await ev(`(() => { const e = document.getElementById('ia-prompt');
      return document.activeElement === e && e.selectionStart === 0 && e.selectionEnd === e.value.length; })()`), true);
    await attendreQue(async () => (await accueil.evaluer(`__vmCadre.invoquer('lire_presse_papiers').catch(() => '')`)) === prompt,
      { message: 'prompt copié' });

    // Settings: "ollama" shows the call and the series at once and finds the local models.
    await cliquer('ia-reglages');
    assert.equal(await ev('document.activeElement.id'), 'ia-mode');
    await remplir('ia-mode', 'ollama', 'change');
    await attendreQue(async () => (await ev(`document.getElementById('ia-ollama-aide').textContent`)) ===
      'Ollama est prêt. Modèles installés : llama3.1:latest, mistral', { message: 'état d’Ollama' });
    assert.deepEqual([await visible('ia-appeler'), await visible('ia-serie-bloc'), await visible('ia-cle-bloc')], [true, true, false]);
    assert.equal(await valeur('ia-modele'), 'llama3.1:latest');
    await attendreQue(async () => (await lireIa()).mode === 'ollama' && (await lireIa()).modele === 'llama3.1:latest',
      { message: 'réglages enregistrés' });

    // "autre": the address, the key and, with no keyring, the warning under it.
    await remplir('ia-mode', 'autre', 'change');
    await remplir('ia-endpoint', ` http://127.0.0.1:${service.port}/v1/chat/completions `, 'change');
    await remplir('ia-modele', 'modele-essai', 'change');
    await remplir('ia-cle', CLE, 'change');
    await attendreQue(async () => (await lireIa()).cle === CLE, { message: 'clé enregistrée' });
    assert.equal((await lireIa()).endpoint, `http://127.0.0.1:${service.port}/v1/chat/completions`);
    assert.deepEqual([await visible('ia-endpoint-bloc'), await visible('ia-cle-bloc'), await visible('ia-cle-fichier'),
      await visible('ia-ollama-aide')], [true, true, true, false]);
    assert.equal(await ev(`document.getElementById('ia-cle-fichier').textContent`),
      'Aucun trousseau de clés n’est disponible : la clé est enregistrée en clair dans ia.json, lisible par vous seul.');
    await ev(`(document.getElementById('ia-reglages-bloc').scrollIntoView({ block: 'center' }), true)`);
    await captureClairSombre(page, process.env.VM_CAPTURES || dossiers.racine, 'ia-dialogue');

    // "Appeler l’IA" fills the answer with the service's text; nothing is inserted yet.
    await cliquer('ia-appeler');
    await attendreQue(async () => (await valeur('ia-reponse')).includes('```json'), { message: 'réponse reçue' });
    assert.equal(await ev('document.activeElement.id'), 'ia-inserer');
    const envoye = JSON.parse(service.recues.at(-1).corps.toString('utf8'));
    assert.equal(envoye.model, 'modele-essai');
    assert.deepEqual(envoye.messages.map((m) => m.content), prompt.split(SEP));
    assert.equal(service.recues.at(-1).entetes.authorization, `Bearer ${CLE}`);
    assert.equal(await ev('M.questions.length'), 1);

    // Inserting into the new quiz: no question, its blank question gone, the dialog closed.
    await cliquer('ia-inserer');
    await attendreQue(async () => (await etat()) === '10 élément(s) inséré(s)', { message: 'insertion' });
    assert.equal(await visible('ia-boite'), false);
    assert.deepEqual(await ev('M.questions.map((q) => q.texte)'), questions('PP').questions.map((q) => q.question));
    await titreEst(id, 'VQuiz — sans titre * — Velmora');
    const ia1 = await lireIa();
    assert.equal(ia1.historique.length, 10);
    assert.deepEqual(Object.keys(ia1.historique[0]).sort(), ['date', 'module', 'niveau', 'nombre', 'theme']);
    assert.deepEqual([ia1.historique[0].module, ia1.historique[0].theme, ia1.historique[0].nombre], ['jquiz', 'Present perfect', 10]);
    assert.match(ia1.historique[0].date, /^\d{4}-\d\d-\d\d$/);
    assert.deepEqual(ia1.historique.slice(1), Array.from({ length: 9 }, (_, i) => ancienne(i)));

    // Again into the filled quiz: the question, answered "Oui", replaces.
    await cliquer('t-ia');
    await attendreQue(() => visible('ia-boite'), { message: 'dialogue rouvert' });
    assert.deepEqual([await valeur('ia-prompt'), await valeur('ia-reponse'), await valeur('ia-theme')], ['', '', 'Present perfect']);
    await remplir('ia-reponse', JSON.stringify({ questions: [{ question: 'Seul', answers: ['a', 'b'] }] }));
    await cliquer('ia-inserer');
    await repondre(v, 'Tab', 'Return');
    await attendreQue(async () => (await etat()) === '1 élément(s) inséré(s) (contenu remplacé)', { message: 'remplacement' });
    assert.deepEqual(await ev('M.questions.map((q) => q.texte)'), ['Seul']);

    // A refused answer keeps the dialog and the quiz.
    await cliquer('t-ia');
    await attendreQue(() => visible('ia-boite'), { message: 'dialogue rouvert' });
    await remplir('ia-reponse', '[1, 2]');
    await cliquer('ia-inserer');
    await repondre(v, 'Return');
    await repondre(v, 'Return');
    assert.deepEqual((await infos()).at(-1), 'Réponse refusée : La réponse n\'est pas un objet JSON.');
    assert.equal(await visible('ia-boite'), true);
    assert.deepEqual(await ev('M.questions.map((q) => q.texte)'), ['Seul']);

    // Escape closes and gives the focus back to the title field.
    await ev(`(document.getElementById('ia-x').click(), document.getElementById('titre').focus(), true)`);
    await cliquer('t-ia');
    await attendreQue(() => visible('ia-boite'), { message: 'dialogue rouvert' });
    await touches(id, 'Escape');
    await attendreQue(async () => !(await visible('ia-boite')), { message: 'fermé par Échap' });
    assert.equal(await ev('document.activeElement.id'), 'titre');

    // Saved in the class folder, then a series of 3 beside it; one name is already taken.
    await touches(id, 'ctrl+s');
    await dialogueFichier(v, path.join(classe, 'quiz.jqz'));
    await titreEst(id, 'VQuiz — quiz.jqz — Velmora');
    await writeFile(path.join(classe, 'Present-perfect-2-3.jqz'), 'déjà là');
    await cliquer('t-ia');
    await attendreQue(() => visible('ia-boite'), { message: 'dialogue rouvert' });
    await remplir('ia-serie', '3');
    await remplir('ia-texte', '');
    const avantSerie = appels;
    await cliquer('ia-appeler');
    await repondre(v, 'Tab', 'Return');
    await repondre(v, 'Return');
    assert.deepEqual((await infos()).at(-1), `3 exercice(s) enregistré(s) dans ${classe}. L’exercice ouvert n’a pas été modifié.`);
    assert.equal(appels - avantSerie, 3);
    assert.deepEqual((await readdir(classe)).sort(),
      ['Present-perfect-1-3.jqz', 'Present-perfect-2-3-2.jqz', 'Present-perfect-2-3.jqz', 'Present-perfect-3-3.jqz', 'quiz.jqz']);
    assert.equal(await readFile(path.join(classe, 'Present-perfect-2-3.jqz'), 'utf8'), 'déjà là');
    const serie3 = await readFile(path.join(classe, 'Present-perfect-3-3.jqz'), 'utf8');
    assert.ok(serie3.includes('Present perfect (3/3)'));
    assert.ok(serie3.includes('PP 10: Have you ever ___ to London?'));
    await titreEst(id, 'VQuiz — quiz.jqz — Velmora');
    assert.deepEqual(await ev('M.questions.map((q) => q.texte)'), ['Seul']);
    assert.equal(await ev(`document.getElementById('ia-appeler').textContent`), 'Appeler l’IA');

    // A series whose second call fails: both messages, the first file kept, the request remembered.
    await remplir('ia-serie', '2');
    await remplir('ia-theme', 'Irregular verbs');
    repondre500Au = appels + 2;
    await cliquer('ia-appeler');
    await repondre(v, 'Tab', 'Return');
    await repondre(v, 'Return');
    await repondre(v, 'Return');
    assert.deepEqual((await infos()).slice(-2), [
      'La série s’est arrêtée à l’exercice 2 : le service a répondu 500 (vérifiez le modèle et la clé)',
      `1 exercice(s) enregistré(s) dans ${classe}. L’exercice ouvert n’a pas été modifié.`,
    ]);
    assert.ok((await readdir(classe)).includes('Irregular-verbs-1-2.jqz'));
    assert.ok(!(await readdir(classe)).includes('Irregular-verbs-2-2.jqz'));
    assert.equal((await lireIa()).historique[0].theme, 'Irregular verbs');

    // On a new document the first exercise asks where; cancelling ends the series silently.
    await cliquer('ia-x');
    await cliquer('t-nouveau');
    await titreEst(id, 'VQuiz — sans titre — Velmora');
    await cliquer('t-ia');
    await attendreQue(() => visible('ia-boite'), { message: 'dialogue rouvert' });
    await remplir('ia-theme', 'Annulée');
    const messagesAvant = (await infos()).length;
    const historiqueAvant = (await lireIa()).historique;
    await cliquer('ia-appeler');
    await repondre(v, 'Tab', 'Return');
    const boite = await attendreQue(() => fenetreParRole(v, 'GtkFileChooserDialog'), { message: 'boîte d’enregistrement' });
    await touches(boite, 'Escape');
    await attendreQue(async () => (await ev(`document.getElementById('ia-appeler').disabled`)) === false, { message: 'série finie' });
    assert.equal((await infos()).length, messagesAvant);
    assert.deepEqual((await lireIa()).historique, historiqueAvant);
    assert.ok(!(await readdir(classe)).some((f) => f.startsWith('Annul')));

    // Neither the map nor the oral editor has the assistant, though their tool bars are complete.
    for (const [type, role, outil] of [['jmm', 'vm-1', 't-scorm'], ['jspeak', 'vm-2', 't-config']]) {
      await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: '${type}' })`);
      await attendreQue(() => fenetreParRole(v, role), { message: role });
      const editeur = await v.page(`editeur-${type}.html`);
      await attendreQue(() => editeur.evaluer(`!!window.M && !!document.getElementById('${outil}')`), { message: `éditeur ${type}` });
      assert.deepEqual(await editeur.evaluer(`hp.iaModules().then((l) => [l.includes('${type}'), !!document.getElementById('t-ia'),
        !!document.getElementById('voile-ia')])`), [false, false, false], type);
    }
  } finally {
    await v.arreter();
    await service.fermer();
    await ollama.fermer();
  }
  // The key went to the service only.
  assert.ok(!v.stderr.includes(CLE));
  const journaux = path.join(dossiers.tmp, 'Velmora-logs');
  for (const f of await readdir(journaux).catch(() => [])) assert.ok(!(await readFile(path.join(journaux, f), 'utf8')).includes(CLE), f);
});
