// Outside addresses on the real program: ouvrir_url and clicked links reach the desktop's
// default application, replaced here by a handler registered in the test's own data folder
// that records every address it is given.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Velmora, attendre, attendreQue } from './lib/pilote.mjs';
import { avecNavigateurFactice } from './lib/navigateur-factice.mjs';
import { SITE } from './lib/site.mjs';

// The desktop's handler of outside addresses, replaced by one that records what it is given.
const avecGestionnaireFactice = () =>
  avecNavigateurFactice(['http', 'https', 'mailto', 'tel'].map((s) => `x-scheme-handler/${s}`));

test('ouvrir_url ne transmet que les adresses permises, inchangées', async () => {
  const { dossiers, recues } = await avecGestionnaireFactice();
  const v = await Velmora.lancer({ dossiers });
  try {
    const page = await v.page('accueil.html');
    const appel = (url) => page.evaluer(`__vmCadre.invoquer('ouvrir_url', { url: ${JSON.stringify(url)} })
      .then((r) => ['ok', r], (e) => ['refus', e])`);
    const acceptees = [`${SITE}/`, 'http://localhost:abc/x?y#z'];
    const refusees = ['https://localhost/', 'http://127.0.0.1/', 'http://prof@localhost/',
      'http://localhost.example.com/', 'mailto:prof@exemple.org', 'file:///etc/passwd', 'HTTP://localhost/'];
    for (const url of acceptees) assert.deepEqual(await appel(url), ['ok', null], url);
    for (const url of refusees) assert.deepEqual(await appel(url), ['refus', 'adresse refusée'], url);
    await attendreQue(async () => (await recues()).length >= acceptees.length, { message: 'adresses reçues' });
    await attendre(300);
    assert.deepEqual((await recues()).sort(), [...acceptees].sort());
  } finally {
    await v.arreter();
  }
});

test('un clic sur un lien extérieur suit la règle des liens', async () => {
  const { dossiers, recues } = await avecGestionnaireFactice();
  const v = await Velmora.lancer({ dossiers });
  try {
    const page = await v.page('accueil.html');
    // Each case: the link, the click's modifiers, whether the page handles it first, and
    // whether it must reach the desktop. The click is dispatched on a span inside the link.
    const cas = [
      { href: 'https://exemple.org/a', target: '_blank', ouvre: true },
      { href: 'http://exemple.org/b', ctrlKey: true, ouvre: true },
      { href: 'mailto:prof@exemple.org', shiftKey: true, ouvre: true },
      { href: 'tel:+33100000000', target: '_blank', ouvre: true },
      { href: 'https://exemple.org/c', base: '_blank', ouvre: true },
      { href: 'https://exemple.org/d', ouvre: false },
      { href: 'https://exemple.org/e', target: '_self', ouvre: false },
      { href: 'https://exemple.org/f', target: '_blank', altKey: true, ouvre: false },
      { href: 'https://exemple.org/g', target: '_blank', metaKey: true, ouvre: false },
      { href: 'https://exemple.org/h', target: '_blank', button: 1, ouvre: false },
      { href: 'https://exemple.org/i', target: '_blank', annule: true, ouvre: false },
      { href: 'ftp://exemple.org/j', target: '_blank', ouvre: false },
      { href: 'file:///etc/k', target: '_blank', ouvre: false },
      { href: '', target: '_blank', ouvre: false },
    ];
    const resultats = await page.evaluer(`(() => {
      const cas = ${JSON.stringify(cas)};
      return cas.map((c) => {
        document.querySelectorAll('base').forEach((b) => b.remove());
        if (c.base) { const b = document.createElement('base'); b.target = c.base; document.head.append(b); }
        const a = document.createElement('a');
        if (c.href) a.setAttribute('href', c.href);
        if (c.target) a.target = c.target;
        const s = document.createElement('span');
        s.textContent = 'lien';
        a.append(s);
        document.body.append(a);
        if (c.annule) a.addEventListener('click', (e) => e.preventDefault());
        // Whatever the rule leaves alone stays with the page: stop the web view navigating.
        let laisse = null;
        const temoin = (e) => { laisse = !e.defaultPrevented; e.preventDefault(); };
        window.addEventListener('click', temoin);
        s.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, composed: true,
          button: c.button ?? 0, ctrlKey: !!c.ctrlKey, shiftKey: !!c.shiftKey, altKey: !!c.altKey, metaKey: !!c.metaKey }));
        window.removeEventListener('click', temoin);
        a.remove();
        return { href: c.href, laisse };
      });
    })()`);
    // The page stays where it is, and every link the rule takes is cancelled for the web view.
    assert.equal(page.url, 'velmora://localhost/accueil.html');
    for (const [i, c] of cas.entries()) {
      const attendu = c.annule ? false : !c.ouvre;
      assert.equal(resultats[i].laisse, attendu, `${c.href} ${JSON.stringify(c)}`);
    }
    const attendues = cas.filter((c) => c.ouvre).map((c) => c.href);
    await attendreQue(async () => (await recues()).length >= attendues.length, { message: 'adresses reçues' });
    await attendre(300);
    assert.deepEqual((await recues()).sort(), attendues.sort());
    assert.equal(await page.evaluer('location.href'), 'velmora://localhost/accueil.html');
  } finally {
    await v.arreter();
  }
});
