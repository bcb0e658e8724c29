/* Spanish dictionary of the interface texts: French text as written in the code -> Spanish. */
(window.VM_LANGUES = window.VM_LANGUES || {}).es = {
  // Home page
  "Créateur d'exercices interactifs": "Creador de ejercicios interactivos",
  "Langue de l'interface / Interface language": "Idioma de la interfaz / Interface language",
  "Langue / Language": "Idioma / Language",
  "Fichiers récents": "Archivos recientes",
  "Supprimer des fichiers récents": "Quitar de los archivos recientes",

  // Shared texts of the pages
  "Fermer": "Cerrar",
  "Page créée : {0}": "Página creada: {0}",
  "Impossible d'ouvrir « {0} » : {1}": "No se puede abrir “{0}”: {1}",
  " — modifié": " — modificado",
  "{0} question(s)": "{0} pregunta(s)",
  "Votre ordinateur (english8.cfg)": "Su ordenador (english8.cfg)",

  // Host API messages, About and updates
  "Ce fichier n'est pas reconnu (extensions acceptées : .jmt, .jqz, .jcl, .jmx, .jcw, .jtl, .jsk).": "Este archivo no se reconoce (extensiones aceptadas: .jmt, .jqz, .jcl, .jmx, .jcw, .jtl, .jsk).",
  "La page est créée, mais le moteur de reconnaissance n’a pas pu être copié à côté : {0}": "La página está creada, pero el motor de reconocimiento no se ha podido copiar junto a ella: {0}",
  "Numéro complet : {0}": "Número completo: {0}",
  "Page de téléchargement : {0}": "Página de descarga: {0}",
  "Une nouvelle version est disponible : {0} (vous avez la {1}).": "Hay una nueva versión disponible: {0} (tiene la {1}).",
  "Velmora est à jour (version {0}).": "Velmora está actualizado (versión {0}).",
  "Impossible de vérifier pour le moment.": "No se puede comprobar en este momento.",
  "Pour installer cette nouvelle version sur Android : désinstallez d'abord l'application actuelle, puis installez celle-ci. Vos exercices sont gardés (ce sont vos fichiers), mais les réglages de l'application sont effacés.": "Para instalar esta nueva versión en Android: desinstale primero la aplicación actual y luego instale esta. Sus ejercicios se conservan (son sus archivos), pero los ajustes de la aplicación se borran.",
  "Sur Android, téléchargez la nouvelle version (.apk) depuis la page de téléchargement : {0}": "En Android, descargue la nueva versión (.apk) desde la página de descarga: {0}",

  // Texts shared with the host's own dialogs
  "Oui": "Sí",
  "Non": "No",
  "Enregistrer": "Guardar",
  "Ne pas enregistrer": "No guardar",
  "L'exercice a été modifié.\nVoulez-vous enregistrer les modifications avant de fermer ?": "El ejercicio ha sido modificado.\n¿Desea guardar los cambios antes de cerrar?",
  "La page est créée, mais certains sons ou images n'ont pas pu être copiés à côté :": "La página está creada, pero algunos sonidos o imágenes no se han podido copiar junto a ella:",
  "L'exercice est enregistré, mais certains sons ou images n'ont pas pu être copiés à côté :": "El ejercicio está guardado, pero algunos sonidos o imágenes no se han podido copiar junto a él:",
  "L'archive SCORM est créée, mais certains sons ou images n'ont pas pu y être ajoutés :": "El archivo SCORM se creó, pero algunos sonidos o imágenes no pudieron añadirse:",
  "L'archive est créée, mais certains sons ou images n'ont pas pu y être ajoutés :": "El archivo se creó, pero algunos sonidos o imágenes no pudieron añadirse:",
  "Sons (mp3, ogg, wav)": "Sonidos (mp3, ogg, wav)",
  "Page Web (*.htm)": "Página web (*.htm)",
  "Pages Web (*.htm, *.html)": "Páginas web (*.htm, *.html)",
  "Texte (*.txt)": "Texto (*.txt)",
  "Archive ZIP (*.zip)": "Archivo ZIP (*.zip)",
  "Package SCORM (*.zip)": "Paquete SCORM (*.zip)",
  "Document LibreOffice (*.odt)": "Documento de LibreOffice (*.odt)",
  "Diaporama LibreOffice (*.odp)": "Presentación de LibreOffice (*.odp)",
  "Fichier de configuration (*.cfg)": "Archivo de configuración (*.cfg)",
  "Fichiers de configuration (*.cfg)": "Archivos de configuración (*.cfg)",
  "Exercices Hot Potatoes": "Ejercicios Hot Potatoes",
  "Exercices Velmora": "Ejercicios Velmora",
  "Ouvrir une unité": "Abrir una unidad",
  "Unités The Quellan et Hot Potatoes (*.vmu, *.jms)": "Unidades de The Quellan y Hot Potatoes (*.vmu, *.jms)",
  "Choisissez le dossier qui contiendra la nouvelle unité": "Elija la carpeta que contendrá la nueva unidad",
  "Ajouter des exercices": "Añadir ejercicios",
  "Velmora - Manuel de l'utilisateur": "Velmora - Manual del usuario"
};
