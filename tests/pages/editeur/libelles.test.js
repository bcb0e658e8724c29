// Every editor's header at the size the program opens it with (1200×760), in the seven
// interface languages: each list's label is read beside or above its list, each create
// button's label is whole in view or in the menu of other formats, and no list cuts the
// choice it shows. The same languages in VQuiz: the worksheet dialog shows each of its
// choices whole without scrolling sideways, a one-line feedback is read whole as typed, and
// nothing is cut in the configuration dialog's tabs or the SCORM dialog.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { attendreQue, entetePose, genrePourDouble, lancerNavigateur, ouvrirEditeur, sansChromium } from './outils.mjs';
import { textesCoupes } from './coupes.mjs';

const GENRES = ['jquiz', 'jmatch', 'jcloze', 'jmix', 'jcross', 'jmm', 'jtl', 'jspeak'];
const LANGUES = ['fr', 'en', 'es', 'de', 'it', 'pt', 'nl'];

let navigateur;
let genres;
before(async () => {
  if (sansChromium) return;
  // Each kind's own reader, writer and empty model, chosen by the page's name.
  genres = await genrePourDouble(`import { TYPES } from './web/src/moteur/registre.js';
    ${GENRES.map((g) => `import './web/src/moteur/${g}/index.js';`).join('\n')}
    const page = /editeur-(\\w+)\\.html/.exec(location.pathname);
    const g = page && TYPES[page[1]];
    if (g) window.genreEssai = { modeleVide: g.modeleVide, lire: g.lire, ecrire: g.ecrire };`);
  navigateur = await lancerNavigateur();
});
after(async () => { await navigateur?.close(); });

// What is cut in the header, named by its text.
const COUPES = () => {
  const vue = (e) => {
    const r = e.getBoundingClientRect();
    return r.width > 0 && r.height > 0 && !e.closest('[hidden]') && getComputedStyle(e).visibility !== 'hidden';
  };
  const coupe = (e) => e.scrollWidth > e.clientWidth + 1 || e.getBoundingClientRect().width < 2;
  const actions = document.querySelector('#entete .ent-actions');
  const bord = document.getElementById('entete').getBoundingClientRect().right;
  const listes = [...actions.querySelectorAll('select')].filter(vue);
  return {
    libelles: listes.map((l) => l.closest('label')?.querySelector('.lib-champ')).filter(Boolean)
      .filter((s) => !vue(s) || coupe(s)).map((s) => s.textContent.trim()),
    listes: listes.filter((l) => {
      // The choice shown against the list's inner width (its arrow and padding aside).
      const t = document.createElement('span');
      t.style.cssText = 'position:absolute;visibility:hidden;white-space:pre;font:' + getComputedStyle(l).font;
      t.textContent = l.options[l.selectedIndex]?.textContent ?? '';
      document.body.append(t);
      const trop = t.getBoundingClientRect().width > l.clientWidth - 24;
      t.remove();
      return trop;
    }).map((l) => l.title || l.id),
    creer: [...document.querySelectorAll('[data-creer]')].filter((b) => {
      if (b.closest('#menu-pages')) return !vue(document.getElementById('t-autres-pages'));
      const e = b.querySelector('.etiquette') || b;
      return !vue(b) || coupe(e) || b.getBoundingClientRect().right > bord + 0.5;
    }).map((b) => b.textContent.trim()),
  };
};

describe('editor headers at 1200×760', { skip: sansChromium }, () => {
  for (const langue of LANGUES) {
    test(`every header label reads whole (${langue})`, async () => {
      const vu = {};
      for (const genre of GENRES) {
        const page = await ouvrirEditeur(navigateur, { fichierPage: `editeur-${genre}.html`, scripts: [genres],
          largeur: 1200, hauteur: 760, stockage: { 'vm-langue': langue } });
        await attendreQue(page, () => !!document.querySelector('#entete .ent-actions') && !!document.getElementById('t-apercu'), "l'en-tête arrangé");
        await entetePose(page);
        vu[genre] = await page.evaluate(COUPES);
        assert.deepEqual(page.erreurs, [], genre);
        await page.context().close();
      }
      const attendu = Object.fromEntries(GENRES.map((g) => [g, { libelles: [], listes: [], creer: [] }]));
      assert.deepEqual(vu, attendu);
    });
  }
});

