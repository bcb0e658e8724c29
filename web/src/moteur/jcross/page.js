// The VCross pupil pages: the crossword filled from the Hot Potatoes crossword templates,
// and the word search whose grid the pupil's browser draws anew at each opening.
import { lire, resoudre, morceau, DOSSIER_HP7 } from '../gabarits.js';
import { jsString, titreHtml, lectureHtml } from '../echappements.js';
import { configGlobale, valeursGlobales, envoi, navbar, VERSION_PAGES } from '../globales.js';
import { dansScript, bool, attribut, remplacer } from '../remplacements.js';
import { piecesScripts } from '../pieces.js';
import { sousTitreFormat, titreOnglet, nomFormat } from '../sous-titres.js';
import { avertissementFormat } from '../avertissements-formats.js';
import { texteTitre } from '../entites.js';
import { consigneVariante, langueDuModele, languePage, textePage } from '../langue-page.js';
import { recadrer, analyser, motsDuModele } from './grille.js';

export const DOSSIER_TEMPLATES = DOSSIER_HP7;
export const DOSSIER_MOTSMELES = '/moteur/templates/variantes/motsmeles';

// Column landmarks in bijective base 26: A … Z, AA, AB, …
export function lettresColonne(k) {
  let n = k + 1;
  let t = '';
  while (n > 0) {
    const reste = (n - 1) % 26;
    t = String.fromCharCode(65 + reste) + t;
    n = Math.floor((n - 1) / 26);
  }
  return t;
}

// On a dark page the landmarks sit on the page's own colour rather than in a white frame.
const REGLE_REPERES =
  '\ntable.CrosswordGrid tbody tr td.RepereCell { background-color: #ffffff; font-size: 115%; ' +
  'font-weight: bold; color: #2f3437; border-color: #ffffff; }\n' +
  'html.vm-sombre table.CrosswordGrid tbody tr td.RepereCell { background-color: transparent; ' +
  'color: #e5e7eb; border-color: transparent; }\n';

// A grid reads in its words' own direction, whatever the page's: Latin words on an Arabic page
// still run left to right, Arabic words right to left.
const LETTRE_DROITE_A_GAUCHE = /[\p{Script=Arabic}\p{Script=Hebrew}\p{Script=Syriac}\p{Script=Thaana}\p{Script=Nko}]/u;
export function sensGrille(mots) {
  let rtl = 0;
  let ltr = 0;
  for (const m of mots) {
    for (const ch of String(m ?? '')) {
      if (LETTRE_DROITE_A_GAUCHE.test(ch)) rtl++;
      else if (/\p{L}/u.test(ch)) ltr++;
    }
  }
  return rtl > ltr ? 'rtl' : 'ltr';
}

// `nomIndice`: the screen-reader name of clue number n (its number alone without it).
export function corpsGrille(grille, reperes, nomIndice = String) {
  const numeros = new Map(analyser(grille).cases.map((k) => [k.r + ',' + k.c, k.n]));
  const largeur = grille.length ? grille[0].length : 0;
  let t = '';
  if (reperes) {
    t += '<tr id="Repere_Haut"><td class="RepereCell">&#160;</td>';
    for (let c = 0; c < largeur; c++) t += '<td class="RepereCell RepereLettre">' + lettresColonne(c) + '</td>';
    t += '</tr>';
  }
  grille.forEach((ligne, r) => {
    t += '<tr id="Row_' + r + '">';
    if (reperes) t += '<td class="RepereCell RepereChiffre">' + (r + 1) + '</td>';
    ligne.forEach((v, c) => {
      const n = numeros.get(r + ',' + c);
      if (v === '') t += '<td class="BlankCell">&#160;</td>';
      else if (n !== undefined) {
        const clic = 'ShowClue(' + n + ',' + r + ',' + c + ')';
        t +=
          '<td class="NumLetterCell"><a href="javascript:void(0);" class="GridNum" aria-label="' + attribut(nomIndice(n)) + '" onclick="' + clic + '">' + n +
          '</a><span class="NumLetterCellText" id="L_' + r + '_' + c + '" onclick="' + clic + '">&#160;&#160;&#160;</span></td>';
      } else t += '<td class="LetterOnlyCell"><span id="L_' + r + '_' + c + '">&#160;</span></td>';
    });
    t += '</tr>';
  });
  return t;
}

