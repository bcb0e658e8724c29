// Entry of the home page's script hote-accueil.js: the same host API as the editors'
// hote-api.js, with only what the home page calls connected. Opening a file needs each
// kind's extension, not its code; the engine and its page templates stay out, and so do the
// XML reader and the buffer package (a file opened from here is only looked at as bytes), so
// the window paints sooner.
import { brancher } from './hote/dependances.js';
import { lancerPage } from './hote/page.js';
import { GROUPES } from './hote/groupes.js';
import { IDENTITES } from './moteur/registre.js';
import { T } from './langue/langue.js';
import { PAGE, FICHIER_VERSION, court, resultat } from './mises-a-jour/mise-a-jour.js';

brancher({ TYPES: IDENTITES, T, PAGE, FICHIER_VERSION, court, resultat });
lancerPage(window, GROUPES);
