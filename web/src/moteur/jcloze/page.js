// The VCloze pupil page: one generator for the eight formats. It builds the gap array and
// the text with its gap elements, and takes the skeleton, script and style of the format.
import * as fs from '../fichiers-virtuels.js';
import { join } from '../chemins.js';
import { lire, resoudre, morceau, DOSSIER_HP7 } from '../gabarits.js';
import { jsString, unicodeJs, nl2br, titreHtml, lectureHtml, echapperIsoles } from '../echappements.js';
import { configGlobale, valeursGlobales, envoi, navbar, VERSION_PAGES } from '../globales.js';
import { entier } from '../nombres.js';
import { sousTitreFormat, titreOnglet } from '../sous-titres.js';
import { avertissementFormat } from '../avertissements-formats.js';
import { consigneDuFormat } from './consigne-indice.js';
import { dansScript, bool, attribut, remplacer } from '../remplacements.js';
import { piecesScripts } from '../pieces.js';
import { decouper, estFormat } from './document.js';
import { langueDuModele, languePage, consigneVariante, textePage } from '../langue-page.js';
import { textesEleves } from '../langues.js';

// Formats with no gaps to fill and check: their own stock instruction replaces the kind's.
const CONSIGNES = { jg: 'consigneGlossaire', fia: 'consigneErreurs', fib: 'consigneCorriger', dictee: 'consigneDictee' };
// Formats that are no gap-fill to the pupil: their name replaces the kind's stock subtitle.
const NOMS_FORMATS = { jg: 'glossaire', fia: 'erreurs', fib: 'erreurs', dictee: 'dictee' };

export const DOSSIER_TEMPLATES = DOSSIER_HP7;
export const DOSSIER_VARIANTES = '/moteur/templates/variantes';

const blanc = (t) => String(t ?? '').trim() === '';
const NBSP = '\u00a0';

// The find-it page's Solution button: the gap-fill texts have no key of their own for it, so
// the matching exercise's button in the page's language names it.
function solutionEnLangue(modele) {
  return textesEleves(langueDuModele(modele, 'jcloze'), 'jmatch').sec['solution-caption'] || 'Solution';
}

// The format a model is generated in: an unknown one is the standard page.
export const formatDe = (modele) => (estFormat(modele && modele.format) ? modele.format : 'standard');

// Where each piece of a format is read from, the variant folder falling back to the core one.
export function pieces(format, dossier = DOSSIER_TEMPLATES) {
  if (format === 'standard') return { skeleton: dossier, script: dossier, style: null };
  const variante = join(DOSSIER_VARIANTES, format);
  const style = fs.existsSync(join(variante, 'extra.cs_')) ? variante : null;
  if (format === 'dictee') return { skeleton: dossier, script: dossier, barre: variante, dictee: variante, style };
  return { skeleton: variante, script: variante, style: format === 'jcdd' ? null : style };
}

export function tableauTrous(liste, format) {
  const lignes = [];
  liste.forEach((t, d) => {
    lignes.push(`I[${d}]=new Array();`, `I[${d}][1]=new Array();`);
    const reponses = t.enTrop && (format === 'fia' || format === 'fib') ? ['', ...t.reponses] : t.reponses;
    reponses.forEach((r, a) => {
      lignes.push(`I[${d}][1][${a}]=new Array();`, `I[${d}][1][${a}][0]=${unicodeJs(r)};`);
    });
    lignes.push(`I[${d}][2]=${blanc(t.indice) ? "''" : unicodeJs(t.indice)};`, '');
  });
  return lignes.join('\n');
}

// The distinct reference answers, in the pupil's alphabetical order.
export function motsDeLaListe(liste) {
  const mots = [...new Set(liste.map((t) => t.reponses[0]).filter((r) => !blanc(r)))];
  return mots.sort((a, b) => a.toLowerCase().localeCompare(b.toLowerCase()));
}

export function listeDeMots(mots) {
  if (!mots.length) return '';
  const n2 = NBSP.repeat(2);
  return n2 + mots.map(echapperIsoles).join(NBSP.repeat(4) + ' ') + n2;
}

const ATTRS_SAISIE = 'autocomplete="off" autocorrect="off" autocapitalize="off" spellcheck="false"';

