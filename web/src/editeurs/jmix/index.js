// The VMix editor page's own script (editeur-jmix.js): sentence 1 is the model's parts and
// alternatives, sentence i the element i − 1 of phrasesSuivantes; the editor base does the
// document's life cycle.
import { w, trad, membre, demander, prevenir } from '../../editeur/page.js';
import { el, apresPauseFrappe } from '../dom.js';
import { printVersions } from '../../moteur/jmix/papier.js';
import { verifierAvantCreer as verifierModele } from '../../moteur/jmix/verifier.js';
import { decouper, entreeSelecteur, aMajuscule, sansMajuscule } from './decoupe.js';

const $id = (id) => w.document.getElementById(id);

// The language of the exercise's pupil page, as the host's engine finds it; unknown outside the host.
async function langueEleves() {
  const langue = membre('langueEleves');
  try {
    return langue ? await langue('jmix', w.M) : null;
  } catch {
    return null;
  }
}
const nonBlancs = (texte) => String(texte ?? '').split(/\r\n|\r|\n/).filter((l) => l.trim() !== '');

// Words the teacher said keep their capital: not asked again while the window lives.
const majusculesGardees = new Set();

function phrases() {
  const M = w.M;
  if (!M) return [];
  if (!Array.isArray(M.segments)) M.segments = [];
  if (!Array.isArray(M.alternatives)) M.alternatives = [];
  if (!Array.isArray(M.phrasesSuivantes)) M.phrasesSuivantes = [];
  return [M, ...M.phrasesSuivantes];
}
const phrase = (i) => phrases()[i];
const courante = () => phrase(w.courante);
const borner = () => {
  w.courante = Math.max(0, Math.min(phrases().length - 1, Number(w.courante) || 0));
};

function change() {
  w.marquer();
  dessinerApercu();
  dessinerSelecteur();
  w.majStatut();
}

// The preview of the parts and the sentence's entry in the selector follow the typed parts
// once typing pauses.
const apresPause = apresPauseFrappe();
function changeParties() {
  w.marquer();
  apresPause(() => {
    // Both draw what the model holds then, whatever changed meanwhile.
    dessinerApercu();
    dessinerSelecteur();
  });
  w.majStatut();
}

// Also runs each time typing in the parts pauses: only the parts whose text changed are written, since
// every write lays out the preview again.
function dessinerApercu() {
  const boite = $id('apercu-parties');
  if (!boite || !w.M) return;
  const parties = courante().segments.filter((s) => String(s).trim() !== '');
  const montrees = boite.querySelectorAll(':scope > .partie');
  if (parties.length && montrees.length === parties.length && montrees.length === boite.children.length) {
    parties.forEach((p, k) => {
      if (montrees[k].textContent !== p) montrees[k].textContent = p;
    });
    return;
  }
  boite.textContent = '';
  if (!parties.length) boite.append(el('span', { class: 'vide', texte: trad('Aperçu : les parties apparaîtront ici.') }));
  for (const p of parties) boite.append(el('span', { class: 'partie', texte: p }));
}

// What each option drawn stands for (its sentence's parts and the number of sentences): a
// drawing writes only the options whose sentence changed, so that an undo or a keystroke does
// not write thousands of sentences again.
let montrees = [];

const memesParties = (a, b) => a.length === b.length && a.every((s, k) => s === b[k]);

function dessinerOptions(sel, liste) {
  if (sel.options.length !== montrees.length) {
    sel.textContent = '';
    montrees = [];
  }
  if (montrees.length > liste.length) {
    sel.length = liste.length;
    montrees.length = liste.length;
  }
  const nouvelles = w.document.createDocumentFragment();
  liste.forEach((p, i) => {
    const vue = montrees[i];
    if (vue && vue.total === liste.length && memesParties(vue.parties, p.segments)) return;
    const texte = entreeSelecteur(p.segments, i, liste.length);
    if (!vue) nouvelles.append(el('option', { value: String(i), texte }));
    else if (vue.texte !== texte) sel.options[i].textContent = texte;
    montrees[i] = { parties: [...p.segments], total: liste.length, texte };
  });
  sel.append(nouvelles);
}

