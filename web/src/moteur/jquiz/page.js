// The VQuiz pupil page: the Hot Potatoes quiz templates filled from the model.
import { lire, resoudre, morceau, DOSSIER_HP7 } from '../gabarits.js';
import { jsString, nl2br, titreHtml, lectureHtml } from '../echappements.js';
import { configGlobale, valeursGlobales, envoi, navbar, VERSION_PAGES } from '../globales.js';
import { nombre, entier } from '../nombres.js';
import { ecoute } from '../ecoute.js';
import { piecesScripts } from '../pieces.js';
import { dansScript, chaineScript, bool, remplacer, attribut } from '../remplacements.js';
import { languePage, textePage } from '../langue-page.js';
import { titreOnglet } from '../sous-titres.js';
import { lisibleSur } from '../couleurs-lisibles.js';

export const DOSSIER_TEMPLATES = DOSSIER_HP7;

// Model type → page type: multiple choice, short answer, hybrid, multi-select.
const TYPES_PAGE = { 1: 0, 2: 1, 3: 2, 4: 3 };
export const typePage = (type) => TYPES_PAGE[String(type)] ?? 0;


const nomsFleches = (code) => ({
  QuestionPrecedente: attribut(textePage(code, 'questionPrec')),
  QuestionSuivante: attribut(textePage(code, 'questionSuiv')),
});

// Answers that reach the page: those whose text is not blank, with their own number.
export function reponsesGardees(question) {
  return (question.reponses || [])
    .map((r, a) => ({ r, a }))
    .filter(({ r }) => String(r.texte ?? '').trim() !== '')
    .map(({ r }, a) => ({ r, a }));
}

// A correct answer without a usable percentage is worth 100: a quiz whose percentages were
// never filled in must not score 0 for a perfect pupil.
function pourcentage(r) {
  const p = nombre(r.pct, 0);
  return r.correct && p <= 0 ? 100 : p;
}

export function tableauQuestions(questions) {
  const lignes = ['var I=new Array();'];
  questions.forEach((q, n) => {
    lignes.push(`I[${n}]=new Array();I[${n}][0]=${nombre(q.poids, 100)};`);
    lignes.push(`I[${n}][1]=${chaineScript(nl2br(q.indice))};`);
    lignes.push(`I[${n}][2]='${typePage(q.type)}';`);
    lignes.push(`I[${n}][3]=new Array();`);
    for (const { r, a } of reponsesGardees(q)) {
      const champs = [chaineScript(r.texte), chaineScript(r.feedback), r.correct ? 1 : 0, pourcentage(r), r.mc ? 1 : 0];
      lignes.push(`I[${n}][3][${a}]=new Array(${champs.join(',')});`);
    }
  });
  return lignes.join('\n');
}

function bouton(appel, libelle, id) {
  return `<button type="button" class="FuncButton"${id ? ` id="${id}"` : ''} onclick="${appel}; return false;">${libelle}</button>`;
}

