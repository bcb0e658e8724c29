// The menus of the editor pages, as data: one tree per kind, the special
// characters and the About text. Labels are written in French and translated as the
// tree is built.
import { T } from '../hote/dependances.js';

export const CARS = [
  ['Français', [...'àâäéèêëîïôöùûüÿçœæÀÂÉÈÊÎÔÙÛÇŒÆ']],
  ['Espagnol, portugais, italien', [...'áíóúñãõìòÁÉÍÓÚÑ¿¡']],
  ['Allemand', [...'äöüßÄÖÜ']],
  ['Ponctuation et symboles', [...'«»\u201C\u201D\u2018\u2019…\u2013\u2014€£°×÷½']],
];

export { A_PROPOS } from './a-propos.js';

// Page formats per kind: [variant label, format key, accelerator]. A kind without its own
// list gets one unlabelled item for its only page.
export const FORMATS = {
  jmatch: [
    ['listes déroulantes', 'liste', 'CmdOrCtrl+W'],
    ['glisser-déposer', 'glisser', 'CmdOrCtrl+D'],
    ['glisser-déposer horizontal, JMH', 'jmh'],
    ['tri par catégories, JMS', 'jms'],
    ['tri par catégories vertical, JMSV', 'jmsv'],
    ['jeu de mémoire, JMem', 'jmem'],
    ['cartes-éclair, flash cards', 'cartes'],
  ],
  jcloze: [
    ['zones de saisie', 'standard', 'CmdOrCtrl+W'],
    ['Find-it A, cliquer sur les mots', 'fia'],
    ['Find-it B, corriger le mot', 'fib'],
    ['listes déroulantes, JCdd', 'jcdd'],
    ['choix dans le texte, cliquer sur le bon mot', 'choix'],
    ['glossaire, JGloss', 'jg'],
    ['dictée, correction mot à mot', 'dictee'],
    ['glisser les mots dans le texte', 'glisser'],
  ],
  jmix: [
    ['cliquer sur les parties', 'standard', 'CmdOrCtrl+W'],
    ['glisser-déposer', 'glisser', 'CmdOrCtrl+D'],
    ['plusieurs phrases à la suite', 'plusieurs'],
    ['lignes à remettre dans l\'ordre', 'lignes'],
  ],
  jcross: [
    ['mots croisés', 'standard', 'CmdOrCtrl+W'],
    ['mots mêlés, liste des mots à trouver', 'motsmeles'],
    ['mots mêlés, définitions seulement', 'motsmelesdef'],
  ],
  jtl: [
    ['frise dans l\'ordre (découverte)', 'decouverte', 'CmdOrCtrl+W'],
    ['exercice : cartes à remettre dans l\'ordre', 'exercice'],
  ],
};

const SEP = { type: 'separator' };
const cmd = (label, canal, args = [], accel, accelPage) => {
  const item = { label, canal, args };
  if (accel) item.accel = accel;
  if (accelPage) item.accelPage = true;
  return item;
};

function itemsCreer(type) {
  const formats = FORMATS[type];
  if (!formats) return [{ label: T('Créer la page Web'), canal: 'creer', args: [''], accel: 'CmdOrCtrl+W' }];
  return formats.map(([variante, format, accel]) =>
    // The dictionary check runs specMenu for every kind, so these labels need no aTraduire.
    cmd(T('Créer la page Web ({0})', T(variante)), 'creer', [format], accel),
  );
}

const ROLES = [
  { label: 'Couper', role: 'cut' },
  { label: 'Copier', role: 'copy' },
  { label: 'Coller', role: 'paste' },
  { label: 'Tout sélectionner', role: 'selectAll' },
];

const AIDE = [
  { label: "Manuel de l'utilisateur", action: 'manuel' },
  { label: 'Rechercher une mise à jour…', action: 'maj' },
  { label: 'À propos de Velmora', action: 'apropos' },
];

// The document entries that open every File menu.
const documentFichier = () => [
  cmd('Nouveau', 'nouveau', [], 'CmdOrCtrl+N'),
  cmd('Ouvrir...', 'ouvrir', [], 'CmdOrCtrl+O'),
  cmd('Enregistrer', 'enregistrer', [], 'CmdOrCtrl+S'),
  cmd('Enregistrer sous...', 'enregistrer-sous', [], 'CmdOrCtrl+Shift+S'),
];

// The untranslated tree; page-creation labels are already composed and translated, and are
// marked so they are not translated twice.
function arbre(type) {
  if (type === 'quellan') {
    return [
      {
        label: 'Fichier',
        submenu: [
          ...documentFichier(),
          SEP,
          cmd("Créer l'unité", 'creer', [], 'CmdOrCtrl+W'),
          cmd('Paquet SCORM...', 'scorm', []),
          SEP,
          { label: 'Fermer', action: 'fermer', accel: 'CmdOrCtrl+Q' },
        ],
      },
      { label: 'Édition', submenu: ROLES },
      { label: 'Aide', submenu: AIDE },
    ];
  }
  return [
    {
      label: 'Fichier',
      submenu: [
        ...documentFichier(),
        SEP,
        cmd('Aperçu de la page', 'apercu', [], 'CmdOrCtrl+P', true),
        SEP,
        ...itemsCreer(type).map((i) => ({ ...i, traduit: true })),
        SEP,
        { label: 'Fichiers récents', action: 'fichiers-recents' },
        { label: 'Fermer', action: 'fermer', accel: 'CmdOrCtrl+Q' },
      ],
    },
    {
      label: 'Édition',
      submenu: [
        cmd('défaire\u0004Annuler', 'annuler', [], 'CmdOrCtrl+Z', true),
        cmd('Rétablir', 'retablir', [], 'CmdOrCtrl+Y', true),
        SEP,
        ...ROLES,
      ],
    },
    {
      label: 'Insérer',
      submenu: [
        cmd('Lien hypertexte…', 'inserer', ['lien'], 'CmdOrCtrl+K'),
        cmd('Image…', 'inserer', ['image']),
        cmd('Son…', 'inserer', ['son']),
        cmd('Vidéo…', 'inserer', ['video']),
        SEP,
        cmd('Gras', 'inserer', ['gras'], 'CmdOrCtrl+B'),
        cmd('Italique', 'inserer', ['italique'], 'CmdOrCtrl+I'),
        cmd('Souligné', 'inserer', ['souligne'], 'CmdOrCtrl+U'),
        cmd('Saut de ligne', 'inserer', ['br']),
        SEP,
        {
          label: 'Caractères spéciaux',
          submenu: CARS.map(([groupe, caracteres]) => ({
            label: groupe,
            submenu: caracteres.map((c) => ({ label: c, canal: 'inserer', args: ['car', c], traduit: true })),
          })),
        },
      ],
    },
    { label: 'Options', submenu: [cmd('Configurer la sortie...', 'config', [], 'F8')] },
    { label: 'Aide', submenu: AIDE },
  ];
}

function traduire(items) {
  return items.map((item) => {
    if (item.type === 'separator') return { type: 'separator' };
    const { traduit, ...copie } = item;
    // The dictionary check runs specMenu for every kind, so these labels need no aTraduire.
    if (!traduit) copie.label = T(item.label);
    if (item.submenu) copie.submenu = traduire(item.submenu);
    if (item.args) copie.args = [...item.args];
    return copie;
  });
}

// The menu tree of a kind, translated; every call gives a fresh copy.
export function specMenu(type) {
  return traduire(arbre(type));
}