function dessinerSelecteur() {
  const liste = phrases();
  const sel = $id('sel-phrase');
  if (sel) {
    dessinerOptions(sel, liste);
    // Even unchanged, a choice set again lays the window out again.
    if (sel.value !== String(w.courante)) sel.value = String(w.courante);
  }
  const suppr = $id('b-suppr-phrase');
  if (suppr && suppr.disabled !== liste.length < 2) suppr.disabled = liste.length < 2;
  const creer = $id('t-creer-clic');
  if (creer) {
    const texte = liste.length > 1
      ? trad('Créer la page ({0} phrases, cliquer sur les parties)', liste.length)
      : trad('Créer la page (cliquer sur les parties)');
    // Written again unchanged at each key, it would lay the window out again.
    if (creer.textContent !== texte) creer.textContent = texte;
  }
}

function dessiner() {
  if (!w.M) return;
  borner();
  const p = courante();
  const parties = $id('parties');
  if (parties) parties.value = p.segments.join('\n');
  const alternatives = $id('alternatives');
  if (alternatives) alternatives.value = p.alternatives.join('\n');
  const decoupe = $id('decoupe');
  if (decoupe) decoupe.value = '';
  dessinerApercu();
  dessinerSelecteur();
  w.majStatut();
}

function statut() {
  if (!w.M) return '';
  const liste = phrases();
  const p = courante() || liste[0];
  let t = liste.length > 1 ? trad('{0} phrases — phrase {1} :', liste.length, w.courante + 1) + ' ' : '';
  t += trad('{0} partie(s)', p.segments.filter((s) => String(s).trim() !== '').length);
  if (p.alternatives.length) t += ', ' + trad('{0} autre(s) phrase(s) acceptée(s)', p.alternatives.length);
  return t;
}

function avantDessin() {
  phrases();
  w.courante = 0;
}

// The engine's check over the model as it will be saved, the same a package and a unit run.
const verifierAvantCreer = () => verifierModele(w.M, { T: trad });

// The capitals question: only the capital that gives the order away is asked about, the one
// of each sentence's first part. Kept (a name), or else written in lower case and the page
// capitalises the sentence's first letter. Other capitals (names inside the sentence) stay
// as typed. Asked once for the first parts of every sentence, which it lists.
function texteQuestionMajuscules(parties) {
  if (parties.length > 1) {
    const liste = parties.map((p) => trad('« {0} »', p)).join(', ');
    return trad('Ces parties commencent par une majuscule : {0}. Doivent-elles toujours la garder, même quand elles ne sont pas en début de phrase ?', liste);
  }
  const [partie] = parties;
  if (/\s/.test(partie)) {
    return trad("La partie « {0} » doit-elle toujours commencer par une majuscule, même quand elle n'est pas en début de phrase ?", partie);
  }
  return trad("Le mot « {0} » doit-il toujours commencer par une majuscule, même quand il n'est pas en début de phrase ?", partie);
}

// The index of a sentence's first part, blank parts passed over; -1 without one.
const premierePartie = (segments) => segments.findIndex((s) => String(s ?? '').trim() !== '');

async function questionMajuscules() {
  const demandes = [];
  for (const p of phrases()) {
    const i = premierePartie(p.segments);
    const mot = i < 0 ? '' : String(p.segments[i]).trim();
    if (aMajuscule(mot) && !majusculesGardees.has(mot) && !demandes.includes(mot)) demandes.push(mot);
  }
  if (!demandes.length) return;
  const garder = await demander(texteQuestionMajuscules(demandes), { titre: 'VMix', sansIcone: true, defautOui: true });
  if (garder) {
    for (const mot of demandes) majusculesGardees.add(mot);
    return;
  }
  let change = false;
  for (const q of phrases()) {
    const i = premierePartie(q.segments);
    if (i < 0 || !demandes.includes(String(q.segments[i]).trim())) continue;
    q.segments = q.segments.map((x, j) => (j === i ? sansMajuscule(x) : x));
    change = true;
  }
  if (change) {
    w.M.jx['capitalize-first-letter'] = '1';
    w.marquer();
    dessiner();
  }
}

