// Exercise files: reading, saving, autosave copies.
import { invoquer, texteErreur } from '../invoquer.js';
import { lireOctets } from '../remise.js';
import { entree, typeDuFichier } from '../exercices.js';
import { ecritureSurPlace, modeleDeJson } from '../ecriture-exercice.js';
import { ecrireHorsFil } from '../apercu-fond.js';
import { jetonMemorise } from '../jeton.js';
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
  const jetonFenetre = jetonMemorise();
  // From the JSON through the worker; should that fail (no secret, a refused sending), from
  // the same JSON here, as base64 text.
  async function ecriture(type, modele, json) {
    if (!(json instanceof Uint8Array)) return ecritureSurPlace(type, modele);
    try {
      return await ecrireHorsFil(type, json, await jetonFenetre());
    } catch {
      return ecritureSurPlace(type, modeleDeJson(json));
    }
  }
  // The exercise of `octets`, or the {erreur} text.
  async function lireDe(type, chemin, octets) {
    const e = entree(type);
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
  }
  // The file's bytes, or the host's refusal as the editor shows it: {octets} or {erreur}.
  async function octetsOuRefus(type, chemin) {
    try {
      entree(type);
      return { octets: await lireOctets(chemin) };
    } catch (refus) {
      return { erreur: texteRefusHote(chemin, texteErreur(refus)) };
    }
  }

  return {
    // Never rejects: the editor shows the {erreur} text, and after loading the
    // {avertissement} of a file read with parts left out.
    async lire(type, chemin) {
      const lu = await octetsOuRefus(type, chemin);
      return lu.erreur ? lu : lireDe(type, chemin, lu.octets);
    },

    // An exercise of another kind opens in its own kind's editor, as from the home window,
    // and the calling editor is left as it is: {ailleurs: kind}.
    async ouvrir(type) {
      const chemin = await invoquer('ouvrir_dialogue', { typeExo: type });
      if (estVide(chemin)) return null;
      const lu = await octetsOuRefus(type, chemin);
      if (lu.erreur) return lu;
      const { octets } = lu;
      const sien = typeDuFichier(chemin, octets);
      if (sien && sien !== type) {
        await invoquer('ouvrir_editeur_fichier', { typeExo: sien, chemin });
        return { ailleurs: sien, chemin };
      }
      return lireDe(type, chemin, octets);
    },

    // Answers the saved path, or null when nothing was saved (dialog cancelled). With `json`,
    // the model's JSON text in UTF-8 (a Uint8Array, see jsonEnTranches), the file is written
    // from it off the page's thread and its bytes reach the host past the command bridge.
    async enregistrer(type, modele, chemin, sous, json) {
      const e = entree(type);
      const { contenu, titre, imageJmm, medias } = await ecriture(type, modele, json);
      const sauve = await invoquer('ecrire_fichier', {
        chemin: estVide(chemin) ? null : chemin,
        ...contenu,
        defautNom: nomPourEnregistrer(chemin, titre, e.ext),
        filtre: e.filtre,
        ext: e.ext,
        sous: !!sous,
        // The host asks before a different picture of that name is replaced.
        ...(imageJmm ? { imageJmm } : {}),
      });
      if (typeof sauve !== 'string' || sauve === '') return null;
      try {
        await invoquer('copier_medias', { cheminFichier: sauve, medias, imageJmm });
      } catch {
        // The host has already listed the failed copies in its own message box.
      }
      return sauve;
    },

    async existe(chemin) {
      return invoquer('exo_existe', { chemin });
    },

    // `json` as for enregistrer.
    async secoursEcrire(type, modele, chemin, json) {
      entree(type);
      const { contenu } = await ecriture(type, modele, json);
      await invoquer('secours_ecrire', { chemin, ...contenu });
    },

    async secoursEffacer(chemin) {
      await invoquer('secours_effacer', { chemin });
    },

    // The copy of an exercise that has no file yet: one per window, in the program's own
    // data folder. `json` as for enregistrer.
    async secoursSansFichierEcrire(type, modele, json) {
      entree(type);
      const { contenu, titre } = await ecriture(type, modele, json);
      await invoquer('secours_sans_fichier_ecrire', { type, titre: typeof titre === 'string' ? titre : '', ...contenu });
    },

    async secoursSansFichierEffacer() {
      await invoquer('secours_sans_fichier_effacer', {});
    },

    // The copy `nom` left by an ended run, taken over by this window: {chemin, type} to read
    // it from, or null when it is gone.
    async secoursSansFichierPrendre(nom) {
      return (await invoquer('secours_sans_fichier_prendre', { nom: String(nom) })) ?? null;
    },

    // The home window's list: [{nom, type, titre, date}], newest first.
    async secoursSansFichierListe() {
      const liste = await invoquer('secours_sans_fichier_liste', {});
      return (Array.isArray(liste) ? liste : []).map((c) => ({
        nom: c.nom, type: c.type, titre: c.titre, date: new Date(c.ms).toLocaleString(langueInterface()),
      }));
    },

    async secoursSansFichierOuvrir(nom) {
      await invoquer('secours_sans_fichier_ouvrir', { nom: String(nom) });
    },

    async secoursSansFichierSupprimer(nom) {
      return (await invoquer('secours_sans_fichier_supprimer', { nom: String(nom) })) === true;
    },

    async secoursInfo(chemin) {
      const info = await invoquer('secours_info', { chemin });
      if (info === null || info === undefined) return null;
      return { chemin: info.chemin, date: new Date(info.ms).toLocaleString(langueInterface()) };
    },
  };
}