// A choice's text against its list's inner width (its arrow and padding aside).
const CHOIX_COUPES = () => [...document.querySelectorAll('#papier-boite select')].flatMap((l) => [...l.options].filter((o) => {
  const t = document.createElement('span');
  t.style.cssText = 'position:absolute;visibility:hidden;white-space:pre;font:' + getComputedStyle(l).font;
  t.textContent = o.textContent;
  document.body.append(t);
  const trop = t.getBoundingClientRect().width > l.clientWidth - 24;
  t.remove();
  return trop;
}).map((o) => o.textContent));

describe('VQuiz at 1200×760', { skip: sansChromium }, () => {
  const RETOUR = {
    fr: 'Non : le Vésuve domine la baie de Naples, pas l’Etna.', en: 'No: Vesuvius overlooks the Bay of Naples, not Etna.',
    es: 'No: el Vesubio domina la bahía de Nápoles, no el Etna.', de: 'Nein: Neapel liegt am Fuß des Vesuvs, nicht des Ätna.',
    it: 'No: il Vesuvio domina il golfo di Napoli, non l’Etna.', pt: 'Não: o Vesúvio domina a baía de Nápoles, não o Etna.',
    nl: 'Nee: de Vesuvius kijkt uit over de Golf van Napels, niet de Etna.',
  };
  for (const langue of LANGUES) {
    test(`the worksheet dialog and the feedback fields read whole (${langue})`, async () => {
      const page = await ouvrirEditeur(navigateur, { fichierPage: 'editeur-jquiz.html', scripts: [genres],
        largeur: 1200, hauteur: 760, stockage: { 'vm-langue': langue } });
      // A one-line feedback is read whole in its field.
      const retour = page.locator('table.reponses-q textarea').nth(1);
      await retour.fill(RETOUR[langue]);
      assert.ok(await retour.evaluate((c) => c.scrollHeight <= c.clientHeight + 1), `${langue}: le retour déborde de son champ`);
      await page.evaluate(() => document.getElementById('t-papier').click());
      await attendreQue(page, () => !!document.getElementById('papier-boite')?.offsetWidth, 'la fiche papier');
      const boite = await page.evaluate(() => {
        const b = document.getElementById('papier-boite');
        return { defile: b.scrollWidth > b.clientWidth + 1, dedans: b.getBoundingClientRect().right <= innerWidth };
      });
      assert.deepEqual(boite, { defile: false, dedans: true }, langue);
      assert.deepEqual(await page.evaluate(CHOIX_COUPES), [], langue);
      assert.deepEqual(page.erreurs, []);
      await page.context().close();
    });

    test(`every tab of the configuration dialog and the SCORM dialog read whole (${langue})`, async () => {
      const page = await ouvrirEditeur(navigateur, { fichierPage: 'editeur-jquiz.html', scripts: [genres],
        largeur: 1200, hauteur: 760, stockage: { 'vm-langue': langue }, avant: () => { window.__hoteDepart = { scorm: true }; } });
      await page.evaluate(() => window.ouvrirConfig());
      const onglets = await page.locator('[id^="ong-"]').count();
      assert.ok(onglets >= 8, `${langue}: ${onglets} onglets`);
      const coupes = {};
      for (let n = 0; n < onglets; n++) {
        await page.locator(`#ong-${n}`).click();
        await attendreQue(page, (k) => !document.getElementById(`pg-${k}`).hidden, `onglet ${n}`, n);
        const vu = await page.evaluate(textesCoupes, `#pg-${n}`);
        if (vu.length) coupes[await page.locator(`#ong-${n}`).textContent()] = vu;
      }
      const entete = await page.evaluate(textesCoupes, '#voile-config');
      if (entete.length) coupes.boite = entete;
      await page.evaluate(() => window.annulerConfig());
      await page.evaluate(() => document.getElementById('t-scorm').click());
      await attendreQue(page, () => !!document.getElementById('scorm-boite')?.offsetWidth, 'SCORM');
      const scorm = await page.evaluate(textesCoupes, '#scorm-boite');
      if (scorm.length) coupes.scorm = scorm;
      assert.deepEqual(coupes, {}, langue);
      assert.deepEqual(page.erreurs, []);
      await page.context().close();
    });
  }
});