function boutonIndice(n, t, s, legende, noms) {
  if (String(s['include-clues']) === '0' || blanc(t.indice)) return '';
  const nom = noms ? ` aria-label="${attribut(noms.indice(n + 1))}"` : '';
  return `<button type="button" class="FuncButton" style="line-height: 1.0"${nom} onclick="ShowClue(${n}); return false;">${legende}</button>`;
}

export function lignesDictee(reponse) {
  return Math.max(1, Math.ceil(String(reponse ?? '').length / 70));
}

// `noms`: the screen-reader names of gap n of the total and of its clue button, in the
// page's language; without them a gap is named by its number.
export function corpsTexte(parties, format, s, legende, mots, noms) {
  const taille = entier(s['minimum-gap-size'], 6);
  const listes = String(s['use-drop-down-list']) === '1' && format === 'standard';
  const total = parties.filter((p) => p.type !== 'texte').length;
  const nomTrou = (n) => attribut(noms ? noms.trou(n + 1, total) : String(n + 1));
  let n = -1;
  return parties
    .map((p) => {
      if (p.type === 'texte') return nl2br(p.contenu);
      n++;
      const ref = p.reponses[0] ?? '';
      const indice = boutonIndice(n, p, s, legende, noms);
      if (format === 'glisser' && p.enTrop) return `<span class="GapSpan GapEnTrop" id="GapSpan${n}" hidden></span>`;
      const focus = `onfocus="TrackFocus(${n})" onblur="LeaveGap()"`;
      if (format === 'dictee') {
        return (
          `<span class="GapSpan DicteeSpan" id="GapSpan${n}"><textarea id="Gap${n}" class="GapBox DicteeBox" ` +
          `rows="${lignesDictee(ref)}" ${ATTRS_SAISIE} ${focus} aria-label="${nomTrou(n)}"></textarea></span>` +
          indice +
          `<span class="DicteeCorr" id="Corr${n}" aria-live="polite"></span>`
        );
      }
      if (listes) {
        const options = mots.map((m) => `<option value="${attribut(m)}">${attribut(m)}</option>`).join('');
        return (
          `<span class="GapSpan" id="GapSpan${n}"><select id="Gap${n}" aria-label="${nomTrou(n)}" ${focus}>` +
          `<option value="">&nbsp;</option>${options}</select></span>${indice}`
        );
      }
      const size = Math.max(Number.isFinite(taille) ? taille : 6, ref.length, 1);
      return (
        `<span class="GapSpan" id="GapSpan${n}"><input type="text" id="Gap${n}" class="GapBox" size="${size}" ` +
        `${ATTRS_SAISIE} ${focus} aria-label="${nomTrou(n)}" /></span>${indice}`
      );
    })
    .join('');
}

// The dictation's bar goes before the text's first block.
function avecBarre(skeleton, barre) {
  const repere = '<div id="ClozeDiv">';
  const i = skeleton.indexOf(repere);
  return i < 0 ? skeleton : skeleton.slice(0, i) + barre + skeleton.slice(i);
}

