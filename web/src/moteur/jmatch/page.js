// The VMatch pupil pages: drop-down lists, drag and drop (three layouts), sorting into
// categories, the memory game and the flashcards.
import * as fs from '../fichiers-virtuels.js';
import { join } from '../chemins.js';
import { lire, resoudre, morceau, protegerScripts } from '../gabarits.js';
import { jsString, jsonCompact, nl2br, titreHtml, lectureHtml } from '../echappements.js';
import { dansScript, bool, remplacer, attribut } from '../remplacements.js';
import { langueDuModele, languePage, textePage, consigneVariante } from '../langue-page.js';
import { configGlobale, valeursGlobales, envoi, navbar, VERSION_PAGES } from '../globales.js';
import { entier } from '../nombres.js';
import { sousTitreFormat, titreOnglet } from '../sous-titres.js';
import { FORMATS } from './document.js';

export const DOSSIER_TEMPLATES = '/moteur/templates';

// Page template, script template and the script's value key of the template variants.
const VARIANTES = {
  liste: ['jmatch7.ht_', 'jmatch7.js_', 'JSJMatch7'],
  glisser: ['djmatch7.ht_', 'djmatch7.js_', 'JSDJMatch7'],
  jmh: ['variantes/jmh/djmatch7.ht_', 'variantes/jmh/djmatch7.js_', 'JSDJMatch7'],
  jms: ['variantes/jms/djmatch7.ht_', 'variantes/jms/djmatch7.js_', 'JSDJMatch7'],
  jmsv: ['variantes/jmsv/djmatch7.ht_', 'variantes/jmsv/djmatch7.js_', 'JSDJMatch7'],
};
const TRI = new Set(['jms', 'jmsv']);
// Layouts whose cards wait in a tray below, not on the right: their own stock instruction.
const CONSIGNES_BAC = { jms: 'consigneCategories', jmsv: 'consigneCategories', jmh: 'consigneCasesDessous' };
const VMATCH = new Set(FORMATS.map((f) => f[0]).filter((f) => !['jmm', 'jhs', 'jct'].includes(f)));

const vide = (t) => String(t ?? '').trim() === '';
export const estIntrus = (p) => vide(p.g) && !vide(p.d);

// The generator of the map variants, installed by the map kind.
let genererCarte = null;
export function definirGenerateurCarte(fonction) {
  genererCarte = fonction;
}

export function itemsAMontrer(jm) {
  const q = String(jm['questions-to-show'] ?? '');
  if (String(jm['show-limited-questions']) !== '1' || q.trim() === '') return -1;
  return entier(q, -1);
}

// The description of the items that the matching scripts read.
export function descriptionItems(modele, format) {
  const paires = modele.paires || [];
  const jm = modele.jm || {};
  const gauche = [];
  const droite = [];
  if (TRI.has(format)) {
    const categories = new Map();
    let suivante = 0;
    paires.forEach((p, i) => {
      const cle = String(p.g ?? '').trim();
      let groupe;
      if (cle === '') groupe = suivante++;
      else {
        if (!categories.has(cle)) categories.set(cle, suivante++);
        groupe = categories.get(cle);
        gauche.push({ OrigPos: i, Group: groupe });
      }
      droite.push({ OrigPos: i, Groups: [groupe], MatchedWith: p.dfixe ? i : -1 });
    });
  } else {
    const glisser = format === 'glisser' || format === 'jmh';
    paires.forEach((p, i) => {
      if (!estIntrus(p)) gauche.push({ OrigPos: i, Group: i });
      droite.push({ OrigPos: i, Groups: [i], MatchedWith: glisser && p.gfixe && p.dfixe ? i : -1 });
    });
  }
  return {
    ShuffleLeftItems: String(jm['shuffle-questions']) === '1',
    IsSimple: !TRI.has(format),
    ItemsToShow: itemsAMontrer(jm),
    LeftItems: gauche,
    RightItems: droite,
  };
}

