// A teacher without a mouse, on the real program: keys only, from the home window to a quiz
// made, saved and made into a pupil page, then reopened from the recent files; a matching
// exercise and a gap-fill text made, saved and made into pages. After each key
// the focused control is checked: never the page body, never off screen or under another layer.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFile, readFile, readdir } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendreQue } from './lib/pilote.mjs';
import { avecNavigateurFactice } from './lib/navigateur-factice.mjs';
import { dialogueFichier, titreEst } from './lib/boites.mjs';
import { fenetreParRole, touches } from './outils-fenetres.mjs';
import { violationsGraves } from './lib/axe.mjs';
import { COUPES_ENTETE } from './lib/entete-coupe.mjs';
import { captureFenetre } from './lib/capture.mjs';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

const executer = promisify(execFile);
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };
// A real quiz whose first question's answers reach the foot of the work area at 1200×760.
const VOCABULAIRE = path.resolve('../shared/fixtures/hotpot/jquiz/vocabulaire-fr-multiselect-type4.jqz');

// The focused control as the teacher sees it: a name, and what is wrong with where it is. Its
// whole box counts: inside the work area's visible part when it lies in it, clear of the
// floating tool bar, and drawn by itself at its top, middle and foot.
const FOCUS = `(() => {
  const a = document.activeElement;
  if (!a || a === document.body || a === document.documentElement) return { nom: 'body', pb: 'corps de la page' };
  const nom = a.id || a.getAttribute('aria-label') || (a.closest('.fichier-recent')?.title ?? '') || a.textContent.trim().slice(0, 40);
  const r = a.getBoundingClientRect();
  const de = (x) => Math.round(x.top) + '–' + Math.round(x.bottom);
  const travail = document.getElementById('travail');
  const barre = document.querySelector('.barre.flottante');
  let pb = '';
  if (a.closest('[inert]')) pb = 'inerte';
  else if (r.width === 0 || r.height === 0) pb = 'invisible';
  else if (r.top < 0 || r.left < 0 || r.bottom > innerHeight || r.right > innerWidth) pb = 'hors de la fenêtre (' + de(r) + ')';
  else if (travail && travail.contains(a) && r.height <= travail.clientHeight) {
    const t = travail.getBoundingClientRect();
    const haut = t.top + travail.clientTop, bas = haut + travail.clientHeight;
    if (r.top < haut - 0.5 || r.bottom > bas + 0.5) pb = 'coupé par la zone de travail (' + de(r) + ' hors de ' + Math.round(haut) + '–' + Math.round(bas) + ')';
  }
  if (!pb && barre && !barre.contains(a)) {
    const b = barre.getBoundingClientRect();
    if (r.bottom > b.top + 0.5 && r.top < b.bottom && r.right > b.left && r.left < b.right) pb = 'sous la barre flottante (' + de(r) + ', barre dès ' + Math.round(b.top) + ')';
  }
  if (!pb) {
    // What is drawn at its top, middle and foot is itself (or what it holds), not a layer over it.
    const x = Math.min(innerWidth - 1, r.left + r.width / 2);
    for (const y of [r.top + Math.min(2, r.height / 2), r.top + r.height / 2, r.bottom - Math.min(2, r.height / 2)]) {
      const e = document.elementFromPoint(x, Math.min(innerHeight - 1, y));
      if (e && !a.contains(e) && !e.contains(a) && !(a.labels && [...a.labels].some((l) => l.contains(e)))) {
        pb = 'sous ' + (e.id || e.className || e.tagName) + ' à y ' + Math.round(y);
        break;
      }
    }
  }
  return { nom, pb };
})()`;

// Buttons whose icon touches the text after it, among those shown.
const ICONES_COLLEES = `[...document.querySelectorAll('button svg.ico')].filter((ic) => {
  const suite = ic.nextSibling;
  if (!ic.getClientRects().length || !suite || !/\\S/.test(suite.textContent)) return false;
  const r = document.createRange();
  r.selectNodeContents(suite);
  const texte = [...r.getClientRects()].find((x) => x.width > 0);
  return !!texte && texte.left - ic.getBoundingClientRect().right < 3;
}).map((ic) => ic.closest('button').id || ic.closest('button').textContent.trim())`;

