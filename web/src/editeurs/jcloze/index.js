// The VCloze editor page's own script (editeur-jcloze.js): the page contract's constants and
// hooks, published before the editor base loads; the base does the document's life cycle.
import { w, trad, prevenir } from '../../editeur/page.js';
import { el } from '../dom.js';
import { fenetreLignes } from '../fenetre-lignes.js';
import { printVersions } from '../../moteur/jcloze/papier.js';
import { verifierAvantCreer as verifierModele } from '../../moteur/jcloze/verifier.js';
import { trousDuTexte, remplacerTrou, trouSous } from './trous.js';
import { definirZoneTexte } from './zone-texte.js';
import { bornesDifference } from './difference.js';

// Defined before the page's body is read: the text box answers as soon as it is there.
definirZoneTexte();

// Formats in the selector's order, with their labels (literal, so the dictionaries see them).
const FORMATS = [
  ['standard', () => trad('Texte à trous (zones de saisie)')],
  ['fia', () => trad('Find-it A : cliquer sur les mots (FIa)')],
  ['fib', () => trad('Find-it B : corriger le mot trouvé (FIb)')],
  ['jcdd', () => trad('Listes déroulantes dans le texte (JCdd)')],
  ['choix', () => trad('Choix dans le texte : cliquer sur le bon mot')],
  ['jg', () => trad('Glossaire : définitions au clic (JGloss)')],
  ['dictee', () => trad('Dictée : correction mot à mot')],
  ['glisser', () => trad('Glisser les mots dans le texte')],
];
const CLES = FORMATS.map((f) => f[0]);
// The help line of each format: how to write its gaps.
const AIDES = {
  standard: () => trad('Texte à trous classique : l\'élève tape les mots qui manquent. Un trou s\'écrit [[réponse|autre réponse acceptée||indice]].'),
  fia: () => trad('Chasse aux erreurs : pour chaque mot entre [[ ]], écrivez d\'abord le mot CORRECT puis le mot FAUX qui sera affiché dans le texte, par exemple [[cats|dogs]]. L\'élève clique sur les mots faux et la correction apparaît. Chaîne 1 de l\'onglet Personnalisé : mode d\'affichage (0, 1 ou 2). Un mot en trop s\'écrit sans rien avant la barre : [[|of]] (l\'élève clique dessus et il est barré).'),
  fib: () => trad('Chasse aux erreurs : même saisie que Find-it A ([[correct|faux]]). L\'élève clique sur un mot faux, puis tape lui-même la correction. Un mot en trop s\'écrit sans rien avant la barre : [[|of]] (l\'élève clique dessus et il est barré).'),
  jcdd: () => trad('Chaque trou devient une liste déroulante : écrivez d\'abord la bonne réponse, puis les autres choix proposés dans la liste, par exemple [[additive|substractive]].'),
  choix: () => trad('Les choix de chaque trou sont affichés dans le texte (is / are) et l\'élève clique sur le bon mot : écrivez d\'abord la bonne réponse, puis le ou les autres choix, par exemple [[is|are]]. Pas de case à cocher : chaque trou propose toujours ses propres choix.'),
  jg: () => trad('Texte à lire avec un glossaire : chaque mot entre [[ ]] est cliquable et affiche sa définition, qui se saisit comme indice : [[goal posts||poteaux de but]].'),
  dictee: () => trad('Dictée : chaque trou est une phrase entière que l\'élève écrit après l\'avoir écoutée. Mettez un son (► Insérer un son) devant chaque trou. « Check » corrige mot à mot : mots justes en vert, mots faux corrigés, mots oubliés et mots en trop ; la ponctuation et les majuscules ne comptent pas. Un bouton fait écouter toute la dictée. Chaîne 1 de l\'onglet Personnalisé : pause en secondes entre les phrases (4 par défaut).'),
  glisser: () => trad('Glisser les mots : le texte s\'affiche avec des trous vides et une banque de mots sous le texte ; l\'élève glisse chaque mot dans un trou (au doigt, à la souris ou au clavier). Écrivez les trous comme d\'habitude, par exemple [[is]]. Les bonnes réponses forment la banque de mots que l\'élève glisse dans le texte. Pour ajouter un mot en trop (un piège), écrivez [[|mot]].'),
};

const $ = (id) => w.document.getElementById(id);
const texte = () => String((w.M && w.M.texte) ?? '');

function montrerFormat() {
  const f = w.M && CLES.includes(w.M.format) ? w.M.format : 'standard';
  const choix = $('format');
  if (choix) choix.value = f;
  const aide = $('aide-format');
  if (aide) aide.textContent = AIDES[f]();
}

function rangTrou(t, n) {
  return el('tr', { 'data-i': String(n) },
    el('td', { texte: String(n + 1) }),
    el('td', {}, el('input', { type: 'text', value: t.reponses, 'aria-label': trad('Réponses acceptées, trou {0}', n + 1),
      spellcheck: 'false', 'data-trou': String(n), 'data-champ': 'reponses', oninput: editerCase })),
    el('td', {}, el('input', { type: 'text', value: t.indice, 'aria-label': trad('Indice, trou {0}', n + 1),
      'data-trou': String(n), 'data-champ': 'indice', oninput: editerCase })));
}

