// Output: a new exercise model, the pupil page for previews and its delivery to a preview
// frame, "Créer la page", the SCORM package of one exercise and its printable worksheet.
import { invoquer, texteErreur } from '../invoquer.js';
import { entree, imageJmmDe, integrerPlayer, listeMedias } from '../exercices.js';
import { nomPourSortie } from '../noms.js';
import { livrerApercuHorsFil, pageApercuHorsFil } from '../apercu-fond.js';
import { T } from '../dependances.js';
import { jetonMemorise } from '../jeton.js';
import { mediasCites } from '../../fichiers/noms-medias.js';
import { texteTitre } from '../../moteur/entites.js';

const estVide = (v) => v === undefined || v === null || v === '';

// The oral page loads its speech recogniser from beside it only with the local engine.
const recogniseurLocal = (type, modele) => type === 'jspeak' && !!modele && !!modele.jsk && modele.jsk.moteur === 'local';

export function membresSortie(hp, { agentAndroid = false } = {}) {
  const jetonFenetre = jetonMemorise();
  return {
    // The host can put the recogniser's files beside a page, except on Android.
    copierMoteurOral: !agentAndroid,

    async modeleVide(type) {
      return entree(type).modeleVide();
    },

    // Built off the page's thread: a long exercise's page must not hold the editor.
    async apercuHtml(type, modele) {
      return pageApercuHorsFil(type, modele);
    },

    // Builds the preview page of a model given as JSON text in UTF-8 (a Uint8Array) off the
    // page's thread and hands it to the host for this window's frame `cadre` past the command
    // bridge; answers the address the frame loads it from. `finir`: { sombre, sansFocus } as
    // for the editor's previews. With `refaire` (a function answering the same text again),
    // `json` is handed over, no longer usable by the caller.
    async apercuLivrer(cadre, type, json, finir, refaire) {
      return livrerApercuHorsFil(cadre, type, json, finir, await jetonFenetre(), refaire);
    },

    // A preview's own view over the editor, one per frame id `cadre` (the live panel's when
    // none): shows `adresse` (an address answered by apercuLivrer, or the program's oral
    // preview page; '' empties it, null keeps what it shows) in `zone` (the frame, in CSS
    // pixels), or hides it.
    async apercuVue({ adresse = null, zone, visible, cadre }) {
      return invoquer('apercu_vue', { adresse, zone, visible: !!visible, ...(cadre ? { cadre } : {}) });
    },

    // Keeps the page for this window's frame `cadre` and answers the address the frame loads
    // it from; an empty page removes it and answers null.
    async apercuDeposer(cadre, html) {
      return invoquer('apercu_deposer', { cadre, html });
    },

    // Answers the written page's path, or null when the save dialog was cancelled.
    async creerPage(type, modele, chemin) {
      const e = entree(type);
      const genere = await e.genererHtm(modele);
      const page = integrerPlayer(genere);
      const cheminExercice = estVide(chemin) ? null : chemin;
      const ecrite = await invoquer('ecrire_page', {
        html: page,
        cheminExercice,
        defautNom: nomPourSortie(cheminExercice, modele && modele.titre, '.htm'),
        medias: listeMedias(modele),
        imageJmm: imageJmmDe(type, modele),
        // Cited files are looked for in the generated page: the player's own script only
        // names example files.
        relatifs: mediasCites(genere),
      });
      if (estVide(ecrite)) return null;
      if (recogniseurLocal(type, modele)) {
        try {
          await invoquer('copier_moteur_oral', { cheminPage: ecrite });
        } catch (err) {
          // The page itself is written: say what is missing, and still answer its path.
          const message = T('La page est créée, mais le moteur de reconnaissance n’a pas pu être copié à côté : {0}', texteErreur(err));
          await hp.info(message).catch(() => {});
        }
      }
      return ecrite;
    },

    // The worksheet versions and the paper dialog's options go to the host as they are, with
    // the exercise's path, whose folder the save dialog opens in; answers the written sheet's
    // path, or null when nothing was saved.
    async exportPapier(modeles, options, chemin) {
      return invoquer('export_papier', { modeles, options, cheminExercice: estVide(chemin) ? null : String(chemin) });
    },

    // Answers the written package's path, or null when the save dialog was cancelled.
    async exporterScorm(type, modele, chemin, version) {
      const genere = await entree(type).genererHtm(modelePaquet(modele));
      const page = integrerPlayer(genere);
      const cheminExercice = estVide(chemin) ? null : chemin;
      return invoquer('exporter_scorm', {
        // The platform's outline shows the title as text.
        titre: modele && !estVide(modele.titre) ? texteTitre(modele.titre) : '',
        html: page,
        cheminExercice,
        defautNom: nomPourSortie(cheminExercice, modele && modele.titre, '.zip'),
        medias: listeMedias(modele),
        imageJmm: imageJmmDe(type, modele),
        version: estVide(version) ? '1.2' : String(version),
        relatifs: mediasCites(genere),
      });
    },
  };
}

// A package of one exercise holds no contents page and no next exercise: the page's buttons
// to them would lead nowhere, so they are left out. The teacher's model is not changed.
export function modelePaquet(modele) {
  if (!modele || typeof modele !== 'object') return modele;
  return { ...modele, g: { ...(modele.g || {}), 'include-contents': '0', 'include-next-ex': '0' } };
}
