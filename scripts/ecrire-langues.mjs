// Writes the pupil-language configuration files web/moteur/cfg-langues/<code>.cfg from the
// translation tables scripts/langues/<code>.mjs, with the engine's own configuration writer.
// Each file has the base configuration's keys, in its order, for the sections its table
// names: the texts from the table, every other value (flags, sizes, colours, addresses)
// and the texts without any letter (arrows, marks) from the base file.
// A table must translate every text of its sections and nothing else.
//
// Usage: node scripts/ecrire-langues.mjs          (writes the 24 files)
//        node scripts/ecrire-langues.mjs --verifier (fails when a file differs)
import { readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { fichiersMoteur } from './fichiers-moteur.mjs';
import { installerFichiers } from '../web/src/moteur/fichiers-virtuels.js';
import { lireCfg, octetsCfg, SECTIONS, CHEMIN_BASE } from '../web/src/moteur/defauts.js';
import { LISTE, estTexte } from '../web/src/moteur/langues.js';

const racine = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const DOSSIER = path.join(racine, 'web/moteur/cfg-langues');

// Sections outside the engine's seven that a table may carry; readers ignore them.
const INFORMATIVES = new Set(['translation']);

const aDesLettres = (v) => /\p{L}/u.test(v);
const bords = (v) => [/^\s*/.exec(v)[0], /\s*$/.exec(v)[0]];

function fichierLangue(code, table, base) {
  const presentes = SECTIONS.filter((s) => Object.hasOwn(table, s));
  const cfg = {};
  for (const s of presentes) {
    const traduits = table[s];
    const section = {};
    for (const [k, v] of Object.entries(base[s])) {
      if (!estTexte(k, v) || !aDesLettres(v)) {
        section[k] = v;
        continue;
      }
      const t = traduits[k];
      if (typeof t !== 'string' || !estTexte(k, t)) throw new Error(`${code} : ${s}/${k} n'est pas traduit`);
      // Page scripts glue a value after "Your score is " and the like.
      if (bords(t).join('|') !== bords(v).join('|')) throw new Error(`${code} : ${s}/${k} n'a pas les espaces de bord de l'anglais`);
      section[k] = t;
    }
    for (const k of Object.keys(traduits)) {
      if (!(k in section) || section[k] !== traduits[k]) throw new Error(`${code} : ${s}/${k} n'est pas un texte de la section`);
    }
    cfg[s] = section;
  }
  const autres = Object.keys(table).filter((s) => !SECTIONS.includes(s));
  for (const s of autres) {
    if (!INFORMATIVES.has(s)) throw new Error(`${code} : section inconnue ${s}`);
    cfg[s] = table[s];
  }
  return octetsCfg(cfg, [...presentes, ...autres]);
}

// code -> bytes of its file, for the 24 languages other than English.
export async function fichiersLangues() {
  installerFichiers(await fichiersMoteur(path.join(racine, 'web/moteur')));
  const base = lireCfg(CHEMIN_BASE);
  const fichiers = new Map();
  for (const [code] of LISTE) {
    if (code === 'en') continue;
    const { default: table } = await import(pathToFileURL(path.join(racine, 'scripts/langues', code + '.mjs')).href);
    fichiers.set(code, fichierLangue(code, table, base));
  }
  return fichiers;
}

export const cheminFichier = (code) => path.join(DOSSIER, code + '.cfg');

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const verifier = process.argv.includes('--verifier');
  const differents = [];
  for (const [code, octets] of await fichiersLangues()) {
    if (verifier) {
      const actuel = await readFile(cheminFichier(code)).catch(() => null);
      if (!actuel || !actuel.equals(octets)) differents.push(code);
    } else {
      await writeFile(cheminFichier(code), octets);
    }
  }
  if (differents.length) {
    console.error('Fichiers de langue à réécrire : ' + differents.join(', '));
    process.exit(1);
  }
}
