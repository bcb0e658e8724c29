// Opens an exercise file in its editor the way a teacher does from the home window's
// recent files: the file is put in the settings folder's recent list, then opened from it.
import { writeFile } from 'node:fs/promises';
import path from 'node:path';

export async function ouvrirParLesRecents(v, accueil, chemin, type) {
  const entree = { chemin, date: new Date().toISOString(), nom: path.basename(chemin), type };
  await writeFile(path.join(v.dossiers.config, 'Velmora', 'fichiers-recents.json'), JSON.stringify([entree], null, 2));
  return accueil.evaluer(`__vmCadre.invoquer('recents_ouvrir', { chemin: ${JSON.stringify(chemin)} })`);
}
