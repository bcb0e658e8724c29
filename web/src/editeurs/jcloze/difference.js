// The one run two texts differ by: the length of their common start and of their common end
// (the end never reaching into the start). A key, an undo or a gap's field changes one run, and
// at thousands of gaps only that run may be read or written again.
export function bornesDifference(ancien, nouveau) {
  const court = Math.min(ancien.length, nouveau.length);
  let debut = 0;
  while (debut < court && ancien.charCodeAt(debut) === nouveau.charCodeAt(debut)) debut++;
  let fin = 0;
  while (fin < court - debut
    && ancien.charCodeAt(ancien.length - 1 - fin) === nouveau.charCodeAt(nouveau.length - 1 - fin)) fin++;
  return { debut, fin };
}
