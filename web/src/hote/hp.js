// The host API object `hp`, assembled from groups of members. A group is a function
// (hp, contexte) -> { member: value }; members that need another member reach it through
// hp at call time. Groups of later areas (output, AI, updates, units) are added to the
// list given by the page entry, without changes here.
export function assemblerHp(groupes, contexte) {
  const hp = {};
  for (const groupe of groupes) {
    for (const [nom, valeur] of Object.entries(groupe(hp, contexte))) {
      if (Object.hasOwn(hp, nom)) throw new Error(`Membre de hp défini deux fois : ${nom}`);
      hp[nom] = valeur;
    }
  }
  return hp;
}
