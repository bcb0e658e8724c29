// Everything the editor pages use, connected once as their shared script loads.
import { Buffer } from 'buffer';
import { brancher } from './dependances.js';
import { fabriquerPackageScormUnite } from './scorm.js';
import { TYPES } from '../moteur/registre.js';
import Defauts from '../moteur/defauts.js';
import fs from '../moteur/fichiers-virtuels.js';
import langues from '../moteur/langues.js';
import { langueDuModele } from '../moteur/langue-page.js';
import IA from '../moteur/ia.js';
import * as unites from '../moteur/unites.js';
import * as masher from '../moteur/masher.js';
import { T } from '../langue/langue.js';
import { construireMenu, champActif } from '../menu/barre.js';
import { A_PROPOS } from '../menu/a-propos.js';
import { PAGE, FICHIER_VERSION, court, resultat } from '../mises-a-jour/mise-a-jour.js';

unites.brancherServices({ types: TYPES, paquetScorm: fabriquerPackageScormUnite });
brancher({
  Buffer, TYPES, Defauts, fs, langues, languePage: langueDuModele, IA, unites, masher, T,
  construireMenu, champActif: () => champActif(globalThis.document), A_PROPOS,
  PAGE, FICHIER_VERSION, court, resultat,
});
