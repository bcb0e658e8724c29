// The engine's embedded files (page templates, configurations, SCORM schemas), kept out of
// the page script so that an editor paints before anything reads them. The few an editor
// reads as it starts come inline (virtuel:moteur-premiers); the whole table is fetched once
// the page has loaded, and only a look-up made before that fetch ends reads it at once.
export const TABLE_MOTEUR = 'moteur-fichiers.json';

// The engine's file layer is synchronous, hence a synchronous request here (same origin,
// embedded). Kept for look-ups that come before the read-ahead: while the page waits on it,
// the host's event loop must be free, so nothing at start-up may take this path.
export function lireTableMoteur(adresse = TABLE_MOTEUR) {
  const requete = new XMLHttpRequest();
  requete.open('GET', adresse, false);
  requete.send();
  if (requete.status !== 200) {
    throw new Error(`Fichiers du moteur illisibles (${adresse} : ${requete.status || 'pas de réponse'})`);
  }
  return JSON.parse(requete.responseText);
}

// The table read ahead of need, without holding the page: null when it cannot be had (a
// later look-up then reads it as above).
export async function prechargerTableMoteur(adresse = TABLE_MOTEUR) {
  try {
    const reponse = await fetch(adresse);
    return reponse.ok ? await reponse.json() : null;
  } catch {
    return null;
  }
}
