// The catalogue of the front-end files the shipped program embeds, and the checks that hold a
// build to it: the embedded keys, each page's load order, the oral engine's manifest, and the
// script hashes of each page's policy. Each check answers a list of faults (empty: all well),
// so that a test can show it fails on a missing, extra or misordered file.
import { createHash } from 'node:crypto';
import { LANGUES, nomPage } from '../../scripts/manuel.mjs';

const DICTIONNAIRES = ['de', 'en', 'es', 'it', 'nl', 'pt'].map((c) => `langue-${c}.js`);
const GENRES = ['jquiz', 'jcloze', 'jmix', 'jmatch', 'jmm', 'jcross', 'jtl'];
const MODULES = ['vmatch', 'vquiz', 'vcloze', 'vmix', 'vcross', 'vmm', 'timeline', 'vspeak', 'quellan'];

// Files as the catalogue lists them, without the manual's pictures: those are the ones the
// manual pages show (see imagesDuManuel).
export const CATALOGUE = [
  'accueil.html', ...[...GENRES, 'jspeak', 'quellan'].map((g) => `editeur-${g}.html`),
  'hote-api.js', 'langue.js', ...DICTIONNAIRES, 'mode.js', 'icones.js', 'coque.js', 'flottant.js', 'config-spec.js',
  'editeur-inserer.js', 'editeur-base.js', 'quellan-textes.js',
  'style.css', 'theme.css', 'modern.css', 'flottant.css', 'coque.css', 'styles-globaux.css', 'editeur.css',
  'icone-bouton.png', ...MODULES.map((m) => `module-${m}.png`),
  'oral/apercu.html', 'oral/apercu-conf.js', 'oral/oral.js', 'oral/exercice.js', 'oral/manifeste.json',
  'oral/lib/transformers.web.min.js', 'oral/lib/ort.bundle.min.mjs', 'oral/lib/ort-wasm-simd-threaded.jsep.mjs',
  ...LANGUES.map((c) => `manuel/${nomPage(c)}`),
  ...['animaux.jqz', 'capitales.jmt', 'categories.jmt', 'couleurs.jmt', 'memoire.jmt', 'cartes.jmt',
    'pomme-de-terre.jmt', 'pomme-de-terre.png', 'carte-hotspot.jmt', 'carte-jct.jmt', 'maison.jcl',
    'chasse-aux-erreurs.jcl', 'listes-deroulantes.jcl', 'choix-dans-le-texte.jcl', 'glossaire.jcl', 'dictee.jcl',
    'phrase.jmx', 'trois-questions.jmx', 'dialogue.jmx', 'animaux.jcw', 'mots-meles.jcw', 'repeter.jsk',
    'unite-exemple.vmu', ...['black', 'blue', 'green', 'red', 'white', 'yellow', 'dictee-1', 'dictee-2', 'dictee-3']
      .map((s) => `sounds/${s}.mp3`)].map((f) => `manuel/exemples/${f}`),
];

// Where later decisions made the build differ from the catalogue: [file, change, why].
export const AJOUTE = 'ajouté';
export const ABSENT = 'absent';
export const ECARTS = [
  ...[...GENRES, 'jspeak', 'quellan'].map((g) => [`editeur-${g}.js`, AJOUTE,
    'the editor page\'s own script, bundled from its folder under web/src/editeurs/, in place of its inline script']),
  ...[...GENRES, 'jspeak', 'quellan'].map((g) => [`editeur-${g}.css`, AJOUTE,
    'the editor page\'s own styles, kept in a file in place of its style block']),
  ['oral/lib/ort-wasm-simd-threaded.jsep.wasm', AJOUTE,
    'the recogniser runtime\'s WebAssembly file ships in its npm package: embedded so that oral pages run offline'],
  ['hote-accueil.js', AJOUTE,
    'the home page\'s host script: the same host API without the engine, which the home page never calls, so that it paints sooner'],
  ['remise-avance.js', AJOUTE,
    'the exercise editors\' first script: the opened file is asked for and travels while the page\'s other scripts load, instead of after them'],
  ['apercu-fond.js', AJOUTE,
    'the previews\' page builder, a worker script: a long exercise\'s page is built off the editor\'s main thread, which it held for seconds'],
  ['moteur-fichiers.json', AJOUTE,
    'the engine\'s files, read when the engine first needs one instead of being parsed with hote-api.js before each editor\'s first paint'],
];

