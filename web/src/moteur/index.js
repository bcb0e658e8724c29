// The engine object published to the pages as vmMoteur.
import { Buffer } from 'buffer/index.js';
import { TYPES } from './registre.js';
import Defauts from './defauts.js';
import { installerFichiers, writeFileSync } from './fichiers-virtuels.js';

export const CHEMIN_CFG_UTILISATEUR = '/user/english8.cfg';

export const vmMoteur = { TYPES, Defauts, Buffer };

// Page start: installs the embedded files, copies the host's english8.cfg (base64, when
// given) into the user's virtual file and declares that file as the user configuration.
export function demarrerMoteur(fichiers, cfgB64) {
  installerFichiers(fichiers);
  if (typeof cfgB64 === 'string' && cfgB64 !== '') {
    try {
      writeFileSync(CHEMIN_CFG_UTILISATEUR, Buffer.from(cfgB64, 'base64'));
    } catch {
      // A damaged value leaves the stored copy or the base configuration in use.
    }
  }
  Defauts.definirCfgUtilisateur(CHEMIN_CFG_UTILISATEUR);
  return vmMoteur;
}
