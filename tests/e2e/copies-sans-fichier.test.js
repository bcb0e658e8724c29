// The copies of exercises that were never saved, in the real program: a new exercise typed in
// is kept at every way out (SIGTERM from a logout or a shutdown, SIGHUP, the desktop session's
// end told by its session manager), offered by the next start's home window by kind and title,
// brought back by "Ouvrir" into an untitled editor, modified; "Supprimer" removes it, and so do
// saving the exercise and closing it without saving. A 20,000-question quiz's copy is written
// at SIGTERM too, however long it takes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { readFile, readdir, stat, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { Velmora, attendreQue, avant, dossiersEssai } from './lib/pilote.mjs';
import { delai } from '../lenteur.mjs';
import { fenetreParRole, titre, touches } from './outils-fenetres.mjs';
import { dialogueFichier, repondre, taper } from './lib/boites.mjs';
import { ouvrirParLesRecents } from './lib/recents.mjs';
import { preparerVQuiz, quiz, question, reponse } from '../pages/vquiz-outils.mjs';

const SESSION = process.env.VM_BUILD ? path.join(process.env.VM_BUILD, 'session_factice') : path.resolve('build/session_factice');
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };

// Every line of a child's standard output, each awaited by a pattern.
function lignes(flux) {
  const vues = [];
  const attentes = [];
  createInterface({ input: flux }).on('line', (l) => {
    vues.push(l);
    for (const a of [...attentes]) {
      if (a.motif.test(l)) {
        attentes.splice(attentes.indexOf(a), 1);
        a.resolve(l);
      }
    }
  });
  // Only lines seen from now on count.
  return (motif) => new Promise((resolve) => attentes.push({ motif, resolve }));
}

// A private session bus with the stand-in session manager on it.
async function sessionFactice() {
  const daemon = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], { stdio: ['ignore', 'pipe', 'ignore'] });
  const adresse = (await lignes(daemon.stdout)(/^unix:/)).trim();
  const gestionnaire = spawn(SESSION, [], { env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: adresse }, stdio: ['pipe', 'pipe', 'inherit'] });
  const ligne = lignes(gestionnaire.stdout);
  await ligne(/^pret$/);
  return {
    adresse,
    ligne,
    fin: () => gestionnaire.stdin.write('fin\n'),
    async arreter() {
      gestionnaire.kill('SIGTERM');
      daemon.kill('SIGTERM');
      await Promise.all([once(gestionnaire, 'exit'), once(daemon, 'exit')]).catch(() => {});
    },
  };
}

const dossierCopies = (d) => path.join(d.donnees, 'fr.tarnwick.velmora', 'secours');

// The copies on disk: [{ nom, texte, mode }], texte read as the exercise files' Latin-1.
async function copiesSurDisque(d) {
  const noms = (await readdir(dossierCopies(d)).catch(() => [])).filter((n) => n.endsWith('.copie')).sort();
  return Promise.all(noms.map(async (nom) => {
    const f = path.join(dossierCopies(d), nom);
    return { nom, texte: (await readFile(f)).toString('latin1'), mode: (await stat(f)).mode & 0o777 };
  }));
}

// The home window's offer, as the teacher reads it: one text per copy.
const offre = (accueil) => accueil.evaluer(`(() => {
  const lignes = [...document.querySelectorAll('#liste-copies .copie-secours')];
  return document.getElementById('copies-section').hidden ? [] : lignes.map((l) => l.querySelector('.quoi').innerText.replace(/\\s+/g, ' '));
})()`);

const cliquerCopie = (accueil, rang, bouton) =>
  accueil.evaluer(`(document.querySelectorAll('#liste-copies .copie-secours')[${rang}].querySelector('${bouton}').click(), true)`);

// The editor `etiquette` of `type`, once its model is there.
async function editeur(v, etiquette, type) {
  const id = await attendreQue(() => fenetreParRole(v, etiquette), { message: etiquette });
  const page = await v.page(`editeur-${type}.html`);
  await attendreQue(() => page.evaluer('!!window.M'), { message: `${etiquette} prêt` });
  return { id, page };
}

