// The unit tool's access to the host: `hp.quellan`. Every file the unit modules touch goes
// through `accesUnite` and so through the host's unit rights; the member remembers the unit
// file the page works on, so that a plain save and a build's folder belong to that unit.
import { invoquer } from '../invoquer.js';
import { depuisBase64, versBase64 } from '../base64.js';
import { integrerPlayer } from '../exercices.js';
import { textesPackageScormUnite } from '../scorm.js';
import { ErreurZip, refusZip, utf8 } from '../zip.js';
import { nomSeul, nettoyerNom } from '../noms.js';
import { T, masher, unites } from '../dependances.js';
import { texteRefusHote, texteUniteIllisible } from '../echecs-lecture.js';

// The file-access object handed to the unit modules.
export const accesUnite = Object.freeze({
  async lire(chemin) {
    return depuisBase64(await invoquer('quellan_lire', { chemin }));
  },
  // The unit file's path is not sent: the host decides from its own record.
  async verifier(cheminUnite, chemins) {
    return invoquer('quellan_verifier', { chemins: [...chemins] });
  },
  async ecrire(chemin, texte) {
    return invoquer('quellan_ecrire', { chemin, contenuB64: versBase64(String(texte)), media: false });
  },
  // A medium copied unchanged by the host itself: its bytes never cross the page.
  async copier(source, destination) {
    return invoquer('quellan_copier', { source, destination });
  },
  // For each path, {taille} when the unit may read it, else {erreur}: nothing is read.
  async tailles(chemins) {
    return invoquer('quellan_tailles', { chemins: [...chemins] });
  },
  // Which of the cited files (relative to the unit folder) the unit may take: {noms, lignes}.
  async mediasCites(racine, relatifs) {
    return invoquer('quellan_medias_cites', { racine, relatifs: [...relatifs] });
  },
  integrerPlayer,
});

// Proposed file name of a unit or its package: the title made safe, else "unite".
export function nomPropose(titre, ext) {
  return (nettoyerNom(titre) || 'unite') + ext;
}

const texteOuVide = (v) => (v === undefined || v === null ? '' : String(v));

