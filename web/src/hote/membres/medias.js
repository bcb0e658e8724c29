// Pictures, sounds, videos and linked pages.
import { invoquer } from '../invoquer.js';
import { dossierDe, nomSeul } from '../noms.js';

const MIME = {
  jpg: 'image/jpeg',
  jpeg: 'image/jpeg',
  gif: 'image/gif',
  bmp: 'image/bmp',
  webp: 'image/webp',
  svg: 'image/svg+xml',
};

export function typeImage(nom) {
  const n = nomSeul(nom);
  const point = n.lastIndexOf('.');
  const ext = point < 0 ? '' : n.slice(point + 1).toLowerCase();
  return Object.hasOwn(MIME, ext) ? MIME[ext] : 'image/png';
}

export function membresMedias() {
  return {
    async imageChoisir() {
      return invoquer('choisir_image', { pourJmm: false });
    },

    async jmmChoisirImage() {
      return invoquer('choisir_image', { pourJmm: true });
    },

    // The picture of a saved map exercise, read again from beside the exercise; null when it cannot be.
    async jmmChargerImage(chemin, nom) {
      if (!chemin || !nom) return null;
      const exercice = String(chemin);
      if (exercice.toLowerCase().startsWith('content:')) return null;
      const separateur = exercice.includes('\\') ? '\\' : '/';
      const source = dossierDe(exercice) + separateur + nomSeul(nom);
      try {
        const b64 = await invoquer('lire_base64', { chemin: source });
        return { nom: nomSeul(nom), source, dataUrl: `data:${typeImage(nom)};base64,${b64}` };
      } catch {
        return null;
      }
    },

    // A picture the exercise cites by an address relative to its folder ("images/chat.png"),
    // read from below that folder; null when it cannot be.
    async imageCitee(chemin, nom) {
      if (!chemin || !nom) return null;
      const exercice = String(chemin);
      if (exercice.toLowerCase().startsWith('content:')) return null;
      try {
        const b64 = await invoquer('lire_image_exercice', { exercice, nom: String(nom) });
        return { dataUrl: `data:${typeImage(nom)};base64,${b64}` };
      } catch {
        return null;
      }
    },

    async sonChoisir() {
      return invoquer('choisir_son');
    },

    async videoChoisir() {
      return invoquer('choisir_video');
    },

    async parcourirPage(cheminExercice) {
      return invoquer('parcourir_page', { cheminExercice: cheminExercice ? cheminExercice : null });
    },
  };
}