export const instructionV7 = (description) => 'var V7JsonEx = ' + jsString(jsonCompact(description)) + ';';

// A sound link as the editor writes it; the file played is the first group.
const LIEN_SON = /<a\b[^>]*\bplay\(\s*'([^']+)'\s*\)[^>]*>[\s\S]*?<\/a>/gi;

// An option holds text only: a right item's sound links leave it for a play button beside
// the list, shown while that answer is chosen; the option keeps a sound sign, numbered when
// the sound is all the item has.
function reponsesSonores(paires) {
  let n = 0;
  return paires.map((p) => {
    const d = String(p.d ?? '');
    const sons = [...d.matchAll(LIEN_SON)].map((m) => m[1]);
    if (!sons.length) return { texte: nl2br(d), son: null };
    const reste = d.replace(LIEN_SON, '').trim();
    const texte = reste.replace(/<[^>]*>|&nbsp;|&#160;/gi, '').trim() ? nl2br(reste) + ' \u{1F50A}' : '\u{1F50A} ' + ++n;
    return { texte, son: sons[0] };
  });
}

// An attribute's value as written in a tag, or null.
function valeurAttribut(balise, nom) {
  const m = new RegExp(`\\s${nom}\\s*=\\s*(?:"([^"]*)"|'([^']*)'|([^\\s>]+))`, 'i').exec(balise);
  return m ? (m[1] ?? m[2] ?? m[3]) : null;
}

// The name a picture goes by in a list: its alt text, else its file name without folder,
// query or extension.
export function nomImage(balise) {
  const alt = valeurAttribut(balise, 'alt');
  if (alt !== null && alt.trim() !== '') return alt.trim();
  let fichier = (valeurAttribut(balise, 'src') ?? '').replace(/[?#].*$/, '');
  try {
    fichier = decodeURIComponent(fichier);
  } catch {
    // A lone "%" keeps the name as written.
  }
  fichier = fichier.slice(Math.max(fichier.lastIndexOf('/'), fichier.lastIndexOf('\\')) + 1);
  const point = fichier.lastIndexOf('.');
  return (point > 0 ? fichier.slice(0, point) : fichier).trim();
}

// No browser draws a picture inside an <option>: each stands there by its name, as text.
const IMAGE = /<img\b[^>]*>/gi;
export const optionSansImage = (texte) =>
  texte.replace(IMAGE, (balise) => ` ${nomImage(balise).replace(/</g, '&lt;').replace(/>/g, '&gt;')} `).replace(/^ +| +$/g, '').replace(/ {2,}/g, ' ');

export function tableSelect(modele) {
  const paires = modele.paires || [];
  const reponses = reponsesSonores(paires).map((r) => ({ ...r, texte: optionSansImage(r.texte) }));
  const options = reponses.map((r, j) => `<option value="${j}" data-origPos="R_${j}">${r.texte}</option>`);
  const boutons = reponses.map((r, j) => (r.son
    ? `<a href="javascript:void(0);" onclick="play('${r.son}');" class="SonChoix" data-pour="${j}" style="display: none;">&#9658;</a>`
    : '')).join('');
  const lignes = [];
  paires.forEach((p, i) => {
    if (estIntrus(p)) return;
    lignes.push(
      [
        `<tr><td id="L_${i}" class="LeftItem">${nl2br(p.g)} </td><td class="RightItem">` +
          `<select onchange="JsonEx.AlignSelects(${i})" id="R_${i}" aria-labelledby="L_${i}">`,
        `<option value="-1">${modele.defautDroite ?? ''}</option>`,
        ...options,
        '</select>' + boutons + '</td><td>&#160;</td></tr>',
      ].join('\n'),
    );
  });
  return '<table class="MatchTable"><tbody id="MatchItems">\n' + lignes.join('\n') + '\n</tbody></table>';
}

export function cartesHtml(modele, format) {
  const paires = modele.paires || [];
  const aGauche = TRI.has(format) ? (p) => !vide(p.g) : (p) => !estIntrus(p);
  const lignes = [];
  paires.forEach((p, i) => {
    if (aGauche(p)) lignes.push(`<div id="L_${i}" class="CardStyle">${nl2br(p.g)}</div>`);
  });
  paires.forEach((p, i) => lignes.push(`<div id="R_${i}" class="CardStyle">${nl2br(p.d)}</div>`));
  return lignes.join('\n');
}

// The global record, with the kind's next-exercise address.
function globales(modele) {
  const jm = modele.jm || {};
  return { ...configGlobale(modele.g), next_ex_url: jm['next-ex-url'] ?? '' };
}

const secondes = (modele) => {
  const s = String(modele.minuteur?.secondes ?? '').trim();
  return entier(s === '' ? '60' : s, 60);
};

// The values every template variant and the flashcards share.
export function valeursCommunes(modele, g, lireT, sousTitre) {
  const jm = modele.jm || {};
  const { valeurs } = envoi(g, jm['send-email'], modele.titre);
  const piece = (nom) => morceau(lireT(nom));
  return {
    ...valeursGlobales(g),
    ...valeurs,
    JSButtons: piece('hp7buttons.js_'),
    JSShowMessage: piece('hp7showmessage.js_'),
    JSUtilities: piece('hp7utilities.js_'),
    JSSendResults: piece('hp7sendresults.js_'),
    JSScorm_1_2: piece('scorm_1_2.js_'),
    DublinCoreMetadata: '',
    PlainTitle: titreOnglet(modele.titre, sousTitre),
    FullVersionInfo: VERSION_PAGES,
    ExerciseTitle: titreHtml(modele.titre),
    ExerciseSubtitle: titreHtml(sousTitre),
    Instructions: titreHtml(consigneActuelle(jm.instructions)),
    ReadingText: lectureHtml(modele),
    TopNavBar: navbar(lireT('hp7navbar.ht_'), g),
    BottomNavBar: navbar(lireT('hp7navbar.ht_'), g, 'BottomNavBar'),
  };
}

export function drapeauxCommuns(modele, g, sousTitre) {
  return {
    ...envoi(g, (modele.jm || {})['send-email'], modele.titre).drapeaux,
    PreloadImages: false,
    NavButtons: true,
    ExerciseSubtitle: String(sousTitre) !== '',
    Reading: !!modele.lecture?.actif,
  };
}

function genererGabarit(modele, format, dossier) {
  const jm = modele.jm || {};
  const g = globales(modele);
  const lireT = (nom) => lire(dossier, nom);
  const [page, script, cle] = VARIANTES[format];
  const description = descriptionItems(modele, format);
  const litteraux = {
    '[V7JsonEx]': instructionV7(description),
    '[strCorrectIndicator]': dansScript(g.correct_indicator),
    '[strIncorrectIndicator]': dansScript(g.incorrect_indicator),
    '[strYourScoreIs]': dansScript(g.your_score_is),
    '[strTimesUp]': dansScript(g.times_up),
    '[strUserDefined1]': dansScript(g.user_string_1),
    '[strUserDefined2]': dansScript(g.user_string_2),
    '[strUserDefined3]': dansScript(g.user_string_3),
    '[strGuessCorrect]': dansScript(jm['guess-correct']),
    '[strGuessIncorrect]': dansScript(jm['guess-incorrect']),
    '[boolShuffleQs]': bool(jm['shuffle-questions']),
    '[QsToShow]': description.ItemsToShow > 0 ? description.ItemsToShow : 0,
    '[PreloadImageList]': '',
  };
  const dossierVariante = page.includes('/') ? page.slice(0, page.lastIndexOf('/') + 1) : '';
  const feuillePropre = dossierVariante && fs.existsSync(join(dossier, dossierVariante + 'hp7.cs_'));
  const sousTitre = sousTitreFormat('jmatch', null, String(jm['exercise-subtitle'] ?? ''));
  const v = {
    ...valeursCommunes(modele, g, lireT, sousTitre),
    ...(Object.hasOwn(CONSIGNES_BAC, format)
      ? { Instructions: titreHtml(consigneVariante(jm.instructions, CONSIGNES_BAC[format], langueDuModele(modele, 'jmatch'))) } : {}),
    [cle]: morceau(remplacer(lireT(script), litteraux)),
    MatchDebut: morceau(lireT('hp7matchdebut.ht_')),
    MatchFin: morceau(lireT('hp7matchfin.ht_')),
    MatchCartes: morceau(lireT('hp7matchcartes.ht_')),
    JSMatchFin: morceau(remplacer(lireT('hp7matchfin.js_'), litteraux)),
    JSTimer: morceau(lireT('hp7timer.js_').split('[intSeconds]').join(String(secondes(modele)))),
    StyleSheet: morceau(lireT(feuillePropre ? dossierVariante + 'hp7.cs_' : 'hp7.cs_')),
    MatchStyle: morceau(lireT('hp7match.cs_')),
    FinishCaption: jm['finish-caption'] || 'Finish',
    FinishWarning: jsString(jm['finish-warning']).slice(1, -1),
  };
  if (format !== 'liste') {
    // The matching core and the pointer drag that the drag layouts share.
    v.JSMatchCommun = morceau(remplacer(lireT('hp7match.js_'), litteraux));
    v.JSGlisser = morceau(lireT('hp7glisser.js_'));
  }
  const f = {
    ...drapeauxCommuns(modele, g, sousTitre),
    Timer: !!modele.minuteur?.actif,
    Finish: String(jm['include-finish']) === '1',
  };
  const html = resoudre(lireT(page), f, v);
  const marqueur = format === 'liste' ? '[V7SelectEx]' : '[V7Cards]';
  const contenu = format === 'liste' ? tableSelect(modele) : cartesHtml(modele, format);
  return html.split(marqueur).join(contenu);
}

// Stock instructions of earlier language files that told the pupil the wrong thing, and
// today's: the Arabic one moved the cards from the right, where they lie on the left.
const CONSIGNES_ANCIENNES = new Map([
  ['صِل العناصر التي على اليمين بالعناصر التي على اليسار.', 'صِل العناصر التي على اليسار بالعناصر التي على اليمين.'],
]);
const consigneActuelle = (t) => CONSIGNES_ANCIENNES.get(String(t ?? '').trim()) ?? t;

const chevrons = (t) => String(t).replace(/</g, '&lt;').replace(/>/g, '&gt;');

function genererMemoire(modele, dossier) {
  const jm = modele.jm || {};
  const g = globales(modele);
  const lireT = (nom) => lire(dossier, nom);
  const sousTitre = sousTitreFormat('jmatch', null, String(jm['exercise-subtitle'] ?? ''));
  const code = languePage(modele, 'jmatch');
  const v = {
    ...valeursCommunes(modele, g, lireT, sousTitre),
    Instructions: titreHtml(consigneVariante(jm.instructions, 'consigneMemoire', langueDuModele(modele, 'jmatch'))),
    CarteNom: attribut(textePage(code, 'carte')),
    StyleSheet: morceau(lireT('hp7.cs_')),
    BackCaption: chevrons(g.back_caption),
    NextExCaption: chevrons(g.next_ex_caption),
    ContentsURL: g.contents_url,
    ContentsCaption: g.contents_caption,
    NextExURL: g.next_ex_url,
    CheckCaption: jm['solution-caption'] || 'Solution',
    GuessCorrect: String(jm['guess-correct'] ?? ''),
    GuessIncorrect: String(jm['guess-incorrect'] ?? ''),
  };
  let gabarit = lireT('variantes/jmem/djmatch7.ht_').split('value="[strExerciseTitle]"').join('value="[strEscapedExerciseTitle]"');
  gabarit = protegerScripts(gabarit, v, [
    'ExerciseTitle',
    'ExerciseSubtitle',
    'Instructions',
    'GuessCorrect',
    'GuessIncorrect',
    'YourScoreIs',
    'CheckCaption',
  ]);
  const f = {
    ...drapeauxCommuns(modele, g, sousTitre),
    Back: g.include_back,
    Contents: g.include_contents,
    NextEx: g.include_next_ex,
    GraphicURL: !vide(g.graphic_url),
    PageBGColor: !vide(g.page_bg_color),
    ExBGColor: !vide(g.ex_bg_color),
    NavBarColor: !vide(g.nav_bar_color),
  };
  return resoudre(gabarit, f, v).split('[V7Cards]').join(cartesHtml(modele, 'jmem'));
}

// The flashcards: every pair with something on one side, as a script literal in which
// no "</" can end the script and no "[" can be read as a template marker.
const chaineCarte = (t) =>
  JSON.stringify(t)
    .replace(/<\//g, '<\\/')
    .replace(/<!--/g, '\\u003C!--')
    .replace(/\[/g, '\\u005B')
    .replace(/\u2028/g, '\\u2028')
    .replace(/\u2029/g, '\\u2029');

export function listeCartes(modele) {
  const cartes = (modele.paires || [])
    .filter((p) => !vide(p.g) || !vide(p.d))
    .map((p) => '{"r": ' + chaineCarte(nl2br(p.g)) + ', "v": ' + chaineCarte(nl2br(p.d)) + '}');
  return '[' + cartes.join(', ') + ']';
}

function genererCartes(modele, dossier) {
  const jm = modele.jm || {};
  const g = globales(modele);
  const lireT = (nom) => lire(dossier, nom);
  const sousTitre = sousTitreFormat('jmatch', 'cartes', String(jm['exercise-subtitle'] ?? ''));
  const code = languePage(modele, 'jmatch');
  const script = remplacer(lireT('variantes/cartes/jcartes7.js_'), {
    '[strCartesArray]': listeCartes(modele),
    '[boolCartesMelanger]': bool(jm['shuffle-questions']),
    '[strUserDefined1]': dansScript(g.user_string_1),
    '[strUserDefined2]': dansScript(g.user_string_2),
    '[strUserDefined3]': dansScript(g.user_string_3),
    '[strYourScoreIs]': dansScript(g.your_score_is),
  });
  const v = {
    ...valeursCommunes(modele, g, lireT, sousTitre),
    JSCartes: morceau(script),
    JSTimer: '',
    StyleSheet: morceau(lireT('hp7.cs_') + '\n' + lireT('variantes/cartes/extra.cs_')),
    CarteLabel: '&#8635;',
    CarteRevoir: attribut(textePage(code, 'revoir')),
    CarteRetourner: attribut(textePage(code, 'espace')),
    CarteSavais: attribut(textePage(code, 'savais')),
    CarteRecommencer: attribut(textePage(code, 'recommencer')),
    Instructions: titreHtml(consigneVariante(jm.instructions, 'consigneCartes', langueDuModele(modele, 'jmatch'))),
  };
  const f = { ...drapeauxCommuns(modele, g, sousTitre), Timer: false };
  return resoudre(lireT('variantes/cartes/jcartes7.ht_'), f, v);
}

export function genererHtm(modele, dossier = DOSSIER_TEMPLATES) {
  const format = String(modele.format ?? '');
  if (['jmm', 'jhs', 'jct'].includes(format)) {
    if (!genererCarte) throw new Error("Impossible de générer la page : le type Image interactive n'est pas installé.");
    return genererCarte(modele, dossier);
  }
  if (format === 'jmem') return genererMemoire(modele, dossier);
  if (format === 'cartes') return genererCartes(modele, dossier);
  return genererGabarit(modele, VMATCH.has(format) ? format : 'liste', dossier);
}
