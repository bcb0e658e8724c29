// The assistant's answers: the JSON that a language model sends back, checked per exercise
// kind and turned into the kind's model records, then put into an open exercise. Every check
// runs before the first change, so a refused answer leaves the model as it was.
import { T } from '../langue/langue.js';
import { questionVide } from './jquiz/document.js';
import { grilleVide } from './jcross/grille.js';

const TAILLE_GRILLE = 15;

const estTexte = (v) => typeof v === 'string';
const rempli = (v) => estTexte(v) && v.trim() !== '';
const estObjet = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
// A value as text; a missing or false value is the empty text.
const enTexte = (v) => (v === undefined || v === null || v === false ? '' : String(v));
const liste = (v) => (Array.isArray(v) ? v : []);

// The inside of the first code fence (an optional lower-case "json" after its backticks), or
// the whole answer; trimmed either way.
const CLOTURE = /```(?:json)?\s*([\s\S]*?)```/;
export function sansBalises(reponse) {
  const texte = enTexte(reponse);
  const m = CLOTURE.exec(texte);
  return (m ? m[1] : texte).trim();
}

export function parseJson(reponse) {
  let v;
  try {
    v = JSON.parse(sansBalises(reponse));
  } catch {
    throw new Error(T("La réponse n'est pas du JSON valide."));
  }
  if (!estObjet(v)) throw new Error(T("La réponse n'est pas un objet JSON."));
  return v;
}

function listeNonVide(objet, cle) {
  const v = objet[cle];
  if (!Array.isArray(v) || v.length === 0) throw new Error(T('La réponse ne contient pas de tableau "{0}" non vide.', cle));
  return v;
}

// A list kind: the new items follow the existing ones, or take their place when replacing or
// when the exercise is still empty (a new document's blank item goes too).
function ajouterALaListe(m, cle, vide, items, remplacer) {
  const garder = !remplacer && !vide(m);
  m[cle] = [...(garder ? liste(m[cle]) : []), ...items];
  return { ajoutes: items.length, remplace: !!remplacer };
}

const jquiz = {
  depuisJson(reponse) {
    const questions = listeNonVide(parseJson(reponse), 'questions');
    return questions.map((q) => {
      const reponses = estObjet(q) && Array.isArray(q.answers) ? q.answers.slice(0, 4) : null;
      // The first answer is the correct one: it must be there, and one other with it.
      if (!reponses || !rempli(q.question) || !rempli(reponses[0]) || reponses.filter(rempli).length < 2) {
        throw new Error(T('Une question est incomplète (il faut "question" et au moins 2 "answers" non vides).'));
      }
      const question = questionVide();
      question.texte = q.question.trim();
      question.reponses = reponses.map((r, i) => ({
        texte: enTexte(r).trim(),
        feedback: i === 0 ? enTexte(q.feedback) : '',
        correct: i === 0,
        pct: '0',
        mc: true,
      }));
      return question;
    });
  },
  vide: (m) => !liste(m.questions).some((q) => q && (rempli(q.texte) || liste(q.reponses).some((r) => r && rempli(r.texte)))),
  appliquer: (m, questions, remplacer) => ajouterALaListe(m, 'questions', jquiz.vide, questions, remplacer),
};

// Gaps in order: every "[[" is closed by a "]]" before the next "[[", and no "]]" stands alone.
function trous(texte) {
  const dedans = [];
  let ouvert = -1;
  for (let i = 0; i < texte.length;) {
    const deux = texte.slice(i, i + 2);
    if (deux === '[[' || deux === ']]') {
      if ((deux === '[[') !== (ouvert < 0)) return null;
      if (deux === ']]') dedans.push(texte.slice(ouvert, i));
      ouvert = deux === '[[' ? i + 2 : -1;
      i += 2;
    } else {
      i++;
    }
  }
  return ouvert < 0 && dedans.length ? dedans : null;
}

const jcloze = {
  depuisJson(reponse) {
    const { text } = parseJson(reponse);
    if (!rempli(text)) throw new Error(T('La réponse ne contient pas de champ "text" non vide.'));
    const gaps = trous(text);
    if (!gaps) throw new Error(T('Le texte doit contenir des trous [[...]] équilibrés (aucun trouvé ou mal fermés).'));
    if (gaps.some((g) => g.trim() === '')) throw new Error(T('Un trou est vide : [[...]] doit contenir au moins une réponse.'));
    return { texte: text };
  },
  vide: (m) => !rempli(m.texte),
  appliquer(m, donnees, remplacer) {
    m.texte = remplacer || jcloze.vide(m) ? donnees.texte : `${m.texte}\n\n${donnees.texte}`;
    return { ajoutes: donnees.texte.split('[[').length - 1, remplace: !!remplacer };
  },
};

const jmatch = {
  depuisJson(reponse) {
    const r = parseJson(reponse);
    const paires = listeNonVide(r, 'pairs').map((p) => {
      if (!estObjet(p) || !rempli(p.left) || !rempli(p.right)) {
        throw new Error(T('Une paire est incomplète (il faut "left" et "right" non vides).'));
      }
      return { g: p.left.trim(), gfixe: true, d: p.right.trim(), dfixe: false };
    });
    const distracteurs = liste(r.distracteurs).filter(rempli).map((d) => ({ g: '', gfixe: true, d: d.trim(), dfixe: false }));
    return [...paires, ...distracteurs];
  },
  vide: (m) => !liste(m.paires).some((p) => p && (rempli(p.g) || rempli(p.d))),
  appliquer: (m, paires, remplacer) => ajouterALaListe(m, 'paires', jmatch.vide, paires, remplacer),
};

