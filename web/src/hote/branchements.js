// Everything the editor pages use, connected once as their shared script loads.
import { brancher } from './dependances.js';
import { TYPES as typesMoteur } from '../moteur/registre.js';
import defautsMoteur from '../moteur/defauts.js';
import fichiersVirtuels from '../moteur/fichiers-virtuels.js';

brancher({ TYPES: typesMoteur, Defauts: defautsMoteur, fs: fichiersVirtuels });
import { T as traduire } from '../langue/langue.js';

brancher({ T: traduire });
import { construireMenu, champActif } from '../menu/barre.js';
import { A_PROPOS } from '../menu/a-propos.js';

brancher({ construireMenu, champActif: () => champActif(globalThis.document), A_PROPOS });
import languesMoteur from '../moteur/langues.js';

brancher({ langues: languesMoteur });
import iaMoteur from '../moteur/ia.js';

brancher({ IA: iaMoteur });

import { PAGE, FICHIER_VERSION, court as versionCourte, resultat } from '../mises-a-jour/mise-a-jour.js';

brancher({ PAGE, FICHIER_VERSION, court: versionCourte, resultat });

import * as unitesMoteur from '../moteur/unites.js';
import * as masherMoteur from '../moteur/masher.js';
import { fabriquerPackageScormUnite } from './scorm.js';

unitesMoteur.brancherServices({ types: typesMoteur, paquetScorm: fabriquerPackageScormUnite });
brancher({ unites: unitesMoteur, masher: masherMoteur });
