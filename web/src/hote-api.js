// Entry of the shared page script hote-api.js. The modules of the other areas are
// connected in ./hote/dependances.js; the page entry runs last, once per page load.
import { lancerPage } from './hote/page.js';
import { GROUPES } from './hote/groupes.js';

lancerPage(window, GROUPES);
