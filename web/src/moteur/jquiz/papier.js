// The VQuiz worksheet: one item per question that has an answer, multiple-choice options in
// a random order (the right one is never systematically first); version B draws new option
// orders and a new order of the questions, and its key follows them.
import {
  estBlanc, francais, melanger, nombreVersions, numeroter, texteBrut, titreOu, titreVersion, version,
} from '../papier/commun.js';

// Short answer and hybrid questions; the others offer their answers as options.
const COURTES = new Set(['2', '3']);

function itemQuestion(q, alea) {
  const gardees = (Array.isArray(q.reponses) ? q.reponses : []).filter((r) => r && !estBlanc(texteBrut(r.texte)));
  if (!gardees.length) return null;
  const question = texteBrut(q.texte);
  if (COURTES.has(String(q.type))) {
    return {
      kind: 'shortAnswer', number: 0, question,
      reponses: gardees.filter((r) => r.correct).map((r) => texteBrut(r.texte)),
    };
  }
  const options = melanger(gardees.map((r) => ({ texte: texteBrut(r.texte), juste: !!r.correct })), alea);
  return {
    kind: 'multipleChoice', number: 0, question,
    options: options.map((o) => o.texte),
    correct: options.flatMap((o, i) => (o.juste ? [i] : [])),
  };
}

// The option at new position k is the one at old position ordre[k]; the right positions
// follow their options, in the order of the old list.
function autreOrdre(item, alea) {
  if (item.kind !== 'multipleChoice') return { ...item };
  const ordre = melanger(item.options.map((_, i) => i), alea);
  const nouvelle = (ancienne) => ordre.indexOf(ancienne);
  return { ...item, options: ordre.map((i) => item.options[i]), correct: item.correct.map(nouvelle) };
}

function ecoute(m) {
  const son = m && m.son;
  if (!son || !son.actif || estBlanc(son.fichier)) return null;
  const n = Number.parseInt(String(son.ecoutes ?? ''), 10);
  return { fichier: String(son.fichier), ecoutes: Number.isFinite(n) && n >= 0 && n <= 0xffffffff ? n : 0 };
}

export function printVersions(m, n, alea = Math.random, { T = francais } = {}) {
  const questions = Array.isArray(m && m.questions) ? m.questions : [];
  const items = questions.map((q) => itemQuestion(q || {}, alea)).filter(Boolean);
  const titre = titreOu(m && m.titre, T('Exercice'));
  const instructions = m && m.jq ? texteBrut(m.jq.instructions) : null;
  const audio = ecoute(m);
  const versions = [version({ title: titre, instructions, items: numeroter(items), module: 'VQuiz', audio })];
  if (nombreVersions(n) === 2) {
    const b = melanger(items.map((it) => autreOrdre(it, alea)), alea);
    versions.push(version({ title: titreVersion(titre, 1), instructions, items: numeroter(b), module: 'VQuiz', audio }));
  }
  return versions;
}
