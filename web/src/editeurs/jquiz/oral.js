// The quiz's sentences for oral practice: at most one per question, in question order,
// each kept once (compared ignoring case).

const MARQUEUR = /_{2,}|\.\.\.|…/;
const mots = (t) => t.split(' ').filter((m) => m !== '').length;
const plat = (t) => String(t ?? '').replace(/\s+/g, ' ').trim();

function phraseDe(question) {
  const texte = plat(question.texte);
  const justes = (question.reponses || []).filter((r) => r.correct && String(r.texte ?? '').trim() !== '');
  const premiere = justes.length ? plat(justes[0].texte) : '';
  if (premiere && MARQUEUR.test(texte)) return texte.replace(MARQUEUR, premiere);
  if (mots(premiere) >= 2) return premiere;
  if (mots(texte) >= 3 && !texte.endsWith('?')) return texte;
  return '';
}

export function phrasesDuQuiz(modele) {
  const vues = new Set();
  const phrases = [];
  for (const q of (modele && modele.questions) || []) {
    const p = phraseDe(q);
    const cle = p.toLowerCase();
    if (p === '' || vues.has(cle)) continue;
    vues.add(cle);
    phrases.push(p);
  }
  return phrases;
}
