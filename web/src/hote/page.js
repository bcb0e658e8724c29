// Start of the page entry, run once per page load as the shared page script runs.
import { demarrer } from './demarrage.js';
import { assemblerHp } from './hp.js';
import { creerCanal } from './canal.js';
import { installerGarde } from './garde.js';
import { installerTourTabulation } from './tour-tabulation.js';
import { RACCOURCIS, creerDeclencheur } from './declencheur.js';
import { dependance, dependanceFacultative } from './dependances.js';

// The page's kind, declared by its inline script (a `const` is no window property).
function typeDeLaPage(fenetre) {
  // eslint-disable-next-line no-undef
  return typeof TYPE !== 'undefined' ? TYPE : fenetre.TYPE;
}

export function lancerPage(fenetre, groupes) {
  const hote = !!fenetre.__vmCadre;
  // A load that only puts the file into the address publishes nothing: no script of it may
  // start the editor or reach the host.
  if (demarrer(fenetre)) return { hote, recharge: true };

  const agentAndroid = /android/i.test(String(fenetre.navigator && fenetre.navigator.userAgent));
  const android = hote && agentAndroid;
  const canal = creerCanal();
  const hp = assemblerHp(groupes, { canal, android, agentAndroid });
  const declencher = creerDeclencheur({ hp, canal, document: fenetre.document });

  // Pages shown outside Velmora get none of this.
  if (hote) {
    installerGarde(fenetre.document);
    installerTourTabulation(fenetre.document);
    fenetre.hp = hp;
    fenetre.__vmMenu = (nom, ...args) => {
      canal.diffuser(nom, ...args);
    };
    // The host's share done (0 to 100) of a long piece of work this page asked for.
    fenetre.__vmProgression = (part) => {
      fenetre.dispatchEvent(new fenetre.CustomEvent('vm-progression', { detail: Number(part) }));
    };
    fenetre.vmMoteur = {
      TYPES: dependanceFacultative('TYPES'),
      Defauts: dependanceFacultative('Defauts'),
      Buffer: dependanceFacultative('Buffer'),
      IA: dependanceFacultative('IA'),
    };
  }

  // Registered before the page's own scripts, so the bar exists before their start-up runs.
  fenetre.document.addEventListener('DOMContentLoaded', () => {
    if (!hote || !fenetre.document.querySelector('.barre')) return;
    const type = typeDeLaPage(fenetre);
    if (type === undefined) return;
    dependance('construireMenu')(type, { raccourcis: RACCOURCIS, declencher });
  });

  return { hote, android, hp, canal, declencher };
}
