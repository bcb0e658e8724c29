// Entry of the shared page script hote-api.js.
import { invoquer } from './hote/invoquer.js';
// Page generation engine: embedded files and vmMoteur.
import FICHIERS from 'virtuel:moteur';
import { demarrerMoteur } from './moteur/index.js';

if (typeof window !== 'undefined' && window.__vmCadre) {
  window.vmInvoquer = invoquer;
  // Page generation engine.
  window.vmMoteur = demarrerMoteur(FICHIERS, window.__VM_CFG_B64);
}
