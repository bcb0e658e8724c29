// What a reader could not take from a damaged file. The list lives beside the model the
// reader returned, never inside it, so nothing of it is ever written back.
const omissions = new WeakMap();

// One skipped part, { genre, ... }: 'octets' (damaged bytes, with the first and last line),
// 'structure' (the parser had to repair the file), 'elements' (records of a list left out or
// emptied, with their number).
export function noterOmission(modele, omission) {
  if (!modele || typeof modele !== 'object') return;
  if (!omissions.has(modele)) omissions.set(modele, []);
  omissions.get(modele).push(omission);
}

export function omissionsDe(modele) {
  return (modele && typeof modele === 'object' && omissions.get(modele)) || [];
}