export function membresQuellan(hp) {
  let cheminMemorise = null;

  // The page's own `chemin` never counts: only the file opened or saved here.
  const avecChemin = (unite) => {
    const copie = { ...unite };
    delete copie.chemin;
    if (cheminMemorise) copie.chemin = cheminMemorise;
    return copie;
  };

  async function autoriserUnite(unite) {
    const racine = unites().racineDe(unite);
    await invoquer('quellan_autoriser', {
      racine,
      cheminUnite: unite.chemin || null,
      exercices: (unite.exercices || []).map((e) => e.fichier),
    });
    return racine;
  }

  const choisirSortie = (unite, ext, filtre) => {
    const racine = unites().racineDe(unite);
    return invoquer('quellan_choisir_sortie', {
      defautNom: nomPropose(unite.titre, '.' + ext),
      dossier: racine || null,
      ext,
      filtre,
    });
  };

  // Written in place: the target is always a file the host already permits.
  const ecrire = (chemin, octets, ext) =>
    invoquer('ecrire_fichier', {
      chemin,
      contenuB64: versBase64(octets),
      defautNom: nomSeul(chemin),
      filtre: ext,
      ext,
      sous: false,
    });

  const quellan = {
    async nouveau() {
      cheminMemorise = null;
      return masher().modeleVide();
    },

    async fichierDemande() {
      const adresse = globalThis.location && globalThis.location.search;
      const f = adresse ? new URLSearchParams(adresse).get('f') : null;
      return f === null || f === '' ? null : f;
    },

    async ouvrir(chemin) {
      let c = texteOuVide(chemin);
      if (c === '') {
        c = await invoquer('quellan_choisir_unite');
        if (c === null || c === undefined) return null;
      }
      try {
        const r = await unites().ouvrir(c, accesUnite);
        cheminMemorise = c;
        return r;
      } catch (e) {
        // The host's refusals are texts; what the reader throws is an error object.
        let texte;
        if (typeof e === 'string') {
          texte = texteRefusHote(c, e);
        } else {
          if (typeof hp.log === 'function') hp.log('lecture', `${nomSeul(c)} : illisible`, e);
          texte = texteUniteIllisible(c);
        }
        await hp.info(texte).catch(() => {});
        return null;
      }
    },

    async choisirExercices() {
      const chemins = (await invoquer('quellan_choisir_exercices')) || [];
      return chemins.map((fichier) => ({ fichier, titre: '' }));
    },

    async infos(unite) {
      return unites().infos((unite && unite.exercices) || [], accesUnite, cheminMemorise);
    },

    async racine(unite) {
      return unites().racineDe(avecChemin(unite || {}));
    },

    // {chemin} once written; {refuses} with nothing written; null when cancelled or when the
    // host did not write it (the page must not report it saved).
    async enregistrer(unite, sous) {
      const u = avecChemin(unite);
      let cible = !sous && /\.vmu$/i.test(texteOuVide(cheminMemorise)) ? cheminMemorise : null;
      if (!cible) {
        cible = await choisirSortie(u, 'vmu', T('Unité The Quellan (*.vmu)'));
        if (cible === null || cible === undefined) return null;
      }
      const { donnees, refuses } = unites().contenuVmu(u, cible);
      if (refuses.length) return { refuses };
      const ecrit = await ecrire(cible, donnees, 'vmu');
      if (ecrit === null || ecrit === undefined || ecrit === false || ecrit === '') return null;
      // The host may have written elsewhere than asked (a dialog it had to show): that file is the unit's now.
      const chemin = typeof ecrit === 'string' ? ecrit : cible;
      cheminMemorise = chemin;
      return { chemin };
    },

    // How many of the exercises' own pupil texts the language `code` would replace.
    async textesRemplaces(unite, code) {
      const u = avecChemin(unite);
      const racine = await autoriserUnite(u);
      return unites().textesRemplaces(u, racine, accesUnite, texteOuVide(code));
    },

    // For each exercise that has one, the question "Créer la page" asks about it: [{fichier, question}].
    async verifications(unite) {
      const u = avecChemin(unite);
      const racine = await autoriserUnite(u);
      return unites().verifications(u, racine, accesUnite, { T });
    },

    async choisirDossier(suggestion) {
      return invoquer('quellan_choisir_dossier', { suggestion: texteOuVide(suggestion) });
    },

    async creer(unite, options) {
      const o = options || {};
      const u = avecChemin(unite);
      const racine = await autoriserUnite(u);
      const r = await unites().creer(u, racine, accesUnite, {
        simulation: !!o.simulation,
        ...(o.dossierSortie ? { dossierSortie: o.dossierSortie } : {}),
        ...(typeof o.progression === 'function' ? { progression: o.progression } : {}),
      });
      if (!o.simulation) {
        const sommaire = texteOuVide((u.options || {}).nomSommaire).trim() || 'index.htm';
        const page = (r.ecrits || []).find((p) => nomSeul(p).toLowerCase() === sommaire.toLowerCase());
        if (page) await invoquer('quellan_ouvrir_page', { chemin: page }).catch(() => {});
      }
      return r;
    },

    async scorm(unite, version) {
      const u = avecChemin(unite);
      const racine = await autoriserUnite(u);
      const v = String(version) === '2004' ? '2004' : '1.2';
      const paquet = await unites().scorm(u, racine, accesUnite, v);
      const textes = textesPackageScormUnite(paquet.titre, paquet.pages, paquet.fichiers, v);
      // Refused from the sizes, before the dialog: the media are read only once it is answered.
      const refus = refusZip([
        ...textes.map((t) => ({ nom: t.nom, taille: utf8(t.texte).length })),
        ...paquet.fichiers.map((m) => ({ nom: m.nom, taille: m.taille })),
      ]);
      if (refus) throw new ErreurZip(refus);
      const chemin = await choisirSortie(u, 'zip', T('Package SCORM (*.zip)'));
      if (chemin === null || chemin === undefined) return null;
      const ecrit = await invoquer('quellan_paquet_scorm', {
        chemin,
        textes,
        medias: paquet.fichiers.map(({ nom, source, taille }) => ({ nom, source, taille })),
      });
      return {
        nom: paquet.nom,
        chemin: typeof ecrit === 'string' ? ecrit : chemin,
        medias: paquet.medias,
        avertissements: paquet.avertissements,
      };
    },
  };
  return { quellan };
}