const estPageManuel = (cle) => /^manuel\/manuel-utilisateur(-[a-z]{2})?\.html$/.test(cle);
const estImageManuel = (cle) => /^manuel\/images(-[a-z]{2})?\//.test(cle);

// The manual's pictures the pages show, as keys.
export function imagesDuManuel(pages) {
  const images = new Set();
  for (const [cle, page] of pages) {
    if (!estPageManuel(cle)) continue;
    for (const e of page.elements) if (e.type === 'img') images.add(resoudre(cle, e.src));
  }
  return images;
}

// Keys the build must embed: the catalogue with the decisions above, and the manual's pictures.
export function clesAttendues(pages) {
  const cles = new Set(CATALOGUE);
  for (const [f, quoi] of ECARTS) (quoi === AJOUTE ? cles.add(f) : cles.delete(f));
  for (const i of imagesDuManuel(pages)) cles.add(i);
  return cles;
}

// Missing and extra keys (keys without their leading "/"). The manual's folder holds no
// picture that no page shows.
export function ecartsCles(cles, pages) {
  const attendues = clesAttendues(pages);
  const presentes = new Set(cles);
  const fautes = [];
  for (const c of attendues) if (!presentes.has(c)) fautes.push(`manquant : ${c}`);
  for (const c of presentes) if (!attendues.has(c)) fautes.push(`en trop : ${c}${estImageManuel(c) ? ' (aucune page ne la montre)' : ''}`);
  return fautes;
}

// --- Load order ----------------------------------------------------------------------------

// A page's elements in document order, as the browser parsed them: { type: 'css', href },
// { type: 'js', src, defer }, { type: 'inline', texte }, { type: 'style' }, { type: 'body' },
// { type: 'img', src }, { type: 'lien', href }. `composition` keeps what the load order is about.
export const composition = (elements) => elements
  .filter((e) => ['css', 'js', 'inline', 'style', 'body'].includes(e.type))
  .map((e) => (e.type === 'css' ? `css:${e.href}` : e.type === 'js' ? `${e.defer ? 'defer' : 'js'}:${e.src}` : e.type));

const TETE_EDITEUR = (propres) => ['css:style.css', 'js:langue.js',
  'css:editeur.css', 'css:coque.css', 'css:theme.css', 'css:modern.css', 'css:flottant.css', ...propres.css,
  'defer:flottant.js', 'js:mode.js', ...propres.scripts];

// Each page's composition in document order, the decisions above applied: an editor's own
// style sheet follows flottant.css where its style block stood after mode.js, and its own
// script stands at the end of the head where its inline script opened the body (both still
// come before styles-globaux.css and editeur-base.js); hote-api.js (and the quiz editor's
// oral/oral.js) follows coque.js, so that the window is drawn with the shell before the
// page bundle is read; in the unit tool, quellan-textes.js stands just before the tool's
// own script, which uses it as it loads.
export function compositionAttendue(cle) {
  if (cle === 'accueil.html') {
    return ['css:style.css', 'css:theme.css', 'css:modern.css', 'js:mode.js', 'js:langue.js', 'js:icones.js',
      'style', 'js:hote-accueil.js', 'body', 'inline'];
  }
  const g = /^editeur-(\w+)\.html$/.exec(cle)?.[1];
  if (g === 'quellan') {
    return [...TETE_EDITEUR({ css: ['css:editeur-quellan.css'], scripts: ['js:quellan-textes.js', 'js:editeur-quellan.js'] }),
      'body', 'js:icones.js', 'js:coque.js', 'js:hote-api.js'];
  }
  if (g) {
    return ['js:remise-avance.js', ...TETE_EDITEUR({ css: [`css:editeur-${g}.css`], scripts: [`js:editeur-${g}.js`] }), 'body',
      'js:icones.js', 'js:coque.js', ...(g === 'jquiz' ? ['js:oral/oral.js'] : []), 'js:hote-api.js',
      'js:config-spec.js', 'js:editeur-inserer.js', 'js:editeur-base.js'];
  }
  if (cle === 'oral/apercu.html') return ['body', 'js:apercu-conf.js', 'js:oral.js', 'js:exercice.js'];
  if (estPageManuel(cle)) return ['style', 'body'];
  return null;
}

