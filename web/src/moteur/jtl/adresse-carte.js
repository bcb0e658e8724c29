// Apart from the page generator, so that the worksheet (and so the editor's bundle) does not
// carry the generator and its XML parser.

// The folder a card's file sits in, as the model's media list records it: a file registered
// beside the page (folder "") has no folder part; otherwise the kind's default folder.
export function adresseCarte(medias, nomFichier, parDefaut) {
  const liste = Array.isArray(medias) ? medias : [];
  const dossierDe = (m) => (m.dossier === undefined || m.dossier === null ? 'sounds' : String(m.dossier));
  const memes = liste.filter((m) => m && String(m.nom) === nomFichier);
  const dossier = memes.some((m) => dossierDe(m) === parDefaut)
    ? parDefaut
    : memes.length > 0 ? dossierDe(memes[0]) : parDefaut;
  return dossier === '' ? nomFichier : `${dossier}/${nomFichier}`;
}
