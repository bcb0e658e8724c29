// VCloze pupil pages for the browser tests: the engine files, the skin step and the kind's
// registration, then the page as "Créer la page" writes it (player inline).
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { fichiersMoteur } from '../../scripts/fichiers-moteur.mjs';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { TYPES, definirHabillage } from '../../web/src/moteur/registre.js';
import { habiller } from '../../web/src/moteur/habillages.js';
import { integrerPlayer } from '../../web/src/hote/exercices.js';
import { brancher } from '../../web/src/hote/dependances.js';
import * as fs from '../../web/src/moteur/fichiers-virtuels.js';
import { attente } from '../lenteur.mjs';

const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

export async function preparerVCloze() {
  installerFichiers(await fichiersMoteur(path.join(RACINE, 'web/moteur')));
  definirHabillage(habiller);
  brancher({ fs });
  await import('../../web/src/moteur/jcloze/index.js');
  return TYPES.jcloze;
}

// A gap-fill over the defaults; `jc` and `g` overlay their sections.
export function cloze({ texte, format = 'standard', jc = {}, g = {}, ...reste }) {
  const m = TYPES.jcloze.modeleVide();
  Object.assign(m, reste, { texte, format });
  Object.assign(m.jc, jc);
  Object.assign(m.g, g);
  return m;
}

export const pageVCloze = (modele) => integrerPlayer(TYPES.jcloze.genererHtm(modele));

// Clicks "Check" and waits for the score the page writes into the instructions a moment
// later: that text moves the words below it, so a drag measured before it would miss.
export async function verifierPuisAttendre(page) {
  await page.evaluate(() => {
    window.__consignesEcrites = false;
    new MutationObserver((_, o) => { window.__consignesEcrites = true; o.disconnect(); })
      .observe(document.getElementById('Instructions'), { childList: true, subtree: true, characterData: true });
  });
  await page.click('#CheckButton1');
  await page.waitForFunction(() => window.__consignesEcrites, null, attente(30000));
}

// Word `mot` of the bank dragged with the mouse into slot `trou` (a move first, so the page
// sees a drag and not a tap).
export async function glisserVers(page, mot, trou) {
  const b = await page.locator(`#Mot${mot}`).boundingBox();
  const c = await page.locator(`#GapSlot${trou}`).boundingBox();
  await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2);
  await page.mouse.down();
  await page.mouse.move(b.x + b.width / 2 + 20, b.y + b.height / 2 + 20, { steps: 3 });
  await page.mouse.move(c.x + c.width / 2, c.y + c.height / 2, { steps: 5 });
  await page.mouse.up();
}
