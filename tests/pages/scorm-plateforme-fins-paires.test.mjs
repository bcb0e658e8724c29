// The table of ends for the matching formats, the memory game and the flashcards (see
// constatsFins): what a platform (scorm-again 1.2 and 2004) holds when the pupil ends all
// right, with Finish and items left (the memory game: its solution), or leaves halfway.
import { test, before, after } from 'node:test';
import { preparerTout } from './toutes-pages.mjs';
import { ouvrirPlateforme, fermerPlateforme } from './scorm-plateforme-outils.mjs';
import { lignesFins, verifierFins } from './scorm-fins-formats.mjs';

await preparerTout();
before(ouvrirPlateforme);
after(fermerPlateforme);

test('matching formats, the memory game and flashcards: all right, Finish with items left and leaving are stored as the page shows them, with no call refused', async () => {
  await verifierFins(lignesFins(['jmatch']), 7);
});
