// Previews on the real program: a page deposited with apercu_deposer is served by the
// application scheme under a sandboxing policy of its own. Its inline scripts run and answer
// the pointer, yet inside it the host's commands, the page around it and the application's
// local storage are out of reach, with or without the frame's own sandbox attribute. A page
// sent past the bridge needs the window's own secret, which the previewed page never has.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { Velmora, attendreQue } from './lib/pilote.mjs';
import { fenetreParRole } from './outils-fenetres.mjs';

const executer = promisify(execFile);

// The previewed page reports to its parent what its own scripts could and could not do.
const PAGE = `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Aperçu</title>
<style>body{margin:0;font:16px sans-serif;background:#fff}
#b{position:fixed;left:20px;top:20px;width:200px;height:60px}</style></head>
<body><button id="b">Vérifier</button>
<script>
  const essai = (f) => { try { return 'ok:' + String(f()); } catch (e) { return 'refus:' + e.name; } };
  const rapport = {
    scripts: 'oui',
    origine: self.origin,
    cadre: typeof window.__vmCadre,
    cadreParent: essai(() => typeof parent.__vmCadre),
    documentParent: essai(() => parent.document.title),
    stockage: essai(() => localStorage.getItem('vm-essai-apercu')),
    accents: document.querySelector('#b').textContent,
  };
  const canal = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.vm;
  const envoyer = (commande) => canal
    ? canal.postMessage(commande).then((r) => 'accepté:' + r, (e) => 'refus:' + e)
    : Promise.resolve('absent');
  const deposer = () => fetch('/apercu-depot/page', { method: 'POST', body: '<p>intrus</p>' })
    .then((r) => 'accepté:' + r.status, (e) => 'refus:' + e);
  Promise.all([
    envoyer({ nom: 'lire_base64', args: JSON.stringify({ chemin: '/etc/hostname' }) }),
    envoyer({ jeton: '', nom: 'recents_lire', args: '{}' }),
    deposer(),
  ]).then(([commande, sansJeton, depot]) => {
    rapport.commande = commande;
    rapport.sansJeton = sansJeton;
    rapport.depot = depot;
    parent.postMessage({ rapport }, '*');
  });
  document.querySelector('#b').addEventListener('click', () => parent.postMessage({ clic: true }, '*'));
</script></body></html>`;

async function poserCadre(page, adresse, sandbox) {
  await page.evaluer(`(() => {
    window.__messages = [];
    window.addEventListener('message', (e) => window.__messages.push(e.data));
    document.querySelectorAll('iframe').forEach((f) => f.remove());
    const f = document.createElement('iframe');
    ${sandbox === null ? '' : `f.setAttribute('sandbox', ${JSON.stringify(sandbox)});`}
    f.style.cssText = 'position:fixed;left:0;top:0;width:400px;height:300px;border:0;z-index:99';
    f.src = ${JSON.stringify(adresse)};
    document.body.appendChild(f);
    return true;
  })()`);
  const m = await attendreQue(() => page.evaluer(`window.__messages.find((m) => m && m.rapport) || null`),
    { delai: 20000, message: 'rapport du cadre' });
  return m.rapport;
}

