// The table of ends for the five jumbled formats, the crossword and the word searches (see
// constatsFins): what a platform (scorm-again 1.2 and 2004) holds when the pupil ends all
// right, with Finish and items left, or leaves halfway.
import { test, before, after } from 'node:test';
import { preparerTout } from './toutes-pages.mjs';
import { ouvrirPlateforme, fermerPlateforme } from './scorm-plateforme-outils.mjs';
import { lignesFins, verifierFins } from './scorm-fins-formats.mjs';

await preparerTout();
before(ouvrirPlateforme);
after(fermerPlateforme);

test('jumbled sentences, crosswords and word searches: all right, Finish with items left and leaving are stored as the page shows them, with no call refused', async () => {
  await verifierFins(lignesFins(['jmix', 'jcross']), 8);
});
