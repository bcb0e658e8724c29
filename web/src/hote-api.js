// Entry of the editors' shared page script hote-api.js. The modules of the other areas are
// connected in ./hote/branchements.js; the page entry runs last, once per page load.
import './hote/branchements.js';
import PREMIERS from 'virtuel:moteur-premiers';
import { lireTableMoteur, prechargerTableMoteur } from './hote/table-moteur.js';
import { installerFichiers, lireEnAvance } from './moteur/fichiers-virtuels.js';
import { definirHabillage } from './moteur/registre.js';
import { habiller } from './moteur/habillages.js';
import { lancerPage } from './hote/page.js';
import { GROUPES } from './hote/groupes.js';
// The exercise kinds register themselves in TYPES when their module loads.
import './moteur/genres.js';

// The engine's files: those an editor reads as it starts at once, the others read ahead once
// the page has loaded.
installerFichiers(() => lireTableMoteur(), PREMIERS, typeof fetch === 'function' ? () => prechargerTableMoteur() : null);
if (typeof fetch === 'function') window.addEventListener('load', () => lireEnAvance(), { once: true });
// Every generated page but the oral one gets its look.
definirHabillage(habiller);
lancerPage(window, GROUPES);