// Keys pressed on the window, then the focus read once it has moved (or `attendu` holds).
async function cle(fenetre, page, etapes, touche, attendu) {
  const avant = await page.evaluer(FOCUS).catch(() => null);
  await touches(fenetre, touche);
  const f = await attendreQue(async () => {
    const x = await page.evaluer(FOCUS);
    if (attendu) return attendu(x.nom) ? x : null;
    return !avant || x.nom !== avant.nom ? x : null;
  }, { delai: 30000, message: `focus après ${touche} (${etapes.at(-1)?.join(' ') ?? ''})` });
  etapes.push([touche, f.nom, f.pb]);
  return f.nom;
}

// Tab until the control `nom` has the focus, every stop on the way checked.
async function tabVers(fenetre, page, etapes, nom, max = 40, touche = 'Tab') {
  for (let i = 0; i < max; i++) {
    if ((await cle(fenetre, page, etapes, touche)) === nom) return;
  }
  throw new Error(`« ${nom} » jamais atteint : ${etapes.slice(-max).map((e) => e[1]).join(' → ')}`);
}

// The dialogs that "⋯ Autres actions" opens, by keys: Tab to it, Down opens it, Down to the
// item, Enter; the dialog checked with axe-core (names holding their labels), then Escape
// closes it and the focus comes back to the page's controls.
const DIALOGUES = [['t-papier', '#voile-papier'], ['t-scorm', '#voile-scorm'], ['t-ia', '#voile-ia']];
async function dialoguesParLeMenu(fenetre, page, etapes) {
  const fautes = [];
  for (const [article, voile] of DIALOGUES) {
    if (etapes.at(-1)[1] !== 't-plus') await tabVers(fenetre, page, etapes, 't-plus', 60);
    await cle(fenetre, page, etapes, 'Down');
    for (let i = 0; i < 12 && etapes.at(-1)[1] !== article; i++) await cle(fenetre, page, etapes, 'Down');
    assert.equal(etapes.at(-1)[1], article);
    await cle(fenetre, page, etapes, 'Return', () => true);
    await attendreQue(() => page.evaluer(`!document.querySelector('${voile}').hidden && document.querySelector('${voile}').contains(document.activeElement)`),
      { message: `${voile} ouvert, focus dedans` });
    for (const v_ of await violationsGraves(page, voile, { regles: ['label-content-name-mismatch'] })) fautes.push(`${voile} : ${v_}`);
    await cle(fenetre, page, etapes, 'Escape');
    await attendreQue(() => page.evaluer(`document.querySelector('${voile}').hidden`), { message: `${voile} fermé` });
  }
  return fautes;
}

// A real quiz opened with Ctrl+O in the VQuiz window, two answers added with "+ Réponse", then
// Tab through the question's answers from the first to the button: each stop checked, the
// last rows at the foot of the work area. Saved in place, so the window closes without a question.
async function reponsesAuClavier(v, fenetre, page, etapes) {
  const fichier = path.join(v.dossiers.racine, 'vocabulaire.jqz');
  await copyFile(VOCABULAIRE, fichier);
  await touches(fenetre, 'ctrl+o');
  await dialogueFichier(v, fichier, { ouvrir: true });
  await titreEst(fenetre, 'VQuiz — vocabulaire.jqz — Velmora');
  const n = await attendreQue(() => page.evaluer(`window.chemin === ${JSON.stringify(fichier)} && M.questions[sel].reponses.length`),
    { message: 'quiz réel ouvert' });
  await tabVers(fenetre, page, etapes, 'r-ajout', 80);
  for (let i = 0; i < 2; i++) await cle(fenetre, page, etapes, 'Return', (x) => x === 'r-ajout');
  await attendreQue(() => page.evaluer(`M.questions[sel].reponses.length === ${n + 2}`), { message: 'deux réponses ajoutées' });
  await tabVers(fenetre, page, etapes, 'Réponse 1', 40, 'shift+Tab');
  await tabVers(fenetre, page, etapes, `Réponse ${n + 2}`, 40);
  await tabVers(fenetre, page, etapes, 'r-ajout', 10);
  await touches(fenetre, 'ctrl+s');
  await titreEst(fenetre, 'VQuiz — vocabulaire.jqz — Velmora');
  await attendreQue(() => page.evaluer('!window.modifie'), { message: 'quiz réel enregistré' });
}

