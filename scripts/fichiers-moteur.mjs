// The engine's virtual files: every file under web/moteur, keyed "/moteur/<path>", and the
// oral page scripts of web/oral under "/moteur/templates/speak/", as base64 text. Shared by
// the bundle build and the node tests.
import { readdir, readFile } from 'node:fs/promises';
import path from 'node:path';

const ORAL = ['oral.js', 'exercice.js'];

export async function fichiersMoteur(dossier) {
  const table = {};
  async function parcourir(d, prefixe) {
    let entrees;
    try {
      entrees = await readdir(d, { withFileTypes: true });
    } catch (e) {
      if (e.code === 'ENOENT') return;
      throw e;
    }
    entrees.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
    for (const e of entrees) {
      if (e.name.startsWith('.') || e.name.endsWith('.md')) continue;
      const p = path.join(d, e.name);
      if (e.isDirectory()) await parcourir(p, `${prefixe}${e.name}/`);
      else if (e.isFile()) table[`/moteur/${prefixe}${e.name}`] = (await readFile(p)).toString('base64');
    }
  }
  await parcourir(dossier, '');
  // The oral page scripts have one source, beside the engine's folder.
  for (const nom of ORAL) {
    try {
      table[`/moteur/templates/speak/${nom}`] = (await readFile(path.join(dossier, '..', 'oral', nom))).toString('base64');
    } catch (e) {
      if (e.code !== 'ENOENT') throw e;
    }
  }
  return table;
}
