/* The fields of the output configuration dialog, as data: for each kind, its eight tabs and,
 * in each tab, the fields in the order they are shown. The editor base builds the dialog from
 * these lists (labels are French and translated when shown).
 *
 * A field is [source, key, label, widget, options]:
 *  - source: 'm' (a model member by dotted path), 'g' (the global section), the kind's section
 *    code (jq, jc, jm, jx, jw, jtl), or 'groupe' with an empty key (a framed group follows);
 *  - widget: texte (default), zone, case, couleur, nombre, minsec, choix (options.options holds
 *    [value, label] pairs) or 'choix:' followed by comma-separated values;
 *  - options: pleine (both columns), lignes (height of a zone), cap ([source, key] of a caption
 *    field bound to a check box), parcourir (a "Parcourir…" button for a page address).
 * A kind without a section (test kind, oral kind) gets its global and model fields only. */
(function (racine) {
  'use strict';

  var SECTIONS = { jmatch: 'jm', jmm: 'jm', jquiz: 'jq', jcloze: 'jc', jmix: 'jx', jcross: 'jw', jtl: 'jtl' };

  var AIDE_ONGLETS = {
    'Titres/Consignes': "Le sous-titre et les consignes s'affichent en haut de la page de l'exercice.",
    'Messages': "Les textes que l'élève voit pendant l'exercice (par exemple « Your score is… »).",
    'Boutons': 'Les légendes des boutons de la page. Vous choisissez aussi quels boutons facultatifs sont inclus (indice, navigation…). Les boutons de navigation servent à enchaîner une série d\'exercices.',
    'Apparence': 'Le look de la page : Tuiles (par défaut, comme les exercices du site, avec un bouton lune / soleil pour le mode sombre), Classique (Hot Potatoes), Cartes ou Quiz couleurs. Puis les couleurs du texte, des titres et des fonds. Saisissez de préférence un code hexadécimal (#RRGGBB) : tous les navigateurs le comprennent.',
    'Minuteur': 'Cochez « Inclure un minuteur » et fixez la durée. Quand le temps est écoulé, le travail est noté et l\'exercice est verrouillé.',
    'Autres': 'Réglages propres à chaque type d\'exercice, qui ne rentrent dans aucun autre onglet.',
    'Personnalisé': 'Les trois chaînes personnelles remplacent [strUserDefined1], [strUserDefined2] et [strUserDefined3] dans les modèles de page. Le grand champ est inséré tel quel dans la balise <head> de la page (CSS ou JavaScript personnels).',
    'CGI': 'Permet d\'envoyer les résultats par e-mail grâce au script FormMail.pl. Aucun support technique n\'est fourni pour cette fonction.'
  };

  // Colours put in the fields when a look with a palette is chosen.
  var COULEURS = ['page-bg-color', 'ex-bg-color', 'title-color', 'text-color', 'link-color', 'vlink-color', 'nav-bar-color'];
  var PALETTES = {
    velmora: ['#F7F5F0', '#FFFFFF', '#292B2E', '#292B2E', '#A95732', '#8E4526', '#A95732'],
    ludique: ['#FFF8E7', '#FFFFFF', '#5B3FD1', '#1E1B3A', '#5B3FD1', '#3F2A9E', '#5B3FD1'],
    sobre: ['#FFFFFF', '#FFFFFF', '#111827', '#111827', '#1D4ED8', '#5B21B6', '#1F2937']
  };
  var LOOKS_SANS_SOMBRE = ['quiz-couleurs', 'classique'];

  var LOOKS = [
    ['tuiles', 'Tuiles (cartes et grands boutons ; mode sombre)'],
    ['classique', 'Classique (Hot Potatoes)'],
    ['cartes', 'Cartes (sobre ; mode sombre)'],
    ['quiz-couleurs', 'Quiz couleurs (couleurs fixes)'],
    ['velmora', 'Velmora (cartes claires, terracotta ; mode sombre)'],
    ['ludique', 'Ludique (gros texte, couleurs vives, plus jeunes ; mode sombre)'],
    ['sobre', 'Sobre (une réponse par ligne, plus grands ; mode sombre)']
  ];

  // The kinds' own fields, written with 's' for the kind's section.
  var T_FINIR = 'Avertissement du bouton « Terminer »';
  var MESSAGES = {
    jmatch: [
      ['s', 'guess-correct', 'Bonne réponse'],
      ['s', 'guess-incorrect', 'Mauvaise réponse'],
      ['s', 'finish-warning', T_FINIR, 'zone', { lignes: 2, pleine: true }],
      'SCORE', 'FIN', 'SYMBOLES'
    ],
    jquiz: [
      ['s', 'guess-correct', 'Bonne réponse'],
      ['s', 'guess-incorrect', 'Mauvaise réponse'],
      ['s', 'partly-incorrect', 'Réponse partiellement fausse'],
      ['s', 'enter-a-guess', 'Aucune réponse saisie'],
      ['s', 'next-correct-letter', 'Lettre suivante (indice)'],
      ['s', 'correct-answers', 'Réponses correctes'],
      ['s', 'these-words-correct', 'Ces mots figurent dans la réponse'],
      ['s', 'this-much-correct', 'Cette partie est juste'],
      ['s', 'also-correct', 'Autres réponses correctes'],
      'SCORE',
      ['g', 'correct-first-time', 'Justes du premier coup'],
      ['g', 'completed-so-far', 'Questions terminées'],
      ['g', 'exercise-completed', 'Exercice terminé'],
      'FIN', 'SYMBOLES'
    ],
    jcloze: [
      ['s', 'guesses-correct', 'Tout est juste'],
      ['s', 'guesses-incorrect', 'Réponses fausses', 'zone', { lignes: 3 }],
      ['s', 'finish-warning', 'Avertissement du bouton « Terminer » ([n] = trous non résolus)', 'zone', { lignes: 2, pleine: true }],
      ['s', 'next-correct-letter', 'Lettre ajoutée (indice)'],
      'SCORE', 'FIN', 'SYMBOLES'
    ],
    jmix: [
      ['s', 'guess-correct', 'Bonne réponse'],
      ['s', 'guess-incorrect', 'Mauvaise réponse'],
      ['s', 'next-correct-part', 'Prochaine partie correcte'],
      ['s', 'this-much-correct', 'Cette partie est juste'],
      ['s', 'also-correct', 'Autres réponses correctes'],
      ['s', 'remaining-words', 'Mots restants'],
      ['s', 'click-to-add', 'Cliquez pour ajouter'],
      ['s', 'phrase-caption', 'Plusieurs phrases : compteur (« Sentence » 1 / 3)'],
      ['s', 'next-phrase', 'Plusieurs phrases : phrase suivante'],
      ['s', 'finish-warning', 'Plusieurs phrases : avertissement du bouton « Terminer » ([n] = nombre de phrases non faites)', 'zone', { lignes: 2, pleine: true }],
      ['s', 'finish-warning-one', 'Une phrase : avertissement du bouton « Terminer »', 'zone', { lignes: 2, pleine: true }],
      'SCORE', 'FIN',
      ['s', 'capitalize-first-letter', 'Toujours mettre la première lettre en majuscule', 'case', { pleine: true }]
    ],
    jcross: [
      ['s', 'guess-correct', 'Bonne réponse'],
      ['s', 'guess-incorrect', 'Mauvaise réponse', 'zone', { lignes: 3 }],
      ['s', 'finish-warning', T_FINIR, 'zone', { lignes: 2, pleine: true }],
      ['s', 'next-correct-letter', 'Lettre ajoutée (indice)'],
      ['s', 'clues-across', 'Légende « Horizontalement »'],
      ['s', 'clues-down', 'Légende « Verticalement »'],
      'SCORE', 'FIN'
    ],
    jtl: [
      ['s', 'guess-correct', 'Bonne réponse'],
      ['s', 'guess-incorrect', 'Mauvaise réponse', 'zone', { lignes: 2 }],
      ['s', 'finish-warning', T_FINIR, 'zone', { lignes: 2, pleine: true }],
      ['s', 'co-ecouter', 'Bouton « Écouter le document » (audio global)'],
      ['s', 'co-compteur', 'Compteur « Écoute {0} sur {1} »'],
      ['s', 'co-termine', 'Message « Écoutes terminées »'],
      'SCORE', 'FIN'
    ]
  };
  var PIECES = {
    SCORE: [['g', 'your-score-is', 'Texte du score']],
    FIN: [['g', 'times-up', 'Message « temps écoulé »']],
    SYMBOLES: [
      ['g', 'correct-indicator', 'Symbole : réponse juste'],
      ['g', 'incorrect-indicator', 'Symbole : réponse fausse']
    ],
    LIMITE: [
      ['s', 'show-limited-questions', 'Limiter le nombre de questions affichées', 'case'],
      ['s', 'questions-to-show', 'Nombre de questions affichées', 'nombre']
    ],
    CLAVIER: [
      ['s', 'include-keypad', 'Inclure un clavier de caractères spéciaux', 'case'],
      ['g', 'keypad-characters', 'Caractères du clavier', 'texte', { pleine: true }]
    ]
  };

  var INDICE = ['s', 'include-hint', 'Inclure le bouton « Indice »', 'case', { cap: ['g', 'hint-caption'] }];
  var terminer = function (label) {
    return ['s', 'include-finish', label, 'case', { cap: ['s', 'finish-caption'] }];
  };
  var BOUTONS = {
    jquiz: [
      INDICE,
      ['g', 'next-q-caption', 'Légende « Question suivante »'],
      ['s', 'include-show-answer', 'Inclure le bouton « Voir la réponse »', 'case', { cap: ['s', 'show-answer-caption'] }],
      ['g', 'last-q-caption', 'Légende « Question précédente »'],
      terminer('Inclure le bouton « Terminer » (note enregistrée même si tout n\'est pas fait)'),
      ['g', 'show-all-questions-caption', 'Légende « Voir toutes les questions »'],
      ['g', 'show-one-by-one-caption', 'Légende « Une question à la fois »']
    ],
    jcloze: [
      INDICE,
      ['s', 'include-clues', 'Inclure un bouton d\'aide pour chaque trou', 'case', { cap: ['g', 'clue-caption'] }],
      terminer('Inclure le bouton « Terminer » (note enregistrée même si tout n\'est pas fait ; pas pour le glossaire JGloss)')
    ],
    jmatch: [
      ['s', 'next-caption', 'Légende « Suivant »'],
      ['s', 'delete-caption', 'Légende « Supprimer »'],
      ['s', 'solution-caption', 'Légende du bouton « Solution » (jeu de mémoire JMem)'],
      terminer('Inclure le bouton « Terminer » (note enregistrée même si tout n\'est pas fait ; pas pour le jeu de mémoire JMem)')
    ],
    jmix: [
      INDICE,
      ['s', 'include-restart', 'Inclure le bouton « Recommencer »', 'case', { cap: ['g', 'restart-caption'] }],
      ['s', 'include-undo', 'Inclure le bouton « Annuler »', 'case', { cap: ['g', 'undo-caption'] }],
      terminer('Inclure le bouton « Terminer » (note enregistrée même si la phrase n\'est pas finie)')
    ],
    jcross: [
      INDICE,
      ['s', 'enter-caption', 'Légende du bouton « Entrer »'],
      terminer('Inclure le bouton « Terminer » (note enregistrée même si la grille n\'est pas finie)')
    ],
    jtl: [terminer('Inclure le bouton « Terminer » (note enregistrée même si la frise n\'est pas finie)')]
  };

  var AUTRES = {
    jmatch: [['s', 'shuffle-questions', 'Mélanger les éléments de gauche', 'case'], 'LIMITE'],
    jquiz: [
      ['s', 'shuffle-questions', 'Mélanger les questions', 'case'],
      ['s', 'shuffle-answers', 'Mélanger les réponses', 'case'],
      'LIMITE',
      ['s', 'case-sensitive', 'Respecter les majuscules (réponses courtes)', 'case'],
      ['s', 'continuous-scoring', 'Score continu', 'case'],
      ['s', 'ignore-punctuation', 'Ignorer la ponctuation (réponses courtes ; par défaut, une ponctuation absente ou fausse compte comme une erreur)', 'case', { pleine: true }],
      ['s', 'show-correct-first-time', 'Afficher « justes du premier coup »', 'case'],
      ['g', 'show-also-correct', 'Afficher les autres réponses correctes', 'case'],
      ['s', 'short-answer-tries-on-hybrid-q', 'Essais avant le choix multiple (question hybride)', 'nombre'],
      'CLAVIER'
    ],
    jcloze: [
      ['s', 'use-drop-down-list', 'Listes déroulantes au lieu de zones de saisie', 'case'],
      ['s', 'case-sensitive', 'Respecter les majuscules', 'case'],
      ['s', 'include-word-list', 'Inclure la liste des mots à placer', 'case'],
      ['s', 'minimum-gap-size', 'Taille minimale des zones de saisie', 'nombre'],
      ['s', 'include-mistake-counter', 'Chasse aux erreurs (Find-it A et B) : afficher le nombre d\'erreurs restantes sous la consigne', 'case', { pleine: true, cap: ['s', 'mistake-counter-caption'] }],
      'CLAVIER'
    ],
    jcross: [
      ['s', 'include-clue-list', 'Inclure la liste des définitions', 'case'],
      ['s', 'include-key-navigation', 'Navigation au clavier dans la grille', 'case'],
      'CLAVIER'
    ],
    jmix: [],
    jtl: []
  };

  var CHAINES = {
    jcloze: [
      'Chaîne 1 : Find-it A, mode d\'affichage après un clic (0 = correction, 1 = mot barré + correction, 2 = mot barré)',
      'Chaîne 2 : Find-it A, texte du compteur de fautes restantes (ex. Number of remaining mistakes: )',
      'Chaîne personnelle 3'
    ],
    jmatch: [
      'Chaîne 1 : espacement des cartes (JMH), hauteur supplémentaire des catégories (JMS, JMSV) ou transparence (JMM)',
      'Chaîne 2 : taille du texte des cartes (JMH, JMS, JMSV, JMM), par exemple 1.2em',
      'Chaîne 3 : surbrillance automatique des bonnes réponses (1 = oui, 0 = non)'
    ],
    autre: ['Chaîne personnelle 1', 'Chaîne personnelle 2', 'Chaîne personnelle 3']
  };

  // The matching kind's lists serve the map kind.
  var propre = function (table, type) {
    var t = type === 'jmm' ? 'jmatch' : type;
    return Object.prototype.hasOwnProperty.call(table, t) ? table[t] : [];
  };

  function specConfig(type) {
    var s = Object.prototype.hasOwnProperty.call(SECTIONS, type) ? SECTIONS[type] : null;
    // Shared pieces unfolded, 's' turned into the section code; without a section, the
    // section's fields (and the captions bound to them) are left out.
    var deplier = function (liste) {
      var r = [];
      liste.forEach(function (c) {
        if (typeof c === 'string') {
          r.push.apply(r, deplier(PIECES[c]));
          return;
        }
        if (c[0] === 's' && !s) return;
        var champ = c.slice();
        if (champ[0] === 's') champ[0] = s;
        var o = champ[4];
        if (o && o.cap) {
          champ[4] = Object.assign({}, o);
          if (o.cap[0] === 's') champ[4].cap = [s, o.cap[1]];
        }
        r.push(champ);
      });
      return r;
    };
    var chaines = propre(CHAINES, type).length ? propre(CHAINES, type) : CHAINES.autre;
    return {
      'Titres/Consignes': deplier([
        ['s', 'exercise-subtitle', 'Sous-titre de l\'exercice', 'zone', { pleine: true, lignes: 6 }],
        ['s', 'instructions', 'Consignes', 'zone', { pleine: true, lignes: 6 }]
      ]),
      'Messages': deplier(propre(MESSAGES, type)),
      'Boutons': deplier([
        ['g', 'check-caption', 'Légende du bouton « Vérifier »'],
        ['g', 'ok-caption', 'Légende du bouton « OK »']
      ].concat(propre(BOUTONS, type), [
        ['groupe', '', 'Navigation'],
        ['g', 'include-next-ex', 'Inclure le bouton « Exercice suivant »', 'case', { cap: ['g', 'next-ex-caption'] }],
        ['s', 'next-ex-url', 'Adresse de l\'exercice suivant', 'texte', { pleine: true, parcourir: true }],
        ['g', 'include-contents', 'Inclure le bouton « Sommaire »', 'case', { cap: ['g', 'contents-caption'] }],
        ['g', 'contents-url', 'Adresse de la page sommaire', 'texte', { pleine: true, parcourir: true }],
        ['g', 'include-back', 'Inclure le bouton « Retour »', 'case', { cap: ['g', 'back-caption'] }]
      ])),
      'Apparence': deplier([
        ['g', 'page-look', 'Aspect de la page', 'choix', { pleine: true, options: LOOKS }],
        ['g', 'font-face', 'Police'],
        ['g', 'font-size', 'Taille du texte', 'choix:small,medium,large,x-large'],
        ['g', 'page-bg-color', 'Fond de la page', 'couleur'],
        ['g', 'ex-bg-color', 'Fond de l\'exercice', 'couleur'],
        ['g', 'title-color', 'Titres', 'couleur'],
        ['g', 'text-color', 'Texte', 'couleur'],
        ['g', 'link-color', 'Liens', 'couleur'],
        ['g', 'vlink-color', 'Liens visités', 'couleur'],
        ['g', 'nav-bar-color', 'Barre de navigation et boutons', 'couleur'],
        ['g', 'graphic-url', 'Image de fond (adresse)']
      ]),
      'Minuteur': deplier([
        ['m', 'minuteur.actif', 'Inclure un minuteur', 'case', { pleine: true }],
        ['m', 'minuteur.secondes', 'Durée', 'minsec', { pleine: true }],
        ['g', 'remaining-time', 'Texte « temps restant »'],
        ['g', 'start-reading', 'Bouton « Commencer la lecture »'],
        ['g', 'show-reading-again', 'Bouton « Relire le texte »'],
        ['g', 'click-to-show', 'Invite à cliquer pour voir le texte']
      ]),
      'Autres': deplier(propre(AUTRES, type).concat([
        ['g', 'process-for-rtl', 'Traiter pour les langues écrites de droite à gauche', 'case'],
        ['g', 'media-a-cote', 'Ranger les sons et les images insérés à côté de la page, sans dossier « sounds » ni « images » (pour un site où tout est dans le même dossier)', 'case', { pleine: true }],
        ['groupe', '', 'Texte de lecture'],
        ['m', 'lecture.actif', 'Afficher un texte de lecture', 'case', { pleine: true }],
        ['m', 'lecture.titre', 'Titre du texte', 'texte', { pleine: true }],
        ['m', 'lecture.texte', 'Texte de lecture', 'zone', { pleine: true, lignes: 5 }]
      ])),
      'Personnalisé': deplier([
        ['g', 'user-string-1', chaines[0], 'texte', { pleine: true }],
        ['g', 'user-string-2', chaines[1], 'texte', { pleine: true }],
        ['g', 'user-string-3', chaines[2], 'texte', { pleine: true }],
        ['g', 'header-code', 'Code à insérer dans la balise <head>', 'zone', { pleine: true, lignes: 8 }]
      ]),
      'CGI': deplier([
        ['s', 'send-email', 'Envoyer les résultats par e-mail (FormMail)', 'case', { pleine: true }],
        ['g', 'email', 'Adresse e-mail du destinataire', 'texte', { pleine: true }],
        ['g', 'formmail-url', 'Adresse du script FormMail.pl', 'texte', { pleine: true }],
        ['g', 'name-please', 'Invite « Entrez votre nom »', 'texte', { pleine: true }],
        ['g', 'include-scorm-12', 'Inclure le suivi SCORM 1.2', 'case', { pleine: true }]
      ])
    };
  }

  racine.SECTIONS = SECTIONS;
  racine.AIDE_ONGLETS = AIDE_ONGLETS;
  racine.PALETTES = PALETTES;
  racine.COULEURS_PALETTE = COULEURS;
  racine.LOOKS_SANS_SOMBRE = LOOKS_SANS_SOMBRE;
  racine.specConfig = specConfig;
})(typeof window !== 'undefined' ? window : globalThis);
