// The dialog's mini preview: the pupil page of a copy of the model with the fields' values,
// drawn small beside the Apparence fields, rebuilt 300 ms after the last input.
import { w, trad, membre, element } from '../page.js';
import { appliquerChamps, champ } from './champs.js';
import { refuserFocus } from '../apercu.js';
import { construireApercu, livrerApercu } from './livraison.js';

export const DELAI_MINI = 300;
const etat = { bloc: null, cadre: null, sombre: null, minuterie: null, numero: 0 };

export function creerMiniApercu() {
  if (!membre('apercuHtml')) return null;
  const bloc = element('aside', { class: 'cfg-mini' });
  const tete = element('div', { class: 'cfg-mini-tete' });
  const sombre = element('input', { type: 'checkbox', id: 'c-mini-sombre' });
  const l = element('label', { class: 'cfg-case' });
  l.append(sombre, w.document.createTextNode(` ${trad('Voir en mode sombre')}`));
  tete.append(element('b', {}, trad('Aperçu de la page élève')), l);
  const fenetre = element('div', { class: 'cfg-mini-fenetre' });
  const cadre = element('iframe', {
    id: 'c-mini-cadre', 'data-apercu': 'config', sandbox: 'allow-scripts allow-modals', tabindex: '-1', 'aria-hidden': 'true',
    title: trad('Aperçu de la page élève'),
  });
  fenetre.append(cadre);
  bloc.append(tete, fenetre);
  refuserFocus(cadre);
  sombre.addEventListener('change', planifierMini);
  Object.assign(etat, { bloc, cadre, sombre });
  return bloc;
}

export function planifierMini() {
  if (!etat.cadre) return;
  if (etat.minuterie !== null) clearTimeout(etat.minuterie);
  etat.minuterie = setTimeout(reconstruire, DELAI_MINI);
}

export function arreterMini() {
  if (etat.minuterie !== null) clearTimeout(etat.minuterie);
  etat.minuterie = null;
  etat.numero++;
}

// Every input or change in the dialog's pages, except inside the preview block itself.
export function suivreSaisies(zone) {
  const suivre = (e) => {
    if (etat.bloc && etat.bloc.contains(e.target)) return;
    // A letter that reaches a field after the dialog closed draws nothing.
    if (zone.closest('[hidden]')) return;
    planifierMini();
  };
  zone.addEventListener('input', suivre);
  zone.addEventListener('change', suivre);
}

async function reconstruire() {
  etat.minuterie = null;
  const numero = ++etat.numero;
  const look = champ('g', 'page-look');
  const sansSombre = !!look && (w.LOOKS_SANS_SOMBRE || []).includes(String(look.get()).trim());
  etat.sombre.parentElement.hidden = sansSombre;
  if (sansSombre) etat.sombre.checked = false;
  try {
    const copie = JSON.parse(JSON.stringify(w.M));
    appliquerChamps(copie);
    const html = await construireApercu(copie, etat.sombre.checked);
    if (numero === etat.numero) await livrerApercu(etat.cadre, html);
  } catch {
    // The last picture stays: the teacher is still typing.
  }
}
