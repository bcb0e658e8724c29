// Writes the sample exercises that come with the manual (web/manuel/exemples), through the
// engine's own file writers so that each one opens in its editor as a teacher's file would.
// With --medias it also redraws the map picture (headless Chromium) and speaks the sounds
// (espeak-ng, then lame to MP3). The results are committed: the build only copies them.
//   node scripts/ecrire-exemples.mjs [--medias]
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { fichiersMoteur } from './fichiers-moteur.mjs';
import { installerFichiers } from '../web/src/moteur/fichiers-virtuels.js';
import * as fs from '../web/src/moteur/fichiers-virtuels.js';
import { TYPES, definirHabillage } from '../web/src/moteur/registre.js';
import { IMAGE, appariement, carte, grille, melange, modele, paire, quiz, texteATrous, texteVmu } from './exemples-modeles.mjs';
import { TEXTES_EXEMPLES } from './exemples-langues.mjs';
import { habiller } from '../web/src/moteur/habillages.js';
import { brancher } from '../web/src/hote/dependances.js';
import Defauts from '../web/src/moteur/defauts.js';

const executer = promisify(execFile);
const RACINE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const SORTIE = path.join(RACINE, 'web/manuel/exemples');

installerFichiers(await fichiersMoteur(path.join(RACINE, 'web/moteur')));
definirHabillage(habiller);
brancher({ fs });
for (const k of ['jquiz', 'jcloze', 'jmix', 'jmatch', 'jmm', 'jcross']) await import(`../web/src/moteur/${k}/index.js`);

const son = (nom) => `<a href="javascript:void(0);" onclick="play('sounds/${nom}');">&#9658;</a>`;

const COULEURS = [
  ['rouge', 'red'], ['bleu', 'blue'], ['vert', 'green'], ['jaune', 'yellow'], ['noir', 'black'], ['blanc', 'white'],
];

const DICTEE = [
  'Le chat dort au soleil.',
  'Les enfants jouent dans la cour.',
  'Nous lisons une belle histoire.',
];

const FR = TEXTES_EXEMPLES.fr;

const FRUITS = {
  POMME: 'Fruit rouge ou vert qui pousse sur un pommier.',
  POIRE: 'Fruit en forme de goutte.',
  CERISE: 'Petit fruit rouge avec un noyau.',
  ORANGE: 'Agrume dont on fait du jus.',
  BANANE: 'Fruit jaune et allongé.',
  KIWI: 'Fruit brun et poilu, vert dedans.',
  FRAISE: 'Petit fruit rouge du printemps.',
};

