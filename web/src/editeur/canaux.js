// The menu channels the base answers: the menu bar, its shortcuts and the host's close
// protocol send them (hp.onMenu). Parts installed later (configuration dialog, preview) add
// their channel with `ajouterCanal`; any other channel is ignored.
import { w, membre, crochet, questionEnCours } from './page.js';
import { creer, enregistrer, enregistrerPuisFermer } from './cycle.js';
import { annuler, retablir } from './historique.js';

const cliquer = (id) => () => {
  const b = w.document.getElementById(id);
  if (b) b.click();
};

const CANAUX = {
  nouveau: cliquer('t-nouveau'),
  ouvrir: cliquer('t-ouvrir'),
  enregistrer: () => enregistrer(false),
  'enregistrer-puis-fermer': () => enregistrerPuisFermer(),
  'enregistrer-sous': () => enregistrer(true),
  creer: (format) => creer(format ?? ''),
  // The inserts live in editeur-inserer.js, loaded before the base.
  inserer: (genre, caractere) => crochet('inserer', genre, caractere),
  annuler,
  retablir,
};

export function ajouterCanal(nom, action) {
  CANAUX[nom] = action;
}

export function installerCanaux() {
  const onMenu = membre('onMenu');
  if (!onMenu) return;
  onMenu((canal, ...args) => {
    if (!Object.prototype.hasOwnProperty.call(CANAUX, canal)) return undefined;
    // The menu's shortcuts come through the host: a pending question holds them too.
    if (questionEnCours()) return undefined;
    return CANAUX[canal](...args);
  });
}
