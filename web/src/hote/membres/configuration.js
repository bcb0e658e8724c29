// Interface language and the user's output configuration.
import { invoquer } from '../invoquer.js';
import { depuisBase64, versBase64 } from '../base64.js';
import { sectionDe } from '../exercices.js';
import { Defauts, fs, langues, languePage } from '../dependances.js';
import { CFG_CHARGEE, CFG_UTILISATEUR, LIBELLE_CFG } from '../constantes.js';
import { enTexte } from '../noms.js';

export function membresConfiguration() {
  return {
    async choisirLangue(code) {
      await invoquer('choisir_langue', { code: enTexte(code) });
    },

    async cfgChemin() {
      return LIBELLE_CFG;
    },

    async cfgCharger(type) {
      const chemin = await invoquer('choisir_fichier_cfg');
      if (chemin === null || chemin === undefined) return null;
      const octets = depuisBase64(await invoquer('lire_base64', { chemin }));
      fs().writeFileSync(CFG_CHARGEE, octets);
      const cfg = Defauts().lireCfg(CFG_CHARGEE);
      return { chemin, sec: cfg[sectionDe(type)], g: cfg.global };
    },

    async cfgLangues() {
      return langues().LISTE;
    },

    async cfgLangue(type, code) {
      return langues().textesEleves(code, sectionDe(type), type);
    },

    // The code of the language the exercise's pupil page speaks (its texts decide), for what
    // the editor writes as the page would (a worksheet's key).
    async langueEleves(type, modele) {
      return languePage()(modele || {}, type);
    },

    // Stored in the page (virtual file and local storage) first, then in the settings folder.
    // Answers the label the editor shows for the configuration.
    async cfgEnregistrer(type, sec, g, cheminActuel, exporter) {
      Defauts().ecrireCfg(CFG_UTILISATEUR, sectionDe(type), sec, g);
      const contenuB64 = versBase64(fs().readFileSync(CFG_UTILISATEUR));
      await invoquer('cfg_ecrire', { contenuB64 });
      if (!exporter) return LIBELLE_CFG;
      const chemin = await invoquer('enregistrer_texte', { contenuB64, defautNom: 'english8.cfg' });
      return typeof chemin === 'string' && chemin !== '' ? chemin : 'english8.cfg';
    },
  };
}