function questionHtml(question, q, legendes) {
  const id = 'Q_' + q;
  const type = typePage(question.type);
  const gardees = reponsesGardees(question);
  const parties = [`<li class="QuizQuestion" id="${id}" style="display: none;"><div class="QuestionText">${nl2br(question.texte)}</div>`];
  if (type === 1 || type === 2) {
    let boutons = bouton(`CheckShortAnswer(${q})`, legendes.verifier);
    if (legendes.indice !== null) boutons += bouton(`ShowHint(${q})`, legendes.indice);
    if (legendes.reponse !== null) boutons += bouton(`ShowAnswers(${q})`, legendes.reponse);
    parties.push(
      `<div class="ShortAnswer" id="${id}_SA"><form method="post" action="" autocomplete="off" onsubmit="return false;">` +
        `<input type="text" id="${id}_Guess" class="ShortAnswerBox" size="9" aria-label="${q + 1}" ` +
        `autocomplete="off" autocorrect="off" autocapitalize="off" spellcheck="false" ` +
        `onfocus="TrackFocus('${id}_Guess')" onblur="LeaveGap()" ` +
        `onkeydown="if (event.key === 'Enter') {CheckShortAnswer(${q}); return false;}" /><br /><br />` +
        boutons +
        '</form></div>',
    );
  }
  if (type === 0 || type === 2) {
    const items = gardees
      .filter(({ r }) => type === 0 || r.mc)
      .map(
        ({ r, a }) =>
          `<li id="${id}_${a}"><button type="button" class="FuncButton" id="${id}_${a}_Btn" ` +
          `aria-labelledby="${id}_${a}_Btn ${id}_${a}_Txt" ` +
          // The "?" only decorates the button: a screen reader reads the answer alone.
          `onclick="CheckMCAnswer(${q},${a},this); return false;"><span aria-hidden="true">?</span></button>&nbsp;&nbsp;<span id="${id}_${a}_Txt">${r.texte}</span></li>`,
      );
    const ouverture = type === 0 ? '<ol class="MCAnswers">' : `<ol class="MCAnswers" id="${id}_Hybrid_MC" style="display: none;">`;
    parties.push(`${ouverture}\n${items.join('\n')}\n</ol>`);
  }
  if (type === 3) {
    const items = gardees.map(
      ({ r, a }) =>
        `<li id="${id}_${a}"><form method="post" action="" onsubmit="return false;">` +
        `<label class="MSelLabel"><input type="checkbox" id="${id}_${a}_Chk" class="MSelCheckbox" />` +
        ` <span class="MSelText">${r.texte}</span></label></form></li>`,
    );
    parties.push(`<ol class="MSelAnswers">\n${items.join('\n')}\n</ol>` + bouton(`CheckMultiSelAnswer(${q})`, legendes.verifier));
  }
  parties.push('</li>');
  return parties.join('');
}

// A question without text shows nothing a pupil can answer: it is left out of the page, so
// it counts neither in the score nor in what the page sends.
export function questionsMontrees(questions) {
  return (questions || []).filter((q) => String(q.texte ?? '').trim() !== '');
}

export function questionsHtml(questions, legendes) {
  return '<ol class="QuizQuestions" id="Questions">\n' + questions.map((q, n) => questionHtml(q, n, legendes)).join('\n') + '\n</ol>';
}

// How many questions a pupil gets: all, or the number asked for when it is at least 1.
export function nombreAMontrer(s, total) {
  if (String(s['show-limited-questions']) !== '1') return total;
  const n = entier(s['questions-to-show'], 0);
  return n >= 1 ? Math.min(total, n) : total;
}

