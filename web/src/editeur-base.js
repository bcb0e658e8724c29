// Entry of editeur-base.js, the editor base shared by every exercise editor: the document
// state, its life cycle, the menu channels, undo and redo, the autosave copy, the shortcuts
// and the sound insert. The page's inline script has defined TYPE, NOM and its hooks before;
// this script comes last, and what it publishes are the page globals the editor contract
// names (the shell's buttons and the later scripts call them).
import { w, $, trad } from './editeur/page.js';
import {
  installerEtat, marquer, majStatut, majTitreFenetre, surChangement, surRemplacement,
} from './editeur/document.js';
import { charger, creer, demarrer, enregistrer, verifierPerte } from './editeur/cycle.js';
import { HIST, annuler, histDepart, histFixer, histNoter, retablir } from './editeur/historique.js';
import {
  SECOURS, secoursAnnuler, secoursEcrire, secoursPlanifier, secoursProposer,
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
import { insererSon } from './editeur/inserer/insertions.js';

installerEtat();
Object.assign(w, {
  $, trad, etat: w.document.getElementById('etat'), SANDBOX_APERCU, ALLOW_APERCU,
  marquer, majStatut, majTitreFenetre, charger, enregistrer, creer, verifierPerte,
  HIST, histDepart, histNoter, histFixer, annuler, retablir,
  SECOURS, secoursPlanifier, secoursEcrire, secoursAnnuler, secoursProposer,
  insererSon,
  scriptApercu, htmlApercu, poserApercu, cadreApercu, apercuPage, fermerApercu,
  APERCU_LIVE, basculerApercuLive, majApercuLive,
});

// 1. (The configuration dialog's markup is inserted here once it is built.)
// 2. Title field and tool bar.
brancherBarre();
// 3. Menu channels.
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
// 5. (The configuration dialog's tabs and fields are built here.) Then the page's own set-up.
if (typeof w.initPage === 'function') w.initPage();
// 6. Start-up load, then the live preview reopens when it was last left open.
rouvrirApercuLive();
demarrer();
