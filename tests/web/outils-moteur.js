// Shared set-up of the engine tests: the real embedded files and a local storage double.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { fichiersMoteur } from '../../scripts/fichiers-moteur.mjs';

export const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const MOTEUR = path.join(RACINE, 'web/src/moteur');

export const tableMoteur = () => fichiersMoteur(path.join(RACINE, 'web/moteur'));

export class StockageMemoire {
  constructor() {
    this.entrees = new Map();
  }
  getItem(k) {
    return this.entrees.has(k) ? this.entrees.get(k) : null;
  }
  setItem(k, v) {
    this.entrees.set(k, String(v));
  }
}

// Storage of a sandboxed frame: every access throws.
export class StockageRefuse {
  getItem() {
    throw new Error('SecurityError');
  }
  setItem() {
    throw new Error('QuotaExceededError');
  }
}

// A fresh instance of an engine module, as after a page reload.
let n = 0;
export const recharger = (fichier) => import(path.join(MOTEUR, fichier) + '?recharge=' + ++n);
