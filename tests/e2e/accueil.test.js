// The home window on the real program: tiles and version line, language change, recent files,
// bringing the home window back, the mode shared between documents, the clipboard read and
// the manual notice.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readFile, readdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendreQue, attendre, dossiersEssai } from './lib/pilote.mjs';
import { fenetreParRole, touches } from './outils-fenetres.mjs';
import { violationsGraves } from './lib/axe.mjs';
import { captureFenetre } from './lib/capture.mjs';

test('the home window shows the nine tiles, the version line and the mode button', async () => {
  const v = await Velmora.lancer();
  try {
    const page = await v.page('accueil.html');
    const r = await page.evaluer(`({
      tuiles: [...document.querySelectorAll('.grille button.type')].map((b) => b.id),
      version: document.getElementById('version').textContent,
      visible: getComputedStyle(document.querySelector('.ligne-version')).display !== 'none',
      mode: document.getElementById('b-mode').title,
      icones: document.querySelectorAll('#b-ouvrir svg.ico, #b-manuel svg.ico').length,
      images: [...document.images].filter((i) => i.complete && i.naturalWidth === 256).length,
      recents: getComputedStyle(document.getElementById('fichiers-recents-section')).display,
    })`);
    assert.deepEqual(r.tuiles, ['b-jmatch', 'b-jquiz', 'b-jcloze', 'b-jmix', 'b-jcross', 'b-jmm', 'b-jtl', 'b-jspeak', 'b-quellan']);
    assert.match(r.version, /^Version (0\.24\.0 \(bêta\)|bêta) — VMatch et variantes, VQuiz, VCloze, VMix, VCross, VMap, VLine, VSpeak$/);
    assert.equal(r.visible, true);
    assert.equal(r.mode, 'Thème clair — cliquer pour changer');
    assert.equal(r.icones, 2);
    assert.equal(r.images, 10, 'the logo and the nine module pictures are served');
    assert.equal(r.recents, 'none');
    // No serious accessibility fault (contrast, names, roles), light and dark.
    assert.deepEqual(await violationsGraves(page), [], 'clair');
    await page.evaluer(`(vmMode.choisir('sombre'), true)`);
    await attendreQue(() => page.evaluer(`document.documentElement.dataset.mode === 'sombre'`), { message: 'mode sombre' });
    assert.deepEqual(await violationsGraves(page), [], 'sombre');
    await page.evaluer(`(vmMode.choisir('clair'), true)`);
  } finally {
    await v.arreter();
  }
});

