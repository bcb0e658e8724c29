/* German dictionary of the interface texts: French text as written in the code -> German. */
(window.VM_LANGUES = window.VM_LANGUES || {}).de = {
  // Home page
  "Créateur d'exercices interactifs": "Autorenwerkzeug für interaktive Übungen",
  "Langue de l'interface / Interface language": "Sprache der Benutzeroberfläche / Interface language",
  "Langue / Language": "Sprache / Language",
  "Fichiers récents": "Zuletzt verwendete Dateien",
  "Supprimer des fichiers récents": "Aus den zuletzt verwendeten Dateien entfernen",

  // Shared texts of the pages
  "Fermer": "Schließen",
  "Page créée : {0}": "Seite erstellt: {0}",
  "Impossible d'ouvrir « {0} » : {1}": "„{0}“ kann nicht geöffnet werden: {1}",
  " — modifié": " — geändert",
  "{0} question(s)": "{0} Frage(n)",
  "Votre ordinateur (english8.cfg)": "Ihr Computer (english8.cfg)",

  // Host API messages, About and updates
  "Ce fichier n'est pas reconnu (extensions acceptées : .jmt, .jqz, .jcl, .jmx, .jcw, .jtl, .jsk).": "Diese Datei wird nicht erkannt (zulässige Endungen: .jmt, .jqz, .jcl, .jmx, .jcw, .jtl, .jsk).",
  "La page est créée, mais le moteur de reconnaissance n’a pas pu être copié à côté : {0}": "Die Seite ist erstellt, aber die Erkennungs-Engine konnte nicht daneben kopiert werden: {0}",
  "Numéro complet : {0}": "Vollständige Versionsnummer: {0}",
  "Page de téléchargement : {0}": "Download-Seite: {0}",
  "Une nouvelle version est disponible : {0} (vous avez la {1}).": "Eine neue Version ist verfügbar: {0} (Sie haben {1}).",
  "Velmora est à jour (version {0}).": "Velmora ist auf dem neuesten Stand (Version {0}).",
  "Impossible de vérifier pour le moment.": "Die Prüfung ist im Moment nicht möglich.",
  "Pour installer cette nouvelle version sur Android : désinstallez d'abord l'application actuelle, puis installez celle-ci. Vos exercices sont gardés (ce sont vos fichiers), mais les réglages de l'application sont effacés.": "So installieren Sie diese neue Version unter Android: Deinstallieren Sie zuerst die aktuelle App und installieren Sie dann diese. Ihre Übungen bleiben erhalten (es sind Ihre Dateien), aber die Einstellungen der App werden gelöscht.",
  "Sur Android, téléchargez la nouvelle version (.apk) depuis la page de téléchargement : {0}": "Laden Sie unter Android die neue Version (.apk) von der Download-Seite herunter: {0}",

  // Texts shared with the host's own dialogs
  "Oui": "Ja",
  "Non": "Nein",
  "Enregistrer": "Speichern",
  "Ne pas enregistrer": "Nicht speichern",
  "L'exercice a été modifié.\nVoulez-vous enregistrer les modifications avant de fermer ?": "Die Übung wurde geändert.\nMöchten Sie die Änderungen vor dem Schließen speichern?",
  "La page est créée, mais certains sons ou images n'ont pas pu être copiés à côté :": "Die Seite ist erstellt, aber einige Töne oder Bilder konnten nicht daneben kopiert werden:",
  "L'exercice est enregistré, mais certains sons ou images n'ont pas pu être copiés à côté :": "Die Übung ist gespeichert, aber einige Töne oder Bilder konnten nicht daneben kopiert werden:",
  "L'archive SCORM est créée, mais certains sons ou images n'ont pas pu y être ajoutés :": "Das SCORM-Archiv wurde erstellt, aber einige Sounds oder Bilder konnten nicht hinzugefügt werden:",
  "L'archive est créée, mais certains sons ou images n'ont pas pu y être ajoutés :": "Das Archiv wurde erstellt, aber einige Sounds oder Bilder konnten nicht hinzugefügt werden:",
  "Sons (mp3, ogg, wav)": "Töne (mp3, ogg, wav)",
  "Page Web (*.htm)": "Webseite (*.htm)",
  "Pages Web (*.htm, *.html)": "Webseiten (*.htm, *.html)",
  "Texte (*.txt)": "Text (*.txt)",
  "Archive ZIP (*.zip)": "ZIP-Archiv (*.zip)",
  "Package SCORM (*.zip)": "SCORM-Paket (*.zip)",
  "Document LibreOffice (*.odt)": "LibreOffice-Dokument (*.odt)",
  "Diaporama LibreOffice (*.odp)": "LibreOffice-Präsentation (*.odp)",
  "Fichier de configuration (*.cfg)": "Konfigurationsdatei (*.cfg)",
  "Fichiers de configuration (*.cfg)": "Konfigurationsdateien (*.cfg)",
  "Exercices Hot Potatoes": "Hot-Potatoes-Übungen",
  "Exercices Velmora": "Velmora-Übungen",
  "Ouvrir une unité": "Einheit öffnen",
  "Unités The Quellan et Hot Potatoes (*.vmu, *.jms)": "Einheiten von The Quellan und Hot Potatoes (*.vmu, *.jms)",
  "Choisissez le dossier qui contiendra la nouvelle unité": "Wählen Sie den Ordner, der die neue Einheit enthalten soll",
  "Ajouter des exercices": "Übungen hinzufügen",
  "Velmora - Manuel de l'utilisateur": "Velmora - Benutzerhandbuch"
};
