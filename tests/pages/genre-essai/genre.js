// The test kind "essai": a small exercise kind whose page uses every shared piece (title,
// subtitle, instructions, reading text, questions, timer, Finish, feedback, navigation bar,
// sending of results, SCORM, sound links and media). It proves the engine's pieces and the
// editor base until the real kinds land, and is never shipped in the program. This module is
// the kind itself, for Node and for the browser alike; it reads its templates through the
// engine's virtual files, under DOSSIER_ESSAI.
import { Buffer } from 'buffer/index.js';
import Defauts from '../../../web/src/moteur/defauts.js';
import {
  lire,
  resoudre,
  morceau,
  configGlobale,
  valeursGlobales,
  envoi,
  navbar,
  jsString,
  titreHtml,
  nl2br,
  lectureHtml,
  VERSION_PAGES,
} from '../../../web/src/moteur/communs.js';

export const DOSSIER_ESSAI = '/essai';
export const GABARITS = ['essai.ht_', 'essai.js_'];
// The registry takes only the table's keys: the test kind stands in for VQuiz, whose
// configuration section it uses.
export const CLE_ESSAI = 'jquiz';

const script = (t) => jsString(t).slice(1, -1);
// Data for a script element: JSON that can close neither the element nor a line.
const donneesScript = (v) =>
  JSON.stringify(v).replace(/</g, '\\u003c').replace(/\u2028/g, '\\u2028').replace(/\u2029/g, '\\u2029');

export function modeleVide() {
  return {
    titre: '',
    questions: [{ texte: '', reponse: '' }],
    minuteur: { actif: false, secondes: '60' },
    lecture: { actif: false, titre: '', texte: '' },
    medias: [],
    restantsInconnus: false,
    jq: Defauts.reglagesDefaut(CLE_ESSAI),
    g: Defauts.modeleGlobalDefaut(),
  };
}

function questionHtml(question, q) {
  const id = 'Q_' + q;
  let reponse;
  if (Array.isArray(question.reponses)) {
    const lignes = question.reponses.map(
      (r, a) =>
        `<li id="${id}_${a}"><button type="button" class="FuncButton" id="${id}_${a}_Btn" ` +
        `onclick="CheckMCAnswer(${q},${a},this)">?</button>&nbsp;&nbsp;${r}</li>`,
    );
    reponse = `<ol class="MCAnswers">\n${lignes.join('\n')}\n</ol>`;
  } else {
    reponse =
      `<div class="ShortAnswer" id="${id}_SA"><form method="post" action="" autocomplete="off" onsubmit="return false;">` +
      `<input type="text" id="${id}_Guess" class="ShortAnswerBox" size="9" aria-label="${q + 1}" ` +
      `autocomplete="off" autocorrect="off" autocapitalize="off" spellcheck="false" ` +
      `onkeydown="if (event.key === 'Enter') {CheckShortAnswer(${q}); return false;}" /><br /><br />` +
      `<button type="button" class="FuncButton" onclick="CheckShortAnswer(${q})">[check]</button></form></div>`;
  }
  return `<li class="QuizQuestion" id="${id}"><div class="QuestionText">${nl2br(question.texte)}</div>\n${reponse}</li>`;
}

function genererHtm(modele, dossier = DOSSIER_ESSAI) {
  const s = modele.jq || {};
  const g = { ...configGlobale(modele.g), next_ex_url: s['next-ex-url'] ?? '' };
  const piece = (nom) => morceau(lire(dossier, nom));
  const { drapeaux, valeurs } = envoi(g, s['send-email'], modele.titre);
  const secondes = String(modele.minuteur?.secondes ?? '').trim() || '60';
  const questions = modele.questions || [];
  const sousTitre = String(s['exercise-subtitle'] ?? '');
  const verifier = g.check_caption || 'Check';
  const gabarit = lire(dossier, 'essai.ht_');
  const scriptEssai = lire(dossier, 'essai.js_').split('[boolEssaiInconnu]').join(modele.restantsInconnus ? 'true' : 'false');

  const v = {
    ...valeursGlobales(g),
    ...valeurs,
    JSButtons: piece('hp7buttons.js_'),
    JSShowMessage: piece('hp7showmessage.js_'),
    JSUtilities: piece('hp7utilities.js_'),
    JSTimer: morceau(lire(dossier, 'hp7timer.js_').split('[intSeconds]').join(secondes)),
    JSSendResults: piece('hp7sendresults.js_'),
    JSScorm_1_2: piece('scorm_1_2.js_'),
    JSEssai: morceau(scriptEssai),
    DublinCoreMetadata: '',
    PlainTitle: String(modele.titre ?? ''),
    FullVersionInfo: VERSION_PAGES,
    ExerciseTitle: titreHtml(modele.titre),
    ExerciseSubtitle: titreHtml(sousTitre),
    Instructions: titreHtml(s.instructions),
    ReadingText: lectureHtml(modele),
    StyleSheet: piece('hp7.cs_'),
    TopNavBar: navbar(lire(dossier, 'hp7navbar.ht_'), g),
    BottomNavBar: navbar(lire(dossier, 'hp7navbar.ht_'), g, 'BottomNavBar'),
    FinishCaption: s['finish-caption'] || 'Finish',
    FinishWarning: script(s['finish-warning']),
    EssaiQuestions: questions.map(questionHtml).join('\n').split('[check]').join(verifier),
    EssaiDonnees: donneesScript(questions.map((it) => (Array.isArray(it.reponses) ? { bonne: it.bonne } : { reponse: it.reponse }))),
    EssaiCorrectJS: script(g.correct_indicator),
    EssaiIncorrectJS: script(g.incorrect_indicator),
    EssaiScoreJS: script(g.your_score_is),
    EssaiBienJS: script(s['guess-correct']),
    EssaiFauxJS: script(s['guess-incorrect']),
    EssaiTempsJS: script(g.times_up),
  };
  const f = {
    ...drapeaux,
    Finish: s['include-finish'] === '1',
    Timer: !!modele.minuteur?.actif,
    PreloadImages: false,
    NavButtons: true,
    ExerciseSubtitle: sousTitre !== '',
    Reading: !!modele.lecture?.actif,
  };
  return resoudre(gabarit, f, v);
}

export const genreEssai = {
  templates: DOSSIER_ESSAI,
  modeleVide,
  lire(octets) {
    try {
      return JSON.parse(Buffer.from(octets).toString('utf8'));
    } catch {
      throw new Error("Ce fichier n'est pas un exercice d'essai.");
    }
  },
  ecrire(modele) {
    return Buffer.from(JSON.stringify(modele, null, 2) + '\n', 'utf8');
  },
  genererHtm,
};
