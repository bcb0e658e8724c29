// Entry of the editors' shared page script hote-api.js. The modules of the other areas are
// connected in ./hote/branchements.js; the page entry runs last, once per page load.
import './hote/branchements.js';
import { lireTableMoteur } from './hote/table-moteur.js';
import { installerFichiers } from './moteur/fichiers-virtuels.js';
import { definirHabillage } from './moteur/registre.js';
import { habiller } from './moteur/habillages.js';
import { lancerPage } from './hote/page.js';
import { GROUPES } from './hote/groupes.js';
// The exercise kinds register themselves in TYPES when their module loads.
import './moteur/jquiz/index.js';
import './moteur/jcloze/index.js';
import './moteur/jtl/index.js';
import './moteur/jcross/index.js';
import './moteur/jmatch/index.js';
import './moteur/jmix/index.js';
import './moteur/jmm/index.js';
import './moteur/jspeak/index.js';

// The engine reads its templates from the embedded table, fetched once it needs one.
installerFichiers(() => lireTableMoteur());
// Every generated page but the oral one gets its look.
definirHabillage(habiller);
lancerPage(window, GROUPES);
