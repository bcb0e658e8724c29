// The gaps as the editor sees them in the text: their place, their answers part and clue as
// typed (untrimmed), and the rewriting of one gap.

// The last text read and its gaps: the table, the status line and the checks ask for the
// gaps of the same text of thousands of gaps several times a change.
let dernier = { texte: '', liste: [] };

// Every shortest "[[" … "]]", in order. The list is shared between calls: read it only.
export function trousDuTexte(texte) {
  const t = String(texte ?? '');
  if (t === dernier.texte) return dernier.liste;
  const liste = [];
  for (const m of t.matchAll(/\[\[([\s\S]*?)\]\]/g)) {
    const [reponses, ...reste] = m[1].split('||');
    liste.push(Object.freeze({ debut: m.index, fin: m.index + m[0].length, reponses, indice: reste.join('||') }));
  }
  dernier = { texte: t, liste: Object.freeze(liste) };
  return dernier.liste;
}

export const ecrireTrou = (reponses, indice) => '[[' + reponses + (indice ? '||' + indice : '') + ']]';

// The text with gap n rewritten, or null when there is no such gap.
export function remplacerTrou(texte, n, reponses, indice) {
  const t = trousDuTexte(texte)[n];
  if (!t) return null;
  return texte.slice(0, t.debut) + ecrireTrou(reponses, indice) + texte.slice(t.fin);
}

// The gap whose span holds the cursor (both ends included), or null.
export const trouSous = (texte, curseur) => trousDuTexte(texte).find((t) => curseur >= t.debut && curseur <= t.fin) ?? null;

// The gaps without any non-blank answer.
export const sansReponse = (texte) =>
  trousDuTexte(texte).filter((t) => !t.reponses.split('|').some((r) => r.trim() !== '')).length;