// The rules the scripts rely on, whatever the table says.
function ecartsRegles(cle, c) {
  const fautes = [];
  const i = (x) => c.indexOf(x);
  const avant = (a, b, pourquoi) => {
    if (i(a) >= 0 && i(b) >= 0 && i(a) > i(b)) fautes.push(`${cle} : ${a} après ${b} (${pourquoi})`);
  };
  const corps = i('body');
  for (const api of ['hote-api.js', 'hote-accueil.js']) {
    if (i(`js:${api}`) < 0) continue;
    if (i('js:langue.js') < 0 || i('js:langue.js') > i(`js:${api}`)) fautes.push(`${cle} : langue.js ne précède pas ${api}`);
    if (i('js:mode.js') < 0 || i('js:mode.js') > corps) fautes.push(`${cle} : mode.js hors de l'en-tête`);
  }
  avant('css:theme.css', 'css:modern.css', 'modern.css restyle theme.css');
  avant('css:modern.css', 'css:flottant.css', 'flottant.css restyle modern.css');
  if (i('js:coque.js') >= 0 && i('js:coque.js') < corps) fautes.push(`${cle} : coque.js avant le contenu de la page`);
  for (const x of ['js:coque.js', 'js:config-spec.js', c.find((x) => /^js:editeur-(?!base|inserer)[\w-]+\.js$/.test(x))]) {
    if (x) avant(x, 'js:editeur-base.js', 'editeur-base.js lit ce qui le précède en se chargeant');
  }
  if (c.some((x) => x.endsWith(':flottant.js') && !x.startsWith('defer:'))) fautes.push(`${cle} : flottant.js sans defer`);
  return fautes;
}

export function ecartsOrdre(cle, elements) {
  const attendue = compositionAttendue(cle);
  const c = composition(elements);
  const fautes = ecartsRegles(cle, c);
  if (attendue && c.join(' ') !== attendue.join(' ')) {
    fautes.push(`${cle} : ordre\n  trouvé  ${c.join(' ')}\n  attendu ${attendue.join(' ')}`);
  }
  return fautes;
}