const AJUSTEMENTS = {
  plusieurs: { glisser: 'glisserplusieurs', standard: 'plusieurs' },
  une: { glisserplusieurs: 'glisser', plusieurs: 'standard' },
};

// The format that shows every sentence: the one- and several-sentence variants follow the
// number of sentences (no format at all is the click page).
function formatPourPhrases(format) {
  const table = AJUSTEMENTS[phrases().length > 1 ? 'plusieurs' : 'une'];
  const f = format || 'standard';
  return Object.prototype.hasOwnProperty.call(table, f) ? table[f] : format;
}

// Every page the teacher sees (preview, live preview, page, SCORM) is made from the model
// as it stands, so its format follows the sentences before any of them.
function avantSauvegarde() {
  if (!w.M) return;
  const f = formatPourPhrases(w.M.format);
  if (f !== w.M.format) w.M.format = f;
}

// The empty code (Ctrl+E, the preview's button) is the model's own format.
async function ajusterFormat(format) {
  const demande = format || (w.M && w.M.format) || '';
  if (demande === 'lignes') {
    if (phrases().length > 1) {
      await prevenir(trad("Les lignes à remettre dans l'ordre n'utilisent qu'une seule liste : gardez une seule phrase (une partie par ligne)."));
      return null;
    }
    return format;
  }
  await questionMajuscules();
  const f = formatPourPhrases(demande);
  return f === demande ? format : f;
}

function montrer(i) {
  w.courante = i;
  dessiner();
}

function ajouterPhrase() {
  phrases();
  w.M.phrasesSuivantes.push({ segments: [], alternatives: [] });
  w.marquer();
  montrer(phrases().length - 1);
  const decoupe = $id('decoupe');
  if (decoupe) decoupe.focus();
}

async function supprimerPhrase() {
  const liste = phrases();
  if (liste.length < 2) return;
  const i = w.courante;
  const p = liste[i];
  const parties = p.segments.filter((s) => String(s).trim() !== '');
  if (parties.length && !(await demander(trad('Supprimer la phrase {0} (« {1} ») ?', i + 1, parties.join(' '))))) return;
  const M = w.M;
  if (i === 0) {
    const deuxieme = M.phrasesSuivantes.shift();
    M.segments = deuxieme.segments;
    M.alternatives = deuxieme.alternatives;
  } else {
    M.phrasesSuivantes.splice(i - 1, 1);
  }
  w.marquer();
  montrer(Math.min(i, phrases().length - 1));
}

function decouperPhrase(enLettres) {
  const champ = $id('decoupe');
  if (!champ || !w.M || champ.value.trim() === '') return;
  courante().segments = decouper(champ.value, enLettres);
  const parties = $id('parties');
  if (parties) parties.value = courante().segments.join('\n');
  change();
}

function initPage() {
  const sur = (id, evenement, action) => {
    const e = $id(id);
    if (e) e.addEventListener(evenement, action);
  };
  sur('parties', 'input', (e) => {
    if (!w.M) return;
    courante().segments = nonBlancs(e.target.value);
    changeParties();
  });
  sur('alternatives', 'input', (e) => {
    if (!w.M) return;
    courante().alternatives = nonBlancs(e.target.value);
    change();
  });
  sur('sel-phrase', 'change', (e) => montrer(Number(e.target.value)));
  sur('b-ajout-phrase', 'click', ajouterPhrase);
  sur('b-suppr-phrase', 'click', () => supprimerPhrase());
  sur('b-mots', 'click', () => decouperPhrase(false));
  sur('b-lettres', 'click', () => decouperPhrase(true));
  if (typeof w.initPapier === 'function') {
    w.initPapier({
      versionsB: trad('Deux (A/B)'),
      memoire: 'fusionner',
      construire: async (n) => printVersions(w.M, n, Math.random, { T: trad, francais: (await langueEleves()) === 'fr' }),
    });
  }
}

Object.assign(w, {
  TYPE: 'jmix',
  NOM: 'VMix',
  courante: 0,
  dessiner,
  statut,
  avantDessin,
  verifierAvantCreer,
  avantSauvegarde,
  ajusterFormat,
  initPage,
});
