// A gap-fill text cut into its text runs and gaps, apart from the file reader: the editor's
// page script uses it without carrying an XML parser.
const TROU = /\[\[([\s\S]*?)\]\]/g;

// The inside of a gap: answers (trimmed, empty ones dropped), clue, extra word.
export function lireTrou(dedans) {
  const coupe = dedans.indexOf('||');
  const partie = coupe < 0 ? dedans : dedans.slice(0, coupe);
  const indice = coupe < 0 ? '' : dedans.slice(coupe + 2).trim();
  const alternatives = partie.split('|').map((a) => a.trim());
  const reponses = alternatives.filter((a) => a !== '');
  const enTrop = alternatives.length > 1 && alternatives[0] === '' && reponses.length > 0;
  return { type: 'trou', reponses, indice, enTrop };
}

export function decouper(texteExo) {
  const s = String(texteExo ?? '');
  const parties = [];
  let fin = 0;
  for (const m of s.matchAll(TROU)) {
    if (m.index > fin) parties.push({ type: 'texte', contenu: s.slice(fin, m.index) });
    parties.push(lireTrou(m[1]));
    fin = m.index + m[0].length;
  }
  if (fin < s.length) parties.push({ type: 'texte', contenu: s.slice(fin) });
  return parties;
}

export const trous = (texteExo) => decouper(texteExo).filter((p) => p.type === 'trou');
