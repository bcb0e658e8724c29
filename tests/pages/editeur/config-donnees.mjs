// What the host double answers for the configuration dialog, made here from the engine itself:
// each kind's new-model sections from the configuration layers, and the pupil languages'
// texts from the language files.
import * as fs from '../../../web/src/moteur/fichiers-virtuels.js';
import Defauts from '../../../web/src/moteur/defauts.js';
import { LISTE, textesEleves } from '../../../web/src/moteur/langues.js';
import { tableMoteur, StockageMemoire } from '../../web/outils-moteur.js';

globalThis.localStorage ??= new StockageMemoire();
fs.installerFichiers(await tableMoteur());

export const SECTIONS = { jmatch: 'jm', jmm: 'jm', jquiz: 'jq', jcloze: 'jc', jmix: 'jx', jcross: 'jw', jtl: 'jtl' };
export const TYPES = Object.keys(SECTIONS);
const sectionCfg = (type) => (type === 'jmm' ? 'jmatch' : type);

// The members of a new model the dialog edits: the common ones, the kind's section, `g`.
export function modeleVide(type) {
  const m = {
    titre: '',
    createur: '',
    minuteur: { actif: false, secondes: '600' },
    lecture: { actif: false, titre: '', texte: '' },
    g: Defauts.modeleGlobalDefaut(),
  };
  if (SECTIONS[type]) m[SECTIONS[type]] = Defauts.reglagesDefaut(sectionCfg(type));
  return m;
}

export const modeles = () => Object.fromEntries(TYPES.map((t) => [t, modeleVide(t)]));

export function textesLangues(type, codes) {
  return Object.fromEntries(codes.map((c) => [c, textesEleves(c, sectionCfg(type))]));
}

export const nomLangue = (code) => LISTE.find(([c]) => c === code)[1];
