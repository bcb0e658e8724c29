// The engine's embedded files (page templates, configurations, SCORM schemas), kept out of
// the page script so that an editor paints before anything reads them: fetched, whole, the
// first time the engine looks a file up. The engine's file layer is synchronous, hence the
// synchronous request (same origin, embedded, so it answers at once).
export const TABLE_MOTEUR = 'moteur-fichiers.json';

export function lireTableMoteur(adresse = TABLE_MOTEUR) {
  const requete = new XMLHttpRequest();
  requete.open('GET', adresse, false);
  requete.send();
  if (requete.status !== 200) {
    throw new Error(`Fichiers du moteur illisibles (${adresse} : ${requete.status || 'pas de réponse'})`);
  }
  return JSON.parse(requete.responseText);
}
