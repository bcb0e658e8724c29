// The assistant's catalogue: school levels, the kinds that have prompts, and the making of
// a prompt pair for one request; each kind's entry also reads, checks and puts in the
// model's answer. Published to every page as vmMoteur.IA.
import { LANGUES, systeme, utilisateur } from './ia-langues.js';
import { REPONSES, sansBalises, parseJson } from './ia-reponses.js';

export { LANGUES, sansBalises, parseJson };

export const NIVEAUX = ['6e', '5e', '4e', '3e', 'SEGPA'];

// The kinds that have an assistant, in the order of the menus.
const MODULES = ['jquiz', 'jcloze', 'jmatch', 'jcross', 'jmix', 'jtl'];

export const PROMPTS = Object.fromEntries(
  MODULES.map((module) => [module, { utilisateur: (demande) => utilisateur(module, demande), ...REPONSES[module] }]),
);

export const aDesPrompts = (module) => typeof module === 'string' && Object.hasOwn(PROMPTS, module);

export function fabriquer(module, demande) {
  if (!aDesPrompts(module)) throw new Error('module sans prompt IA');
  const d = demande ?? {};
  return { systeme: systeme(module, d.langue), utilisateur: PROMPTS[module].utilisateur(d) };
}

export default { PROMPTS, NIVEAUX, LANGUES, sansBalises, parseJson, fabriquer };