// GNOME's large-text factors zoom the pages: the home window grows with them, and its content
// fits whole, nothing cut or laid over another part (pictures kept under VM_CAPTURES).
test('with large text (1.25 and 1.5) the home window grows to hold its content whole', async () => {
  for (const facteur of ['1.25', '1.5']) {
    const v = await Velmora.lancer({ env: { GDK_DPI_SCALE: facteur, GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' } });
    try {
      const page = await v.page('accueil.html');
      const [id] = await attendreQue(() => v.fenetresX('Velmora'), { message: 'fenêtre X' });
      await attendreQue(() => page.evaluer(`document.fonts.status === 'loaded' && [...document.images].every((i) => i.complete)`),
        { message: 'page dessinée' });
      const taille = await v.geometrie(id);
      assert.ok(taille.largeur > 560 && taille.hauteur > 690, `${facteur} : ${JSON.stringify(taille)}`);
      const defauts = await page.evaluer(`(() => {
        const vu = (s) => [...document.querySelectorAll(s)].filter((e) => e.getClientRects().length);
        const nom = (e) => e.id || e.className || e.tagName;
        const r = (e) => e.getBoundingClientRect();
        const pbs = [];
        // Each control whole in the window.
        for (const e of vu('button, select, h1, .accroche, #version')) {
          const b = r(e);
          if (b.left < 0 || b.top < 0 || b.right > innerWidth + 0.5 || b.bottom > innerHeight + 0.5) pbs.push('hors fenêtre : ' + nom(e));
        }
        // No text runs out of its tile.
        for (const e of vu('button.type .txt, button.type b, button.type .desc')) {
          const t = r(e.closest('button'));
          if (e.scrollWidth > e.clientWidth + 1 || r(e).right > t.right + 0.5) pbs.push('texte coupé : ' + e.textContent);
        }
        // The heading and the language and mode controls apart.
        const a = r(document.querySelector('.entete h1')), c = r(document.getElementById('choix-langue'));
        if (a.right > c.left && a.left < c.right && a.bottom > c.top && a.top < c.bottom) pbs.push('titre sous le choix de langue');
        return pbs;
      })()`);
      assert.deepEqual(defauts, [], facteur);
      await captureFenetre(id, path.join(process.env.VM_CAPTURES || v.dossiers.racine, `accueil-texte-${facteur}.png`));
    } finally {
      await v.arreter();
    }
  }
});

test('a language change reloads the home page in that language and writes langue.txt; an editor open meanwhile keeps its own, in its dialogs too', async () => {
  const dossiers = await dossiersEssai();
  const documents = path.join(dossiers.racine, 'Documents');
  await mkdir(documents);
  await writeFile(path.join(dossiers.config, 'user-dirs.dirs'), `XDG_DOCUMENTS_DIR="${documents}"\n`);
  const v = await Velmora.lancer({ dossiers });
  try {
    let page = await v.page('accueil.html');
    // A quiz editor, open in French before the change.
    await page.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'jquiz' })`);
    const id = await attendreQue(() => fenetreParRole(v, 'vm-0'), { message: 'éditeur' });
    const editeur = await v.page('editeur-jquiz.html');
    await attendreQue(() => editeur.evaluer(`!!window.M && document.documentElement.lang === 'fr'`), { message: 'éditeur prêt' });
    // Deferred, so that the evaluation answers before the page reloads.
    await page.evaluer(`void setTimeout(() => {
      const s = document.getElementById('langue');
      s.value = 'de';
      s.dispatchEvent(new Event('change'));
    }, 50)`);
    const fichier = path.join(v.dossiers.config, 'Velmora', 'langue.txt');
    await attendreQue(async () => (await readFile(fichier, 'utf8')) === 'de', { message: 'langue.txt' });
    page = await v.page('accueil.html');
    const r = await attendreQue(async () => {
      const x = await page.evaluer(`({ lang: document.documentElement.lang, desc: document.querySelector('#b-jcloze .desc').textContent,
        choix: document.getElementById('langue').value })`);
      return x.lang === 'de' ? x : null;
    }, { message: 'page en allemand' });
    assert.deepEqual(r, { lang: 'de', desc: 'Lückentext', choix: 'de' });

    // The editor keeps French, and says above its work area, whole, to reopen it.
    const note = await attendreQue(() => editeur.evaluer(`(() => {
      const n = document.getElementById('note-langue');
      if (!n || n.hidden) return null;
      const r = n.getBoundingClientRect();
      return { texte: n.textContent, lang: document.documentElement.lang, bouton: document.getElementById('t-enreg').textContent.trim(),
        entiere: n.scrollWidth <= n.clientWidth + 1 && n.scrollHeight <= n.clientHeight + 1 && r.left >= 0 && r.right <= innerWidth && r.bottom <= innerHeight };
    })()`), { message: 'note de langue' });
    assert.deepEqual(note, { texte: "Langue de l'interface changée : fermez puis rouvrez cet éditeur pour l'avoir dans la nouvelle langue.",
      lang: 'fr', bouton: 'Enregistrer', entiere: true });
    // Its save dialog speaks French too: Alt+E is its "_Enregistrer" (the German "_Speichern"
    // takes Alt+S), which saves the proposed name in the documents folder.
    await touches(id, 'ctrl+s');
    const boite = await attendreQue(() => fenetreParRole(v, 'GtkFileChooserDialog'), { message: 'boîte d’enregistrement' });
    await attendreQue(async () => {
      await touches(boite, 'alt+e');
      return (await readdir(documents)).some((f) => f.endsWith('.jqz'));
    }, { delai: 30000, pas: 1000, message: 'enregistré par « _Enregistrer »' });
  } finally {
    await v.arreter();
  }
});

test('a file added to the recent list elsewhere appears at the next refresh; "×" removes it', async () => {
  const v = await Velmora.lancer();
  try {
    let page = await v.page('accueil.html');
    const exo = path.join(v.dossiers.racine, 'animaux.jqz');
    await writeFile(exo, '<?xml version="1.0"?><hotpot-jquiz-file></hotpot-jquiz-file>');
    const dossier = path.join(v.dossiers.config, 'Velmora');
    await mkdir(dossier, { recursive: true });
    const liste = path.join(dossier, 'fichiers-recents.json');
    await writeFile(liste, JSON.stringify([{ chemin: exo, date: 1, nom: 'animaux.jqz', type: 'jquiz' }], null, 2));
    const boites = `[...document.querySelectorAll('.fichier-recent')].map((b) => [b.title, b.querySelector('.nom').textContent,
      b.querySelector('img').getAttribute('src')])`;
    const vues = await attendreQue(async () => {
      const b = await page.evaluer(boites);
      return b.length ? b : null;
    }, { message: 'liste des fichiers récents' });
    assert.deepEqual(vues, [[exo, 'animaux.jqz', 'module-vquiz.png']]);
    assert.equal(await page.evaluer(`getComputedStyle(document.getElementById('fichiers-recents-section')).display !== 'none'`), true);
    // The file's box stays above the buttons, in French and in German (longer texts): it went
    // under them once the tiles left its section less than one row.
    const aDecouvert = `(() => {
      const b = document.querySelector('.fichier-recent').getBoundingClientRect();
      const pied = document.querySelector('.pied').getBoundingClientRect();
      const centre = document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2);
      return { dessus: b.bottom <= pied.top, visible: b.top >= 0 && !!centre && !!centre.closest('.fichier-recent') };
    })()`;
    assert.deepEqual(await page.evaluer(aDecouvert), { dessus: true, visible: true }, 'fr');
    await page.declencher(`localStorage.setItem('vm-langue', 'de'); setTimeout(() => location.reload(), 50)`);
    page = await attendreQue(async () => {
      const p = await v.page('accueil.html');
      return (await p.evaluer(`document.documentElement.lang === 'de' && document.querySelectorAll('.fichier-recent').length === 1`)) ? p : null;
    }, { message: 'page en allemand avec son fichier' });
    assert.deepEqual(await page.evaluer(aDecouvert), { dessus: true, visible: true }, 'de');
    await page.evaluer(`document.querySelector('.fichier-recent .supprimer').click()`);
    await attendreQue(async () => (await page.evaluer(boites)).length === 0, { message: 'boîte retirée' });
    assert.equal(await page.evaluer(`document.getElementById('fichiers-recents-section').hidden`), true);
    assert.equal(await readFile(liste, 'utf8'), '[]');
  } finally {
    await v.arreter();
  }
});

test('montrer_accueil brings back the one home window and never opens a second one', async () => {
  const v = await Velmora.lancer();
  try {
    const page = await v.page('accueil.html');
    const [id] = await attendreQue(() => v.fenetresX('Velmora'), { message: 'fenêtre X' });
    await page.evaluer(`(window.__pasRecharge = 1)`);
    // As the shell's "Accueil" button sends it.
    assert.equal(await page.evaluer(`hp.accueil().then(() => 'ok')`), 'ok');
    assert.equal(await page.evaluer(`hp.accueil().then(() => 'ok')`), 'ok');
    await attendre(500);
    assert.deepEqual(await v.fenetresX('Velmora'), [id]);
    assert.equal(await page.evaluer(`window.__pasRecharge`), 1);
    assert.equal((await v.cibles()).filter((c) => c.url.endsWith('accueil.html')).length, 1);

    // Its web process killed (as the out-of-memory killer would): the page comes back in a new
    // one, and a tile opens its editor.
    const web = (await v.processus()).filter((p) => p.nom.startsWith('WebKitWebProces'));
    assert.ok(web.length > 0);
    for (const p of web) process.kill(p.pid, 'SIGKILL');
    page.fermer();
    page.ferme = true;
    const revenue = await attendreQue(async () => {
      const p = await v.page('accueil.html', { chargee: false });
      const prete = 'document.readyState === "complete" && window.__pasRecharge === undefined && !!document.getElementById("b-jquiz")';
      if (await Promise.race([p.evaluer(prete).catch(() => false), attendre(5000).then(() => false)])) return p;
      // A link made while the ended process was still listed answers nothing: asked anew.
      p.fermer();
      p.ferme = true;
      return null;
    }, { delai: 60000, message: 'page d’accueil rechargée' });
    await revenue.evaluer(`(document.getElementById('b-jquiz').click(), true)`);
    await attendreQue(() => fenetreParRole(v, 'vm-0'), { delai: 60000, message: 'éditeur ouvert par la tuile' });
  } finally {
    await v.arreter();
  }
});

test('"Accueil" from an editor brings the closed home window back, as "main", once', async () => {
  const v = await Velmora.lancer();
  try {
    const accueil = await v.page('accueil.html');
    await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'jcloze' })`);
    await attendreQue(() => fenetreParRole(v, 'vm-0'), { message: 'éditeur' });
    const editeur = await v.page('editeur-jcloze.html');
    const principale = await fenetreParRole(v, 'main');
    await v.fermerFenetreX(principale);
    await attendreQue(async () => (await fenetreParRole(v, 'main')) === null, { message: 'accueil fermé' });
    // The editor keeps the process alive; its "Accueil" reopens the one home window.
    await editeur.evaluer(`__vmCadre.invoquer('montrer_accueil', {})`);
    await editeur.evaluer(`__vmCadre.invoquer('montrer_accueil', {})`);
    await attendreQue(() => fenetreParRole(v, 'main'), { message: 'accueil rouvert' });
    // Its page becomes inspectable some time after the window shows on a busy machine.
    const accueils = async () => (await v.cibles()).filter((c) => c.url.endsWith('accueil.html')).length;
    await attendreQue(async () => (await accueils()) >= 1, { delai: 30000, message: 'page d’accueil rouverte' });
    await attendre(500);
    assert.equal(await accueils(), 1);
    assert.equal(v.proc.exitCode, null);
  } finally {
    await v.arreter();
  }
});

