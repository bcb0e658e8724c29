// Fixed values of the page entry.
import { aTraduire } from '../langue/marque.js';

export const VERSION = '0.24.0-beta-1';
export const CFG_UTILISATEUR = '/user/english8.cfg';
export const CFG_CHARGEE = '/tmp/charge.cfg';
export const PLAYER = '/moteur/templates/player4.js';
export const LIBELLE_CFG = aTraduire('Votre ordinateur (english8.cfg)');
export const NOM_PAR_DEFAUT = 'exercice';
export const DOSSIER_MEDIAS = 'sounds';
