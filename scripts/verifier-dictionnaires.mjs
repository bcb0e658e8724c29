// Checks the interface dictionaries web/langue-<code>.js against the texts of the pages:
//  - every key passed to T("…") (or the editor base's alias trad("…")) as a literal, and every
//    text marked aTraduire("…") where it is defined to be handed to T in a variable, in the
//    scripts under web/ and in the pages' inline scripts;
//  - every static French text of the pages under web/: text nodes (outside script, style and
//    textarea), the document title and the title, placeholder, aria-label and alt attributes,
//    looked up as traduirePage does, white space trimmed;
//  - the configuration dialog's tab names, help texts, field labels and list labels, read from
//    config-spec.js for every kind.
//  - the menu labels of every kind and the About text, built by the menus module itself.
// It fails when a script hands T a text in a variable without a comment naming aTraduire on
// the call's line or the one above (the note that its texts are marked, or read as above),
// when a dictionary lacks one of them (or leaves it empty), when the dictionaries do
// not hold the same keys, or when a translation does not keep exactly its key's set of
// placeholders {0}, {1}, …
// Texts without any letter, product names and elements marked translate="no" are not looked
// up. The engine's templates (moteur/ at the top), the manuals (one per language) and the oral
// recogniser's libraries are not interface texts; the engine's checks before a page is made
// (src/moteur/*/verifier.js) ask the teacher, so their texts are.
//
// Usage: node scripts/verifier-dictionnaires.mjs [web folder]
import { readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import vm from 'node:vm';
import { JSDOM } from 'jsdom';

export const CODES = ['de', 'en', 'es', 'it', 'nl', 'pt'];
const NOMS_PROPRES = new Set(['Velmora']);
const DOSSIERS_EXCLUS = new Set(['moteur', 'manuel', 'gen', 'lib', 'node_modules']);
const ATTRIBUTS = ['title', 'placeholder', 'aria-label', 'alt'];
const IGNORES = new Set(['SCRIPT', 'STYLE', 'TEXTAREA']);

async function fichiers(dossier, moteur = false) {
  const liste = [];
  for (const e of await readdir(dossier, { withFileTypes: true })) {
    if (e.name.startsWith('.')) continue;
    const chemin = path.join(dossier, e.name);
    if (e.isDirectory()) {
      if (!DOSSIERS_EXCLUS.has(e.name)) liste.push(...(await fichiers(chemin, moteur)));
      else if (e.name === 'moteur' && path.basename(dossier) === 'src') liste.push(...(await fichiers(chemin, true)));
    } else if (e.isFile() && (!moteur || e.name === 'verifier.js')) {
      liste.push(chemin);
    }
  }
  return liste.sort();
}

// Reads the string literal that starts at texte[i] (a quote); answers [value, end] or null.
function litteral(texte, i) {
  const q = texte[i];
  let r = '';
  for (let j = i + 1; j < texte.length; j++) {
    const c = texte[j];
    if (c === q) return [r, j + 1];
    if (q === '`' && c === '$' && texte[j + 1] === '{') return null;  // not a fixed text
    if ((c === '\n' || c === '\r') && q !== '`') return null;
    if (c !== '\\') {
      r += c;
      continue;
    }
    const d = texte[++j];
    const simples = { n: '\n', t: '\t', r: '\r', b: '\b', f: '\f', v: '\v', 0: '\0' };
    if (d in simples) r += simples[d];
    else if (d === 'u' && texte[j + 1] === '{') {
      const fin = texte.indexOf('}', j);
      r += String.fromCodePoint(parseInt(texte.slice(j + 2, fin), 16));
      j = fin;
    } else if (d === 'u') {
      r += String.fromCharCode(parseInt(texte.slice(j + 1, j + 5), 16));
      j += 4;
    } else if (d === 'x') {
      r += String.fromCharCode(parseInt(texte.slice(j + 1, j + 3), 16));
      j += 2;
    } else if (d === '\n') {
      // line continuation
    } else r += d;
  }
  return null;
}

// The end of the expression that starts at source[i]: the first comma or closing bracket
// outside brackets and string literals, or -1.
function finExpression(source, i) {
  let prof = 0;
  for (let j = i; j < source.length; j++) {
    const c = source[j];
    if (`'"\``.includes(c)) {
      const lu = litteral(source, j);
      if (!lu) {
        const fin = source.indexOf(c, j + 1);
        if (fin < 0) return -1;
        j = fin;
      } else j = lu[1] - 1;
    } else if ('([{'.includes(c)) prof++;
    else if (')]}'.includes(c)) {
      if (prof === 0) return j;
      prof--;
    } else if (c === ',' && prof === 0) return j;
  }
  return -1;
}

// A choice between two fixed texts, `condition ? 'a' : 'b'`: answers both, else null.
function choixDeLitteraux(argument) {
  const m = /^[^'"`?:]+\?\s*(['"`])/.exec(argument);
  if (!m) return null;
  const premier = litteral(argument, m[0].length - 1);
  if (!premier) return null;
  const reste = /^\s*:\s*(['"`])/.exec(argument.slice(premier[1]));
  if (!reste) return null;
  const debut = premier[1] + reste[0].length - 1;
  const second = litteral(argument, debut);
  if (!second || argument.slice(second[1]).trim() !== '') return null;
  return [premier[0], second[0]];
}

// Every call of T( or trad( in a script text, and every aTraduire( mark, the mark of a text
// defined in one place (a table, a parameter) and handed to T in a variable. Each answers
// the fixed texts it holds (`cles`), or, for a call whose text is not fixed, the line and
// whether the line or the one above carries a comment naming aTraduire, which tells the
// reader where its texts are marked or read.
function appels(source) {
  const liste = [];
  const appel = /(?<![\w$])(T|trad|aTraduire)\(\s*/g;
  let m;
  while ((m = appel.exec(source))) {
    const i = m.index + m[0].length;
    const ligne = source.slice(0, m.index).split('\n').length;
    if (`'"\``.includes(source[i])) {
      const lu = litteral(source, i);
      if (lu && /^\s*[,)]/.test(source.slice(lu[1]))) {
        liste.push({ cles: [lu[0]], ligne });
        continue;
      }
    }
    if (m[1] === 'aTraduire' || source[i] === ')') continue;
    if (/function\s*$/.test(source.slice(0, m.index))) continue;
    const fin = finExpression(source, i);
    if (fin < 0) continue;
    const argument = source.slice(i, fin).trim();
    const choix = choixDeLitteraux(argument);
    if (choix) {
      liste.push({ cles: choix, ligne });
      continue;
    }
    let fermante = fin;
    if (source[fin] === ',') fermante = finExpression(source, fin + 1);
    while (fermante > 0 && source[fermante] === ',') fermante = finExpression(source, fermante + 1);
    if (fermante > 0 && /^\s*\{/.test(source.slice(fermante + 1))) continue;  // a definition
    const lignes = source.split('\n');
    const voisines = `${lignes[ligne - 2] ?? ''}\n${lignes[ligne - 1]}`;
    const note = /(\/\/|\/\*).*aTraduire/.test(voisines);
    liste.push({ cles: [], ligne, appel: `${m[1]}(${argument})`, note });
  }
  return liste;
}

// Every fixed text of T( or trad( calls in a script text, and of aTraduire( marks.
export function clesDuScript(source) {
  return appels(source).flatMap((a) => a.cles);
}

// The calls that hand T a text in a variable without a comment naming aTraduire beside them:
// the check cannot know their texts.
export function appelsNonMarques(source) {
  return appels(source).filter((a) => a.appel && !a.note).map(({ ligne, appel }) => ({ ligne, appel }));
}

const aTraduire = (texte) => /\p{L}/u.test(texte) && !NOMS_PROPRES.has(texte);

// The static texts of one page and the T keys of its inline scripts.
export function textesDeLaPage(html) {
  const { document: doc } = new JSDOM(html).window;
  const textes = [];
  const hors = (el) => el && el.closest && el.closest('[translate="no"]');
  const noter = (t, el) => {
    const coeur = (t || '').trim();
    if (coeur && aTraduire(coeur) && !hors(el)) textes.push(coeur);
  };
  const titre = doc.querySelector('title');
  if (titre) noter(titre.textContent, titre);
  const parcours = doc.createTreeWalker(doc.body || doc.documentElement, 4);
  let n;
  while ((n = parcours.nextNode())) {
    if (n.parentNode && IGNORES.has(n.parentNode.nodeName)) continue;
    noter(n.nodeValue, n.parentNode);
  }
  for (const el of doc.querySelectorAll(ATTRIBUTS.map((a) => `[${a}]`).join(','))) {
    for (const a of ATTRIBUTS) if (el.hasAttribute(a)) noter(el.getAttribute(a), el);
  }
  for (const s of doc.querySelectorAll('script:not([src])')) textes.push(...clesDuScript(s.textContent));
  return textes;
}

const scriptsDeLaPage = (html) =>
  [...new JSDOM(html).window.document.querySelectorAll('script:not([src])')].map((s) => s.textContent);

// The dictionaries as their pages would register them.
export async function chargerDictionnaires(web) {
  const fenetre = {};
  const contexte = vm.createContext({ window: fenetre });
  for (const code of CODES) {
    const fichier = path.join(web, `langue-${code}.js`);
    vm.runInContext(await readFile(fichier, 'utf8'), contexte, { filename: fichier });
  }
  return fenetre.VM_LANGUES || {};
}

// The texts the configuration dialog shows from config-spec.js, for every kind.
export function textesSpecConfig(source) {
  const c = vm.createContext({});
  vm.runInContext(source, c);
  const textes = [...Object.keys(c.AIDE_ONGLETS), ...Object.values(c.AIDE_ONGLETS)];
  for (const type of [...Object.keys(c.SECTIONS), 'jspeak']) {
    for (const liste of Object.values(c.specConfig(type))) {
      for (const [, , label, widget, options] of liste) {
        textes.push(label);
        if (widget === 'choix') for (const [, l] of options.options) textes.push(l);
      }
    }
  }
  return [...new Set(textes)];
}

// The menu labels of every kind and the About text, as the menus module builds them; the
// module is run with a T that writes down what it is handed. Nothing when the folder has no
// menus module.
export async function textesDesMenus(web) {
  const menus = path.join(web, 'src', 'menu', 'menus.js');
  const dependances = path.join(web, 'src', 'hote', 'dependances.js');
  try {
    await readFile(menus);
  } catch {
    return [];
  }
  const { brancher, debrancher } = await import(pathToFileURL(dependances).href);
  const { specMenu, FORMATS, A_PROPOS } = await import(pathToFileURL(menus).href);
  const textes = [A_PROPOS];
  brancher({ T: (texte) => (textes.push(texte), texte) });
  try {
    for (const type of ['quellan', '', ...Object.keys(FORMATS)]) specMenu(type);
  } finally {
    debrancher('T');
  }
  return [...new Set(textes)];
}

// Every text to translate, with the files it comes from, and the calls that hand T a text in
// a variable with no note of where it is marked.
export async function textesATraduire(web) {
  const textes = new Map();
  const nonMarques = [];
  const noter = (t, fichier) => {
    if (!textes.has(t)) textes.set(t, new Set());
    textes.get(t).add(path.relative(web, fichier));
  };
  const verifierAppels = (source, fichier) => {
    for (const a of appelsNonMarques(source)) nonMarques.push({ fichier: path.relative(web, fichier), ...a });
  };
  for (const f of await fichiers(web)) {
    const nom = path.basename(f);
    if (/^langue(-[a-z]{2})?\.js$/.test(nom) || nom.endsWith('.test.js')) continue;
    if (nom === 'config-spec.js') for (const t of textesSpecConfig(await readFile(f, 'utf8'))) noter(t, f);
    if (/\.(m?js)$/.test(nom)) {
      const source = await readFile(f, 'utf8');
      for (const c of clesDuScript(source)) noter(c, f);
      verifierAppels(source, f);
    } else if (/\.html?$/.test(nom)) {
      const html = await readFile(f, 'utf8');
      for (const t of textesDeLaPage(html)) noter(t, f);
      for (const s of scriptsDeLaPage(html)) verifierAppels(s, f);
    }
  }
  for (const t of await textesDesMenus(web)) noter(t, path.join(web, 'src', 'menu', 'menus.js'));
  return { textes, nonMarques };
}

const marques = (t) => [...new Set(String(t).match(/\{\d+\}/g) || [])].sort().join(' ');

export async function verifierDictionnaires(web) {
  const dicos = await chargerDictionnaires(web);
  const { textes, nonMarques } = await textesATraduire(web);
  const problemes = nonMarques.map(({ fichier, ligne, appel }) =>
    `${fichier} : ${appel} (ligne ${ligne}) passe un texte que la vérification ne connaît pas : ` +
    'le marquer aTraduire("…") là où il est écrit, et le noter (aTraduire) en commentaire près de l’appel');
  const toutes = new Set();
  for (const code of CODES) {
    const d = dicos[code];
    if (!d || typeof d !== 'object') {
      problemes.push(`langue-${code}.js : aucun dictionnaire enregistré sous « ${code} »`);
      continue;
    }
    for (const k of Object.keys(d)) toutes.add(k);
  }
  for (const code of CODES) {
    const d = dicos[code];
    if (!d || typeof d !== 'object') continue;
    for (const [texte, sources] of textes) {
      if (!Object.hasOwn(d, texte) || typeof d[texte] !== 'string' || d[texte] === '') {
        problemes.push(`langue-${code}.js : manque ${JSON.stringify(texte)} (${[...sources].join(', ')})`);
      }
    }
    for (const k of toutes) {
      if (!Object.hasOwn(d, k)) {
        if (!textes.has(k)) problemes.push(`langue-${code}.js : manque ${JSON.stringify(k)} (présent dans un autre dictionnaire)`);
        continue;
      }
      if (typeof d[k] !== 'string') {
        problemes.push(`langue-${code}.js : ${JSON.stringify(k)} n'est pas traduit par un texte`);
      } else if (marques(d[k]) !== marques(k)) {
        problemes.push(
          `langue-${code}.js : ${JSON.stringify(k)} a les marques [${marques(k)}], la traduction [${marques(d[k])}]`,
        );
      }
    }
  }
  return { textes, problemes };
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const racine = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
  const web = path.resolve(process.argv[2] || path.join(racine, 'web'));
  const { textes, problemes } = await verifierDictionnaires(web);
  for (const p of problemes) console.error(p);
  console.log(`${textes.size} textes à traduire, ${problemes.length} problème(s).`);
  process.exitCode = problemes.length ? 1 : 0;
}