function lignesIndices(mots, lettre, indices) {
  return mots
    .map(
      (m) =>
        '<tr><td class="ClueNum">' + m.n + '. </td><td id="Clue_' + lettre + '_' + m.n + '" class="Clue">' +
        String(indices[m.mot.toUpperCase()] ?? '') + '</td></tr>',
    )
    .join('\n');
}

const tableau = (nom, grille, cellule) =>
  grille.map((ligne, r) => nom + '[' + r + '] = new Array(' + ligne.map((x, c) => cellule(x, r, c)).join(',') + ');').join('\n');

const motsMelesDe = (modele) => modele.format === 'motsmeles' || modele.format === 'motsmelesdef';

// What both pages share: the global record, the script pieces and the page values.
function communs(modele, dossier, s) {
  const g = { ...configGlobale(modele.g), next_ex_url: s['next-ex-url'] ?? '' };
  const { drapeaux, valeurs } = envoi(g, s['send-email'], modele.titre);
  const v = {
    ...valeursGlobales(g),
    ...valeurs,
    ...piecesScripts(dossier, modele),
    DublinCoreMetadata: '',
    FullVersionInfo: VERSION_PAGES,
    ExerciseTitle: titreHtml(modele.titre),
    // A word search asks for no crossword filling: it has its own stock instruction.
    Instructions: titreHtml(motsMelesDe(modele)
      ? consigneVariante(s.instructions, 'consigneMotsMeles', langueDuModele(modele, 'jcross'), 'jcross') : s.instructions),
    ReadingText: lectureHtml(modele),
    TopNavBar: navbar(lire(dossier, 'hp7navbar.ht_'), g),
    BottomNavBar: navbar(lire(dossier, 'hp7navbar.ht_'), g, 'BottomNavBar'),
    FinishCaption: s['finish-caption'] || 'Finish',
    FinishWarning: jsString(avertissementFormat(s['finish-warning'], 'jcross', modele.format)).slice(1, -1),
  };
  const f = {
    ...drapeaux,
    Timer: !!modele.minuteur?.actif,
    PreloadImages: false,
    NavButtons: true,
    Reading: !!modele.lecture?.actif,
    Finish: String(s['include-finish']) === '1',
  };
  return { g, v, f };
}