export function genererHtm(modele, dossier = DOSSIER_TEMPLATES) {
  const s = modele.jq || {};
  const g = { ...configGlobale(modele.g), next_ex_url: s['next-ex-url'] ?? '' };
  const piece = (nom) => morceau(lire(dossier, nom));
  const questions = questionsMontrees(modele.questions);
  const types = questions.map((q) => typePage(q.type));
  const co = ecoute(modele.son, s);
  const { drapeaux, valeurs } = envoi(g, s['send-email'], modele.titre);
  const sousTitre = String(s['exercise-subtitle'] ?? '');
  const oui = (cle) => String(s[cle]) === '1';

  const scriptQuiz = remplacer(lire(dossier, 'jquiz7.js_'), {
    '[strItemArray]': tableauQuestions(questions),
    '[boolContinuousScoring]': bool(s['continuous-scoring']),
    '[boolShowCorrectFirstTime]': bool(s['show-correct-first-time']),
    '[boolShuffleQs]': bool(s['shuffle-questions']),
    '[boolShuffleAs]': bool(s['shuffle-answers']),
    '[QsToShow]': nombreAMontrer(s, questions.length),
    '[PreloadImageList]': '',
    '[strCorrectIndicator]': dansScript(g.correct_indicator),
    '[strIncorrectIndicator]': dansScript(g.incorrect_indicator),
    '[strYourScoreIs]': dansScript(g.your_score_is),
    '[strCompletedSoFar]': dansScript(g.completed_so_far),
    '[strExerciseCompleted]': dansScript(g.exercise_completed),
    '[strCorrectFirstTime]': dansScript(g.correct_first_time),
    '[strTimesUp]': dansScript(g.times_up),
    '[strDefaultRight]': dansScript(s['guess-correct']),
    '[strDefaultWrong]': dansScript(s['guess-incorrect']),
  });
  const scriptCourt = remplacer(lire(dossier, 'hp7checkshortanswer.js_'), {
    '[boolCaseSensitive]': bool(s['case-sensitive']),
    '[boolIgnorePunctuation]': bool(s['ignore-punctuation']),
    '[boolShowAlsoCorrect]': String((modele.g || {})['show-also-correct']) !== '0' ? 'true' : 'false',
    '[strPleaseEnter]': dansScript(s['enter-a-guess']),
    '[intHybridTries]': entier(s['short-answer-tries-on-hybrid-q'], 2),
    '[strPartlyIncorrect]': dansScript(s['partly-incorrect']),
    '[strCorrectList]': dansScript(s['correct-answers']),
    '[strNextCorrect]': dansScript(s['next-correct-letter']),
  });
  const legendes = {
    verifier: g.check_caption || 'Check',
    indice: oui('include-hint') ? g.hint_caption || 'Hint' : null,
    reponse: oui('include-show-answer') ? String(s['show-answer-caption'] ?? '') : null,
  };

  const v = {
    ...valeursGlobales(g),
    ...valeurs,
    ...co.valeurs,
    ...piecesScripts(dossier, modele),
    JSJQuiz7: morceau(scriptQuiz),
    JSCheckShortAnswer: morceau(scriptCourt),
    DublinCoreMetadata: '',
    PlainTitle: titreOnglet(modele.titre, sousTitre),
    FullVersionInfo: VERSION_PAGES,
    ExerciseTitle: titreHtml(modele.titre),
    ExerciseSubtitle: titreHtml(sousTitre),
    Instructions: titreHtml(s.instructions),
    ReadingText: lectureHtml(modele),
    // The arrows' captions say nothing to a screen reader: the buttons are named.
    ...nomsFleches(languePage(modele, 'jquiz')),
    // The question counter is the page's own text: in the teacher's text colour where it
    // reads on the teacher's background, else that colour made readable.
    StyleSheet: morceau(lire(dossier, 'hp7.cs_') + '\n:where(html:not(.vm-sombre)) #QNumReadout { color: ' + lisibleSur(g.text_color, g.ex_bg_color) + '; }\n'),
    TopNavBar: navbar(lire(dossier, 'hp7navbar.ht_'), g),
    BottomNavBar: navbar(lire(dossier, 'hp7navbar.ht_'), g, 'BottomNavBar'),
    QuestionOutput: questionsHtml(questions, legendes),
    DefaultRight: String(s['guess-correct'] ?? ''),
    DefaultWrong: String(s['guess-incorrect'] ?? ''),
    FinishCaption: s['finish-caption'] || 'Finish',
    FinishWarning: jsString(s['finish-warning']).slice(1, -1),
  };
  const f = {
    ...drapeaux,
    ShortAnswer: types.some((t) => t === 1 || t === 2),
    MultiChoice: types.some((t) => t === 0 || t === 2),
    MultiSelect: types.includes(3),
    Hint: oui('include-hint'),
    ShowAnswer: oui('include-show-answer'),
    Finish: oui('include-finish'),
    Timer: !!modele.minuteur?.actif,
    PreloadImages: false,
    NavButtons: true,
    ExerciseSubtitle: sousTitre !== '',
    Reading: !!modele.lecture?.actif,
    Keypad: oui('include-keypad'),
    CO: co.actif,
  };
  return resoudre(lire(dossier, 'jquiz7.ht_'), f, v);
}
