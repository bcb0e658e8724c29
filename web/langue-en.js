/* English dictionary of the interface texts: French text as written in the code -> English. */
(window.VM_LANGUES = window.VM_LANGUES || {}).en = {
  // Home page
  "Créateur d'exercices interactifs": "Interactive exercise maker",
  "Langue de l'interface / Interface language": "Interface language",
  "Langue / Language": "Language",
  "Fichiers récents": "Recent files",
  "Supprimer des fichiers récents": "Remove from recent files",

  // Shared texts of the pages
  "Fermer": "Close",
  "Page créée : {0}": "Page created: {0}",
  "Impossible d'ouvrir « {0} » : {1}": "Unable to open “{0}”: {1}",
  " — modifié": " — modified",
  "{0} question(s)": "{0} question(s)",
  "Votre ordinateur (english8.cfg)": "Your computer (english8.cfg)",

  // Host API messages, About and updates
  "Ce fichier n'est pas reconnu (extensions acceptées : .jmt, .jqz, .jcl, .jmx, .jcw, .jtl, .jsk).": "This file is not recognised (accepted extensions: .jmt, .jqz, .jcl, .jmx, .jcw, .jtl, .jsk).",
  "La page est créée, mais le moteur de reconnaissance n’a pas pu être copié à côté : {0}": "The page has been created, but the recognition engine could not be copied next to it: {0}",
  "Numéro complet : {0}": "Full version number: {0}",
  "Page de téléchargement : {0}": "Download page: {0}",
  "Une nouvelle version est disponible : {0} (vous avez la {1}).": "A new version is available: {0} (you have {1}).",
  "Velmora est à jour (version {0}).": "Velmora is up to date (version {0}).",
  "Impossible de vérifier pour le moment.": "Unable to check at the moment.",
  "Pour installer cette nouvelle version sur Android : désinstallez d'abord l'application actuelle, puis installez celle-ci. Vos exercices sont gardés (ce sont vos fichiers), mais les réglages de l'application sont effacés.": "To install this new version on Android: first uninstall the current app, then install this one. Your exercises are kept (they are your files), but the app's settings are erased.",
  "Sur Android, téléchargez la nouvelle version (.apk) depuis la page de téléchargement : {0}": "On Android, download the new version (.apk) from the download page: {0}",

  // Texts shared with the host's own dialogs
  "Oui": "Yes",
  "Non": "No",
  "Enregistrer": "Save",
  "Ne pas enregistrer": "Don't save",
  "L'exercice a été modifié.\nVoulez-vous enregistrer les modifications avant de fermer ?": "The exercise has been changed.\nDo you want to save your changes before closing?",
  "La page est créée, mais certains sons ou images n'ont pas pu être copiés à côté :": "The page has been created, but some sounds or pictures could not be copied next to it:",
  "L'exercice est enregistré, mais certains sons ou images n'ont pas pu être copiés à côté :": "The exercise has been saved, but some sounds or pictures could not be copied next to it:",
  "L'archive SCORM est créée, mais certains sons ou images n'ont pas pu y être ajoutés :": "The SCORM archive was created, but some sounds or images could not be added to it:",
  "L'archive est créée, mais certains sons ou images n'ont pas pu y être ajoutés :": "The archive was created, but some sounds or images could not be added to it:",
  "Sons (mp3, ogg, wav)": "Sounds (mp3, ogg, wav)",
  "Page Web (*.htm)": "Web page (*.htm)",
  "Pages Web (*.htm, *.html)": "Web pages (*.htm, *.html)",
  "Texte (*.txt)": "Text (*.txt)",
  "Archive ZIP (*.zip)": "ZIP archive (*.zip)",
  "Package SCORM (*.zip)": "SCORM package (*.zip)",
  "Document LibreOffice (*.odt)": "LibreOffice document (*.odt)",
  "Diaporama LibreOffice (*.odp)": "LibreOffice presentation (*.odp)",
  "Fichier de configuration (*.cfg)": "Configuration file (*.cfg)",
  "Fichiers de configuration (*.cfg)": "Configuration files (*.cfg)",
  "Exercices Hot Potatoes": "Hot Potatoes exercises",
  "Exercices Velmora": "Velmora exercises",
  "Ouvrir une unité": "Open a unit",
  "Unités The Quellan et Hot Potatoes (*.vmu, *.jms)": "The Quellan and Hot Potatoes units (*.vmu, *.jms)",
  "Choisissez le dossier qui contiendra la nouvelle unité": "Choose the folder that will contain the new unit",
  "Ajouter des exercices": "Add exercises",
  "Velmora - Manuel de l'utilisateur": "Velmora - User manual"
};
