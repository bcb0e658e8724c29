// The global record (the global configuration section with its defaults) and what the
// pages build from it: values, navigation bar, keypad, derived colours.
import { appliquerConditions, substituer } from './gabarits.js';
import { jsString } from './echappements.js';
import { VERSION } from './version.js';

export const VERSION_PAGES = (VERSION ? VERSION : 'beta') + ' (Velmora)';

// [field, key, default]
const CHAMPS = [
  ['contents_url', 'contents-url', ''],
  ['include_back', 'include-back', '1'],
  ['include_contents', 'include-contents', '0'],
  ['include_next_ex', 'include-next-ex', '0'],
  ['back_caption', 'back-caption', '<='],
  ['contents_caption', 'contents-caption', 'Index'],
  ['next_ex_caption', 'next-ex-caption', '=>'],
  ['page_bg_color', 'page-bg-color', '#FFFFFF'],
  ['title_color', 'title-color', '#000066'],
  ['ex_bg_color', 'ex-bg-color', '#F7F7F7'],
  ['text_color', 'text-color', '#000000'],
  ['link_color', 'link-color', '#008000'],
  ['vlink_color', 'vlink-color', '#ffd5d5'],
  ['nav_bar_color', 'nav-bar-color', '#008000'],
  ['font_face', 'font-face', 'Geneva,Arial,sans-serif'],
  ['font_size', 'font-size', 'medium'],
  ['graphic_url', 'graphic-url', ''],
  ['header_code', 'header-code', ''],
  ['keypad_characters', 'keypad-characters', ''],
  ['your_score_is', 'your-score-is', 'Your score is '],
  ['correct_indicator', 'correct-indicator', '&#x2714;'],
  ['incorrect_indicator', 'incorrect-indicator', '&#x2718;'],
  ['correct_first_time', 'correct-first-time', ''],
  ['completed_so_far', 'completed-so-far', ''],
  ['exercise_completed', 'exercise-completed', ''],
  ['times_up', 'times-up', 'Time is over!'],
  ['check_caption', 'check-caption', 'Check'],
  ['ok_caption', 'ok-caption', 'OK'],
  ['next_q_caption', 'next-q-caption', '=>'],
  ['last_q_caption', 'last-q-caption', '<='],
  ['hint_caption', 'hint-caption', 'Hint'],
  ['show_all_questions_caption', 'show-all-questions-caption', 'Show all questions'],
  ['show_one_by_one_caption', 'show-one-by-one-caption', 'Show questions one by one'],
  ['formmail_url', 'formmail-url', ''],
  ['email', 'email', ''],
  ['name_please', 'name-please', ''],
  ['include_scorm', 'include-scorm-12', '0'],
  ['user_string_1', 'user-string-1', ''],
  ['user_string_2', 'user-string-2', ''],
  ['user_string_3', 'user-string-3', ''],
];
const BOOLEENS = new Set(['include_back', 'include_contents', 'include_next_ex']);

export function configGlobale(section) {
  const s = section || {};
  const r = {};
  for (const [champ, cle, defaut] of CHAMPS) {
    const lu = Object.prototype.hasOwnProperty.call(s, cle) && s[cle] != null ? String(s[cle]) : '';
    const v = lu === '' ? defaut : lu;
    r[champ] = BOOLEENS.has(champ) ? v === '1' : v;
  }
  return r;
}

const chevrons = (t) => String(t).replace(/</g, '&lt;').replace(/>/g, '&gt;');
const script = (t) => jsString(t).slice(1, -1);
// A script string that stands inside a double-quoted HTML attribute: escaped for both, so
// a quote in an address can neither end the string nor the attribute.
const scriptDansAttribut = (t) =>
  script(t).replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

