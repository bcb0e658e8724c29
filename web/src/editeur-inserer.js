// Entry of editeur-inserer.js, the Insert menu of the editor pages, loaded just before the
// editor base. Its functions are page globals: the base, the menu bar and the pages call them.
import { w } from './editeur/page.js';
import { suivreChampCible } from './editeur/inserer/cible.js';
import {
  inserer, demander, insererDans, dossierMedia, adresseMedia, ajouterMedia,
} from './editeur/inserer/insertions.js';

Object.assign(w, { inserer, demander, insererDans, dossierMedia, adresseMedia, ajouterMedia });
suivreChampCible();
