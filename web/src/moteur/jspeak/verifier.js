// The question "Créer la page" asks about an oral exercise before its page, read from the
// model as saved. `hoteExemple` is the host name of the sample form address, which receives
// nothing.
import { francais } from '../papier/commun.js';
import { baseAcceptee } from './adresses.js';

const plein = (t) => String(t ?? '').trim() !== '';

// Items with letters English does not use: the recogniser would hear them as English words.
export function itemsNonAnglais(liste) {
  return liste.filter((t) => /(?!\p{ASCII})\p{L}/u.test(String(t))).length;
}

export function verifierAvantCreer(M, { T = francais, hoteExemple = 'example.invalid' } = {}) {
  const jsk = (M && M.jsk) || {};
  const items = (Array.isArray(M && M.items) ? M.items : []).filter(plein);
  if (!items.length) return T('Aucun mot ni aucune phrase : ajoutez-en au moins un avant de créer la page.');
  const etrangers = itemsNonAnglais(items);
  if (etrangers) return T('Le moteur de reconnaissance ne comprend que l’anglais, et {0} élément(s) contiennent des lettres qui ne sont pas de l’anglais (é, ü, ñ…). Créer la page quand même ?', etrangers);
  if (jsk.moteur !== 'local') {
    const url = String(jsk.moteurUrl ?? '').trim();
    if (url === '') return T('L’adresse du moteur de reconnaissance est vide. Créer la page quand même ?');
    // The pupil page would fall back to a folder beside it that was never copied.
    if (!baseAcceptee(url)) {
      return T('L’adresse du moteur de reconnaissance n’est pas utilisable (https://… ou /oral/). Créer la page quand même ?');
    }
  }
  if (jsk.envoi === '1') {
    const url = String((M.g && M.g['formmail-url']) ?? '').trim();
    if (url === '' || url.toLowerCase().includes(hoteExemple)) {
      return T('L’adresse du script qui reçoit le score est vide. Créer la page quand même ?');
    }
  }
  return null;
}
