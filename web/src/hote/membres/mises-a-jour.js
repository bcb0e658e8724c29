// Version and updates: the built-in version, the check against the web site's version
// file, the download page and the installer.
import { invoquer, texteErreur } from '../invoquer.js';
import { VERSION } from '../constantes.js';
import { T, dependance } from '../dependances.js';

const DELAI_MS = 8000;
const MESSAGE_DELAI = "le site n'a pas répondu en 8 secondes";

// A byte count for the host: a whole number, 0 when the value is not one.
const taille = (v) => (typeof v === 'number' && Number.isSafeInteger(v) && v > 0 ? v : 0);

export function membresMisesAJour(hp, { android }) {
  return {
    async version() {
      return VERSION;
    },

    // Never fails: every failure becomes the "injoignable" record with its message.
    async verifierMaj() {
      const controle = new AbortController();
      const minuterie = setTimeout(() => controle.abort(), DELAI_MS);
      try {
        const reponse = await fetch(`${dependance('FICHIER_VERSION')}?t=${Date.now()}`, {
          cache: 'no-store',
          signal: controle.signal,
        });
        if (!reponse.ok) throw new Error(`le site a répondu ${reponse.status}`);
        // The body is read within the same time limit.
        return dependance('resultat')(VERSION, await reponse.json());
      } catch (e) {
        return {
          etat: 'injoignable',
          installee: VERSION,
          page: dependance('PAGE'),
          message: controle.signal.aborted ? MESSAGE_DELAI : texteErreur(e),
        };
      } finally {
        clearTimeout(minuterie);
      }
    },

    async ouvrirPageMaj(url) {
      if (android) {
        await hp.info(
          T(
            "Pour installer cette nouvelle version sur Android : désinstallez d'abord l'application actuelle, puis installez celle-ci. Vos exercices sont gardés (ce sont vos fichiers), mais les réglages de l'application sont effacés.",
          ),
        );
      }
      await invoquer('ouvrir_url', { url: url === undefined || url === null ? '' : String(url) });
    },

    async installerMaj(resultat) {
      if (android) {
        await hp.info(T('Sur Android, téléchargez la nouvelle version (.apk) depuis la page de téléchargement : {0}', dependance('PAGE')));
        return;
      }
      const i = (resultat && resultat.installeur) || {};
      await invoquer('installer_maj', {
        url: i.url === undefined || i.url === null ? '' : String(i.url),
        taille: taille(i.taille),
      });
    },
  };
}
