// The VMix pupil pages: one sentence to click or drag, several sentences one after the
// other, or lines to put back in order. Every accepted sentence is mapped onto part numbers
// first, so the pages deal only in orders.
import { lire, resoudre, morceau, DOSSIER_HP7 } from '../gabarits.js';
import { jsString, unicodeJs, nl2br, titreHtml, lectureHtml } from '../echappements.js';
import { configGlobale, valeursGlobales, envoi, navbar, VERSION_PAGES } from '../globales.js';
import { sousTitreFormat, titreOnglet } from '../sous-titres.js';
import { languePage, langueDuModele, textePage, consigneVariante } from '../langue-page.js';
import { avertissementFormat } from '../avertissements-formats.js';
import { piecesScripts } from '../pieces.js';
import { phrasePage, phrasesDuModele, ponctuation } from './permutation.js';

export const DOSSIER_TEMPLATES = DOSSIER_HP7;
export const DOSSIER_LIGNES = '/moteur/templates/variantes/lignes';

const GLISSER = new Set(['glisser', 'glisserplusieurs']);
const PLUSIEURS = new Set(['plusieurs', 'glisserplusieurs']);

// Text put inside a script string by literal replacement: an opening bracket is written
// "\x5B", so that a "[strong]" typed by the teacher is not read as a template marker.
const dansScript = (t) => jsString(t).slice(1, -1).replace(/\[/g, '\\x5B');

// A JSON string that stands in a script element of a template piece: "<" can neither close
// the element nor open a comment, and "[" can never be read as a marker.
const chaineJson = (t) => JSON.stringify(String(t)).replace(/</g, '\\u003C').replace(/\[/g, '\\u005B');

function remplacer(texte, valeurs) {
  let s = texte;
  for (const [marqueur, valeur] of Object.entries(valeurs)) s = s.split(marqueur).join(String(valeur ?? ''));
  return s;
}

// The page's sentences: for several sentences every sentence with parts (the first alone
// when none has any); otherwise the first.
export function phrasesPourPage(modele, plusieurs) {
  const toutes = phrasesDuModele(modele).map(phrasePage);
  if (!plusieurs) return [toutes[0]];
  const gardees = toutes.filter((p) => p.segs.length > 0);
  return gardees.length ? gardees : [toutes[0]];
}

const partiesJs = (segs) => segs.map((s, i) => `[${unicodeJs(s)},${i + 1},0]`).join(',');

export function tableaux(phrases) {
  const premiere = phrases[0];
  const segments = premiere.segs
    .map((s, w) => [
      `Segments[${w}] = new Array();`,
      `Segments[${w}][0] = ${unicodeJs(s)};`,
      `Segments[${w}][1] = ${w + 1};`,
      `Segments[${w}][2] = 0;`,
    ].join('\n'))
    .join('\n');
  const reponses = premiere.liste.map((o, w) => `Answers[${w}] = new Array(${o.join(',')});`).join('\n');
  const liste = phrases
    .map((p, w) => `Phrases[${w}] = [[${partiesJs(p.segs)}],[${p.liste.map((o) => `[${o.join(',')}]`).join(',')}]];`)
    .join('\n');
  return { segments, reponses, liste };
}

function communes(modele, dossier) {
  const s = modele.jx || {};
  const g = { ...configGlobale(modele.g), next_ex_url: s['next-ex-url'] ?? '' };
  const gm = modele.g || {};
  const piece = (nom) => morceau(lire(dossier, nom));
  const { drapeaux, valeurs } = envoi(g, s['send-email'], modele.titre);
  const v = {
    ...valeursGlobales(g),
    ...valeurs,
    ...piecesScripts(dossier, modele),
    DublinCoreMetadata: '',
    FullVersionInfo: VERSION_PAGES,
    ExerciseTitle: titreHtml(modele.titre),
    Instructions: titreHtml(s.instructions),
    ReadingText: lectureHtml(modele),
    TopNavBar: navbar(lire(dossier, 'hp7navbar.ht_'), g),
    BottomNavBar: navbar(lire(dossier, 'hp7navbar.ht_'), g, 'BottomNavBar'),
    UndoCaption: gm['undo-caption'] || 'Undo',
    RestartCaption: gm['restart-caption'] || 'Restart',
    FinishCaption: s['finish-caption'] || 'Finish',
  };
  const f = {
    ...drapeaux,
    Timer: !!modele.minuteur?.actif,
    PreloadImages: false,
    NavButtons: true,
    Reading: !!modele.lecture?.actif,
  };
  return { s, g, gm, v, f, piece };
}

function genererLignes(modele, dossier) {
  const { s, g, v, f } = communes(modele, dossier);
  const { segs, liste } = phrasePage(phrasesDuModele(modele)[0]);
  const lignes = segs.map((t) => nl2br(t.trim()));
  const script = remplacer(lire(DOSSIER_LIGNES, 'jlignes7.js_'), {
    '[strLignesArray]': '[' + lignes.map(chaineJson).join(',') + ']',
    '[strOrdresArray]': JSON.stringify(liste.map((o) => o.map((n) => n - 1))),
    '[strGuessCorrect]': dansScript(s['guess-correct']),
    '[strGuessIncorrect]': dansScript(s['guess-incorrect']),
    '[strYourScoreIs]': dansScript(g.your_score_is),
    '[strTimesUp]': dansScript(g.times_up),
    // The script names the line in them and makes them safe for the button's attribute.
    '[strMonter]': dansScript(textePage(languePage(modele, 'jmix'), 'monter')),
    '[strDescendre]': dansScript(textePage(languePage(modele, 'jmix'), 'descendre')),
    '[strNomLigne]': dansScript(textePage(languePage(modele, 'jmix'), 'ligne')),
  });
  const sousTitre = String(sousTitreFormat('jmix', 'lignes', String(s['exercise-subtitle'] ?? '')) ?? '');
  const avertissement = avertissementFormat(s['finish-warning-one'] || s['finish-warning'], 'jmix', 'lignes');
  Object.assign(v, {
    PlainTitle: titreOnglet(modele.titre, sousTitre),
    // Lines have no Hint and are no sentence made of parts: their own stock instruction.
    Instructions: titreHtml(consigneVariante(s.instructions, 'consigneLignes', langueDuModele(modele, 'jmix'), 'jmix')),
    JSLignes: morceau(script),
    JSCard: morceau(lire(dossier, 'hp7card.js_')),
    ExerciseSubtitle: titreHtml(sousTitre),
    StyleSheet: morceau(lire(dossier, 'hp7.cs_') + '\n' + lire(DOSSIER_LIGNES, 'extra.cs_')),
    FinishWarning: jsString(avertissement).slice(1, -1),
    CarteLabel: '',
  });
  Object.assign(f, { ExerciseSubtitle: sousTitre !== '', Finish: String(s['include-finish']) === '1' });
  return resoudre(lire(DOSSIER_LIGNES, 'jlignes7.ht_'), f, v);
}

export function genererHtm(modele, dossier = DOSSIER_TEMPLATES) {
  const format = modele.format || 'standard';
  if (format === 'lignes') return genererLignes(modele, dossier);
  const glisser = GLISSER.has(format);
  const plusieurs = PLUSIEURS.has(format);
  const { s, g, gm, v, f, piece } = communes(modele, dossier);
  const phrases = phrasesPourPage(modele, plusieurs);
  const { segments, reponses, liste } = tableaux(phrases);
  const marques = ponctuation(phrases);
  const oui = (cle) => String(s[cle]) === '1';

  // The shared sentence logic, the format's script, then for several sentences the part
  // that replaces its start and, for the drag, its loading.
  const morceaux = ['jmix7-commun.js_', glisser ? 'djmix7.js_' : 'jmix7.js_'];
  if (plusieurs) morceaux.push('jmix7-plusieurs.js_');
  if (glisser && plusieurs) morceaux.push('djmix7-plusieurs-bloc.js_');
  let script = morceaux.map((nom) => lire(dossier, nom)).join('\n');
  script = remplacer(script, {
    '[SegmentArray]': segments,
    '[AnswerArray]': reponses,
    '[PhraseArray]': liste,
    '[strNextPhrase]': dansScript(s['next-phrase']),
    '[strPhraseCaption]': dansScript(s['phrase-caption']),
    '[strPrevPhrase]': dansScript(gm['last-q-caption']),
    '[strNextPhraseBtn]': dansScript(gm['next-q-caption']),
    '[strNomPhrasePrec]': dansScript(textePage(languePage(modele, 'jmix'), 'phrasePrec')),
    '[strNomPhraseSuiv]': dansScript(textePage(languePage(modele, 'jmix'), 'phraseSuiv')),
    '[strFinish]': dansScript(s['finish-caption']),
    '[strFinishWarning]': dansScript(plusieurs ? s['finish-warning'] : s['finish-warning-one']),
    '[strGuessCorrect]': dansScript(s['guess-correct']),
    '[strGuessIncorrect]': dansScript(s['guess-incorrect']),
    '[strTheseAnswersToo]': dansScript(s['also-correct']),
    '[strThisMuch]': dansScript(s['this-much-correct']),
    '[strNextCorrect]': dansScript(s['next-correct-part']),
    '[strYourScoreIs]': dansScript(g.your_score_is),
    '[boolCapitalizeFirst]': oui('capitalize-first-letter') ? 'true' : 'false',
    '[boolFrenchSpacing]': languePage(modele, 'jmix') === 'fr' ? 'true' : 'false',
    '[strUserDefined1]': dansScript(g.user_string_1),
    '[strUserDefined2]': dansScript(g.user_string_2),
    '[strUserDefined3]': dansScript(g.user_string_3),
    '[strClickToAdd]': dansScript(s['click-to-add']),
    '[strPunctuation]': marques.fermantes,
    '[strOpenPunctuation]': marques.ouvrantes,
    '[strTimesUp]': dansScript(g.times_up),
    '[PreloadImageList]': '',
  });
  const sousTitre = sousTitreFormat('jmix', null, String(s['exercise-subtitle'] ?? ''));
  Object.assign(v, {
    PlainTitle: titreOnglet(modele.titre, sousTitre),
    [glisser ? 'JSDJMix7' : 'JSJMix7']: morceau(script),
    JSCard: glisser ? piece('hp7card.js_') : '',
    ExerciseSubtitle: titreHtml(sousTitre),
    StyleSheet: piece('hp7.cs_'),
    JMixStyle: piece('jmix7.cs_'),
    FinishWarning: jsString(s['finish-warning-one']).slice(1, -1),
  });
  Object.assign(f, {
    ExerciseSubtitle: sousTitre !== '',
    Hint: oui('include-hint'),
    Undo: oui('include-undo'),
    Restart: oui('include-restart'),
    Finish: oui('include-finish') && !plusieurs,
    AlsoCorrect: true,
    Plusieurs: plusieurs,
  });
  return resoudre(lire(dossier, glisser ? 'djmix7.ht_' : 'jmix7.ht_'), f, v);
}