// The cleaned crossword word: upper case, letters A to Z only (accents and digits go).
const motNettoye = (mot) => mot.toUpperCase().replace(/[^A-Z]/g, '');
const entierEnTete = (v) => parseInt(enTexte(v), 10);

const jcross = {
  depuisJson(reponse) {
    const mots = listeNonVide(parseJson(reponse), 'words');
    const grille = grilleVide(TAILLE_GRILLE, TAILLE_GRILLE);
    // The directions of the words already through each cell.
    const sens = grilleVide(TAILLE_GRILLE, TAILLE_GRILLE);
    const indices = {};
    for (const item of mots) {
      if (!estObjet(item) || !rempli(item.word) || !rempli(item.clue)) throw new Error(T('Un mot est incomplet (il faut "word" et "clue").'));
      const mot = motNettoye(item.word);
      if (mot.length < 2) throw new Error(T('Le mot "{0}" est trop court (2 lettres minimum après nettoyage).', item.word));
      if (Object.hasOwn(indices, mot)) throw new Error(T('Le mot "{0}" est en double.', mot));
      const ligne = entierEnTete(item.row);
      const colonne = entierEnTete(item.col);
      const dans = (n) => n >= 1 && n <= TAILLE_GRILLE;
      if (!dans(ligne) || !dans(colonne)) throw new Error(T('Le mot "{0}" est hors de la grille 15x15.', mot));
      const bas = item.dir === 'down';
      if ((bas ? ligne : colonne) + mot.length - 1 > TAILLE_GRILLE) throw new Error(T('Le mot "{0}" dépasse la grille 15x15.', mot));
      const cases = [...mot].map((lettre, k) => ({ lettre, r: ligne - 1 + (bas ? k : 0), c: colonne - 1 + (bas ? 0 : k) }));
      for (const { lettre, r, c } of cases) {
        if (grille[r][c] !== '' && grille[r][c] !== lettre) {
          throw new Error(T('Croisement incohérent pour "{0}" (case {1},{2} : {3} vs {4}).', mot, r + 1, c + 1, grille[r][c], lettre));
        }
      }
      const d = bas ? 'b' : 'a';
      if (cases.some(({ r, c }) => sens[r][c].includes(d))) {
        throw new Error(T('Le mot "{0}" chevauche un autre mot dans le même sens.', mot));
      }
      for (const { lettre, r, c } of cases) {
        grille[r][c] = lettre;
        sens[r][c] += d;
      }
      indices[mot] = item.clue.trim();
    }
    return { grille, indices, horsGrille: [] };
  },
  vide: (m) => liste(m.grille).every((l) => liste(l).every((v) => v === '')) && Object.keys(m.indices ?? {}).length === 0,
  appliquer(m, donnees, remplacer) {
    if (!remplacer && !jcross.vide(m)) {
      throw new Error(T("La grille contient déjà des mots : insertion refusée sans remplacement (rien n'a été modifié)."));
    }
    Object.assign(m, { grille: donnees.grille, indices: donnees.indices, horsGrille: [] });
    return { ajoutes: Object.keys(donnees.indices).length, remplace: !!remplacer };
  },
};

// Blank segments are kept as given (the prompt lets a space be a segment of its own).
const jmix = {
  depuisJson(reponse) {
    const r = parseJson(reponse);
    const { segments } = r;
    if (!Array.isArray(segments) || segments.length < 2 || !segments.every(estTexte)) {
      throw new Error(T('Le champ "segments" doit contenir au moins 2 chaînes non vides.'));
    }
    if (segments.join('').trim() === '') throw new Error(T('La phrase reconstituée est vide.'));
    return { segments: [...segments], alternatives: liste(r.alternatives).filter(rempli).map((a) => a.trim()) };
  },
  vide: (m) => !liste(m.segments).some(rempli) && liste(m.alternatives).length === 0,
  appliquer(m, donnees, remplacer) {
    if (!remplacer && !jmix.vide(m)) {
      throw new Error(T("Une phrase est déjà saisie : insertion refusée sans remplacement (rien n'a été modifié)."));
    }
    m.segments = donnees.segments;
    m.alternatives = donnees.alternatives;
    return { ajoutes: donnees.segments.length, remplace: !!remplacer };
  },
};

const jtl = {
  depuisJson(reponse) {
    return listeNonVide(parseJson(reponse), 'events').map((e, i) => {
      if (!estObjet(e) || !rempli(e.date) || !rempli(e.label)) {
        throw new Error(T("L'événement {0} est incomplet (il faut \"date\" et \"label\").", i + 1));
      }
      return { date: e.date.trim(), label: e.label.trim(), image: null, son: null, ordre: i };
    });
  },
  vide: (m) => !liste(m.evenements).some((e) => e && (rempli(e.date) || rempli(e.label))),
  appliquer: (m, evenements, remplacer) => ajouterALaListe(m, 'evenements', jtl.vide, evenements, remplacer),
};

export const REPONSES = { jquiz, jcloze, jmatch, jcross, jmix, jtl };