export function genererHtm(modele, dossier = DOSSIER_TEMPLATES) {
  const format = formatDe(modele);
  const s = modele.jc || {};
  const g = { ...configGlobale(modele.g), next_ex_url: s['next-ex-url'] ?? '' };
  const gs = modele.g || {};
  const ou = pieces(format, dossier);
  const parties = decouper(modele.texte);
  const liste = parties.filter((p) => p.type === 'trou');
  const mots = motsDeLaListe(liste);
  const legende = gs['clue-caption'] || '[?]';
  const { drapeaux, valeurs } = envoi(g, s['send-email'], modele.titre);
  let sousTitre = String(s['exercise-subtitle'] ?? '');
  sousTitre = sousTitreFormat('jcloze', NOMS_FORMATS[format] ?? null, sousTitre);
  const oui = (cle) => String(s[cle]) === '1';
  const listes = oui('use-drop-down-list');

  const langue = languePage(modele, 'jcloze');
  // Every format's script starts from the shared part, put in before the markers are filled.
  let script = remplacer(lire(ou.script, 'jcloze7.js_'), {
    '[strJSClozeCommun]': lire(dossier, 'jcloze7-commun.js_'),
    '[strJSClozeTrouver]': format === 'fia' || format === 'fib' ? lire(dossier, 'jcloze7-trouver.js_') : '',
  });
  if (ou.dictee) script += '\n' + lire(ou.dictee, 'dictee7.js_');
  script = remplacer(script, {
    '[strItemArray]': tableauTrous(liste, format),
    '[strCorrect]': dansScript(s['guesses-correct']),
    '[strIncorrect]': dansScript(s['guesses-incorrect']),
    '[strGiveHint]': dansScript(s['next-correct-letter']),
    '[boolCaseSensitive]': bool(s['case-sensitive']),
    '[strYourScoreIs]': dansScript(g.your_score_is),
    '[strUserDefined1]': dansScript(gs['user-string-1']),
    '[strUserDefined2]': dansScript(gs['user-string-2']),
    '[strUserDefined3]': dansScript(gs['user-string-3']),
    '[strMistakeCounter]': dansScript(s['mistake-counter-caption'] ?? 'Mistakes left:'),
    '[strClueCaption]': dansScript(legende),
    '[strTimesUp]': dansScript(g.times_up),
    '[PreloadImageList]': '',
    '[strDicteeAvert]': dansScript(s['finish-warning']),
    '[boolFindItB]': String(format === 'fib'),
    '[strNomTrou]': dansScript(textePage(langue, 'trou')),
  });
  let skeleton = lire(ou.skeleton, 'jcloze7.ht_');
  if (ou.barre) skeleton = avecBarre(skeleton, lire(ou.barre, 'dictee-barre.ht_'));
  let style = lire(dossier, 'hp7.cs_');
  if (ou.style) style += '\n' + lire(ou.style, 'extra.cs_');
  const tout = String(gs['user-string-2'] ?? '').trim();

  const v = {
    ...valeursGlobales(g),
    ...valeurs,
    ...piecesScripts(dossier, modele),
    JSJCloze7: morceau(script),
    DicteeTout: tout || '\u{1F50A} \u25B6 1 \u2192 2 \u2192 3',
    DublinCoreMetadata: '',
    PlainTitle: titreOnglet(modele.titre, sousTitre),
    FullVersionInfo: VERSION_PAGES,
    ExerciseTitle: titreHtml(modele.titre),
    ExerciseSubtitle: titreHtml(sousTitre),
    Instructions: titreHtml(Object.hasOwn(CONSIGNES, format)
      ? consigneVariante(s.instructions, CONSIGNES[format], langueDuModele(modele, 'jcloze'), 'jcloze') : consigneDuFormat(format, s.instructions)),
    ReadingText: lectureHtml(modele),
    StyleSheet: morceau(style),
    TopNavBar: navbar(lire(dossier, 'hp7navbar.ht_'), g),
    BottomNavBar: navbar(lire(dossier, 'hp7navbar.ht_'), g, 'BottomNavBar'),
    ClozeBody: corpsTexte(parties, format, s, legende, mots, {
      trou: (i, total) => textePage(langue, 'trou', i, total),
      indice: (i) => textePage(langue, 'indiceTrou', i),
    }),
    WordList: listeDeMots(mots),
    FinishCaption: s['finish-caption'] || 'Finish',
    SolutionCaption: s['solution-caption'] || solutionEnLangue(modele),
    FinishWarning: jsString(avertissementFormat(s['finish-warning'], 'jcloze', format)).slice(1, -1),
  };
  const f = {
    ...drapeaux,
    Timer: !!modele.minuteur?.actif,
    PreloadImages: false,
    NavButtons: true,
    ExerciseSubtitle: sousTitre !== '',
    Reading: !!modele.lecture?.actif,
    Hint: oui('include-hint') && !['dictee', 'fia', 'jg'].includes(format),
    WordList: oui('include-word-list') && format !== 'dictee',
    Finish: oui('include-finish') && format !== 'jg',
    Keypad: oui('include-keypad') && !listes,
    MistakeCounter: String(s['include-mistake-counter']) !== '0',
    Compteur: String(s['include-mistake-counter']) !== '0' && (format === 'fia' || format === 'fib'),
    Verifier: format !== 'fia' && format !== 'jg',
    Solution: format === 'fia',
    Banque: format === 'glisser',
  };
  return resoudre(skeleton, f, v);
}
