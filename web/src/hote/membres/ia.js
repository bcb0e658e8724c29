// The AI assistant: its settings and calls on the host, the prompts and the answer checks of
// the engine's AI module. The settings record holds the API key: nothing here logs it.
import { invoquer } from '../invoquer.js';
import { dependance } from '../dependances.js';

const SANS_PROMPT = 'module sans prompt IA';

// The kind's entry of the AI module, or null for a kind without prompts.
function entreeIa(type) {
  const { PROMPTS } = dependance('IA');
  return typeof type === 'string' && Object.hasOwn(PROMPTS, type) ? PROMPTS[type] : null;
}

export function membresIa() {
  return {
    async iaModules() {
      return Object.keys(dependance('IA').PROMPTS);
    },

    async iaLire() {
      return invoquer('ia_lire');
    },

    async iaEcrire(cfg) {
      await invoquer('ia_ecrire', { cfg });
    },

    // Never rejects: no local model server is a state the dialog shows, not an error.
    async iaOllama() {
      try {
        const modeles = await invoquer('ia_ollama_modeles');
        return { ok: true, modeles: Array.isArray(modeles) ? modeles : [] };
      } catch {
        return { ok: false, modeles: [] };
      }
    },

    async iaAppeler(systeme, utilisateur) {
      return invoquer('ia_appeler', { req: { systeme, utilisateur } });
    },

    async iaFabriquer(type, demande) {
      return dependance('IA').fabriquer(type, demande);
    },

    async iaPlein(type, modele) {
      const e = entreeIa(type);
      return !!e && !e.vide(modele);
    },

    // Checks the whole answer, then changes the model in place.
    async iaInserer(type, modele, reponse, remplacer) {
      const e = entreeIa(type);
      if (!e) throw new Error(SANS_PROMPT);
      const r = e.appliquer(modele, e.depuisJson(reponse), !!remplacer);
      return { m: modele, ajoutes: r.ajoutes, remplace: r.remplace };
    },
  };
}