// Row n keeps its number and fields; only a field whose text differs is written, so that the
// cursor stays in a field an undo did not change.
function majTrou(rang, n) {
  const t = trousCourants[n];
  for (const champ of rang.querySelectorAll('input[data-champ]')) {
    const valeur = champ.getAttribute('data-champ') === 'reponses' ? t.reponses : t.indice;
    if (champ.value !== valeur) champ.value = valeur;
  }
}

// A text of thousands of gaps has only the rows near the view drawn.
let trousCourants = [];
const fenetre = fenetreLignes({
  corps: 'corps-trous', nombre: () => trousCourants.length, rangee: (n) => rangTrou(trousCourants[n], n), majRangee: majTrou, colonnes: 3,
});

function dessinerTrous() {
  const zone = $('trous');
  if (!zone) return;
  trousCourants = trousDuTexte(texte());
  if (!trousCourants.length) {
    zone.replaceChildren(el('p', { class: 'vide-jc', texte: trad('Aucun trou pour l\'instant.') }));
    return;
  }
  if (!$('corps-trous')) {
    zone.replaceChildren(el('table', {},
      el('thead', {}, el('tr', {},
        el('th', { texte: '#' }),
        el('th', { texte: trad('Réponses acceptées (séparées par |)') }),
        el('th', { texte: trad('Indice (facultatif)') }))),
      el('tbody', { id: 'corps-trous' })));
  }
  fenetre.dessiner();
}

// Only the changed run of the text box is replaced: its whole value written again would
// repaint the whole box at every key typed in a gap's field.
function remplacerDifference(zone, ancien, nouveau) {
  const { debut, fin } = bornesDifference(ancien, nouveau);
  zone.setRangeText(nouveau.slice(debut, nouveau.length - fin), debut, ancien.length - fin, 'preserve');
}

// A table cell rewrites its own gap, found again by its number; the table stays as it is.
function editerCase(e) {
  const n = Number(e.target.getAttribute('data-trou'));
  const rang = e.target.closest('tr');
  const champ = (nom) => rang.querySelector(`[data-champ="${nom}"]`).value;
  const nouveau = remplacerTrou(texte(), n, champ('reponses'), champ('indice'));
  if (nouveau === null) return;
  const ancien = texte();
  w.M.texte = nouveau;
  const zone = $('texte');
  if (zone && zone.value === ancien) remplacerDifference(zone, ancien, nouveau);
  else if (zone) zone.value = nouveau;
  w.marquer();
  w.majStatut();
}

function creerTrou() {
  const zone = $('texte');
  if (!zone || !w.M) return;
  const { selectionStart: debut, selectionEnd: fin, value } = zone;
  if (debut === fin) {
    prevenir(trad('Sélectionnez d\'abord le mot à transformer en trou dans le texte.'));
    return;
  }
  const choisi = value.slice(debut, fin);
  if (choisi.includes('[[') || choisi.includes(']]')) return;
  zone.value = value.slice(0, debut) + '[[' + choisi + ']]' + value.slice(fin);
  zone.focus();
  zone.setSelectionRange(debut + 2, fin + 2);
  changeTexte();
}

function retirerTrou() {
  const zone = $('texte');
  if (!zone || !w.M) return;
  const t = trouSous(zone.value, zone.selectionStart);
  if (!t) {
    prevenir(trad('Placez le curseur dans un trou [[...]] pour le retirer.'));
    return;
  }
  const mot = t.reponses.split('|')[0];
  zone.value = zone.value.slice(0, t.debut) + mot + zone.value.slice(t.fin);
  zone.focus();
  zone.setSelectionRange(t.debut, t.debut + mot.length);
  changeTexte();
}

function changeTexte() {
  w.M.texte = $('texte').value;
  w.marquer();
  dessinerTrous();
  w.majStatut();
}

function statut() {
  return trad('{0} trou(s)', trousDuTexte(texte()).length);
}

function avantDessin() {
  if (!CLES.includes(w.M.format)) w.M.format = 'standard';
  if (typeof w.M.texte !== 'string') w.M.texte = '';
  montrerFormat();
}

// The engine's check over the model as it will be saved, the same a package and a unit run.
const verifierAvantCreer = () => verifierModele(w.M, { T: trad });

function dessiner() {
  if (!w.M) return;
  const zone = $('texte');
  // Written only when it differs: a text of thousands of gaps takes long to lay out again.
  if (zone && zone.value !== texte()) zone.value = texte();
  dessinerTrous();
  w.majStatut();
}

function initPage() {
  const choix = $('format');
  if (choix) {
    choix.textContent = '';
    for (const [cle, libelle] of FORMATS) choix.append(el('option', { value: cle, texte: libelle() }));
    choix.addEventListener('change', () => {
      w.M.format = choix.value;
      montrerFormat();
      w.marquer();
    });
  }
  $('texte')?.addEventListener('input', changeTexte);
  $('b-trou')?.addEventListener('click', creerTrou);
  $('b-retirer')?.addEventListener('click', retirerTrou);
  if (typeof w.initPapier === 'function') {
    w.initPapier({
      versionsB: trad('Deux (A/B)'),
      memoire: 'fusionner',
      construire: (n) => printVersions(w.M, n, Math.random, { T: trad }),
    });
  }
}

Object.assign(w, {
  TYPE: 'jcloze',
  NOM: 'VCloze',
  dessiner,
  statut,
  avantDessin,
  apresFormat: montrerFormat,
  verifierAvantCreer,
  initPage,
});