async function taper(page, texte, champ) {
  await executer('xdotool', ['type', '--delay', '30', texte]);
  await attendreQue(() => page.evaluer(`document.activeElement.value.endsWith(${JSON.stringify(texte)})`),
    { delai: 30000, message: `« ${texte} » dans ${champ}` });
}

test('un quiz fait, enregistré, publié et rouvert, puis un appariement et un texte à trous, sans souris', async () => {
  const { dossiers, recues } = await avecNavigateurFactice();
  const v = await Velmora.lancer({ dossiers, env: ENV });
  const etapes = [];
  try {
    const accueil = await v.page('accueil.html');
    const [maison] = await attendreQue(() => v.fenetresX('Velmora'), { message: 'fenêtre d’accueil' });
    await attendreQue(() => accueil.evaluer(`document.readyState === 'complete' && !!document.getElementById('b-jquiz')`));

    // Home window: Shift+Tab from its first control goes round to its last and Tab back,
    // the page body never between them; then Tab to the VQuiz tile, Enter opens its editor.
    await tabVers(maison, accueil, etapes, 'b-mode');
    await cle(maison, accueil, etapes, 'shift+Tab');
    assert.equal(await cle(maison, accueil, etapes, 'Tab'), 'b-mode');
    await tabVers(maison, accueil, etapes, 'b-jquiz');
    await touches(maison, 'Return');
    const fenetre = await attendreQue(() => fenetreParRole(v, 'vm-0'), { message: 'éditeur ouvert' });
    const page = await v.page('editeur-jquiz.html');
    await attendreQue(() => page.evaluer(`!!window.M && document.activeElement.id === 'titre'`), { message: 'éditeur prêt, titre focalisé' });
    etapes.push(['(ouverture)', 'titre', '']);
    // The editor under axe-core, the names holding their visible labels included.
    assert.deepEqual(await violationsGraves(page, 'html', { regles: ['label-content-name-mismatch'] }), []);

    await touches(fenetre);
    await taper(page, 'Capitales', 'titre');
    await tabVers(fenetre, page, etapes, 'q-texte');
    await taper(page, 'Capitale de la France ?', 'q-texte');
    await tabVers(fenetre, page, etapes, 'Réponse 1');
    await taper(page, 'Paris', 'Réponse 1');
    await tabVers(fenetre, page, etapes, 'Juste 1');
    await cle(fenetre, page, etapes, 'space', () => true);
    // A new question has one answer: "+ Réponse" three times makes four, the focus kept on
    // the button; Shift+Tab goes back up to the second.
    await tabVers(fenetre, page, etapes, 'r-ajout');
    for (let i = 0; i < 3; i++) await cle(fenetre, page, etapes, 'Return', (n) => n === 'r-ajout');
    await attendreQue(() => page.evaluer(`M.questions[0].reponses.length === 4`), { message: 'trois réponses ajoutées' });
    await tabVers(fenetre, page, etapes, 'Réponse 2', 20, 'shift+Tab');
    await taper(page, 'Lyon', 'Réponse 2');
    // "Supprimer la dernière" twice: the two empty rows go, the focus stays on the button.
    await tabVers(fenetre, page, etapes, 'r-suppr');
    for (let i = 0; i < 2; i++) await cle(fenetre, page, etapes, 'space', (n) => n === 'r-suppr');
    await attendreQue(() => page.evaluer(`M.questions[0].reponses.length === 2`), { message: 'deux réponses retirées' });
    assert.deepEqual(await page.evaluer(`[M.titre, M.questions[0].texte, M.questions[0].reponses.map((r) => [r.texte, r.correct])]`),
      ['Capitales', 'Capitale de la France ?', [['Paris', true], ['Lyon', false]]]);

    // Ctrl+S: the save dialog, its name typed; the title follows.
    const fichier = path.join(dossiers.racine, 'capitales.jqz');
    await touches(fenetre, 'ctrl+s');
    await dialogueFichier(v, fichier);
    await titreEst(fenetre, 'VQuiz — capitales.jqz — Velmora');
    assert.match(await readFile(fichier, 'latin1'), /Capitale de la France \?/);
    await attendreQue(() => page.evaluer(FOCUS).then((f) => f.nom === 'r-suppr'), { message: 'focus rendu après l’enregistrement' });
    etapes.push(['ctrl+s', 'r-suppr', '']);
    // Tab from the last control goes round to the menu bar's "Fichier", Shift+Tab back.
    await tabVers(fenetre, page, etapes, 'Fichier', 60);
    await cle(fenetre, page, etapes, 'shift+Tab');
    assert.equal(await cle(fenetre, page, etapes, 'Tab'), 'Fichier');
    await cle(fenetre, page, etapes, 'shift+Tab');
    assert.deepEqual(await dialoguesParLeMenu(fenetre, page, etapes), []);

    // Ctrl+W makes the pupil page through the save dialog, then hands it to the browser.
    const cible = path.join(dossiers.racine, 'capitales.htm');
    await touches(fenetre, 'ctrl+w');
    await dialogueFichier(v, cible);
    await attendreQue(async () => (await readdir(dossiers.racine)).includes('capitales.htm'), { message: 'page écrite' });
    await attendreQue(async () => (await recues()).includes(cible), { message: 'page ouverte' });
    assert.match(await readFile(cible, 'utf8'), /Capitale de la France/);

    // F10 then the arrows down Fichier to "Fichiers récents", Enter: the home window comes
    // forward with its list of recent files taking the keyboard.
    await cle(fenetre, page, etapes, 'F10', (n) => n === 'Fichier' || /Fichier/.test(n));
    await cle(fenetre, page, etapes, 'Down', (n) => n !== 'Fichier');
    for (let i = 0; i < 20 && !/^Fichiers récents/.test(etapes.at(-1)[1]); i++) await cle(fenetre, page, etapes, 'Down');
    assert.match(etapes.at(-1)[1], /^Fichiers récents/);
    await touches(fenetre, 'Return');
    await attendreQue(() => accueil.evaluer(`document.activeElement.closest('.fichier-recent')?.title === ${JSON.stringify(fichier)}`),
      { message: 'liste des fichiers récents focalisée' });
    etapes.push(['Return', fichier, '']);

    // The editor closed with Ctrl+Q (nothing to save), the file reopened from the list with Enter.
    await touches(fenetre, 'ctrl+q');
    await attendreQue(async () => !(await fenetreParRole(v, 'vm-0')), { message: 'éditeur fermé' });
    await attendreQue(() => accueil.evaluer(FOCUS).then((f) => f.nom === fichier), { message: 'focus gardé sur le fichier' });
    await touches(maison, 'Return');
    const rouverte = await attendreQue(() => fenetreParRole(v, 'vm-1'), { message: 'fichier rouvert' });
    const page2 = await v.page('editeur-jquiz.html');
    await attendreQue(() => page2.evaluer(`!!window.M && M.titre === 'Capitales' && document.activeElement.id === 'titre'`),
      { message: 'quiz rouvert, titre focalisé' });
    await titreEst(rouverte, 'VQuiz — capitales.jqz — Velmora');
    await reponsesAuClavier(v, rouverte, page2, etapes);

    // A matching exercise the same way, from the home window: two pairs typed, saved, made
    // into a page.
    await touches(rouverte, 'ctrl+q');
    await attendreQue(async () => !(await fenetreParRole(v, 'vm-1')), { message: 'quiz fermé' });
    await tabVers(maison, accueil, etapes, 'b-jmatch', 20, 'shift+Tab');
    await touches(maison, 'Return');
    const fm = await attendreQue(() => fenetreParRole(v, 'vm-2'), { message: 'VMatch ouvert' });
    const pm = await v.page('editeur-jmatch.html');
    await attendreQue(() => pm.evaluer(`!!window.M && document.activeElement.id === 'titre'`), { message: 'VMatch prêt, titre focalisé' });
    etapes.push(['(ouverture)', 'titre', '']);
    await touches(fm);
    await taper(pm, 'Animaux', 'titre');
    await tabVers(fm, pm, etapes, 'Élément de gauche 1');
    await taper(pm, 'chat', 'gauche 1');
    await tabVers(fm, pm, etapes, 'Élément de droite 1');
    await taper(pm, 'cat', 'droite 1');
    await tabVers(fm, pm, etapes, 'b-ajout');
    await cle(fm, pm, etapes, 'Return', () => true);
    await attendreQue(() => pm.evaluer(`M.paires.length === 2`), { message: 'paire ajoutée' });
    // The new pair's first field, by keyboard only.
    await tabVers(fm, pm, etapes, 'Élément de gauche 2', 30, 'shift+Tab');
    await taper(pm, 'chien', 'gauche 2');
    await tabVers(fm, pm, etapes, 'Élément de droite 2');
    await taper(pm, 'dog', 'droite 2');
    assert.deepEqual(await pm.evaluer(`[M.titre, M.paires.map((p) => [p.g, p.d])]`), ['Animaux', [['chat', 'cat'], ['chien', 'dog']]]);
    const appariement = path.join(dossiers.racine, 'animaux.jmt');
    await touches(fm, 'ctrl+s');
    await dialogueFichier(v, appariement);
    await titreEst(fm, 'VMatch — animaux.jmt — Velmora');
    const pageM = path.join(dossiers.racine, 'animaux.htm');
    await touches(fm, 'ctrl+w');
    await dialogueFichier(v, pageM);
    await attendreQue(async () => (await recues()).includes(pageM), { message: 'page VMatch ouverte' });
    assert.match(await readFile(pageM, 'utf8'), /chien/);

    // A gap-fill text: the gap typed as [[answer]] in the text, saved, made into a page.
    await touches(fm, 'ctrl+q');
    await attendreQue(async () => !(await fenetreParRole(v, 'vm-2')), { message: 'VMatch fermé' });
    await tabVers(maison, accueil, etapes, 'b-jcloze', 5);
    await touches(maison, 'Return');
    const fc = await attendreQue(() => fenetreParRole(v, 'vm-3'), { message: 'VCloze ouvert' });
    const pc = await v.page('editeur-jcloze.html');
    await attendreQue(() => pc.evaluer(`!!window.M && document.activeElement.id === 'titre'`), { message: 'VCloze prêt, titre focalisé' });
    etapes.push(['(ouverture)', 'titre', '']);
    await touches(fc);
    await taper(pc, 'Capitales', 'titre');
    await tabVers(fc, pc, etapes, 'texte');
    const phrase = 'Paris est la [[capitale]] de la France.';
    await executer('xdotool', ['type', '--delay', '30', phrase]);
    await attendreQue(() => pc.evaluer(`document.getElementById('texte').value === ${JSON.stringify(phrase)}`), { message: 'texte tapé' });
    const trous = path.join(dossiers.racine, 'capitales.jcl');
    await touches(fc, 'ctrl+s');
    await dialogueFichier(v, trous);
    await titreEst(fc, 'VCloze — capitales.jcl — Velmora');
    assert.match(await readFile(trous, 'latin1'), /capitale/);
    const pageC = path.join(dossiers.racine, 'capitales-trous.htm');
    await touches(fc, 'ctrl+w');
    await dialogueFichier(v, pageC);
    await attendreQue(async () => (await recues()).includes(pageC), { message: 'page VCloze ouverte' });
    assert.match(await readFile(pageC, 'utf8'), /Paris est la/);
    etapes.push(['ctrl+w', (await pc.evaluer(FOCUS)).nom, (await pc.evaluer(FOCUS)).pb]);
  } catch (e) {
    // The last steps before the fault: key, focused control, fault (the whole table would
    // bury the error in a long test log).
    console.log(etapes.slice(-40).map((x) => x.join(' | ')).join('\n'));
    throw e;
  } finally {
    await v.arreter();
  }
  const fautes = etapes.filter((e) => e[2]);
  assert.deepEqual(fautes, [], 'focus perdu ou caché');
});