const EXERCICES = {
  'animaux.jqz': ['jquiz', () => quiz(FR.quiz)],
  'capitales.jmt': ['jmatch', () => appariement(FR.capitales.titre, 'jmh', FR.capitales.paires.map(([g, d]) => paire(g, d)), FR.capitales.consigne)],
  'categories.jmt': ['jmatch', () => appariement('Classer les aliments', 'jms', [
    paire('Fruits', 'la pomme'), paire('Fruits', 'la banane'), paire('Fruits', 'la cerise'),
    paire('Légumes', 'la carotte'), paire('Légumes', 'le poireau'), paire('Légumes', 'le haricot'),
    paire('Laitages', 'le yaourt'), paire('Laitages', 'le fromage'),
  ], 'Rangez chaque aliment dans sa famille.')],
  'couleurs.jmt': ['jmatch', () => appariement('Les couleurs en anglais', 'liste',
    COULEURS.map(([fr, en]) => paire(fr, en)), 'Choisissez le mot anglais de chaque couleur.')],
  'memoire.jmt': ['jmatch', () => appariement('Mémoire des contraires', 'jmem', [
    paire('grand', 'petit'), paire('chaud', 'froid'), paire('jour', 'nuit'), paire('haut', 'bas'), paire('vite', 'lentement'), paire('plein', 'vide'),
  ], 'Retournez deux cartes : trouvez les mots contraires.')],
  'cartes.jmt': ['jmatch', () => appariement('Colours (cartes-éclair)', 'cartes',
    COULEURS.map(([fr, en]) => paire(fr, `${en} ${son(`${en}.mp3`)}`)), 'Lisez le mot, retournez la carte et écoutez le mot anglais.')],
  'pomme-de-terre.jmt': ['jmm', () => carte(FR.carte.titre, 'jmm', FR.carte.consigne)],
  'carte-hotspot.jmt': ['jmm', () => carte('La pomme de terre : cliquer', 'jhs', 'Cliquez sur la partie de la plante demandée.')],
  'carte-jct.jmt': ['jmm', () => carte('La pomme de terre : écrire', 'jct', 'Écrivez le nom de chaque partie de la plante.')],
  'maison.jcl': ['jcloze', () => texteATrous(FR.maison.titre, 'standard', FR.maison.texte, FR.maison.consigne)],
  'chasse-aux-erreurs.jcl': ['jcloze', () => texteATrous('Chasse aux erreurs', 'fia',
    'Le matin, les oiseaux [[chantent|chante]] dans les arbres. Mon frère et moi [[allons|allez]] à l’école à pied. ' +
    'Il fait [[beau|bau]] aujourd’hui et nous [[sommes|somme]] contents.',
    'Cliquez sur les mots mal écrits.')],
  'listes-deroulantes.jcl': ['jcloze', () => texteATrous('Les déterminants', 'jcdd',
    '[[Le|La|Les]] soleil brille. [[La|Le|Les]] lune se lève le soir. [[Les|Le|La]] étoiles scintillent dans [[le|la|les]] ciel.',
    'Choisissez le bon déterminant dans chaque liste.')],
  'choix-dans-le-texte.jcl': ['jcloze', () => texteATrous('Être ou avoir', 'choix',
    'Nous [[sommes|avons]] en vacances. Tu [[as|es]] un vélo rouge. Elles [[sont|ont]] dans le jardin. J’[[ai|suis]] faim.',
    'Cliquez sur le bon verbe.')],
  'glossaire.jcl': ['jcloze', () => texteATrous('Le cycle de l’eau', 'jg',
    'Le soleil chauffe la mer : l’eau [[s’évapore||passe de l’état liquide à l’état de vapeur]]. ' +
    'La vapeur monte et forme des [[nuages||amas de fines gouttelettes suspendues dans l’air]]. ' +
    'Puis l’eau retombe en [[précipitations||pluie, neige ou grêle]] et rejoint les rivières.',
    'Lisez le texte ; cliquez sur un mot souligné pour voir sa définition.')],
  'dictee.jcl': ['jcloze', () => texteATrous('Petite dictée', 'dictee',
    DICTEE.map((p, i) => `${i + 1}. ${son(`dictee-${i + 1}.mp3`)} [[${p}]]`).join('\n'),
    'Écoutez chaque phrase puis écrivez-la.')],
  'phrase.jmx': ['jmix', () => melange(FR.phrase.titre, 'standard', FR.phrase.segments, { alternatives: [FR.phrase.autre] })],
  'trois-questions.jmx': ['jmix', () => melange('Trois questions', 'plusieurs', ['Où', 'habites', '-tu', '?'], {
    phrasesSuivantes: [
      { segments: ['Quel', 'âge', 'as', '-tu', '?'], alternatives: [] },
      { segments: ['Comment', "t'appelles", '-tu', '?'], alternatives: [] },
    ],
  })],
  'dialogue.jmx': ['jmix', () => melange('Un dialogue à la boulangerie', 'lignes', [
    '— Bonjour madame, je voudrais une baguette, s’il vous plaît.',
    '— Bien sûr. Ce sera tout ?',
    '— Oui, merci. Combien je vous dois ?',
    '— Un euro vingt, s’il vous plaît.',
    '— Voilà. Au revoir !',
  ])],
  'animaux.jcw': ['jcross', () => grille(FR.grille.titre, 'standard', FR.grille.mots, 7)],
  'mots-meles.jcw': ['jcross', () => grille('Les fruits', 'motsmelesdef', FRUITS, 11)],
};

// The VSpeak file: a marker line, then the model as JSON (the editor of that kind reads it).
function texteJsk() {
  const m = {
    titre: 'Repeat after me',
    createur: 'Velmora',
    minuteur: { actif: false, secondes: '600' },
    lecture: { actif: false, titre: '', texte: '' },
    items: ['Good morning!', 'How are you?', 'My name is Tom.', 'I like apples.', 'See you tomorrow.'],
    jsk: {
      instructions: 'Listen to each word or sentence, then repeat it.',
      niveau: 'normale', essais: '3', seuil: '85', texte: 'visible', echecs: '2', revelation: 'auto',
      envoi: '0', moteur: 'local', moteurUrl: '',
    },
    g: Defauts.modeleGlobalDefaut(),
  };
  return '<!-- variante: jsk -->\n' + JSON.stringify(m, null, 2) + '\n';
}

// The unit file: three of the samples above, by file name beside it.
const textesUnite = {
  langue: 'fr',
  commencer: 'Commencer',
  textes: {
    dejaFait: 'Tu as déjà fait cet exercice.',
    dejaCommence: 'Tu as déjà commencé cet exercice. Un seul essai est permis.',
    unSeulEssai: 'Un seul essai : si tu quittes la page avant la fin, tu ne pourras pas recommencer.',
    nonTermine: 'pas terminé', retour: 'Sommaire', code: 'Code enseignant :', raz: 'Remise à zéro (enseignant)',
    envoyer: 'Envoyer mes résultats', envoye: 'Résultats envoyés', nonEnvoye: 'Résultats non envoyés (pas de connexion ?)',
  },
};

