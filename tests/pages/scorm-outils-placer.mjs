// A learning platform for the score tables: scorm-again's SCORM 1.2 or 2004 API in a page that
// frames the pupil page, served from 127.0.0.1, every call kept with its answer and last error.
// What the page shows and what the platform keeps are read the same way for every kind.
import assert from 'node:assert/strict';
import { injecterPont2004 } from '../../web/src/hote/scorm.js';
import { documentsDe } from './toutes-pages.mjs';
import {
  ATTENTE, quitter, refuses, cadreDe, lancerDocuments, lancerPaquet, ouvrirPlateforme, fermerPlateforme,
} from './scorm-plateforme-outils.mjs';

export { ATTENTE, quitter, refuses, cadreDe };

// The platform of the shared module, each launch also giving the exercise's frame.
const avecCadre = async (lancement) => {
  const r = await lancement;
  return { ...r, cadre: cadreDe(r.page) };
};
export const plateforme = {
  ouvrir: ouvrirPlateforme,
  fermer: fermerPlateforme,
  // A generated page as "Créer la page" writes it (with the map picture beside it), the
  // 2004 bridge added as a 2004 package adds it.
  lancerPage: (html, version, seuil) => {
    const documents = documentsDe(version === '2004' ? injecterPont2004(html) : html);
    return avecCadre(lancerDocuments({ ...documents, '/exo.htm': documents['/page.html'] }, '/exo.htm', version, seuil));
  },
  // A page of a unit's SCORM package, launched alone as a platform launches it.
  lancerPaquet: (entrees, nom, version) => avecCadre(lancerPaquet(entrees, nom, version)),
};

export const nombreAppels = (page) => page.evaluate(() => window.appels.length);

// Waits for the page to hand the platform something after call number `depuis`: a commit or
// the end of the session.
export const attendreEnvoi = (page, depuis) =>
  page.waitForFunction((n) => window.appels.slice(n).some((a) => /Commit|Terminate|LMSFinish/.test(a.nom)), depuis, ATTENTE);

export const attendreFinSession = (page) =>
  page.waitForFunction(() => window.appels.some((a) => /Terminate|LMSFinish/.test(a.nom)), null, ATTENTE);

// What the platform keeps, as a number (null when no score was stored): raw and, under 2004,
// scaled × 100, which must agree.
export async function scoreGarde(page, version) {
  const [brut, echelle] = await page.evaluate((v) => (v === '2004'
    ? [window.API_1484_11.cmi.score.raw, window.API_1484_11.cmi.score.scaled]
    : [window.ecrit['cmi.core.score.raw'], undefined]), version);
  if (brut === undefined || brut === '') return null;
  if (version === '2004') assert.equal(Math.round(Number(echelle) * 100), Number(brut), `scaled ${echelle} raw ${brut}`);
  return Number(brut);
}

// The percentage the page shows: in its message box when one is open, else in its
// instructions area; once the exercise is over, its score line must say the same.
export async function scoreMontre(exo, cadre) {
  let montre;
  for (const lieu of ['#FeedbackDialog[open] #FeedbackContent', '#InstructionsDiv']) {
    const el = exo.locator(lieu);
    if (await el.count() === 0) continue;
    const m = /(\d+)\s*%/.exec(await el.first().textContent());
    if (m) {
      montre = Number(m[1]);
      break;
    }
  }
  assert.ok(montre !== undefined, 'the page shows no score');
  // The line is written just after the message, in a task of its own.
  const ligne = await cadre.evaluate(() => new Promise((r) => setTimeout(() => r(document.getElementById('VmScore')?.textContent ?? null), 0)));
  if (ligne !== null) assert.equal(Number(/(\d+)\s*%/.exec(ligne)?.[1]), montre, `score line "${ligne}"`);
  return montre;
}

// Finish: the first click warns about what is left, the second ends.
export async function finirDeuxFois(exo) {
  await exo.locator('#FinishButton').click();
  await exo.locator('#FeedbackOKButton').click();
  await exo.locator('#FinishButton').click();
  await exo.locator('#FeedbackDialog[open] #FeedbackContent', { hasText: '%' }).waitFor(ATTENTE);
}

// Closes the page's message box.
export const fermerMessage = (exo) => exo.locator('#FeedbackOKButton').click();
