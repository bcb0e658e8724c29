// The manual's samples on the real program, for the end-to-end files that share them out:
// each sample opens in its editor from the recent files, in its page format, and the page
// that editor generates runs in Chromium without a script error.
import assert from 'node:assert/strict';
import { cp, mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { DELAI_LANCEMENT, Velmora, attendreQue } from './pilote.mjs';
import { ouvrirParLesRecents } from './recents.mjs';
import { boiteFermeture, fenetreParRole, titre } from '../outils-fenetres.mjs';

const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };
const EXEMPLES = path.resolve('web/manuel/exemples');

// One program opens `liste` one sample after another: from the recent files, checked in its
// editor, its page written as "Créer la page" would, the window closed; the page then runs in
// Chromium.
export async function verifierExemples(liste, navigateur) {
  const v = await Velmora.lancer({ env: ENV });
  try {
    const classe = path.join(v.dossiers.racine, 'Exemples du manuel');
    await cp(EXEMPLES, classe, { recursive: true });
    await mkdir(path.join(v.dossiers.config, 'Velmora'), { recursive: true });
    const accueil = await v.page('accueil.html');
    for (const [n, [fichier, type, format]] of liste.entries()) {
      assert.equal(await ouvrirParLesRecents(v, accueil, path.join(classe, fichier), type), true, fichier);
      await attendreQue(() => fenetreParRole(v, `vm-${n}`), { message: `éditeur de ${fichier}` });
      const page = await v.page(`editeur-${type}.html`);
      await attendreQue(() => page.evaluer(`!!window.M && window.chemin === ${JSON.stringify(path.join(classe, fichier))}`),
        { message: `${fichier} ouvert` });
      // The window is looked up again each time: on a busy display its X window may be
      // replaced while it settles.
      const motif = new RegExp(`— ${fichier.replace('.', '\\.')} — Velmora$`);
      let vu = '';
      await attendreQue(async () => motif.test(vu = await titre(await fenetreParRole(v, `vm-${n}`))),
        { message: `titre de ${fichier}` }).catch(() => assert.match(vu, motif, fichier));
      assert.equal((await page.evaluer('M.format ?? null')) ?? undefined, format, fichier);
      // The page text "Créer la page" writes, beside the sample's media.
      const html = await page.evaluer(`hp.apercuHtml(typeof TYPE !== "undefined" ? TYPE : window.TYPE, M)`);
      const cible = path.join(classe, fichier.replace(/\.\w+$/, '.htm'));
      await writeFile(cible, html);
      // Unchanged, it closes without a question. On a busy display a close request sent while
      // the window settles can be lost: it is sent again while the window stays.
      let envoi = 0;
      await attendreQue(async () => {
        const w = await fenetreParRole(v, `vm-${n}`);
        if (!w) return true;
        assert.equal(await boiteFermeture(v), null, `${fichier} : question à la fermeture`);
        if (Date.now() - envoi > 15000) {
          envoi = Date.now();
          await v.fermerFenetreX(w);
        }
        return false;
      }, { delai: DELAI_LANCEMENT, message: `${fichier} fermé` });
      // The inspector may list the closed page a while longer: the next editor of the same
      // kind must not be taken for it.
      await attendreQue(async () => !(await v.cibles()).some((c) => c.chemin === page.chemin),
        { message: `${fichier} : page retirée de l’inspecteur` });

      const onglet = await navigateur.newPage();
      onglet.setDefaultTimeout(120000);
      const erreurs = [];
      onglet.on('pageerror', (e) => erreurs.push(e.message));
      onglet.on('console', (m) => m.type() === 'error' && erreurs.push(m.text()));
      await onglet.goto(pathToFileURL(cible).href);
      await onglet.waitForLoadState('load');
      await onglet.waitForFunction(() => [...document.images].every((i) => i.complete));
      const rendu = await onglet.evaluate(() => ({
        titre: document.title,
        manquantes: [...document.images].filter((i) => !i.naturalWidth).map((i) => i.getAttribute('src')),
      }));
      assert.deepEqual(erreurs, [], fichier);
      assert.deepEqual(rendu.manquantes, [], fichier);
      assert.notEqual(rendu.titre.trim(), '', fichier);
      await onglet.close();
    }
  } finally {
    await v.arreter();
  }
}
