// Start-up, the home window, the page policy and the command gate, on the real program.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { promisify } from 'node:util';
import { createServer } from 'node:http';
import { EXE, Velmora, attendreQue, dossiersEssai } from './lib/pilote.mjs';

const executer = promisify(execFile);

test('sans écran, le programme le dit et sort avec le statut 101', async () => {
  const d = await dossiersEssai();
  const env = { ...process.env, XDG_CONFIG_HOME: d.config, XDG_DATA_HOME: d.donnees, TMPDIR: d.tmp };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const p = spawn(EXE, [], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let err = '';
  p.stderr.on('data', (b) => (err += b));
  const code = await new Promise((r) => p.on('exit', r));
  assert.equal(code, 101);
  assert.match(err, /^erreur au lancement de Velmora: /m);
});

test('la fenêtre « main » s’ouvre à 560×690, sert l’accueil, et sa fermeture termine avec 0', async () => {
  const v = await Velmora.lancer();
  try {
    const page = await v.page('accueil.html');
    assert.equal(page.url, 'velmora://localhost/accueil.html');
    assert.equal(await page.evaluer('document.title'), 'Velmora');
    // The page's one inline script ran (it adds the mode button): its hash is in the policy.
    assert.equal(await page.evaluer('document.querySelectorAll("#choix-langue > #b-mode").length'), 1);

    // Without the identity's first three faces, the pages skip them (each missing face cost a
    // look-up before the first frame) and name the face system-ui stands for, then sans-serif:
    // the text, and a glyph that face lacks, are drawn exactly as with the whole stack. The
    // root element, which shows no text, takes the same stack rather than its own.
    const { stdout: familles } = await executer('fc-list', [':', 'family']);
    const polices = await page.evaluer(`(() => {
      const c = document.createElement('canvas').getContext('2d');
      const largeur = (pile) => { c.font = '600 17px ' + pile; return c.measureText('🌐 Créer des exercices — VQuiz, VCloze 2026').width; };
      const pile = getComputedStyle(document.body).getPropertyValue('--vm-police').trim();
      return { pile, racine: getComputedStyle(document.documentElement).fontFamily, page: largeur(pile),
        complete: largeur('"Segoe UI Variable Display", "Segoe UI Variable Text", "Segoe UI", system-ui, sans-serif'),
        courte: largeur('system-ui, sans-serif') };
    })()`);
    if (/segoe ui/i.test(familles)) {
      assert.match(polices.pile, /^"Segoe UI Variable Display"/);
    } else {
      const { stdout: systeme } = await executer('fc-match', ['system-ui', 'family']);
      assert.equal(polices.pile, `"${systeme.trim().split(',')[0]}", sans-serif`);
      assert.equal(polices.racine, polices.pile);
      assert.equal(polices.complete, polices.courte);
      assert.equal(polices.page, polices.complete);
    }

    const [id] = await attendreQue(() => v.fenetresX('Velmora'), { message: 'fenêtre X' });
    assert.deepEqual(await v.geometrie(id), { largeur: 560, hauteur: 690 });

    await v.fermerFenetreX(id);
    const fin = await v.finDans();
    assert.deepEqual(fin, { code: 0, signal: null });
  } finally {
    await v.arreter();
  }
});

test('politique de la page : scripts, eval, WebAssembly, contexte sûr', async () => {
  const v = await Velmora.lancer();
  try {
    const page = await v.page('accueil.html');
    const r = await page.evaluer(`(async () => {
      const essai = (texte) => new Promise((resolve) => {
        const s = document.createElement('script');
        s.textContent = texte;
        document.body.append(s);
        setTimeout(resolve, 50);
      });
      // Not hashed: refused.
      await essai('window.__sondeLibre = 1;');
      let evalRefuse = false;
      try { eval('1'); } catch (e) { evalRefuse = e instanceof EvalError; }
      let wasm = false;
      try { await WebAssembly.compile(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0])); wasm = true; } catch {}
      return { libre: window.__sondeLibre ?? null, evalRefuse, wasm, sur: window.isSecureContext };
    })()`);
    assert.deepEqual(r, { libre: null, evalRefuse: true, wasm: true, sur: true });

    // The exact text of an embedded script file is allowed by its hash; one byte more is not.
    // Refusals are seen through the policy's violation events.
    const refus = await page.evaluer(`(async () => {
      const texte = await (await fetch('hote-api.js')).text();
      const refuse = (t) => new Promise((resolve) => {
        let vu = false;
        const noter = (e) => { if (e.violatedDirective.startsWith('script-src')) vu = true; };
        document.addEventListener('securitypolicyviolation', noter);
        const s = document.createElement('script');
        s.textContent = t;
        document.head.append(s);
        setTimeout(() => { document.removeEventListener('securitypolicyviolation', noter); resolve(vu); }, 100);
      });
      return { exact: await refuse(texte), modifie: await refuse(texte + ';') };
    })()`);
    assert.deepEqual(refus, { exact: false, modifie: true });
  } finally {
    await v.arreter();
  }
});

test('seules les pages de l’application, en cadre principal, envoient des commandes', async () => {
  const serveur = createServer((req, res) => {
    res.writeHead(200, { 'content-type': 'text/html' });
    res.end('<!DOCTYPE html><title>ailleurs</title><p>ailleurs</p>');
  });
  await new Promise((r) => serveur.listen(0, '127.0.0.1', r));
  const v = await Velmora.lancer();
  try {
    const page = await v.page('accueil.html');
    // The application page itself: commands reach the dispatcher.
    assert.equal(await page.evaluer(`__vmCadre.invoquer('essai_demander_fermeture', {}).catch((e) => e)`),
      'réservé aux essais');
    assert.equal(await page.evaluer(`__vmCadre.invoquer('Titre', {}).catch((e) => e)`),
      'Command Titre not found');
    assert.equal(await page.evaluer(`__vmCadre.invoquer('titre ', {}).catch((e) => e)`),
      'Command titre  not found');

    // Frames (a sandboxed srcdoc preview and a same-origin one): no page object, and the raw
    // channel without the window's secret is refused.
    const cadres = await page.evaluer(`(async () => {
      const essayer = (w) => w.webkit.messageHandlers.vm
        .postMessage({ nom: 'essai_demander_fermeture', args: '{}' })
        .then(() => 'accepté', (e) => String(e && e.message || e));
      const f = document.createElement('iframe');
      f.srcdoc = '<p>aperçu</p>';
      document.body.append(f);
      await new Promise((r) => f.onload = r);
      return { objet: typeof f.contentWindow.__vmCadre, canal: await essayer(f.contentWindow) };
    })()`);
    assert.equal(cadres.objet, 'undefined');
    assert.match(cadres.canal, /not allowed/);

    // A sandboxed preview frame (opaque origin, no script of its own may run): a command sent
    // from inside it is refused too.
    await page.cadres();
    await page.evaluer(`(async () => {
      const f = document.createElement('iframe');
      f.setAttribute('sandbox', 'allow-scripts');
      f.srcdoc = '<p>aperçu isolé</p>';
      document.body.append(f);
      await new Promise((r) => f.onload = r);
      return true;
    })()`);
    const ids = await page.cadres();
    const bac = await page.evaluer(`(async () => ({
      lieu: location.href,
      origine: origin,
      objet: typeof window.__vmCadre,
      canal: !window.webkit || !window.webkit.messageHandlers || !window.webkit.messageHandlers.vm
        ? 'pas de canal'
        : await window.webkit.messageHandlers.vm
          .postMessage({ jeton: 'x', nom: 'essai_demander_fermeture', args: '{}' })
          .then(() => 'accepté', (e) => String(e && e.message || e)),
    }))()`, { cadre: ids[ids.length - 1] });
    assert.equal(bac.lieu, 'about:srcdoc');
    assert.equal(bac.origine, 'null');
    assert.equal(bac.objet, 'undefined');
    assert.match(bac.canal, /not allowed|pas de canal/);

    // A page of another origin in the same window: no page object, every command refused.
    const adresse = `http://127.0.0.1:${serveur.address().port}/`;
    // The navigation waits a moment so that this evaluation answers before the page goes.
    await page.declencher(`setTimeout(() => { location.href = ${JSON.stringify(adresse)}; }, 300)`);
    const autre = await v.page('127.0.0.1');
    const r = await autre.evaluer(`(async () => ({
      objet: typeof window.__vmCadre,
      canal: await window.webkit.messageHandlers.vm
        .postMessage({ jeton: 'x', nom: 'essai_demander_fermeture', args: '{}' })
        .then(() => 'accepté', (e) => String(e && e.message || e)),
    }))()`);
    assert.equal(r.objet, 'undefined');
    assert.match(r.canal, /not allowed/);
  } finally {
    await v.arreter();
    serveur.close();
  }
});

test('le stockage local survit à un redémarrage', async () => {
  const dossiers = await dossiersEssai();
  const a = await Velmora.lancer({ dossiers });
  try {
    const p = await a.page('accueil.html');
    await p.evaluer(`localStorage.setItem('vm-essai', 'conservé')`);
  } finally {
    const [id] = await a.fenetresX('Velmora');
    if (id) await a.fermerFenetreX(id);
    await a.finDans();
    await a.arreter();
  }
  const b = await Velmora.lancer({ dossiers });
  try {
    const p = await b.page('accueil.html');
    assert.equal(await p.evaluer(`localStorage.getItem('vm-essai')`), 'conservé');
  } finally {
    await b.arreter();
  }
});