test('un aperçu déposé s’exécute sans atteindre l’hôte, l’éditeur ni le stockage local', async () => {
  const v = await Velmora.lancer();
  try {
    const accueil = await v.page('accueil.html');
    await accueil.evaluer(`localStorage.setItem('vm-essai-apercu', 'secret de l’application')`);
    await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'jquiz' })`);
    const fenetre = await attendreQue(() => fenetreParRole(v, 'vm-0'), { message: 'fenêtre vm-0' });
    const editeur = await v.page('editeur-jquiz.html');

    const adresse = await editeur.evaluer(`__vmCadre.invoquer('apercu_deposer', { cadre: 'page', html: ${JSON.stringify(PAGE)} })`);
    assert.match(adresse, /^velmora:\/\/localhost\/apercu\/vm-0\/page\?v=\d+$/);

    // From the editor window, and from the home window whose own policy only lets frames
    // come from the application: with the frame's sandbox attribute, and without it (the
    // route's policy sandboxes the page by itself).
    const cas = [
      { page: editeur, sandbox: 'allow-scripts allow-modals' },
      { page: editeur, sandbox: null },
      { page: accueil, sandbox: 'allow-scripts allow-modals' },
    ];
    for (const c of cas) {
      const r = await poserCadre(c.page, adresse, c.sandbox);
      const quoi = `${c.page.url}, sandbox ${c.sandbox}: ${JSON.stringify(r)}`;
      assert.equal(r.scripts, 'oui', quoi);
      assert.equal(r.origine, 'null', `${quoi}: opaque origin`);
      assert.equal(r.cadre, 'undefined', quoi);
      assert.match(r.cadreParent, /^refus:/, quoi);
      assert.match(r.documentParent, /^refus:/, quoi);
      assert.match(r.stockage, /^refus:/, quoi);
      assert.doesNotMatch(r.commande, /^accepté/, quoi);
      assert.doesNotMatch(r.sansJeton, /^accepté/, quoi);
      assert.doesNotMatch(r.depot, /^accepté/, quoi);
      assert.equal(r.accents, 'Vérifier', `${quoi}: served as UTF-8`);
    }

    // A real click of the pointer reaches the previewed page's own handler.
    await poserCadre(editeur, adresse, 'allow-scripts allow-modals');
    await executer('xdotool', ['windowactivate', '--sync', fenetre]).catch(() => {});
    await executer('xdotool', ['mousemove', '--window', fenetre, '120', '50', 'click', '1']);
    await attendreQue(() => editeur.evaluer(`window.__messages.some((m) => m && m.clic)`), { message: 'clic dans l’aperçu' });

    // A newer deposit replaces the page; an empty one removes it; the route refuses names
    // that are not a window label and a frame key.
    const seconde = await editeur.evaluer(`__vmCadre.invoquer('apercu_deposer', { cadre: 'page', html: '<p>deux</p>' })`);
    assert.notEqual(seconde, adresse);
    const lire = (a) => editeur.evaluer(`fetch(${JSON.stringify(a)}).then(async (r) => [r.status, await r.text(), r.headers.get('content-security-policy')])`);
    const [statut, corps, politique] = await lire(seconde);
    assert.equal(statut, 200);
    assert.equal(corps, '<p>deux</p>');
    assert.match(politique, /^sandbox allow-scripts allow-modals; /);
    assert.equal(await editeur.evaluer(`__vmCadre.invoquer('apercu_deposer', { cadre: 'page', html: '' })`), null);
    assert.equal((await lire(seconde))[0], 404);
    assert.equal(await editeur.evaluer(`__vmCadre.invoquer('apercu_deposer', { cadre: '../x', html: 'x' }).then(() => 'accepté', (e) => e)`),
      'nom de cadre d\'aperçu refusé : ../x');

    // A page sent past the bridge, as the body of a request carrying the window's secret:
    // served whole, megabytes and accents included, to that window's frame. Without the secret,
    // with another window's or by another method, nothing is kept.
    const depot = (page, { jeton, corps = '', methode = 'POST', cadre = 'page' }) => page.evaluer(`fetch('/apercu-depot/${cadre}', {
      method: '${methode}', ${methode === 'POST' ? `body: ${JSON.stringify(corps)},` : ''}
      headers: ${JSON.stringify(jeton === undefined ? {} : { 'X-Velmora-Depot': jeton })} })
      .then(async (r) => [r.status, await r.text()], (e) => ['refus', String(e)])`);
    const jeton = await editeur.evaluer(`__vmCadre.invoquer('apercu_jeton')`);
    assert.match(jeton, /^[0-9a-f]{64}$/);
    assert.equal(await editeur.evaluer(`__vmCadre.invoquer('apercu_jeton')`), jeton);
    const jetonAccueil = await accueil.evaluer(`__vmCadre.invoquer('apercu_jeton')`);
    assert.notEqual(jetonAccueil, jeton);
    const grande = `<p>${'é'.repeat(1500000)}</p>`;
    const [statutDepot, adresseDirecte] = await depot(editeur, { jeton, corps: grande });
    assert.equal(statutDepot, 200);
    assert.match(adresseDirecte, /^velmora:\/\/localhost\/apercu\/vm-0\/page\?v=\d+$/);
    assert.equal(await editeur.evaluer(`fetch(${JSON.stringify(adresseDirecte)}).then((r) => r.text()).then((t) => t === '<p>' + 'é'.repeat(1500000) + '</p>')`), true);
    for (const refuse of [{}, { jeton: 'f'.repeat(64) }, { jeton: jetonAccueil }, { jeton, methode: 'GET' }]) {
      assert.deepEqual(await depot(editeur, { corps: '<p>refusé</p>', ...refuse }),
        [403, refuse.methode ? 'dépôt d\'aperçu : méthode refusée' : 'dépôt d\'aperçu : expéditeur refusé'], JSON.stringify(refuse));
    }
    assert.notEqual((await depot(editeur, { jeton, corps: '<p>refusé</p>', cadre: 'a%2Fb' }))[0], 200);
    assert.equal((await lire(adresseDirecte))[1].length, grande.length, 'the page kept is the one sent with the secret');
    // The secret of the home window deposits to the home window's frame only.
    const [, adresseAccueil] = await depot(accueil, { jeton: jetonAccueil, corps: '<p>accueil</p>' });
    assert.match(adresseAccueil, /\/apercu\/[^/]+\/page\?/);
    assert.doesNotMatch(adresseAccueil, /\/apercu\/vm-0\//);
    // An empty page removes the frame's page.
    assert.deepEqual(await depot(editeur, { jeton }), [204, '']);
    assert.equal((await lire(adresseDirecte))[0], 404);
  } finally {
    await v.arreter();
  }
});
