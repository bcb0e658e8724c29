// Numbers the pages take from the teacher's texts: weights, percentages, counts.

// A decimal text read as a number; `defaut` when empty or not finite.
export function nombre(texte, defaut) {
  const t = String(texte ?? '').trim();
  if (t === '') return defaut;
  const v = Number(t);
  return Number.isFinite(v) ? v : defaut;
}

// A whole number read from the start of the text ("12 s" gives 12); `defaut` when none.
export function entier(texte, defaut) {
  const m = /^[+-]?\d+/.exec(String(texte ?? '').trim());
  return m ? parseInt(m[0], 10) : defaut;
}
