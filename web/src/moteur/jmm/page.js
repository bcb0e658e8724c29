// The map pupil pages: drag the labels (jmm), click the zones (jhs), type the labels (jct).
import { lire, resoudre, morceau } from '../gabarits.js';
import { dansScript, bool, remplacer } from '../remplacements.js';
import { configGlobale } from '../globales.js';
import { valeursCommunes, drapeauxCommuns } from '../jmatch/page.js';
import { entier } from '../nombres.js';
import { sousTitreFormat } from '../sous-titres.js';
import { lisibleSur } from '../couleurs-lisibles.js';
import { lireCarte } from './carte.js';
import { titreHtml, jsString } from '../echappements.js';
import { langueDuModele, languePage, consigneVariante, textePage } from '../langue-page.js';

export const DOSSIER_TEMPLATES = '/moteur/templates';
export const VARIANTES = ['jmm', 'jhs', 'jct'];

// Each variant: its page and script templates, the script's value, its data marker and
// variable, and the variant name its stock subtitle turns into.
const PAR_VARIANTE = {
  jmm: { page: 'jmm7.ht_', script: 'jmm7.js_', valeur: 'JSJMM7', marqueur: '[strJMMData]', variable: 'JMM', sousTitre: 'carte', consigne: 'consigneCarte' },
  jhs: { page: 'jhs7.ht_', script: 'jhs7.js_', valeur: 'JSJMM7', marqueur: '[strJMMData]', variable: 'JMM', sousTitre: 'hotspot', consigne: 'consigneZones' },
  jct: { page: 'jct7.ht_', script: 'jct7.js_', valeur: 'JSJCT7', marqueur: '[strJCTData]', variable: 'JCT', sousTitre: 'jct', consigne: 'consigneTaper' },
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
  const lireT = (nom) => lire(dossier, nom);
  const piece = (nom) => morceau(lireT(nom));
  const carte = lireCarte(modele.paires);
  const litteraux = {
    [p.marqueur]: donneesCarte(p.variable, carte),
    '[boolCasse]': bool(s['case-sensitive']),
    '[strGuessCorrect]': dansScript(s['guess-correct']),
    '[strGuessIncorrect]': dansScript(s['guess-incorrect']),
    '[strYourScoreIs]': dansScript(g.your_score_is),
    '[strUserDefined2]': dansScript(String(gs['user-string-2'] ?? '').trim() || '1em'),
    '[strUserDefined3]': dansScript(gs['user-string-3']),
    '[strTimesUp]': dansScript(g.times_up),
    '[strZoneNom]': dansScript(textePage(languePage(modele, 'jmm'), 'zone')),
    '[strNomZoneTaper]': dansScript(textePage(languePage(modele, 'jmm'), 'zoneTaper')),
  };
  const stock = String(s['exercise-subtitle'] ?? '');
  const sousTitre = p.sousTitre ? sousTitreFormat('jmatch', p.sousTitre, stock) : stock;
  const secondes = entier(modele.minuteur?.secondes, 60);
  const attribut = (t) => String(t).replace(/"/g, '&quot;');

  const valeurs = {
    ...valeursCommunes(modele, g, lireT, sousTitre),
    Instructions: titreHtml(consigneVariante(s.instructions, p.consigne, langueDuModele(modele, 'jmm'))),
    JSTimer: morceau(lireT('hp7timer.js_').split('[intSeconds]').join(String(secondes))),
    JSCarte: morceau(remplacer(lireT('hp7carte.js_'), litteraux)),
    [p.valeur]: morceau(remplacer(lireT(p.script), litteraux)),
    TeteCarte: piece('hp7carte-tete.ht_'),
    CorpsCarte: piece('hp7carte-corps.ht_'),
    PiedCarte: piece('hp7carte-pied.ht_'),
    StyleSheet: piece('hp7.cs_'),
    RestartCaption: String(gs['restart-caption'] ?? '').trim() || 'Restart',
    // The marks' colours read on the teacher's background.
    VertLisible: lisibleSur('#2e8b3d', g.ex_bg_color),
    RougeLisible: lisibleSur('#b32d2d', g.ex_bg_color),
    ImageName: attribut(carte.src),
    // A file name says nothing to a pupil: the picture is named by the exercise's title.
    ImageAlt: attribut(String(modele.titre ?? '').replace(/<[^>]*>/g, '').trim() || textePage(languePage(modele, 'jmm'), 'imageCarte')),
    FinishCaption: s['finish-caption'] || 'Finish',
    FinishWarning: jsString(s['finish-warning']).slice(1, -1),
  };
  const f = {
    ...drapeauxCommuns(modele, g, sousTitre),
    Timer: !!modele.minuteur?.actif,
    Finish: String(s['include-finish']) === '1',
  };
  return resoudre(lireT(p.page), f, valeurs);
}
