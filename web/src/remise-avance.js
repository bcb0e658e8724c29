// Entry of remise-avance.js, the first script of the exercise editors' pages: the file the
// address names is asked for at once, so that the host reads it and its bytes travel while
// the page's other scripts load.
import { demanderFichierAvance } from './hote/demande-avance.js';

demanderFichierAvance(window);