async function nouveau(v, accueil, etiquette, type) {
  await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: '${type}' })`);
  return editeur(v, etiquette, type);
}

// Real keys in the title field; answers the whole title.
async function taperTitre(id, page, texte) {
  await taper(id, page, '#titre', texte);
  await attendreQue(() => page.evaluer(`M.titre.endsWith(${JSON.stringify(texte)}) && modifie`), { message: 'saisie prise' });
  return page.evaluer('M.titre');
}

// The copy offered, opened: an untitled editor holding the typing, modified.
async function ouvrirOfferte(v, accueil, rang, etiquette, type, titreAttendu) {
  await cliquerCopie(accueil, rang, '.ouvrir-copie');
  const e = await editeur(v, etiquette, type);
  await attendreQue(() => e.page.evaluer(`M.titre === ${JSON.stringify(titreAttendu)} && modifie === true && chemin === null`),
    { message: `copie rendue : ${titreAttendu}` });
  assert.match(await titre(e.id), / \*/, 'marqué modifié');
  return e;
}

test('un exercice jamais enregistré : SIGTERM, SIGHUP et la fin de session gardent sa copie ; l’accueil la rend, l’enregistrer, la supprimer ou l’abandonner l’efface', async () => {
  const dossiers = await dossiersEssai();
  const session = await sessionFactice();
  const env = { ...ENV, DBUS_SESSION_BUS_ADDRESS: session.adresse };
  // Each way out ends a launch whose exercise was typed in; the next launch finds it offered.
  const FINS = [
    ['SIGTERM', (v) => v.proc.kill('SIGTERM')],
    ['SIGHUP', (v) => v.proc.kill('SIGHUP')],
    ['fin de session', () => {
      const reponse = session.ligne(/^reponse EndSession 1$/);
      session.fin();
      return avant(reponse, delai(120000), 'réponse à la fin de session');
    }],
  ];
  let quiz = null;
  let mix = null;
  try {
    for (const [fin, finir] of FINS) {
      const inscrit = session.ligne(/^inscrit velmora$/);
      const v = await Velmora.lancer({ dossiers, env });
      try {
        const accueil = await v.page('accueil.html');
        let e;
        if (!quiz) {
          assert.deepEqual(await accueil.evaluer('hp.secoursSansFichierListe()'), []);
          e = await nouveau(v, accueil, 'vm-0', 'jquiz');
        } else {
          const offerte = await attendreQue(async () => {
            const o = await offre(accueil);
            return o.length ? o : null;
          }, { message: 'copie offerte' });
          assert.equal(offerte.length, 1);
          assert.match(offerte[0], new RegExp(`^VQuiz — ${quiz.trim()} Copie du \\d`));
          e = await ouvrirOfferte(v, accueil, 0, 'vm-0', 'jquiz', quiz);
          // Taken over by this window: offered no more.
          assert.deepEqual(await accueil.evaluer('hp.secoursSansFichierListe()'), []);
          await attendreQue(async () => (await offre(accueil)).length === 0, { message: 'offre retirée' });
        }
        quiz = await taperTitre(e.id, e.page, quiz ? ` puis ${fin}` : `Quiz ${fin}`);
        // The last one also holds an exercise of another kind.
        if (fin === 'fin de session') {
          const m = await nouveau(v, accueil, 'vm-1', 'jmix');
          mix = await taperTitre(m.id, m.page, 'Phrases en vrac');
          await avant(inscrit, delai(60000), 'inscription auprès du gestionnaire de session');
        }
        assert.deepEqual((await copiesSurDisque(dossiers)).filter((c) => c.texte.includes(quiz)), [], 'aucune copie due avant deux minutes');
        await finir(v);
        assert.deepEqual(await v.finDans(120000), { code: 0, signal: null }, `fin sur ${fin}`);
        const copies = await copiesSurDisque(dossiers);
        assert.equal(copies.length, fin === 'fin de session' ? 2 : 1, `copies après ${fin}`);
        assert.ok(copies.some((c) => c.texte.includes(quiz)), `copie écrite sur ${fin}`);
        if (mix) assert.ok(copies.some((c) => c.texte.includes(mix)), 'copie du VMix');
        for (const c of copies) assert.equal(c.mode, 0o600, `${c.nom} privée`);
      } finally {
        await v.arreter();
      }
    }

    const v = await Velmora.lancer({ dossiers, env: ENV });
    try {
      const accueil = await v.page('accueil.html');
      const offerte = await attendreQue(async () => {
        const o = await offre(accueil);
        return o.length === 2 ? o : null;
      }, { message: 'deux copies offertes' });
      const rangMix = offerte.findIndex((t) => t.startsWith(`VMix — ${mix}`));
      assert.ok(rangMix >= 0, offerte.join(' | '));

      // "Supprimer", confirmed ("Non" is the default): the copy goes, from the list and the disk.
      await cliquerCopie(accueil, rangMix, '.supprimer-copie');
      await repondre(v, 'Tab', 'Return');
      await attendreQue(async () => (await offre(accueil)).length === 1, { message: 'copie supprimée de la liste' });
      const restantes = await copiesSurDisque(dossiers);
      assert.equal(restantes.length, 1);
      assert.ok(!restantes[0].texte.includes(mix));

      // Opened, then saved: the copy goes, the file holds the typing.
      const e = await ouvrirOfferte(v, accueil, 0, 'vm-0', 'jquiz', quiz);
      const fichier = path.join(dossiers.racine, 'quiz.jqz');
      await touches(e.id, 'ctrl+s');
      await dialogueFichier(v, fichier);
      await attendreQue(() => e.page.evaluer(`modifie === false && chemin === ${JSON.stringify(fichier)}`), { message: 'enregistré' });
      assert.match((await readFile(fichier)).toString('latin1'), new RegExp(quiz));
      await attendreQue(async () => (await copiesSurDisque(dossiers)).length === 0, { message: 'copie effacée à l’enregistrement' });

      // A new one closed without saving: its copy goes with it.
      const n = await nouveau(v, accueil, 'vm-1', 'jcloze');
      const abandon = await taperTitre(n.id, n.page, 'Brouillon');
      await n.page.evaluer('secoursEcrire()');
      await attendreQue(async () => (await copiesSurDisque(dossiers)).some((c) => c.texte.includes(abandon)), { message: 'copie du brouillon' });
      await v.fermerFenetreX(n.id);
      await repondre(v, 'Tab', 'Return');
      await attendreQue(async () => (await fenetreParRole(v, 'vm-1')) === null, { message: 'brouillon fermé' });
      await attendreQue(async () => (await copiesSurDisque(dossiers)).length === 0, { message: 'copie effacée à l’abandon' });
    } finally {
      await v.arreter();
    }
  } finally {
    await session.arreter();
  }
});

test('un quiz de 20 000 questions : SIGTERM attend sa copie, qui garde la saisie', async () => {
  const N = 20000;
  const dossiers = await dossiersEssai();
  const genre = await preparerVQuiz();
  const fichier = path.join(dossiers.racine, 'grand.jqz');
  await writeFile(fichier, genre.ecrire(quiz({ titre: 'Grand quiz', questions: Array.from({ length: N }, (_, q) =>
    question(String((q % 4) + 1), Array.from({ length: 4 }, (_, r) => reponse(`${q * 4 + r} é`, r === 1)),
      { texte: `Question ${q + 1} : combien font ${q} et ${q + 1} ?` })) })));
  const v = await Velmora.lancer({ dossiers, env: ENV });
  try {
    const accueil = await v.page('accueil.html');
    await ouvrirParLesRecents(v, accueil, fichier, 'jquiz');
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 120000, message: 'éditeur' });
    const page = await v.page('grand.jqz', { delai: 300000 });
    await attendreQue(() => page.evaluer(`!!window.M && M.questions.length === ${N} && chemin !== null`, { delai: 300000 }),
      { delai: 600000, pas: 500, message: 'quiz ouvert' });
    const texte = ' tape avant SIGTERM';
    await taper(id, page, '#titre', texte);
    await attendreQue(() => page.evaluer(`M.titre.endsWith(${JSON.stringify(texte)}) && modifie`, { delai: 120000 }),
      { delai: 120000, message: 'saisie prise' });
    v.proc.kill('SIGTERM');
    assert.deepEqual(await v.finDans(120000), { code: 0, signal: null });
    const copie = (await readFile(`${fichier}.bak`)).toString('latin1');
    assert.match(copie, /<title>Grand quiz tape avant SIGTERM<\/title>/);
    assert.equal((copie.match(/<question-record>/g) ?? []).length, N);
  } finally {
    await v.arreter();
  }
});
