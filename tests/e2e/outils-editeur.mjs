// The test kind's editor page in a real editor window (test builds embed it).
import { attendreQue } from './lib/pilote.mjs';
import { fenetreParRole } from './outils-fenetres.mjs';
import { naviguer } from './lib/editeur-essai.mjs';

// An editor window on the test kind's page: opened as the jquiz editor, then led to the page.
export async function editeurEssai(v, accueil, n) {
  await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'jquiz' })`);
  const fenetre = await attendreQue(() => fenetreParRole(v, `vm-${n}`), { message: `fenêtre vm-${n}` });
  const premiere = await v.page('editeur-jquiz.html');
  await naviguer(premiere, `'editeur-essai.html'`);
  // This window's own page: another editor may already show the test page.
  const page = await v.page('editeur-essai.html', { chemin: premiere.chemin });
  await attendreQue(() => page.evaluer('!!window.M && typeof window.ouvrirConfig === "function"'), { message: 'éditeur prêt' });
  return { page, fenetre };
}
