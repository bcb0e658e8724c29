// Test doubles for the page entry: a fake page object of the host that records every
// command and answers from a table, and small stand-ins for the engine and translation.
import { gzipSync } from 'node:zlib';
import { brancher, debrancher } from '../../../web/src/hote/dependances.js';

// reponses: { nom: value | (args) => value | rejet(texte) | remise(octets) }. A value that is
// an array of `suite(...)` answers is consumed one answer per call.
export const rejet = (texte) => ({ rejet: texte });

// A file handed as the host does: the command answers a one-time address where the bytes
// wait gzipped (or as `corps` gives them: damaged bytes, a status), fetched by the page.
export const remise = (octets, { corps, statut = 200 } = {}) => ({ remise: { octets, corps, statut } });

const fetchReel = globalThis.fetch;
let remises = new Map();

function fetchFactice(adresse, ...reste) {
  if (!String(adresse).startsWith('velmora://')) return fetchReel(adresse, ...reste);
  const r = remises.get(String(adresse));
  remises.delete(String(adresse));
  if (!r) return Promise.resolve(new Response('remise introuvable', { status: 404 }));
  const corps = r.corps ?? gzipSync(Buffer.from(typeof r.octets === 'string' ? Buffer.from(r.octets, 'latin1') : r.octets));
  return Promise.resolve(new Response(corps, { status: r.statut }));
}

export function installerHote(reponses = {}, { groupeCoeur = false } = {}) {
  const appels = [];
  remises = new Map();
  globalThis.fetch = fetchFactice;
  const invoquer = (nom, args) => {
    appels.push(args === undefined ? { nom } : { nom, args });
    if (!Object.hasOwn(reponses, nom)) return Promise.reject(new Error(`Command ${nom} not found`));
    let r = reponses[nom];
    if (typeof r === 'function') r = r(args);
    if (r && Object.hasOwn(r, 'rejet')) return Promise.reject(new Error(r.rejet));
    if (r && Object.hasOwn(r, 'remise')) {
      const adresse = `velmora://localhost/remise/vm-0/${String(remises.size + appels.length).padStart(32, '0')}`;
      remises.set(adresse, r.remise);
      return Promise.resolve(adresse);
    }
    return Promise.resolve(r);
  };
  const cadre = groupeCoeur ? { core: { invoquer } } : { invoquer };
  globalThis.window = { __vmCadre: cadre };
  let preparees = 0;
  return {
    appels,
    // Deposits a remise(...) as the host does while it builds an editor's window, without a
    // command: its address, served once.
    preparer: (r) => {
      const adresse = `velmora://localhost/remise/vm-0/${String(++preparees).padStart(32, 'f')}`;
      remises.set(adresse, r.remise);
      return adresse;
    },
    noms: () => appels.map((a) => a.nom),
    args: (nom) => appels.filter((a) => a.nom === nom).map((a) => a.args),
  };
}

export function retirerHote() {
  delete globalThis.window;
  globalThis.fetch = fetchReel;
  remises = new Map();
}

// Translation double: French text with its {n} placeholders filled.
// French, as the real layer shows it: a key's use (before "\u0004") is never shown.
export const T = (texte, ...valeurs) =>
  String(texte).slice(String(texte).indexOf('\u0004') + 1).replace(/\{(\d+)\}/g, (m, n) => (n < valeurs.length ? String(valeurs[n]) : m));

const b = (s) => Buffer.from(s, 'latin1');

// A registry in the engine's order, with just what the host API reads.
export function typesFactices() {
  const entree = (cle, ext, nom) => ({
    nom,
    ext,
    filtre: `${cle} (*.${ext})`,
    lire: (octets) => {
      const s = Buffer.from(octets).toString('latin1');
      if (!s.startsWith('<ok')) throw new Error('fichier illisible');
      return { titre: s.slice(3), type: cle };
    },
    ecrire: (modele) => b(`<ok${modele.titre}`),
  });
  return {
    jmatch: entree('jmatch', 'jmt', 'VMatch'),
    jquiz: entree('jquiz', 'jqz', 'VQuiz'),
    jcloze: entree('jcloze', 'jcl', 'VCloze'),
    jmix: entree('jmix', 'jmx', 'VMix'),
    jcross: entree('jcross', 'jcw', 'VCross'),
    jmm: {
      ...entree('jmm', 'jmt', 'VMap'),
      estJmm: (octets) => Buffer.from(octets).toString('latin1').includes('<!--variante-affichage:jmm-->'),
      imageJmm: (m) => (m.paires && m.paires[0] ? m.paires[0] : null),
    },
    jtl: entree('jtl', 'jtl', 'VLine'),
    jspeak: entree('jspeak', 'jsk', 'VSpeak'),
  };
}

// Virtual files in memory.
export function fsFactice(initial = {}) {
  const fichiers = new Map(Object.entries(initial).map(([k, v]) => [k, Buffer.from(v)]));
  return {
    fichiers,
    readFileSync(chemin, encodage) {
      if (!fichiers.has(chemin)) throw Object.assign(new Error(`ENOENT: ${chemin}`), { code: 'ENOENT' });
      const o = fichiers.get(chemin);
      return encodage ? o.toString(encodage) : o;
    },
    writeFileSync(chemin, octets) {
      fichiers.set(chemin, Buffer.from(octets));
    },
  };
}

const NOMS = ['Buffer', 'TYPES', 'Defauts', 'fs', 'langues', 'T', 'court', 'A_PROPOS', 'PAGE', 'champActif', 'construireMenu', 'IA'];

export function brancherFactices(extra = {}) {
  const fs = fsFactice();
  const deps = {
    // Node's own class stands for the buffer package the editors' script connects.
    Buffer,
    TYPES: typesFactices(),
    fs,
    T,
    court: (v) => (/^\d+\.\d+\.\d+/.exec(v) || [v])[0],
    ...extra,
  };
  brancher(deps);
  return deps;
}

export function debrancherTout() {
  debrancher(...NOMS);
}