function motsCroises(modele, dossier) {
  const s = modele.jw || {};
  const { g, v, f } = communs(modele, dossier, s);
  const grille = recadrer(modele.grille || []);
  const { cases, horiz, vert } = analyser(grille);
  const numeros = new Map(cases.map((k) => [k.r + ',' + k.c, k.n]));
  const indices = modele.indices || {};
  const sousTitre = sousTitreFormat('jcross', null, String(s['exercise-subtitle'] ?? ''));
  const script = remplacer(lire(dossier, 'jcross7.js_'), {
    '[strLetterArray]': tableau('L', grille, (x) => "'" + dansScript(x) + "'"),
    '[strClueNumArray]': tableau('CL', grille, (_, r, c) => String(numeros.get(r + ',' + c) ?? 0)),
    '[strGuessArray]': tableau('G', grille, () => "''"),
    '[strCorrect]': dansScript(s['guess-correct']),
    '[strIncorrect]': dansScript(s['guess-incorrect']),
    '[strGiveHint]': dansScript(s['next-correct-letter']),
    '[strYourScoreIs]': dansScript(g.your_score_is),
    '[strUserDefined3]': dansScript(g.user_string_3),
    '[strTimesUp]': dansScript(g.times_up),
    '[strEnterCaption]': dansScript(s['enter-caption'] ?? ''),
    '[strHintCaption]': dansScript(g.hint_caption ?? ''),
    '[boolCaseSensitive]': bool(s['case-sensitive']),
    '[PreloadImageList]': '',
  });
  const valeurs = {
    ...v,
    JSJCross7: morceau(script),
    PlainTitle: titreOnglet(modele.titre, sousTitre),
    ExerciseSubtitle: titreHtml(sousTitre),
    StyleSheet: modele.reperes ? morceau(lire(dossier, 'hp7.cs_') + REGLE_REPERES) : morceau(lire(dossier, 'hp7.cs_')),
    EnterCaption: String(s['enter-caption'] ?? ''),
    GridBody: corpsGrille(grille, !!modele.reperes, ((l) => (n) => textePage(l, 'indiceGrille', n))(languePage(modele, 'jcross'))),
    GridDir: sensGrille(grille.map((ligne) => ligne.join(''))),
    CluesAcrossLabel: String(s['clues-across'] ?? ''),
    CluesDownLabel: String(s['clues-down'] ?? ''),
    CluesAcross: lignesIndices(horiz, 'A', indices),
    CluesDown: lignesIndices(vert, 'D', indices),
  };
  const drapeaux = {
    ...f,
    ExerciseSubtitle: sousTitre !== '',
    Hint: String(s['include-hint']) === '1',
    Keypad: String(s['include-keypad']) === '1',
  };
  const page = resoudre(lire(dossier, 'jcross7.ht_'), drapeaux, valeurs);
  return page.split('[ShowHideClueList]').join(String(s['include-clue-list']) === '1' ? '' : ' style="display: none;"');
}

function motsMeles(modele) {
  const dossier = DOSSIER_MOTSMELES;
  const s = modele.jw || {};
  const { g, v, f } = communs(modele, dossier, s);
  const liste = modele.format === 'motsmeles';
  const indices = modele.indices || {};
  const mots = motsDuModele(modele).map(
    (m) => "{m:'" + dansScript(m) + "',d:'" + dansScript(liste ? '' : indices[m] ?? '') + "'}",
  );
  const sousTitre = sousTitreFormat('jcross', 'motsmeles', String(s['exercise-subtitle'] ?? ''));
  const script = remplacer(lire(dossier, 'jcross7.js_'), {
    '[strWsWordArray]': '[' + mots.join(',') + ']',
    '[boolWsReperes]': modele.reperes ? 'true' : 'false',
    '[boolWsListeMots]': liste ? 'true' : 'false',
    '[strCorrect]': dansScript(s['guess-correct']),
    '[strYourScoreIs]': dansScript(g.your_score_is),
    '[strUserDefined1]': dansScript(g.user_string_1),
    '[strUserDefined3]': dansScript(g.user_string_3),
    '[strTimesUp]': dansScript(g.times_up),
  });
  const valeurs = {
    ...v,
    JSJCross7: morceau(script),
    PlainTitle: titreOnglet(modele.titre, sousTitre),
    ExerciseSubtitle: titreHtml(sousTitre),
    StyleSheet: morceau(lire(dossier, 'hp7.cs_') + '\n' + lire(dossier, 'extra.cs_')),
    // The grid is named by the title as text, else by the format's name in the page's language.
    WsGridLabel: attribut(texteTitre(modele.titre) || nomFormat('motsmeles', languePage(modele, 'jcross'))),
    WsListClass: liste ? ' WsMots' : '',
    WsGridDir: sensGrille(motsDuModele(modele)),
  };
  const drapeaux = { ...f, ExerciseSubtitle: sousTitre !== '', Hint: false, Keypad: false };
  return resoudre(lire(dossier, 'jcross7.ht_'), drapeaux, valeurs);
}

export function genererHtm(modele, dossier = DOSSIER_TEMPLATES) {
  if (motsMelesDe(modele)) return motsMeles(modele);
  return motsCroises(modele, dossier);
}
