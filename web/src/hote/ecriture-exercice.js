// What saving an exercise writes, and what it copies beside: the file's bytes, its title (the
// proposed name), its map picture and its media, all from one state of the model. From the
// model's JSON text, in the worker (ecrireHorsFil), the bytes go to the host past the command
// bridge and the command names their ticket {envoi}; from the model itself, they go as base64
// text {contenuB64}.
import { entree, imageJmmDe, listeMedias } from './exercices.js';
import { versBase64 } from './base64.js';
import { envoyerOctets } from './envoi.js';

function accompagnement(type, modele) {
  return { titre: modele && modele.titre, imageJmm: imageJmmDe(type, modele), medias: listeMedias(modele) };
}

export async function ecritureSurPlace(type, modele) {
  const octets = await entree(type).ecrire(modele);
  return { contenu: { contenuB64: versBase64(octets) }, ...accompagnement(type, modele) };
}

export const modeleDeJson = (json) => JSON.parse(new TextDecoder().decode(json));

// The file's bytes `octets`, written from `modele`, sent with the window's secret `jeton`.
export async function ecritureEnvoyee(type, modele, octets, jeton) {
  return { contenu: { envoi: await envoyerOctets(octets, jeton) }, ...accompagnement(type, modele) };
}