// The potato plant, drawn as a picture for the three maps (zones above follow the drawing).
const DESSIN = `<svg xmlns="http://www.w3.org/2000/svg" width="640" height="480" viewBox="0 0 640 480">
<rect width="640" height="300" fill="#e8f3fb"/><rect y="300" width="640" height="180" fill="#8a5a36"/>
<rect y="300" width="640" height="8" fill="#6b4226"/>
<path d="M320 300 C318 240 322 190 320 90" stroke="#3f7f2a" stroke-width="14" fill="none"/>
<path d="M320 190 C380 160 430 150 470 150" stroke="#3f7f2a" stroke-width="8" fill="none"/>
<ellipse cx="490" cy="150" rx="66" ry="34" fill="#5aa33c"/><path d="M430 150 L550 150" stroke="#3f7f2a" stroke-width="3"/>
<path d="M320 230 C270 210 230 200 200 205" stroke="#3f7f2a" stroke-width="8" fill="none"/>
<ellipse cx="175" cy="205" rx="55" ry="28" fill="#5aa33c"/>
<g fill="#f4f4fb" stroke="#c9c2e8" stroke-width="2"><circle cx="300" cy="55" r="18"/><circle cx="340" cy="55" r="18"/>
<circle cx="320" cy="38" r="18"/><circle cx="320" cy="72" r="18"/></g><circle cx="320" cy="55" r="9" fill="#f2c230"/>
<g stroke="#d8c8a8" stroke-width="3" fill="none"><path d="M320 300 L330 360 L318 430"/><path d="M325 330 L350 380"/>
<path d="M322 350 L300 400"/></g>
<path d="M320 300 C290 330 250 350 230 360" stroke="#d8c8a8" stroke-width="4" fill="none"/>
<ellipse cx="210" cy="375" rx="55" ry="38" fill="#d9b46a" stroke="#a77f3d" stroke-width="3"/>
<circle cx="190" cy="365" r="4" fill="#a77f3d"/><circle cx="225" cy="385" r="4" fill="#a77f3d"/><circle cx="240" cy="360" r="3" fill="#a77f3d"/>
<ellipse cx="460" cy="400" rx="40" ry="28" fill="#d9b46a" stroke="#a77f3d" stroke-width="3"/>
<path d="M320 300 C380 330 420 360 440 380" stroke="#d8c8a8" stroke-width="4" fill="none"/>
</svg>`;

async function dessinerImage(fichier) {
  const { lancerChromium } = await import('../tests/pages/outils-navigateur.mjs');
  const navigateur = await lancerChromium();
  try {
    const page = await navigateur.newPage({ viewport: { width: 640, height: 480 } });
    await page.setContent(`<body style="margin:0">${DESSIN}</body>`);
    await page.screenshot({ path: fichier, clip: { x: 0, y: 0, width: 640, height: 480 } });
  } finally {
    await navigateur.close();
  }
  await executer('pngquant', ['--force', '--skip-if-larger', '--output', fichier, '--', fichier]).catch(() => {});
}

// One MP3 per text, spoken by espeak-ng in the given voice, at a low bit rate.
async function dire(texte, voix, fichier) {
  const tmp = await mkdtemp(path.join(os.tmpdir(), 'vm-son-'));
  try {
    const wav = path.join(tmp, 'son.wav');
    await executer('espeak-ng', ['-v', voix, '-s', '130', '-w', wav, texte]);
    await executer('lame', ['--quiet', '-m', 'm', '-b', '32', '--resample', '22.05', wav, fichier]);
  } finally {
    await rm(tmp, { recursive: true, force: true });
  }
}

await mkdir(path.join(SORTIE, 'sounds'), { recursive: true });
for (const [nom, [type, faire]] of Object.entries(EXERCICES)) {
  await writeFile(path.join(SORTIE, nom), TYPES[type].ecrire(faire()));
}
await writeFile(path.join(SORTIE, 'repeter.jsk'), texteJsk());
await writeFile(path.join(SORTIE, 'unite-exemple.vmu'), texteVmu(FR.unite, FR.capitales.titre, textesUnite));
if (process.argv.includes('--medias')) {
  await dessinerImage(path.join(SORTIE, IMAGE.nom));
  for (const [, en] of COULEURS) await dire(en, 'en-gb', path.join(SORTIE, 'sounds', `${en}.mp3`));
  for (const [i, p] of DICTEE.entries()) await dire(p, 'fr', path.join(SORTIE, 'sounds', `dictee-${i + 1}.mp3`));
}
console.log(`exemples écrits dans ${path.relative(RACINE, SORTIE)}`);
