// Version and updates: the built-in version, the check against the web site's version
// file, the download page and the installer.
import { invoquer, texteErreur } from '../invoquer.js';
import { VERSION } from '../constantes.js';
import { T, dependance } from '../dependances.js';

// A byte count for the host: a whole number, 0 when the value is not one.
const taille = (v) => (typeof v === 'number' && Number.isSafeInteger(v) && v > 0 ? v : 0);

export function membresMisesAJour(hp, { android }) {
  return {
    async version() {
      return VERSION;
    },

    // Never fails: every failure becomes the "injoignable" record with its message, which
    // also goes to the journal (the teacher is only told the check could not be made). The
    // host downloads the file: no redirect followed, 64 KiB at most, stopped after 8 s.
    async verifierMaj() {
      try {
        const texte = await invoquer('lire_version_maj');
        return dependance('resultat')(VERSION, JSON.parse(String(texte)));
      } catch (e) {
        const message = texteErreur(e);
        if (typeof hp.log === 'function') hp.log('mises-a-jour', 'vérification impossible', message);
        return { etat: 'injoignable', installee: VERSION, page: dependance('PAGE'), message };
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
