// The shared script pieces every kind page holds: buttons, feedback, utilities, results,
// SCORM 1.2, the listening document and the timer (its seconds written in).
import { lire, morceau } from './gabarits.js';
import { entier } from './nombres.js';

export function piecesScripts(dossier, modele) {
  const piece = (nom) => morceau(lire(dossier, nom));
  const secondes = entier(modele.minuteur?.secondes, 60);
  return {
    JSButtons: piece('hp7buttons.js_'),
    JSShowMessage: piece('hp7showmessage.js_'),
    JSUtilities: piece('hp7utilities.js_'),
    JSSendResults: piece('hp7sendresults.js_'),
    JSScorm_1_2: piece('scorm_1_2.js_'),
    JSEcoute: piece('hp7ecoute.js_'),
    JSTimer: morceau(lire(dossier, 'hp7timer.js_').split('[intSeconds]').join(String(secondes))),
  };
}
