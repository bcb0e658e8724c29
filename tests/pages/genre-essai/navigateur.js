// The test kind in an editor page (bundled as editeur-essai-genre.js, test builds only). The
// shared page script has no way for a page to register a kind, so the bundle carries its own
// copy of the engine with the engine's files and the kind's templates, registers the kind
// through that registry (skin step included), and hands the finished entry to the page's
// kind table, where the host API finds it. In the page tests, a host double reads it from
// window.genreEssai.
import FICHIERS from 'virtuel:moteur';
import GABARITS_ESSAI from 'virtuel:essai';
import * as fs from '../../../web/src/moteur/fichiers-virtuels.js';
import Defauts from '../../../web/src/moteur/defauts.js';
import { enregistrerType, definirHabillage } from '../../../web/src/moteur/registre.js';
import { habiller } from '../../../web/src/moteur/habillages.js';
import { CFG_UTILISATEUR, PLAYER } from '../../../web/src/hote/constantes.js';
import { CLE_ESSAI, genreEssai } from './genre.js';

fs.installerFichiers({ ...FICHIERS, ...GABARITS_ESSAI });
// The user's configuration, as the shared page script left it in local storage.
Defauts.definirCfgUtilisateur(CFG_UTILISATEUR);
definirHabillage(habiller);
const entree = enregistrerType(CLE_ESSAI, genreEssai);

// The pupil page as the host API builds it, player inline (for the host double).
entree.pageEleve = (modele) => String(entree.genererHtm(modele))
  .split('<script src="player4.js"></script>')
  .join(`<script>\n${fs.readFileSync(PLAYER, 'utf8')}\n</script>`);

window.genreEssai = entree;
if (window.vmMoteur && window.vmMoteur.TYPES) window.vmMoteur.TYPES[CLE_ESSAI] = entree;