// The nine editors at GNOME's large-text factors: each opens with the keyboard on its first
// field, wraps Tab round its ends, fits its window (a laptop's too), and axe-core finds no
// serious fault in it, nor in its configuration, worksheet, SCORM and assistant dialogs;
// pictures kept under VM_CAPTURES.
const TYPES = ['jmatch', 'jquiz', 'jcloze', 'jmix', 'jcross', 'jmm', 'jtl', 'jspeak', 'quellan'];
test('les neuf éditeurs en grand texte : premier champ focalisé, rien de coupé, axe-core sans faute grave', async () => {
  const captures = process.env.VM_CAPTURES;
  for (const facteur of ['1.25', '1.5']) {
    const v = await Velmora.lancer({ env: { ...ENV, GDK_DPI_SCALE: facteur } });
    const fautes = [];
    try {
      const accueil = await v.page('accueil.html');
      for (const [n, type] of TYPES.entries()) {
        await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: '${type}' })`);
        const fenetre = await attendreQue(() => fenetreParRole(v, `vm-${n}`), { message: `éditeur ${type}` });
        const page = await v.page(`editeur-${type}.html`);
        await attendreQue(() => page.evaluer(`!!window.M && document.readyState === 'complete' && document.fonts.status === 'loaded'`),
          { message: `${type} prêt` });
        const f = await attendreQue(() => page.evaluer(FOCUS).then((x) => (x.nom === 'body' ? null : x)), { message: `${type} : premier champ` });
        if (f.pb) fautes.push(`${facteur} ${type} : focus ${f.nom} ${f.pb}`);
        // Nothing wider than the window: the page never scrolls sideways.
        if (await page.evaluer(`document.documentElement.scrollWidth > innerWidth + 1`)) fautes.push(`${facteur} ${type} : plus large que la fenêtre`);
        for (const v_ of await violationsGraves(page, 'html', { regles: ['label-content-name-mismatch'] })) fautes.push(`${facteur} ${type} : ${v_}`);
        // From the menu bar (F10), Shift+Tab goes round to the last control and Tab back, never
        // through the page body.
        const tour = [];
        await cle(fenetre, page, tour, 'F10', (n) => n === 'Fichier');
        await cle(fenetre, page, tour, 'shift+Tab');
        await cle(fenetre, page, tour, 'Tab');
        if (tour.at(-1)[1] !== 'Fichier') tour.at(-1)[2] ||= 'pas revenu à « Fichier »';
        for (const e of tour.filter((x) => x[2])) fautes.push(`${facteur} ${type} : ${e.join(' ')}`);
        await touches(fenetre, 'Escape');
        if (type === 'jquiz') {
          await touches(fenetre, 'F8');
          await attendreQue(() => page.evaluer(`!document.getElementById('voile-config').hidden`), { message: 'configuration ouverte' });
          for (const v_ of await violationsGraves(page, '#config', { regles: ['label-content-name-mismatch'] })) fautes.push(`${facteur} configuration : ${v_}`);
          for (const b of await page.evaluer(ICONES_COLLEES)) fautes.push(`${facteur} icône collée à son texte : ${b}`);
          if (captures) await captureFenetre(fenetre, path.join(captures, `configuration-texte-${facteur}.png`));
          await touches(fenetre, 'Escape');
          await attendreQue(() => page.evaluer(`document.getElementById('voile-config').hidden`), { message: 'configuration fermée' });
        }
        // The worksheet, SCORM and assistant dialogs, where the editor has them: whole in the
        // window, above the menu bar, no serious axe fault (every editor's at 1.5, VQuiz's at both).
        if (type === 'jquiz' || facteur === '1.5') {
          for (const [bouton, voile] of DIALOGUES) {
            if (!(await page.evaluer(`!!document.getElementById('${bouton}') && !!document.querySelector('${voile}')`))) continue;
            await page.evaluer(`document.getElementById('${bouton}').click()`);
            await attendreQue(() => page.evaluer(`!document.querySelector('${voile}').hidden`), { message: `${type} ${voile} ouvert` });
            const pb = await page.evaluer(`(() => {
              const boite = document.querySelector('${voile}').firstElementChild, r = boite.getBoundingClientRect();
              if (r.top < 0 || r.left < 0 || r.bottom > innerHeight + 1 || r.right > innerWidth + 1) return 'coupé';
              const haut = document.elementFromPoint(r.left + r.width / 2, r.top + 4);
              return boite.contains(haut) ? '' : 'sous ' + (haut && (haut.id || haut.className));
            })()`);
            if (pb) fautes.push(`${facteur} ${type} ${voile} : ${pb}`);
            for (const v_ of await violationsGraves(page, voile, { regles: ['label-content-name-mismatch'] })) fautes.push(`${facteur} ${type} ${voile} : ${v_}`);
            if (captures) await captureFenetre(fenetre, path.join(captures, `${voile.slice(7)}-${type}-texte-${facteur}.png`));
            // The assistant's settings, in a mode of each kind: local (its server's state), a
            // service with a personal key, a service at an address to type.
            if (voile === '#voile-ia' && type === 'jquiz') {
              await page.evaluer(`document.getElementById('ia-reglages').click()`);
              await attendreQue(() => page.evaluer(`!document.getElementById('ia-reglages-bloc').hidden`), { message: 'réglages de l’assistant' });
              for (const mode of ['ollama', 'openai', 'autre']) {
                await page.evaluer(`(() => { const m = document.getElementById('ia-mode'); m.value = '${mode}'; m.dispatchEvent(new Event('change')); return true; })()`);
                await attendreQue(() => page.evaluer(`document.getElementById('ia-endpoint-bloc').hidden === ${mode !== 'autre'}`), { message: `mode ${mode}` });
                for (const v_ of await violationsGraves(page, voile, { regles: ['label-content-name-mismatch'] })) fautes.push(`${facteur} réglages de l’assistant (${mode}) : ${v_}`);
              }
              // The box scrolled down to the settings (at 1.5 it must scroll) still shows its close button.
              const tete = await page.evaluer(`(() => {
                const x = document.getElementById('ia-x'), r = x.getBoundingClientRect();
                return x.contains(document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2)) && (${facteur === '1.5'} ? document.getElementById('ia-boite').scrollTop > 0 : true);
              })()`);
              if (!tete) fautes.push(`${facteur} réglages de l’assistant : « Fermer » caché ou boîte non défilée`);
              if (captures) await captureFenetre(fenetre, path.join(captures, `ia-reglages-texte-${facteur}.png`));
            }
            // Escape closes each of them in every editor.
            await touches(fenetre, 'Escape');
            await attendreQue(() => page.evaluer(`document.querySelector('${voile}').hidden`), { message: `${type} ${voile} fermé` });
          }
        }
        // A real quiz's answers, by Tab, each whole above the floating bar at large text.
        if (type === 'jquiz' && facteur === '1.5') {
          const pas = [];
          await reponsesAuClavier(v, fenetre, page, pas);
          for (const e of pas.filter((x) => x[2])) fautes.push(`${facteur} réponses : ${e.join(' ')}`);
        }
        if (captures) await captureFenetre(fenetre, path.join(captures, `${type}-texte-${facteur}.png`));
        await page.evaluer('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))');
        for (const c of await page.evaluer(COUPES_ENTETE)) fautes.push(`${facteur} ${type} : en-tête, ${c}`);
        if (facteur === '1.5') {
          // Down to a laptop's screen (1366×768): its work area scrolls, still nothing wider than
          // the window and no serious axe fault.
          await executer('xdotool', ['windowsize', '--sync', fenetre, '1366', '700']).catch(() => {});
          await attendreQue(() => page.evaluer(`innerWidth < 920 && innerHeight < 480`), { message: `${type} réduit` });
          if (await page.evaluer(`document.documentElement.scrollWidth > innerWidth + 1`)) fautes.push(`portable ${type} : plus large que la fenêtre`);
          // The header settles on the next frames; then no format list nor create button is cut.
          await page.evaluer('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))');
          for (const c of await page.evaluer(COUPES_ENTETE)) fautes.push(`portable ${type} : en-tête, ${c}`);
          for (const v_ of await violationsGraves(page, 'html', { regles: ['label-content-name-mismatch'] })) fautes.push(`portable ${type} : ${v_}`);
          if (captures) await captureFenetre(fenetre, path.join(captures, `${type}-texte-1.5-portable.png`));
        }
        await v.fermerFenetreX(fenetre);
        await attendreQue(async () => !(await fenetreParRole(v, `vm-${n}`)), { message: `${type} fermé` });
      }
    } finally {
      await v.arreter();
    }
    assert.deepEqual(fautes, [], facteur);
  }
});