function composantes(couleur) {
  const reste = String(couleur ?? '').replace(/^#/, '');
  if (reste.length !== 6 || !/^[0-9a-fA-F]{6}$/.test(reste)) return { reste, rgb: null };
  return { reste, rgb: [0, 2, 4].map((i) => parseInt(reste.slice(i, i + 2), 16)) };
}

export function teinter(couleur, f) {
  const { reste, rgb } = composantes(couleur);
  if (!rgb) return '#' + reste;
  const k = Number(f);
  return (
    '#' +
    rgb
      .map((c) => (k >= 0 ? c + (255 - c) * k : c * (1 + k)))
      .map((c) => Math.min(255, Math.max(0, Math.floor(c + 0.5))))
      .map((c) => c.toString(16).padStart(2, '0'))
      .join('')
  );
}

export function texteContraste(couleur) {
  const { rgb } = composantes(couleur);
  if (!rgb) return '#000000';
  const luma = (0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]) / 255;
  return luma > 0.55 ? '#000000' : '#ffffff';
}

export function clavier(caracteres) {
  const liste = [...String(caracteres ?? '').replace(/\s/g, '')];
  return liste
    .map((c) => {
      const js = c.replace(/\\/g, '\\\\').replace(/'/g, "\\'").replace(/"/g, '&quot;');
      const etiquette = c.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
      return `<button onclick="TypeChars('${js}'); return false;">${etiquette}</button>`;
    })
    .join('\n');
}

// The background picture's address stands unquoted inside CSS url( ): blanks, brackets,
// quotes and backslashes, which would end or break it, are percent-encoded, so that a name
// such as "Fond d'été (2).png" still reaches its file and the page's cited files find it.
const adresseCss = (t) =>
  String(t ?? '').trim().replace(/[\s()'"\\]/g, (c) => '%' + c.charCodeAt(0).toString(16).toUpperCase().padStart(2, '0'));

export function valeursGlobales(g) {
  const v = {
    HeaderCode: g.header_code,
    OKCaption: g.ok_caption,
    NextQCaption: chevrons(g.next_q_caption),
    LastQCaption: chevrons(g.last_q_caption),
    ShowAllQuestionsCaption: g.show_all_questions_caption,
    ShowOneByOneCaptionJS: script(g.show_one_by_one_caption),
    ShowAllQuestionsCaptionJS: script(g.show_all_questions_caption),
    Keypad: clavier(g.keypad_characters),
    FormMailURL: script(g.formmail_url),
    EMail: script(g.email),
    NamePlease: script(g.name_please),
    PageBGColor: g.page_bg_color,
    TitleColor: g.title_color,
    ExBGColor: g.ex_bg_color,
    TextColor: g.text_color,
    LinkColor: g.link_color,
    VLinkColor: g.vlink_color,
    NavBarColor: g.nav_bar_color,
    NavTextColor: texteContraste(g.nav_bar_color),
    NavLightColor: teinter(g.nav_bar_color, 0.35),
    FuncLightColor: teinter(g.nav_bar_color, 0.35),
    NavShadeColor: teinter(g.nav_bar_color, -0.35),
    FuncShadeColor: teinter(g.nav_bar_color, -0.35),
    FontFace: g.font_face,
    FontSize: g.font_size,
    GraphicURL: adresseCss(g.graphic_url),
    YourScoreIs: g.your_score_is,
    CorrectIndicator: g.correct_indicator,
    IncorrectIndicator: g.incorrect_indicator,
    CorrectFirstTime: g.correct_first_time,
    CompletedSoFar: g.completed_so_far,
    ExerciseCompleted: g.exercise_completed,
    TimesUp: g.times_up,
    CheckCaption: g.check_caption,
    HintCaption: g.hint_caption,
  };
  return v;
}

export function envoi(g, envoyer, titre) {
  return {
    drapeaux: { SendResults: String(envoyer) === '1', 'Scorm1.2': g.include_scorm === '1' },
    valeurs: { EscapedExerciseTitle: script(String(titre ?? '').replace(/"/g, '&quot;')) },
  };
}

export function navbar(gabarit, g, id = 'TopNavBar') {
  const s = appliquerConditions(gabarit, {
    Back: g.include_back,
    Contents: g.include_contents,
    NextEx: g.include_next_ex,
  });
  return substituer(s, {
    NavBarID: id,
    BackCaption: chevrons(g.back_caption),
    ContentsURL: scriptDansAttribut(g.contents_url),
    ContentsCaption: g.contents_caption,
    NextExURL: scriptDansAttribut(g.next_ex_url ?? ''),
    NextExCaption: chevrons(g.next_ex_caption),
  });
}
