// Sentences of the VMix editor: splitting a typed sentence into parts, the entries of the
// sentence selector, and the words whose capital the teacher is asked about.

// Into words: each run of letters, digits, apostrophes and hyphens is a part, every other
// character that is not white space a part of its own. Into letters: every character.
export function decouper(phrase, enLettres) {
  const t = String(phrase ?? '');
  if (enLettres) return [...t.replace(/\s+/g, '')];
  return t.match(/[\p{L}\p{N}\p{M}'’-]+|[^\s\p{L}\p{N}\p{M}'’-]/gu) || [];
}

// "2 / 3 — the parts joined", cut to 40 characters.
export function entreeSelecteur(segments, i, total) {
  const tete = `${i + 1} / ${total}`;
  const parties = (segments || []).filter((s) => String(s ?? '').trim() !== '');
  if (!parties.length) return tete;
  const texte = parties.join(' ').trim();
  return `${tete} — ${texte.length > 40 ? texte.slice(0, 40) + '…' : texte}`;
}

// Begins with an upper-case letter, holds no other, and is not the single letter "I".
export function aMajuscule(mot) {
  const t = String(mot ?? '').trim();
  if (t === 'I' || !/^\p{Lu}/u.test(t)) return false;
  return !/\p{Lu}/u.test([...t].slice(1).join(''));
}

export function sansMajuscule(mot) {
  const t = String(mot ?? '').trim();
  const [premiere, ...reste] = [...t];
  return (premiere || '').toLowerCase() + reste.join('');
}
