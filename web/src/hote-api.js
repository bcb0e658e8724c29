// Entry of the shared page script hote-api.js. The modules of the other areas are
// connected in ./hote/dependances.js; the page entry runs last.
import { lancerPage } from './hote/page.js';
import { membresFenetres } from './hote/membres/fenetres.js';
import { membresMessages } from './hote/membres/messages.js';
import { membresFichiers } from './hote/membres/fichiers.js';
import { membresMedias } from './hote/membres/medias.js';
import { membresRecents } from './hote/membres/recents.js';
import { membresConfiguration } from './hote/membres/configuration.js';
import { membresJournal } from './hote/membres/journal.js';

// Groups of hp members; the output, AI, update and unit groups are added to this list.
const GROUPES = [
  membresFenetres,
  membresMessages,
  membresFichiers,
  membresMedias,
  membresRecents,
  membresConfiguration,
  membresJournal,
];

lancerPage(window, GROUPES);
