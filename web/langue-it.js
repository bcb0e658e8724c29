/* Italian dictionary of the interface texts: French text as written in the code -> Italian. */
(window.VM_LANGUES = window.VM_LANGUES || {}).it = {
  // Home page
  "Créateur d'exercices interactifs": "Creatore di esercizi interattivi",
  "Langue de l'interface / Interface language": "Lingua dell'interfaccia / Interface language",
  "Langue / Language": "Lingua / Language",
  "Fichiers récents": "File recenti",
  "Supprimer des fichiers récents": "Rimuovi dai file recenti",

  // Shared texts of the pages
  "Fermer": "Chiudi",
  "Page créée : {0}": "Pagina creata: {0}",
  "Impossible d'ouvrir « {0} » : {1}": "Impossibile aprire «{0}»: {1}",
  " — modifié": " — modificato",
  "{0} question(s)": "{0} domanda/e",
  "Votre ordinateur (english8.cfg)": "Il tuo computer (english8.cfg)",

  // Host API messages, About and updates
  "Ce fichier n'est pas reconnu (extensions acceptées : .jmt, .jqz, .jcl, .jmx, .jcw, .jtl, .jsk).": "Questo file non è riconosciuto (estensioni accettate: .jmt, .jqz, .jcl, .jmx, .jcw, .jtl, .jsk).",
  "La page est créée, mais le moteur de reconnaissance n’a pas pu être copié à côté : {0}": "La pagina è creata, ma il motore di riconoscimento non ha potuto essere copiato accanto: {0}",
  "Numéro complet : {0}": "Numero completo: {0}",
  "Page de téléchargement : {0}": "Pagina di download: {0}",
  "Une nouvelle version est disponible : {0} (vous avez la {1}).": "È disponibile una nuova versione: {0} (hai la {1}).",
  "Velmora est à jour (version {0}).": "Velmora è aggiornato (versione {0}).",
  "Impossible de vérifier pour le moment.": "Impossibile verificare al momento.",
  "Pour installer cette nouvelle version sur Android : désinstallez d'abord l'application actuelle, puis installez celle-ci. Vos exercices sont gardés (ce sont vos fichiers), mais les réglages de l'application sont effacés.": "Per installare questa nuova versione su Android: disinstalla prima l'applicazione attuale, poi installa questa. I tuoi esercizi sono conservati (sono i tuoi file), ma le impostazioni dell'applicazione vengono cancellate.",
  "Sur Android, téléchargez la nouvelle version (.apk) depuis la page de téléchargement : {0}": "Su Android, scarica la nuova versione (.apk) dalla pagina di download: {0}",

  // Texts shared with the host's own dialogs
  "Oui": "Sì",
  "Non": "No",
  "Enregistrer": "Salva",
  "Ne pas enregistrer": "Non salvare",
  "L'exercice a été modifié.\nVoulez-vous enregistrer les modifications avant de fermer ?": "L'esercizio è stato modificato.\nVuoi salvare le modifiche prima di chiudere?",
  "La page est créée, mais certains sons ou images n'ont pas pu être copiés à côté :": "La pagina è creata, ma alcuni suoni o immagini non hanno potuto essere copiati accanto:",
  "L'exercice est enregistré, mais certains sons ou images n'ont pas pu être copiés à côté :": "L'esercizio è salvato, ma alcuni suoni o immagini non hanno potuto essere copiati accanto:",
  "L'archive SCORM est créée, mais certains sons ou images n'ont pas pu y être ajoutés :": "L'archivio SCORM è stato creato, ma alcuni suoni o immagini non sono stati aggiunti:",
  "L'archive est créée, mais certains sons ou images n'ont pas pu y être ajoutés :": "L'archivio è stato creato, ma alcuni suoni o immagini non sono stati aggiunti:",
  "Sons (mp3, ogg, wav)": "Suoni (mp3, ogg, wav)",
  "Page Web (*.htm)": "Pagina Web (*.htm)",
  "Pages Web (*.htm, *.html)": "Pagine Web (*.htm, *.html)",
  "Texte (*.txt)": "Testo (*.txt)",
  "Archive ZIP (*.zip)": "Archivio ZIP (*.zip)",
  "Package SCORM (*.zip)": "Pacchetto SCORM (*.zip)",
  "Document LibreOffice (*.odt)": "Documento LibreOffice (*.odt)",
  "Diaporama LibreOffice (*.odp)": "Presentazione LibreOffice (*.odp)",
  "Fichier de configuration (*.cfg)": "File di configurazione (*.cfg)",
  "Fichiers de configuration (*.cfg)": "File di configurazione (*.cfg)",
  "Exercices Hot Potatoes": "Esercizi Hot Potatoes",
  "Exercices Velmora": "Esercizi Velmora",
  "Ouvrir une unité": "Apri un’unità",
  "Unités The Quellan et Hot Potatoes (*.vmu, *.jms)": "Unità di The Quellan e Hot Potatoes (*.vmu, *.jms)",
  "Choisissez le dossier qui contiendra la nouvelle unité": "Scegli la cartella che conterrà la nuova unità",
  "Ajouter des exercices": "Aggiungi esercizi",
  "Velmora - Manuel de l'utilisateur": "Velmora - Manuale dell'utente"
};
