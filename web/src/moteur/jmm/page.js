// The map pupil pages: drag the labels (jmm), click the zones (jhs), type the labels (jct).
import { lire, resoudre, morceau, remplacer } from '../gabarits.js';
import { titreHtml, lectureHtml, dansScript, bool } from '../echappements.js';
import { configGlobale, valeursGlobales, envoi, navbar, VERSION_PAGES } from '../globales.js';
import { entier } from '../nombres.js';
import { sousTitreFormat } from '../sous-titres.js';
import { lireCarte } from './carte.js';

export const DOSSIER_TEMPLATES = '/moteur/templates';
export const VARIANTES = ['jmm', 'jhs', 'jct'];

// Each variant: its page and script templates, the script's value, its data marker and
// variable, and the variant name its stock subtitle turns into.
const PAR_VARIANTE = {
  jmm: { page: 'jmm7.ht_', script: 'jmm7.js_', valeur: 'JSJMM7', marqueur: '[strJMMData]', variable: 'JMM', sousTitre: null },
  jhs: { page: 'jhs7.ht_', script: 'jhs7.js_', valeur: 'JSJMM7', marqueur: '[strJMMData]', variable: 'JMM', sousTitre: 'hotspot' },
  jct: { page: 'jct7.ht_', script: 'jct7.js_', valeur: 'JSJCT7', marqueur: '[strJCTData]', variable: 'JCT', sousTitre: 'jct' },
};

export const varianteDe = (format) => (VARIANTES.includes(format) ? format : 'jmm');

// A JSON string for inline script: no "</" that could close the script element, no "<!--",
// no "[" that the template language could read as a marker.
const chaineJson = (t) =>
  JSON.stringify(String(t ?? '')).replace(/<\//g, '<\\/').replace(/<!--/g, '<\\u0021--').replace(/\[/g, '\\u005B');

// `var JMM = {...};` (or JCT) with the picture's size and the zones.
export function donneesCarte(variable, carte) {
  const zones = carte.zones.map(
    (z) => `{"x1":${z.x1},"y1":${z.y1},"x2":${z.x2},"y2":${z.y2},"label":${chaineJson(z.label)}}`,
  );
  return `var ${variable} = {"w":${carte.w},"h":${carte.h},"zones":[${zones.join(',')}]};`;
}

export function genererCarte(modele, dossier = DOSSIER_TEMPLATES) {
  const v = varianteDe(modele.format);
  const p = PAR_VARIANTE[v];
  const s = modele.jm || {};
  const gs = modele.g || {};
  const g = { ...configGlobale(gs), next_ex_url: s['next-ex-url'] ?? '' };
  const piece = (nom) => morceau(lire(dossier, nom));
  const carte = lireCarte(modele.paires);
  const { drapeaux, valeurs } = envoi(g, s['send-email'], modele.titre);
  const litteraux = {
    [p.marqueur]: donneesCarte(p.variable, carte),
    '[boolCasse]': bool(s['case-sensitive']),
    '[strGuessCorrect]': dansScript(s['guess-correct']),
    '[strGuessIncorrect]': dansScript(s['guess-incorrect']),
    '[strYourScoreIs]': dansScript(g.your_score_is),
    '[strUserDefined2]': dansScript(String(gs['user-string-2'] ?? '').trim() || '1em'),
    '[strUserDefined3]': dansScript(gs['user-string-3']),
    '[strTimesUp]': dansScript(g.times_up),
  };
  const stock = String(s['exercise-subtitle'] ?? '');
  const sousTitre = p.sousTitre ? sousTitreFormat('jmatch', p.sousTitre, stock) : stock;
  const secondes = entier(modele.minuteur?.secondes, 60);
  const attribut = (t) => String(t).replace(/"/g, '&quot;');

  const valeursPage = {
    ...valeursGlobales(g),
    ...valeurs,
    JSButtons: piece('hp7buttons.js_'),
    JSShowMessage: piece('hp7showmessage.js_'),
    JSUtilities: piece('hp7utilities.js_'),
    JSTimer: morceau(lire(dossier, 'hp7timer.js_').split('[intSeconds]').join(String(secondes))),
    JSSendResults: piece('hp7sendresults.js_'),
    JSScorm_1_2: piece('scorm_1_2.js_'),
    JSCarte: morceau(remplacer(lire(dossier, 'hp7carte.js_'), litteraux)),
    [p.valeur]: morceau(remplacer(lire(dossier, p.script), litteraux)),
    TeteCarte: piece('hp7carte-tete.ht_'),
    CorpsCarte: piece('hp7carte-corps.ht_'),
    PiedCarte: piece('hp7carte-pied.ht_'),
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
    RestartCaption: String(gs['restart-caption'] ?? '').trim() || 'Restart',
    ImageName: attribut(carte.src),
    ImageAlt: attribut(carte.src),
  };
  const f = {
    ...drapeaux,
    Timer: !!modele.minuteur?.actif,
    PreloadImages: false,
    NavButtons: true,
    ExerciseSubtitle: sousTitre !== '',
    Reading: !!modele.lecture?.actif,
  };
  return resoudre(lire(dossier, p.page), f, valeursPage);
}
