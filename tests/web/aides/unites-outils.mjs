// Units for the tests: exercise files written by the kinds' own writers into a temporary
// tree, and a bridge object over the real disk that records every call.
import fs from 'node:fs';
import path from 'node:path';
import { installerFichiers } from '../../../web/src/moteur/fichiers-virtuels.js';
import { definirHabillage, TYPES } from '../../../web/src/moteur/registre.js';
import { habiller } from '../../../web/src/moteur/habillages.js';
import '../../../web/src/moteur/jquiz/index.js';
import '../../../web/src/moteur/jcloze/index.js';
import '../../../web/src/moteur/jcross/index.js';
import '../../../web/src/moteur/jmatch/index.js';
import '../../../web/src/moteur/jmix/index.js';
import '../../../web/src/moteur/jmm/index.js';
import '../../../web/src/moteur/jtl/index.js';
import { tableMoteur } from '../outils-moteur.js';
// The page entry's connections: the unit module gets the kinds and the package writer there.
import '../../../web/src/hote/branchements.js';

export async function preparerMoteur() {
  installerFichiers(await tableMoteur());
  definirHabillage(habiller);
}

// A one-question quiz file; `texte` may cite media.
export function quiz(titre, { texte = 'Question ?', sousTitre } = {}) {
  const m = TYPES.jquiz.modeleVide();
  m.titre = titre;
  const q = TYPES.jquiz.questionVide();
  q.texte = texte;
  q.reponses = [{ texte: 'oui', feedback: '', correct: true, pct: '100', mc: true }, { texte: 'non', feedback: '', correct: false, pct: '0', mc: true }];
  m.questions = [q];
  if (sousTitre !== undefined) m.jq = { ...(m.jq || {}), 'exercise-subtitle': sousTitre };
  return Buffer.from(TYPES.jquiz.ecrire(m));
}

export function ecrireFichier(racine, rel, octets) {
  const p = path.join(racine, rel);
  fs.mkdirSync(path.dirname(p), { recursive: true });
  fs.writeFileSync(p, octets);
  return p;
}

// A stand-in for the host's finder of cited files (tested with the host): a file inside the
// unit folder is taken, anything else is a line naming it and why.
export function mediasCitesDisque(racine, relatifs) {
  const noms = [];
  const lignes = [];
  for (const rel of relatifs) {
    const nom = path.posix.normalize(rel);
    if (path.isAbsolute(nom) || nom.startsWith('../')) lignes.push(`${rel} : fichier hors du dossier de l'exercice`);
    else if (fs.statSync(path.join(racine, nom), { throwIfNoEntry: false })?.isFile()) noms.push(nom);
    else lignes.push(`${nom} : fichier introuvable`);
  }
  return { noms, lignes };
}

// accesUnite over the disk, every call noted in `appels`.
export function accesDisque() {
  const appels = [];
  return {
    appels,
    async lire(p) {
      appels.push(['lire', p]);
      return new Uint8Array(fs.readFileSync(p));
    },
    async verifier(unite, liste) {
      appels.push(['verifier', unite, liste]);
      return Object.fromEntries(liste.map((p) => [p, fs.existsSync(p)]));
    },
    async ecrire(p, texte) {
      appels.push(['ecrire', p]);
      fs.mkdirSync(path.dirname(p), { recursive: true });
      fs.writeFileSync(p, texte);
      return true;
    },
    async copier(source, p) {
      appels.push(['copier', source, p]);
      if (fs.existsSync(p)) return false;
      const octets = fs.readFileSync(source);
      fs.mkdirSync(path.dirname(p), { recursive: true });
      fs.writeFileSync(p, octets);
      return true;
    },
    async mediasCites(racine, relatifs) {
      appels.push(['mediasCites', racine, relatifs]);
      return mediasCitesDisque(racine, relatifs);
    },
    integrerPlayer: (page) => page,
  };
}
