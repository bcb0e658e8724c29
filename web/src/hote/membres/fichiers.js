// Exercise files: reading, saving, autosave copies.
import { invoquer, texteErreur } from '../invoquer.js';
import { versBase64 } from '../base64.js';
import { lireOctets } from '../remise.js';
import { entree, imageJmmDe, listeMedias } from '../exercices.js';
import { nomPourEnregistrer, nomSeul } from '../noms.js';
import { texteIllisible, texteOmissions, texteRefusHote } from '../echecs-lecture.js';
import { dependanceFacultative } from '../dependances.js';

// Dates are written in the interface language, not the system's ("fr" when the page has none).
function langueInterface() {
  const l = globalThis.VM_LANGUE;
  try {
    const code = l && typeof l.langue === 'function' ? l.langue() : 'fr';
    return typeof code === 'string' && /^[a-z]{2}$/.test(code) ? code : 'fr';
  } catch {
    return 'fr';
  }
}

const estVide = (v) => v === undefined || v === null || v === '';

export function membresFichiers(hp) {
  return {
    // Never rejects: the editor shows the {erreur} text, and after loading the
    // {avertissement} of a file read with parts left out.
    async lire(type, chemin) {
      let e;
      let octets;
      try {
        e = entree(type);
        octets = await lireOctets(chemin);
      } catch (refus) {
        return { erreur: texteRefusHote(chemin, texteErreur(refus)) };
      }
      try {
        // Finding an old file's language may need the engine's files: never a wait that holds the page.
        const f = dependanceFacultative('fs');
        const modele = await (f && typeof f.sansAttente === 'function' ? f.sansAttente(() => e.lire(octets)) : e.lire(octets));
        const avertissement = texteOmissions(chemin, modele);
        return avertissement ? { modele, chemin, avertissement } : { modele, chemin };
      } catch (echec) {
        if (typeof hp.log === 'function') hp.log('lecture', `${nomSeul(chemin)} : illisible`, echec);
        return { erreur: texteIllisible(chemin, e.nom || type) };
      }
    },

    async ouvrir(type) {
      const chemin = await invoquer('ouvrir_dialogue', { typeExo: type });
      if (estVide(chemin)) return null;
      return hp.lire(type, chemin);
    },

    // Answers the saved path, or null when nothing was saved (dialog cancelled).
    async enregistrer(type, modele, chemin, sous) {
      const e = entree(type);
      const octets = await e.ecrire(modele);
      const imageJmm = imageJmmDe(type, modele);
      const sauve = await invoquer('ecrire_fichier', {
        chemin: estVide(chemin) ? null : chemin,
        contenuB64: versBase64(octets),
        defautNom: nomPourEnregistrer(chemin, modele && modele.titre, e.ext),
        filtre: e.filtre,
        ext: e.ext,
        sous: !!sous,
        // The host asks before a different picture of that name is replaced.
        ...(imageJmm ? { imageJmm } : {}),
      });
      if (typeof sauve !== 'string' || sauve === '') return null;
      try {
        await invoquer('copier_medias', {
          cheminFichier: sauve,
          medias: listeMedias(modele),
          imageJmm,
        });
      } catch {
        // The host has already listed the failed copies in its own message box.
      }
      return sauve;
    },

    async existe(chemin) {
      return invoquer('exo_existe', { chemin });
    },

    async secoursEcrire(type, modele, chemin) {
      const octets = await entree(type).ecrire(modele);
      await invoquer('secours_ecrire', { chemin, contenuB64: versBase64(octets) });
    },

    async secoursEffacer(chemin) {
      await invoquer('secours_effacer', { chemin });
    },

    async secoursInfo(chemin) {
      const info = await invoquer('secours_info', { chemin });
      if (info === null || info === undefined) return null;
      return { chemin: info.chemin, date: new Date(info.ms).toLocaleString(langueInterface()) };
    },
  };
}
