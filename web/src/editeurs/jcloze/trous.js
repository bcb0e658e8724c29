// The gaps as the editor sees them in the text: their place, their answers part and clue as
// typed (untrimmed), and the rewriting of one gap.
import { bornesDifference } from './difference.js';

// The last text read and its gaps: the table, the status line and the checks ask for the
// gaps of the same text of thousands of gaps several times a change.
let dernier = { texte: '', liste: [] };

const TROU = /\[\[([\s\S]*?)\]\]/g;

function trouDe(m, decalage = 0) {
  const [reponses, ...reste] = m[1].split('||');
  return Object.freeze({ debut: m.index + decalage, fin: m.index + decalage + m[0].length, reponses, indice: reste.join('||') });
}

// The gaps of `t`, knowing those of `ancien`: a key changes one run of the text, and only the
// gaps from there are looked for again until they fall back in step with the old ones, which
// follow moved. Reading the whole text again takes longer than a frame at thousands of gaps.
function relire(ancien, liste, t) {
  const { debut, fin } = bornesDifference(ancien, t);
  const delta = t.length - ancien.length;
  const finNouvelle = t.length - fin;
  // The gaps that end before the change stay; reading starts after the last of them.
  let garde = 0;
  while (garde < liste.length && liste[garde].fin <= debut) garde++;
  const nouvelle = liste.slice(0, garde);
  const re = new RegExp(TROU.source, 'g');
  re.lastIndex = garde ? liste[garde - 1].fin : 0;
  let k = garde;
  for (let m; (m = re.exec(t));) {
    if (m.index >= finNouvelle) {
      // Past the change, a gap the old text had at the same place: the rest are the old ones.
      while (k < liste.length && liste[k].debut < m.index - delta) k++;
      if (k < liste.length && liste[k].debut === m.index - delta) {
        for (; k < liste.length; k++) {
          const a = liste[k];
          nouvelle.push(delta ? Object.freeze({ debut: a.debut + delta, fin: a.fin + delta, reponses: a.reponses, indice: a.indice }) : a);
        }
        return nouvelle;
      }
    }
    nouvelle.push(trouDe(m));
  }
  return nouvelle;
}

// Every shortest "[[" … "]]", in order. The list is shared between calls: read it only.
export function trousDuTexte(texte) {
  const t = String(texte ?? '');
  if (t === dernier.texte) return dernier.liste;
  const liste = dernier.texte && dernier.liste.length ? relire(dernier.texte, dernier.liste, t)
    : Array.from(t.matchAll(TROU), (m) => trouDe(m));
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
