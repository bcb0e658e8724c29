// The test editor page (embedded by test builds) in a window of the real program.
import { attendreQue } from './pilote.mjs';
import { fenetreParRole } from '../outils-fenetres.mjs';

// The page leaves for `adresse` (an expression); its script context may go before the answer.
export const naviguer = (page, adresse) =>
  page.evaluer(`(setTimeout(() => { location.href = ${adresse}; }, 20), true)`).catch(() => {});

// Opens an editor window from the home page and shows the test editor page in it, once its
// exercise is loaded. Answers the X window and the page.
export async function editeurEssai(v, etiquette) {
  const accueil = await v.page('accueil.html');
  await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'jquiz' })`);
  const id = await attendreQue(() => fenetreParRole(v, etiquette), { delai: 30000, message: etiquette });
  const vide = await v.page('editeur-jquiz.html');
  await naviguer(vide, `'editeur-essai.html'`);
  // This window's own page: another editor may already show the test page.
  const page = await v.page('editeur-essai.html', { delai: 30000, chemin: vide.chemin });
  await attendreQue(() => page.evaluer('window.M !== null && window.M !== undefined'), { delai: 30000, message: 'exercice chargé' });
  return { id, page };
}
