// The listening document of a page (a sound the pupil hears before the questions, with a
// limited number of plays): what the generator gives the shared piece hp7ecoute.js_ and
// the page's CODiv block.
import { jsString, titreHtml } from './echappements.js';
import { entier } from './nombres.js';

// `son`: the model's {actif, fichier, ecoutes}; `section`: the kind's configuration.
export function ecoute(son, section) {
  const s = section || {};
  const fichier = son && son.actif ? String(son.fichier ?? '') : '';
  const actif = fichier !== '';
  const plays = actif ? Math.max(0, entier(son.ecoutes, 0)) : 0;
  const texte = (cle, defaut) => (s[cle] === undefined || s[cle] === null || s[cle] === '' ? defaut : String(s[cle]));
  return {
    actif,
    plays,
    valeurs: {
      COPlays: String(plays),
      COEcouter: titreHtml(texte('co-ecouter', 'Écouter le document')),
      COFichier: jsString(fichier),
      COCompteur: jsString(texte('co-compteur', 'Écoute {0} sur {1}')),
      COTermine: jsString(texte('co-termine', 'Écoutes terminées')),
    },
  };
}
