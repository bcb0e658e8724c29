// Takes over the two values the host puts into every window before the page's scripts run.
import { dependanceFacultative } from './dependances.js';
import { depuisBase64 } from './base64.js';
import { CFG_UTILISATEUR } from './constantes.js';

// The page address with the parameter f set to the opened file, or null when the address
// already carries f (so the reload it causes happens once only).
export function adresseAvecFichier(adresse, fichier) {
  const url = new URL(adresse);
  if (url.search.includes('?f=') || url.search.includes('&f=')) return null;
  url.searchParams.set('f', fichier);
  return url.href;
}

// Answers true when this load only hands the file over to the next one: the page has then
// been stopped and sent to its address with f, and nothing of it must start.
export function demarrer(fenetre) {
  // The host's copy of the user's configuration goes to the virtual file (and so to local
  // storage). Without it, the copy an earlier page left in local storage serves. A page
  // without the engine (the home page) reads no configuration.
  const fs = dependanceFacultative('fs');
  const Defauts = dependanceFacultative('Defauts');
  const cfg = fenetre.__VM_CFG_B64;
  if (cfg && fs) {
    try {
      fs.writeFileSync(CFG_UTILISATEUR, depuisBase64(cfg));
    } catch {
      // An unusable copy leaves the previous one in place.
    }
  }
  if (Defauts) {
    try {
      Defauts.definirCfgUtilisateur(CFG_UTILISATEUR);
    } catch (e) {
      // Must not keep the page from getting its host API.
      console.error('[vm:page]', e);
    }
  }

  // Editors open the file named by the address parameter f; put it there and load again.
  const fichier = fenetre.__VM_FICHIER;
  if (fichier) {
    const adresse = adresseAvecFichier(fenetre.location.href, String(fichier));
    if (adresse) {
      // Stop parsing first, so the page's own scripts (the editor's start above all) never
      // run on this load: the editor starts once, on the load that carries f.
      if (typeof fenetre.stop === 'function') fenetre.stop();
      fenetre.location.replace(adresse);
      return true;
    }
  }
  return false;
}
