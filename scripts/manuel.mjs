// Writes the seven manual pages from one page frame (look and print rules, web/src/manuel/
// page.html) and one text per language (web/src/manuel/<code>.html). A text starts with the
// line "<!-- titre: ... -->"; in it, "{img}" names the language's screenshot folder and the
// empty "<nav class="sommaire"></nav>" is filled with links to the text's chapters.
import { readFile, writeFile, mkdir } from 'node:fs/promises';
import path from 'node:path';

export const LANGUES = ['fr', 'en', 'de', 'es', 'it', 'pt', 'nl'];

export const nomPage = (code) => (code === 'fr' ? 'manuel-utilisateur.html' : `manuel-utilisateur-${code}.html`);
export const dossierImages = (code) => (code === 'fr' ? 'images' : `images-${code}`);

const TITRE = /^<!--\s*titre:\s*(.*?)\s*-->\n/;
const CHAPITRE = /<h2 id="([a-z0-9-]+)">([\s\S]*?)<\/h2>/g;
const SOMMAIRE = /<nav class="sommaire">(<h2>[^<]*<\/h2>)?<\/nav>/;

export function assembler(cadre, code, texte) {
  const t = TITRE.exec(texte);
  if (!t) throw new Error(`manuel ${code} : ligne de titre absente`);
  let corps = texte.slice(t[0].length).split('{img}').join(dossierImages(code));
  const liens = [...corps.matchAll(CHAPITRE)].map((m) => `<li><a href="#${m[1]}">${m[2]}</a></li>`);
  corps = corps.replace(SOMMAIRE, (tout, entete = '') => `<nav class="sommaire">${entete}<ol>${liens.join('')}</ol></nav>`);
  // split/join: the texts must not be read as replacement patterns.
  return cadre.split('{{langue}}').join(code).split('{{titre}}').join(t[1]).split('{{corps}}').join(corps.trim());
}

export async function ecrireManuel(sources, sortie) {
  const cadre = await readFile(path.join(sources, 'page.html'), 'utf8');
  await mkdir(sortie, { recursive: true });
  for (const code of LANGUES) {
    const texte = await readFile(path.join(sources, `${code}.html`), 'utf8');
    await writeFile(path.join(sortie, nomPage(code)), assembler(cadre, code, texte));
  }
}