test('a mode change in one document switches another open document without reload', async () => {
  const v = await Velmora.lancer();
  try {
    const page = await v.page('accueil.html');
    // A second document of the application in the same window (the storage event only
    // reaches documents other than the one that wrote).
    await page.evaluer(`new Promise((r) => {
      window.__pasRecharge = 1;
      const f = document.createElement('iframe');
      f.src = 'accueil.html';
      f.onload = r;
      document.body.append(f);
    })`);
    assert.equal(await page.evaluer(`document.documentElement.dataset.mode`), 'clair');
    await page.evaluer(`document.querySelector('iframe').contentWindow.document.getElementById('b-mode').click()`);
    const r = await attendreQue(async () => {
      const x = await page.evaluer(`({ mode: document.documentElement.dataset.mode, titre: document.getElementById('b-mode').title,
        fond: getComputedStyle(document.body).backgroundColor, marque: window.__pasRecharge })`);
      return x.mode === 'sombre' ? x : null;
    }, { message: 'mode sombre' });
    assert.deepEqual(r, { mode: 'sombre', titre: 'Thème sombre — cliquer pour changer', fond: 'rgb(15, 16, 18)', marque: 1 });
  } finally {
    await v.arreter();
  }
});

test('lire_presse_papiers answers the desktop clipboard text, and fails without text', async () => {
  const v = await Velmora.lancer();
  try {
    const page = await v.page('accueil.html');
    const vide = await page.evaluer(`window.__vmCadre.invoquer('lire_presse_papiers').then(() => 'texte', (e) => e)`);
    assert.equal(vide, 'le presse-papiers ne contient pas de texte');
    // Put a text on the desktop clipboard through the web view's own copy.
    await page.envoyer('Runtime.evaluate', {
      expression: `(() => { const t = document.createElement('textarea'); t.value = 'Élève « 1 »'; document.body.append(t);
        t.select(); return document.execCommand('copy'); })()`,
      emulateUserGesture: true,
    });
    const texte = await attendreQue(() => page.evaluer(`window.__vmCadre.invoquer('lire_presse_papiers').catch(() => null)`),
      { message: 'texte du presse-papiers' });
    assert.equal(texte, 'Élève « 1 »');
  } finally {
    await v.arreter();
  }
});
