// Entry of editeur-base.js, the editor base shared by every exercise editor: the document
// state, its life cycle, the menu channels, undo and redo, the autosave copy, the shortcuts
// and the sound insert. The page's inline script has defined TYPE, NOM and its hooks before;
// this script comes last, and what it publishes are the page globals the editor contract
// names (the shell's buttons and the later scripts call them).
import { w, $, trad, sansAttendre } from './editeur/page.js';
import {
  installerEtat, marquer, majStatut, majTitreFenetre, surChangement, surRemplacement,
} from './editeur/document.js';
import { charger, creer, demarrer, enregistrer, verifierPerte } from './editeur/cycle.js';
import { HIST, annuler, histDepart, histFixer, histNoter, retablir } from './editeur/historique.js';
import {
  SECOURS, secoursAnnuler, secoursAvantFin, secoursEcrire, secoursPlanifier, secoursProposer,
} from './editeur/secours.js';
import { ajouterCanal, installerCanaux } from './editeur/canaux.js';
import { ajouterDialogue, ajouterEchap, installerRaccourcis } from './editeur/raccourcis.js';
import {
  SANDBOX_APERCU, ALLOW_APERCU, scriptApercu, htmlApercu, poserApercu, cadreApercu,
} from './editeur/apercu.js';
import { apercuOuvert, apercuPage, fermerApercu, installerApercuPage } from './editeur/apercu-page.js';
import {
  APERCU_LIVE, basculerApercuLive, installerApercuLive, majApercuLive, rouvrirApercuLive,
} from './editeur/apercu-live.js';
import { ajouterBoutonSon, brancherBarre } from './editeur/barre.js';
import { ajouterBoutonScorm, fermerScorm, scormOuvert } from './editeur/scorm.js';
import { insererSon } from './editeur/inserer/insertions.js';
import {
  annulerConfig, configCharger, configEnregistrer, configOuverte, construireConfig, insererConfig, ouvrirConfig,
  validerConfig,
} from './editeur/config/dialogue.js';
import { appliquerChamps, remplirChamps } from './editeur/config/champs.js';
import { changerLangueBarre, configLangue, installerLangues } from './editeur/config/langues.js';
import { echapPapier, initPapier, papierOuvert } from './editeur/papier/dialogue.js';
import { ajouterIa, fermerIa, iaOuverte } from './editeur/ia/dialogue.js';
import { suivreFrappeTardive } from './editeur/frappe.js';
import { suivreLangueChoisie } from './editeur/langue-changee.js';
import { garderFocusVisible } from './editeur/champ-visible.js';

// First of the key listeners: letters typed before a click go where they were typed.
suivreFrappeTardive(w);
installerEtat();
suivreLangueChoisie();
garderFocusVisible();
Object.assign(w, {
  $, trad, etat: w.document.getElementById('etat'), SANDBOX_APERCU, ALLOW_APERCU,
  marquer, majStatut, majTitreFenetre, charger, enregistrer, creer, verifierPerte,
  HIST, histDepart, histNoter, histFixer, annuler, retablir,
  SECOURS, secoursPlanifier, secoursEcrire, secoursAnnuler, secoursProposer, secoursAvantFin,
  insererSon,
  scriptApercu, htmlApercu, poserApercu, cadreApercu, apercuPage, fermerApercu,
  APERCU_LIVE, basculerApercuLive, majApercuLive,
  ouvrirConfig, annulerConfig, validerConfig, remplirChamps, appliquerChamps, configCharger, configLangue,
  configEnregistrer, changerLangueBarre,
});

// 1. The configuration dialog's markup.
insererConfig();
// 2. Title field, tool bar, the configuration button and the pupil-language lists.
brancherBarre();
const boutonConfig = w.document.getElementById('t-config');
if (boutonConfig) boutonConfig.addEventListener('click', () => ouvrirConfig());
installerLangues();
// 3. Menu channels; while the dialog is open the editor's shortcuts are off and Escape closes it
//    without applying.
ajouterCanal('config', () => ouvrirConfig());
ajouterDialogue(configOuverte);
ajouterEchap(() => {
  if (!configOuverte()) return false;
  annulerConfig();
  return true;
});
installerCanaux();
// 4. Undo history and autosave copy follow every change; the preview overlay and the live
//    preview are installed here, then the shortcuts and the sound button; the SCORM export and
//    the AI assistant add their buttons and dialogs after them.
surChangement(histNoter);
surChangement(secoursPlanifier);
installerApercuPage();
ajouterCanal('apercu', apercuPage);
ajouterDialogue(apercuOuvert);
ajouterEchap(fermerApercu);
installerApercuLive();
surChangement(majApercuLive);
surRemplacement(majApercuLive);
installerRaccourcis();
ajouterBoutonSon(insererSon);
if (ajouterBoutonScorm()) {
  ajouterDialogue(scormOuvert);
  ajouterEchap(fermerScorm);
}
// The worksheet dialog, which the page wires from its initPage with its own settings.
Object.assign(w, { initPapier });
ajouterDialogue(papierOuvert);
ajouterEchap(echapPapier);
// The AI assistant, for the kinds that have prompts; its button comes once the host answers.
ajouterDialogue(iaOuverte);
ajouterEchap(fermerIa);
sansAttendre(ajouterIa());
// 5. The configuration dialog's tabs and fields, then the page's own set-up.
construireConfig();
if (typeof w.initPage === 'function') w.initPage();
// 6. Start-up load, then the live preview reopens when it was last left open.
rouvrirApercuLive();
demarrer();
