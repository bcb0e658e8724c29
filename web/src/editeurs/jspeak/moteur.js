// Where the pupil page finds its recogniser: copied beside the page by the host, or loaded
// from an address where it is already installed. The last address and place typed on this
// computer are offered to the next new, empty exercise.
import { w } from '../../editeur/page.js';

export const CLE_URL = 'vm-vspeak-moteur-url';
export const CLE_MODE = 'vm-vspeak-moteur-mode';

const $ = (id) => w.document.getElementById(id);

// A refused storage counts as empty.
export function lireMemoire(cle) {
  try {
    return w.localStorage.getItem(cle) || '';
  } catch {
    return '';
  }
}

// A refused storage only means the value is not kept.
export function ecrireMemoire(cle, valeur) {
  try {
    w.localStorage.setItem(cle, valeur);
  } catch {
    // Not remembered.
  }
}

const plein = (t) => String(t ?? '').trim() !== '';

// The remembered address and place, for a new exercise without any item.
export function offrirMemoire(M, nouveau) {
  if (!nouveau || (Array.isArray(M.items) && M.items.some(plein))) return;
  const url = lireMemoire(CLE_URL);
  if (!url) return;
  if (!plein(M.jsk.moteurUrl)) M.jsk.moteurUrl = url;
  if (lireMemoire(CLE_MODE) === 'adresse') M.jsk.moteur = 'adresse';
}

// The host can copy the recogniser only when its API says so.
export const copiePossible = () => !!w.hp && w.hp.copierMoteurOral === true;

export function majMoteur() {
  const M = w.M;
  if (!M) return;
  const possible = copiePossible();
  // Not a change of the teacher's: the document stays as it was saved.
  if (!possible && M.jsk.moteur === 'local') M.jsk.moteur = 'adresse';
  const mode = $('sp-moteur-mode');
  const local = mode.querySelector('option[value="local"]');
  local.hidden = !possible;
  local.disabled = !possible;
  mode.value = M.jsk.moteur === 'local' ? 'local' : 'adresse';
  const estLocal = M.jsk.moteur === 'local';
  for (const id of ['sp-moteur', 'sp-moteur-l', 'sp-moteur-aide-partage']) $(id).hidden = estLocal;
  $('sp-moteur-aide-local').hidden = !estLocal;
}
