// The manual's matching and map samples, each opened in its editor by the real program and
// its page run in Chromium. The samples are shared out between files so that each runs on
// its own display within its time, side by side on a busy machine.
import { test } from 'node:test';
import { lancerChromium } from '../pages/outils-navigateur.mjs';
import { EXERCICES } from '../web/aides/exemples.mjs';
import { verifierExemples } from './lib/exemples-manuel.mjs';

test('every matching and map sample opens in its editor in its format, and its page runs in Chromium', async () => {
  const navigateur = await lancerChromium();
  try {
    await verifierExemples(EXERCICES.filter(([, type]) => ['jmatch', 'jmm'].includes(type)), navigateur);
  } finally {
    await navigateur.close();
  }
});
