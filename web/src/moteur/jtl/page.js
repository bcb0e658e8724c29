// The VLine pupil page: the timeline template, its own script and styles, filled from the
// model, with the shared page pieces.
import { lire, resoudre, morceau } from '../gabarits.js';
import { jsString, nl2br, titreHtml, lectureHtml } from '../echappements.js';
import { configGlobale, valeursGlobales, envoi, navbar, VERSION_PAGES } from '../globales.js';
import { ecoute } from '../ecoute.js';
import { piecesScripts } from '../pieces.js';
import { dansScript, attribut, remplacer } from '../remplacements.js';
import { languePage, langueDuModele, textePage, consigneVariante } from '../langue-page.js';
import { titreOnglet, nomFormat } from '../sous-titres.js';
import { avertissementFormat } from '../avertissements-formats.js';
import { adresseCarte } from './adresse-carte.js';

export const DOSSIER_TEMPLATES = '/moteur/templates/timeline';

const plein = (t) => String(t ?? '').trim() !== '';
const nom = (v) => (v === null || v === undefined ? '' : String(v));

// The events a pupil sees: those with a date or a text, in order.
export const evenementsMontres = (modele) =>
  (Array.isArray(modele.evenements) ? modele.evenements : []).filter((e) => e && (plein(e.date) || plein(e.label)));

// A card: its picture, its text, its sound link. The sound name is a script string inside
// the click attribute, so a name holding a quote still plays.
export function carteHtml(e, medias = []) {
  const label = String(e.label ?? '');
  let html = '';
  if (nom(e.image) !== '') {
    const alt = label !== '' ? label : String(e.date ?? '');
    html += `<img src="${attribut(adresseCarte(medias, nom(e.image), 'images'))}" alt="${attribut(alt)}">`;
  }
  html += `<span class="TlLabel">${nl2br(label)}`;
  if (nom(e.son) !== '') {
    const adresse = adresseCarte(medias, nom(e.son), 'sounds');
    html += ` <a href="javascript:void(0);" onclick="play(${attribut(jsString(adresse))});">&#9658;</a>`;
  }
  return html + '</span>';
}

// A list of texts as a script literal: no "</" closes the script, no "[" starts a marker.
const listeScript = (textes) =>
  '[' +
  textes
    .map((t) => JSON.stringify(t).replace(/<\//g, '<\\/').replace(/<!--/g, '\\u003C!--').replace(/\[/g, '\\u005B'))
    .join(',') +
  ']';

export function genererHtm(modele, dossier = DOSSIER_TEMPLATES) {
  const s = modele.jtl || {};
  const g = { ...configGlobale(modele.g), next_ex_url: s['next-ex-url'] ?? '' };
  const montres = evenementsMontres(modele);
  const co = ecoute(modele.son, s);
  const { drapeaux, valeurs } = envoi(g, s['send-email'], modele.titre);
  const sousTitre = String(s['exercise-subtitle'] ?? '');
  const n = montres.length;
  const code = languePage(modele, 'jtl');
  const exercice = modele.format === 'exercice';

  const script = remplacer(lire(dossier, 'tl7.js_'), {
    '[strCartesArray]': listeScript(montres.map((e) => carteHtml(e, modele.medias))),
    '[strDatesArray]': listeScript(montres.map((e) => titreHtml(e.date))),
    '[boolMelangerAuDepart]': exercice ? 'true' : 'false',
    '[strOrdresArray]': JSON.stringify([[...Array(n).keys()]]),
    '[strGuessCorrect]': dansScript(s['guess-correct']),
    '[strGuessIncorrect]': dansScript(s['guess-incorrect']),
    '[strYourScoreIs]': dansScript(g.your_score_is),
    '[strTimesUp]': dansScript(g.times_up),
    '[strDeplacerAvant]': dansScript(textePage(code, 'avant')),
    '[strDeplacerApres]': dansScript(textePage(code, 'apres')),
    '[strPlace]': dansScript(textePage(code, 'place')),
  });

  const v = {
    ...valeursGlobales(g),
    ...valeurs,
    ...co.valeurs,
    ...piecesScripts(dossier, modele),
    JSTimeline: morceau(script),
    DublinCoreMetadata: '',
    PlainTitle: titreOnglet(modele.titre, sousTitre, nomFormat('frise', langueDuModele(modele, 'jtl'))),
    FullVersionInfo: VERSION_PAGES,
    ExerciseTitle: titreHtml(modele.titre),
    ExerciseSubtitle: titreHtml(sousTitre),
    // Read in order, the cards are already where they belong: nothing is to be placed.
    Instructions: titreHtml(exercice ? s.instructions : consigneVariante(s.instructions, 'consigneDecouverte', code, 'jtl')),
    ReadingText: lectureHtml(modele),
    StyleSheet: morceau(lire(dossier, 'hp7.cs_') + '\n' + lire(dossier, 'extra.cs_')),
    TopNavBar: navbar(lire(dossier, 'hp7navbar.ht_'), g),
    BottomNavBar: navbar(lire(dossier, 'hp7navbar.ht_'), g, 'BottomNavBar'),
    FinishCaption: s['finish-caption'] || 'Finish',
    FinishWarning: jsString(avertissementFormat(s['finish-warning'], 'jtl', exercice ? 'exercice' : 'decouverte')).slice(1, -1),
  };
  const f = {
    ...drapeaux,
    Timer: !!modele.minuteur?.actif,
    PreloadImages: false,
    NavButtons: true,
    ExerciseSubtitle: sousTitre !== '',
    // The reading text and the listening document never show together.
    Reading: !!modele.lecture?.actif && !co.actif,
    Finish: String(s['include-finish']) === '1',
    CO: co.actif,
  };
  return resoudre(lire(dossier, 'tl7.ht_'), f, v);
}
