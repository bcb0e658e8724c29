/* Portuguese dictionary of the interface texts: French text as written in the code -> Portuguese. */
(window.VM_LANGUES = window.VM_LANGUES || {}).pt = {
  // Home page
  "Créateur d'exercices interactifs": "Criador de exercícios interativos",
  "Langue de l'interface / Interface language": "Idioma da interface / Interface language",
  "Langue / Language": "Idioma / Language",
  "Fichiers récents": "Ficheiros recentes",
  "Supprimer des fichiers récents": "Remover dos ficheiros recentes",

  // Shared texts of the pages
  "Fermer": "Fechar",
  "Page créée : {0}": "Página criada: {0}",
  "Impossible d'ouvrir « {0} » : {1}": "Não é possível abrir “{0}”: {1}",
  " — modifié": " — modificado",
  "{0} question(s)": "{0} pergunta(s)",
  "Votre ordinateur (english8.cfg)": "O seu computador (english8.cfg)",

  // Host API messages, About and updates
  "Ce fichier n'est pas reconnu (extensions acceptées : .jmt, .jqz, .jcl, .jmx, .jcw, .jtl, .jsk).": "Este ficheiro não é reconhecido (extensões aceites: .jmt, .jqz, .jcl, .jmx, .jcw, .jtl, .jsk).",
  "La page est créée, mais le moteur de reconnaissance n’a pas pu être copié à côté : {0}": "A página está criada, mas o motor de reconhecimento não pôde ser copiado para o lado dela: {0}",
  "Numéro complet : {0}": "Número completo: {0}",
  "Page de téléchargement : {0}": "Página de transferência: {0}",
  "Une nouvelle version est disponible : {0} (vous avez la {1}).": "Está disponível uma nova versão: {0} (tem a {1}).",
  "Velmora est à jour (version {0}).": "O Velmora está atualizado (versão {0}).",
  "Impossible de vérifier pour le moment.": "Não é possível verificar de momento.",
  "Pour installer cette nouvelle version sur Android : désinstallez d'abord l'application actuelle, puis installez celle-ci. Vos exercices sont gardés (ce sont vos fichiers), mais les réglages de l'application sont effacés.": "Para instalar esta nova versão no Android: desinstale primeiro a aplicação atual e depois instale esta. Os seus exercícios são mantidos (são os seus ficheiros), mas as definições da aplicação são apagadas.",
  "Sur Android, téléchargez la nouvelle version (.apk) depuis la page de téléchargement : {0}": "No Android, transfira a nova versão (.apk) a partir da página de transferência: {0}",

  // Texts shared with the host's own dialogs
  "Oui": "Sim",
  "Non": "Não",
  "Enregistrer": "Guardar",
  "Ne pas enregistrer": "Não guardar",
  "L'exercice a été modifié.\nVoulez-vous enregistrer les modifications avant de fermer ?": "O exercício foi modificado.\nQuer guardar as alterações antes de fechar?",
  "La page est créée, mais certains sons ou images n'ont pas pu être copiés à côté :": "A página está criada, mas alguns sons ou imagens não puderam ser copiados para o lado dela:",
  "L'exercice est enregistré, mais certains sons ou images n'ont pas pu être copiés à côté :": "O exercício está guardado, mas alguns sons ou imagens não puderam ser copiados para o lado dele:",
  "L'archive SCORM est créée, mais certains sons ou images n'ont pas pu y être ajoutés :": "O arquivo SCORM foi criado, mas alguns sons ou imagens não puderam ser adicionados:",
  "L'archive est créée, mais certains sons ou images n'ont pas pu y être ajoutés :": "O arquivo foi criado, mas alguns sons ou imagens não puderam ser adicionados:",
  "Sons (mp3, ogg, wav)": "Sons (mp3, ogg, wav)",
  "Page Web (*.htm)": "Página Web (*.htm)",
  "Pages Web (*.htm, *.html)": "Páginas Web (*.htm, *.html)",
  "Texte (*.txt)": "Texto (*.txt)",
  "Archive ZIP (*.zip)": "Arquivo ZIP (*.zip)",
  "Package SCORM (*.zip)": "Pacote SCORM (*.zip)",
  "Document LibreOffice (*.odt)": "Documento do LibreOffice (*.odt)",
  "Diaporama LibreOffice (*.odp)": "Apresentação do LibreOffice (*.odp)",
  "Fichier de configuration (*.cfg)": "Ficheiro de configuração (*.cfg)",
  "Fichiers de configuration (*.cfg)": "Ficheiros de configuração (*.cfg)",
  "Exercices Hot Potatoes": "Exercícios Hot Potatoes",
  "Exercices Velmora": "Exercícios Velmora",
  "Ouvrir une unité": "Abrir uma unidade",
  "Unités The Quellan et Hot Potatoes (*.vmu, *.jms)": "Unidades de The Quellan e Hot Potatoes (*.vmu, *.jms)",
  "Choisissez le dossier qui contiendra la nouvelle unité": "Escolha a pasta que irá conter a nova unidade",
  "Ajouter des exercices": "Adicionar exercícios",
  "Velmora - Manuel de l'utilisateur": "Velmora - Manual do utilizador"
};