// Every file a page loads or shows, and every link of a manual page, must resolve.
export function resoudre(cle, adresse) {
  const dossier = cle.includes('/') ? cle.slice(0, cle.lastIndexOf('/') + 1) : '';
  const parties = [];
  for (const p of (dossier + adresse.split(/[?#]/)[0]).split('/')) {
    if (p === '..') parties.pop();
    else if (p !== '.' && p !== '') parties.push(p);
  }
  return parties.join('/');
}

export function ecartsRenvois(cle, page, cles) {
  const presentes = new Set(cles);
  const fautes = [];
  for (const e of page.elements) {
    const a = e.type === 'css' ? e.href : e.type === 'js' || e.type === 'img' ? e.src : null;
    if (a && !presentes.has(resoudre(cle, a))) fautes.push(`${cle} : ${a} introuvable`);
    if (e.type === 'lien' && estPageManuel(cle) && !(e.href.startsWith('#') && page.ids.includes(e.href.slice(1)))) {
      fautes.push(`${cle} : lien ${e.href} hors de la page ou sans cible`);
    }
  }
  return fautes;
}

// --- Oral engine --------------------------------------------------------------------------

// Engine files the manifest does not list yet, with why. A line goes once its file is listed.
export const HORS_MANIFESTE = new Map([]);

// The manifest lists, once each, exactly the engine's files under oral/lib/ (and the model's
// under oral/modeles/ when a build embeds one); the engine's copies of the pupil page scripts
// are the bytes of oral/.
export function ecartsOral(cles, manifeste, octets, virtuels) {
  const fautes = [];
  if (!Array.isArray(manifeste) || manifeste.some((x) => typeof x !== 'string')) return ['oral/manifeste.json : pas une liste de chemins'];
  const listes = new Set();
  // A build without a speech model still lists the model's files: the copy beside a page
  // then names the first one missing.
  const sansModele = !cles.some((c) => c.startsWith('oral/modeles/'));
  for (const f of manifeste) {
    if (listes.has(f)) fautes.push(`oral/manifeste.json : ${f} deux fois`);
    listes.add(f);
    if (!cles.includes(`oral/${f}`) && !(sansModele && f.startsWith('modeles/'))) fautes.push(`oral/manifeste.json : ${f} n'est pas embarqué`);
  }
  for (const c of cles) {
    const f = c.slice('oral/'.length);
    if (/^oral\/(lib|modeles)\//.test(c) && !listes.has(f) && !HORS_MANIFESTE.has(f)) {
      fautes.push(`oral/manifeste.json : ${c} absent de la liste`);
    }
  }
  for (const f of HORS_MANIFESTE.keys()) if (listes.has(f)) fautes.push(`oral/manifeste.json : ${f} est listé, sa ligne d'attente n'a plus lieu d'être`);
  for (const nom of ['oral.js', 'exercice.js']) {
    const v = virtuels[`/moteur/templates/speak/${nom}`];
    if (v === undefined) fautes.push(`/moteur/templates/speak/${nom} absent du script partagé`);
    else if (!Buffer.from(v, 'base64').equals(octets(`oral/${nom}`))) fautes.push(`/moteur/templates/speak/${nom} diffère de oral/${nom}`);
  }
  return fautes;
}

// --- Policy hashes ------------------------------------------------------------------------

// "'sha256-…'" of a script text, as a browser hashes an inline script.
export const empreinte = (texte) =>
  `'sha256-${createHash('sha256').update(texte.replace(/\r\n?/g, '\n'), 'utf8').digest('base64')}'`;

// A page's hashes cover exactly its inline scripts; the shared hashes exactly the script files.
export function ecartsEmpreintes(pages, table, octets) {
  const fautes = [];
  for (const [cle, page] of pages) {
    const attendues = page.elements.filter((e) => e.type === 'inline').map((e) => empreinte(e.texte)).sort();
    const listees = [...(table.parPage.get(cle) ?? [])].sort();
    if (attendues.join(' ') !== listees.join(' ')) {
      fautes.push(`${cle} : empreintes ${listees.join(' ') || '(aucune)'} pour ses scripts en ligne ${attendues.join(' ') || '(aucun)'}`);
    }
  }
  for (const cle of table.parPage.keys()) if (!pages.has(cle)) fautes.push(`${cle} : empreintes d'une page absente`);
  const scripts = table.cles.filter((c) => /\.m?js$/.test(c)).map((c) => empreinte(octets(c).toString('utf8'))).sort();
  if (scripts.join(' ') !== [...table.globales].sort().join(' ')) fautes.push('empreintes partagées : elles ne sont pas celles des fichiers de script');
  return fautes;
}

// --- Reading the build step's output -------------------------------------------------------

// A C string literal as the build step writes it (\" \\ and octal escapes) back to text.
function litteral(s) {
  const octets = [];
  for (let i = 0; i < s.length; i++) {
    if (s[i] !== '\\') octets.push(...Buffer.from(s[i], 'utf8'));
    else if (/[0-7]/.test(s[i + 1])) {
      octets.push(parseInt(s.slice(i + 1, i + 4), 8));
      i += 3;
    } else octets.push(s.charCodeAt(++i));
  }
  return Buffer.from(octets).toString('utf8');
}

const LITTERAL = /"((?:[^"\\]|\\.)*)"/g;

// The generated table: its keys (without the leading "/"), shared hashes and page hashes.
export function lireTable(source) {
  const entrees = /ENTREES\[\] = \{\n([\s\S]*?)\n\};/.exec(source)[1];
  const cles = [...entrees.matchAll(/^ {2}\{"((?:[^"\\]|\\.)*)", \d+u, \d+u\},$/gm)].map((m) => litteral(m[1]).slice(1));
  const globales = [.../GLOBALES\[\] = \{\n([\s\S]*?)\};/.exec(source)[1].matchAll(LITTERAL)].map((m) => litteral(m[1])).filter(Boolean);
  const tableaux = new Map();
  for (const m of source.matchAll(/PAGE_(\d+)\[\] = \{(.*)\};/g)) {
    tableaux.set(m[1], [...m[2].matchAll(LITTERAL)].map((x) => litteral(x[1])).filter(Boolean));
  }
  const parPage = new Map();
  for (const m of source.matchAll(/^ {2}\{"((?:[^"\\]|\\.)*)", std::span<const std::string_view>\(PAGE_(\d+), (\d+)u\)\},$/gm)) {
    parPage.set(litteral(m[1]).slice(1), tableaux.get(m[2]).slice(0, Number(m[3])));
  }
  return { cles, globales, parPage };
}

