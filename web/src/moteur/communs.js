// The engine's common module: what every kind module and the configuration module use.
export { lireXml, decoderOctets, enfant, enfants, texte, dictXml, htmlUnescape } from './xml.js';
export {
  lire,
  resoudre,
  appliquerConditions,
  substituer,
  protegerScripts,
  morceau,
  NOMS_GARDES,
  DOSSIER_HP7,
} from './gabarits.js';
export {
  jsString,
  unicodeJs,
  jsonCompact,
  echapperIsoles,
  nl2br,
  titreHtml,
  esc,
  xmlBrut,
  champsG,
  latin1,
  lectureHtml,
} from './echappements.js';
export {
  configGlobale,
  valeursGlobales,
  envoi,
  navbar,
  clavier,
  teinter,
  texteContraste,
  VERSION_PAGES,
} from './globales.js';
