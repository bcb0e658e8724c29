/* Dutch dictionary of the interface texts: French text as written in the code -> Dutch. */
(window.VM_LANGUES = window.VM_LANGUES || {}).nl = {
  // Home page
  "Créateur d'exercices interactifs": "Maker van interactieve oefeningen",
  "Langue de l'interface / Interface language": "Interfacetaal / Interface language",
  "Langue / Language": "Taal / Language",
  "Fichiers récents": "Recente bestanden",
  "Supprimer des fichiers récents": "Uit de recente bestanden verwijderen",

  // Shared texts of the pages
  "Fermer": "Sluiten",
  "Page créée : {0}": "Pagina gemaakt: {0}",
  "Impossible d'ouvrir « {0} » : {1}": "Kan ‘{0}’ niet openen: {1}",
  " — modifié": " — gewijzigd",
  "{0} question(s)": "{0} vraag/vragen",
  "Votre ordinateur (english8.cfg)": "Je computer (english8.cfg)",

  // Host API messages, About and updates
  "Ce fichier n'est pas reconnu (extensions acceptées : .jmt, .jqz, .jcl, .jmx, .jcw, .jtl, .jsk).": "Dit bestand wordt niet herkend (toegestane extensies: .jmt, .jqz, .jcl, .jmx, .jcw, .jtl, .jsk).",
  "La page est créée, mais le moteur de reconnaissance n’a pas pu être copié à côté : {0}": "De pagina is gemaakt, maar de herkenningsengine kon er niet naast gekopieerd worden: {0}",
  "Numéro complet : {0}": "Volledig versienummer: {0}",
  "Page de téléchargement : {0}": "Downloadpagina: {0}",
  "Une nouvelle version est disponible : {0} (vous avez la {1}).": "Er is een nieuwe versie beschikbaar: {0} (je hebt {1}).",
  "Velmora est à jour (version {0}).": "Velmora is up-to-date (versie {0}).",
  "Impossible de vérifier pour le moment.": "Controleren is op dit moment niet mogelijk.",
  "Pour installer cette nouvelle version sur Android : désinstallez d'abord l'application actuelle, puis installez celle-ci. Vos exercices sont gardés (ce sont vos fichiers), mais les réglages de l'application sont effacés.": "Om deze nieuwe versie op Android te installeren: verwijder eerst de huidige app en installeer daarna deze. Je oefeningen blijven bewaard (het zijn je eigen bestanden), maar de instellingen van de app worden gewist.",
  "Sur Android, téléchargez la nouvelle version (.apk) depuis la page de téléchargement : {0}": "Download op Android de nieuwe versie (.apk) via de downloadpagina: {0}",

  // Texts shared with the host's own dialogs
  "Oui": "Ja",
  "Non": "Nee",
  "Enregistrer": "Opslaan",
  "Ne pas enregistrer": "Niet opslaan",
  "L'exercice a été modifié.\nVoulez-vous enregistrer les modifications avant de fermer ?": "De oefening is gewijzigd.\nWil je de wijzigingen opslaan voordat je afsluit?",
  "La page est créée, mais certains sons ou images n'ont pas pu être copiés à côté :": "De pagina is gemaakt, maar sommige geluiden of afbeeldingen konden er niet naast gekopieerd worden:",
  "L'exercice est enregistré, mais certains sons ou images n'ont pas pu être copiés à côté :": "De oefening is opgeslagen, maar sommige geluiden of afbeeldingen konden er niet naast gekopieerd worden:",
  "L'archive SCORM est créée, mais certains sons ou images n'ont pas pu y être ajoutés :": "Het SCORM-archief is aangemaakt, maar sommige geluiden of afbeeldingen konden niet worden toegevoegd:",
  "L'archive est créée, mais certains sons ou images n'ont pas pu y être ajoutés :": "Het archief is aangemaakt, maar sommige geluiden of afbeeldingen konden niet worden toegevoegd:",
  "Sons (mp3, ogg, wav)": "Geluiden (mp3, ogg, wav)",
  "Page Web (*.htm)": "Webpagina (*.htm)",
  "Pages Web (*.htm, *.html)": "Webpagina's (*.htm, *.html)",
  "Texte (*.txt)": "Tekst (*.txt)",
  "Archive ZIP (*.zip)": "ZIP-archief (*.zip)",
  "Package SCORM (*.zip)": "SCORM-pakket (*.zip)",
  "Document LibreOffice (*.odt)": "LibreOffice-document (*.odt)",
  "Diaporama LibreOffice (*.odp)": "LibreOffice-presentatie (*.odp)",
  "Fichier de configuration (*.cfg)": "Configuratiebestand (*.cfg)",
  "Fichiers de configuration (*.cfg)": "Configuratiebestanden (*.cfg)",
  "Exercices Hot Potatoes": "Hot Potatoes-oefeningen",
  "Exercices Velmora": "Velmora-oefeningen",
  "Ouvrir une unité": "Een eenheid openen",
  "Unités The Quellan et Hot Potatoes (*.vmu, *.jms)": "Eenheden van The Quellan en Hot Potatoes (*.vmu, *.jms)",
  "Choisissez le dossier qui contiendra la nouvelle unité": "Kies de map die de nieuwe eenheid gaat bevatten",
  "Ajouter des exercices": "Oefeningen toevoegen",
  "Velmora - Manuel de l'utilisateur": "Velmora - Gebruikershandleiding"
};
