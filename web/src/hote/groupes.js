// The groups of members that make up hp, in order. The output, AI, update and unit
// groups join this list from their own modules.
import { membresFenetres } from './membres/fenetres.js';
import { membresMessages } from './membres/messages.js';
import { membresFichiers } from './membres/fichiers.js';
import { membresMedias } from './membres/medias.js';
import { membresRecents } from './membres/recents.js';
import { membresConfiguration } from './membres/configuration.js';
import { membresJournal } from './membres/journal.js';
import { membresSortie } from './membres/sortie.js';
import { membresMisesAJour } from './membres/mises-a-jour.js';
import { membresQuellan } from './membres/quellan.js';
import { membresIa } from './membres/ia.js';

export const GROUPES = [
  membresFenetres,
  membresMessages,
  membresFichiers,
  membresMedias,
  membresRecents,
  membresConfiguration,
  membresJournal,
  membresSortie,
  membresMisesAJour,
  membresQuellan,
  membresIa,
];
