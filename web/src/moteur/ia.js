// The assistant's catalogue: school levels, the kinds that have prompts, and the making of
// a prompt pair for one request. Published to every page as vmMoteur.IA.
import { LANGUES, systeme, utilisateur } from './ia-langues.js';

export { LANGUES };

export const NIVEAUX = ['6e', '5e', '4e', '3e', 'SEGPA'];

// The kinds that have an assistant, in the order of the menus.
const MODULES = ['jquiz', 'jcloze', 'jmatch', 'jcross', 'jmix', 'jtl'];

export const PROMPTS = Object.fromEntries(
  MODULES.map((module) => [module, { utilisateur: (demande) => utilisateur(module, demande) }]),
);

export function fabriquer(module, demande) {
  if (typeof module !== 'string' || !Object.hasOwn(PROMPTS, module)) throw new Error('module sans prompt IA');
  const d = demande ?? {};
  return { systeme: systeme(module, d.langue), utilisateur: PROMPTS[module].utilisateur(d) };
}

export default { PROMPTS, NIVEAUX, LANGUES, fabriquer };
