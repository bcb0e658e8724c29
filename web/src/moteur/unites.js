// The unit tool's operations over the bridge object `accesUnite` (lire, verifier, ecrire,
// copier, integrerPlayer): opening and saving a unit, writing its pages, its SCORM
// package. No file access of its own.
import * as chemins from '../fichiers/chemins.js';
import { mediasCites } from '../fichiers/noms-medias.js';
import { modeleGlobalDefaut } from './defauts.js';
import { lire, lireJms, ecrire } from './masher/fichiers.js';
import { construire, textesPropresRemplaces, typeDe, SECTION } from './masher/construire.js';
import { texte, cheminStocke } from './masher/modele.js';
import { texteTitre } from './entites.js';

// The kind registry and the SCORM package writer are handed over by the page entry, which
// owns both (hote/dependances.js): this module reaches neither by itself.
const services = { types: null, paquetScorm: null };
export function brancherServices({ types, paquetScorm }) {
  if (types) services.types = types;
  if (paquetScorm) services.paquetScorm = paquetScorm;
}
function service(nom) {
  if (!services[nom]) throw new Error(`Module de la page non branché : ${nom}`);
  return services[nom];
}

export { dossierCommun } from './masher/fichiers.js';
import { dossierCommun } from './masher/fichiers.js';

const ext = (p) => {
  const n = chemins.nom(p);
  const i = n.lastIndexOf('.');
  return i > 0 ? n.slice(i + 1).toLowerCase() : '';
};
const sansExtension = (n) => (n.lastIndexOf('.') > 0 ? n.slice(0, n.lastIndexOf('.')) : n);
const quitte = (rel) => rel === '..' || rel.startsWith('../');

export async function ouvrir(chemin, acces) {
  const octets = await acces.lire(chemin);
  const source = ext(chemin) === 'jms' ? 'jms' : 'vmu';
  const ici = chemins.dossier(chemin);
  let unite;
  let avertissements = [];
  const deplaces = [];
  let racineJms = '';
  if (source === 'vmu') {
    unite = lire(octets);
    for (const e of unite.exercices) e.fichier = chemins.joindre(ici, e.fichier);
  } else {
    const r = lireJms(octets);
    unite = r.unite;
    racineJms = r.racine;
    avertissements = r.avertissements;
    for (const e of unite.exercices) {
      e.fichier = chemins.estAbsolu(e.fichier) ? chemins.normaliser(e.fichier) : chemins.joindre(racineJms, e.fichier);
    }
    // Moved with the unit file: the same relative place, or the same name, beside it.
    const candidats = unite.exercices.map((e) => {
      const liste = [];
      const rel = racineJms ? chemins.relatif(racineJms, e.fichier) : null;
      if (rel !== null && rel !== '' && !quitte(rel)) liste.push(chemins.joindre(ici, rel));
      liste.push(chemins.joindre(ici, chemins.nom(e.fichier)));
      return [...new Set(liste)].filter((c) => c !== e.fichier);
    });
    const tous = [...new Set([...candidats.flat(), ...unite.exercices.map((e) => e.fichier)])];
    const existe = tous.length ? await acces.verifier(chemin, tous) : {};
    unite.exercices.forEach((e, i) => {
      const trouve = candidats[i].find((c) => existe[c] === true);
      if (trouve) {
        deplaces.push({ fichier: trouve, ancien: e.fichier });
        e.fichier = trouve;
      }
    });
  }
  unite.chemin = chemin;
  if (!texte(unite.titre).trim()) unite.titre = sansExtension(chemins.nom(chemin));

  const fichiers = unite.exercices.map((e) => e.fichier);
  const existe = fichiers.length ? await acces.verifier(chemin, fichiers) : {};
  const introuvables = fichiers.filter((f) => existe[f] !== true);
  let racine = ici;
  if (source === 'jms') racine = dossierCommun(fichiers.filter((f) => existe[f] === true)) || ici;

  // A unit's own head code would reach every pupil page unseen: it waits for the teacher.
  let enTete = null;
  const code = texte(unite.g && unite.g['header-code']);
  const defaut = texte(modeleGlobalDefaut()['header-code']);
  if (code.trim() !== '' && code !== defaut) {
    enTete = code;
    unite.g['header-code'] = defaut;
  }
  return { unite, racine, source, deplaces, introuvables, avertissements, enTete };
}

// What the editor's list shows of each exercise: one existence check for all, then each read.
export async function infos(exercices, acces, cheminUnite) {
  const liste = (exercices || []).map((e) => ({ fichier: texte(e && e.fichier), titre: texte(e && e.titre) }));
  const distincts = [...new Set(liste.map((e) => e.fichier).filter((f) => f !== ''))];
  const existe = distincts.length ? await acces.verifier(cheminUnite, distincts) : {};
  const r = [];
  for (const e of liste) {
    const info = { ...e, existe: false, type: null, titreExercice: '', sousTitre: '', erreur: 'introuvable' };
    r.push(info);
    let octets = null;
    if (existe[e.fichier] === true) {
      try {
        octets = await acces.lire(e.fichier);
      } catch (err) {
        // There, but not readable for the unit: the teacher must pick it again.
        if (/^fichier non autorisé/.test(texte(err && err.message !== undefined ? err.message : err))) info.erreur = 'non-autorise';
      }
    }
    if (!octets || !octets.length) continue;
    info.existe = true;
    const TYPES = service('types');
    const type = typeDe(e.fichier, octets, TYPES);
    if (!type || !TYPES[type]) {
      info.erreur = 'type';
      continue;
    }
    try {
      const m = TYPES[type].lire(octets);
      info.type = type;
      // Shown as a placeholder, that is as text: the title's markup is dropped there.
      info.titreExercice = texteTitre(texte(m.titre));
      info.sousTitre = texteTitre(texte((m[SECTION[type]] || {})['exercise-subtitle']));
      info.erreur = '';
    } catch (err) {
      info.erreur = 'illisible';
      info.detail = err && err.message !== undefined ? err.message : String(err);
    }
  }
  return r;
}

// The exercise path relative to `base`, or the reason it cannot be.
function relatifA(base, fichier) {
  if (!chemins.estAbsolu(fichier)) {
    const n = chemins.normaliser(texte(fichier).replace(/\\/g, '/'));
    return quitte(n) ? { raison: 'hors-dossier' } : { rel: n };
  }
  const rel = chemins.relatif(base, fichier);
  if (rel === null) return { raison: 'autre-disque' };
  if (quitte(rel)) return { raison: 'hors-dossier' };
  return { rel };
}

export function contenuVmu(unite, cible) {
  const base = chemins.dossier(cible);
  const refuses = [];
  const exercices = [];
  for (const e of (unite && unite.exercices) || []) {
    if (!e || !e.fichier) continue;
    const r = relatifA(base, e.fichier);
    if (r.raison) refuses.push({ fichier: e.fichier, raison: r.raison });
    else exercices.push({ ...e, fichier: r.rel });
  }
  if (refuses.length) return { donnees: null, refuses };
  return { donnees: ecrire({ ...unite, exercices }), refuses: [] };
}

export function racineDe(unite) {
  const c = texte(unite && unite.chemin);
  if (/\.vmu$/i.test(c)) return chemins.dossier(c);
  return dossierCommun(((unite && unite.exercices) || []).map((e) => texte(e.fichier)).filter((f) => chemins.estAbsolu(f)));
}

export function nomSur(titre) {
  return texte(titre)
    // eslint-disable-next-line no-control-regex
    .replace(/[\\/:*?"<>|\u0000-\u001f]/g, ' ')
    .replace(/\s+/g, ' ')
    .replace(/^[\s.]+|[\s.]+$/g, '')
    .slice(0, 80)
    .trim();
}

export async function dossierSuggere(unite, racine, acces) {
  const nom = (nomSur(unite && unite.titre) || nomSur(chemins.nom(racine)) || 'unité') + ' (pages)';
  const parent = chemins.dossier(racine);
  for (let n = 1; n <= 99; n++) {
    const c = chemins.joindre(parent, n === 1 ? nom : nom + ' ' + n);
    const r = await acces.verifier(unite && unite.chemin, [c]);
    if (r[c] !== true) return c;
  }
  return chemins.joindre(parent, nom + ' ' + Date.now());
}

// The unit's exercises as paths relative to its folder, those outside it refused, and a
// reader of their bytes read once each.
async function lireExercices(unite, racine, acces) {
  const refuses = [];
  const exercices = [];
  for (const e of (unite && unite.exercices) || []) {
    if (!e || !e.fichier) continue;
    const r = relatifA(racine, e.fichier);
    if (r.raison) refuses.push({ fichier: e.fichier, raison: r.raison });
    else exercices.push({ ...e, fichier: r.rel });
  }
  const lus = new Map();
  for (const e of exercices) {
    const rel = cheminStocke(e.fichier);
    if (lus.has(rel)) continue;
    try {
      lus.set(rel, await acces.lire(chemins.joindre(racine, rel)));
    } catch {
      // left absent: the builder reports it
    }
  }
  const lecteur = (rel) => {
    if (!lus.has(rel)) throw new Error('absent');
    return lus.get(rel);
  };
  return { exercices, refuses, lecteur };
}

// Steps shared by a build and a package: relative paths, the reads, the builder.
async function preparer(unite, racine, acces, scorm) {
  const { exercices, refuses, lecteur } = await lireExercices(unite, racine, acces);
  const r = construire({ ...unite, exercices }, lecteur, { types: service('types'), scorm });
  r.avertissements.push(...refuses);
  return r;
}

// How many texts of the exercises' own the pupil language `langue` would replace in the pages.
export async function textesRemplaces(unite, racine, acces, langue) {
  const { exercices, lecteur } = await lireExercices(unite, racine, acces);
  return textesPropresRemplaces({ ...unite, exercices }, lecteur, { types: service('types') }, langue);
}

// The question "Créer la page" would ask about each exercise of the unit, read as saved:
// [{fichier, question}] in the unit's order, each file once. An exercise that cannot be read
// or has no check is left to the builder, which reports it.
export async function verifications(unite, racine, acces, { T } = {}) {
  const { exercices, lecteur } = await lireExercices(unite, racine, acces);
  const TYPES = service('types');
  const vus = new Set();
  const r = [];
  for (const e of exercices) {
    const rel = cheminStocke(e.fichier);
    if (vus.has(rel)) continue;
    vus.add(rel);
    let modele;
    let type;
    try {
      const octets = lecteur(rel);
      type = typeDe(rel, octets, TYPES);
      if (!type || !TYPES[type] || typeof TYPES[type].verifierAvantCreer !== 'function') continue;
      modele = TYPES[type].lire(octets);
    } catch {
      continue;
    }
    const question = TYPES[type].verifierAvantCreer(modele, T ? { T } : {});
    if (question) r.push({ fichier: rel, question });
  }
  return r;
}

// What a page cites: the path relative to the unit folder that the address reaches from the
// exercise's folder (`rel`), and its place beside the written page (`place`). They differ
// only in a package, whose page names may have changed.
function citesDe(page) {
  const source = chemins.dossier(page.fichier);
  const cible = chemins.dossier(page.nom);
  return mediasCites(page.html).map((n) => ({
    rel: chemins.estAbsolu(n) ? n : chemins.joindre(source, n),
    place: chemins.joindre(cible, n),
    exercice: page.fichier,
  }));
}

// The cited files the host lets the unit take, each place once; every one it leaves out is
// a warning carrying the host's line, in the words every output uses, once for each exercise
// that cites it (the host's line begins with the name it was given).
async function mediasCitesUnite(pages, racine, acces, avertissements) {
  const cites = pages.flatMap(citesDe);
  const relatifs = [...new Set(cites.map((c) => c.rel))];
  if (!relatifs.length) return [];
  const r = await acces.mediasCites(racine, relatifs);
  for (const ligne of r.lignes || []) {
    const rel = relatifs.filter((x) => ligne.startsWith(x + ' : ')).sort((a, b) => b.length - a.length)[0];
    const exercices = rel === undefined ? [''] : [...new Set(cites.filter((c) => c.rel === rel).map((c) => c.exercice))];
    for (const fichier of exercices) avertissements.push({ fichier, raison: 'media-non-copie', detail: ligne });
  }
  const pris = new Set(r.noms || []);
  const vus = new Set();
  const medias = [];
  for (const c of cites) {
    // Names are case-sensitive on the disk: the same path only is the same medium.
    if (!pris.has(c.rel) || vus.has(c.place)) continue;
    vus.add(c.place);
    medias.push({ source: chemins.joindre(racine, c.rel), place: c.place });
  }
  return medias;
}

const texteEchec = (e) => String(e && e.message !== undefined ? e.message : e);

// `progression`(done, total) follows the pages written and the media copied.
export async function creer(unite, racine, acces, { simulation = false, dossierSortie = '', progression = null } = {}) {
  const b = await preparer(unite, racine, acces, false);
  const avertissements = b.avertissements;
  const sortie = dossierSortie ? chemins.normaliser(dossierSortie) : racine;
  const plan = [];
  const aPlanifier = [...b.pages.map((p) => ({ ...p, sommaire: false }))];
  if (b.sommaire) aPlanifier.push({ ...b.sommaire, sommaire: true });
  for (const p of aPlanifier) {
    const destination = chemins.joindre(sortie, p.nom);
    const rel = chemins.relatif(sortie, destination);
    if (rel === null || rel === '' || quitte(rel)) {
      avertissements.push({ fichier: p.nom, raison: 'hors-dossier' });
      continue;
    }
    plan.push({ nom: p.nom, destination, existe: false, sommaire: p.sommaire, page: p });
  }
  const existe = plan.length ? await acces.verifier(unite && unite.chemin, plan.map((p) => p.destination)) : {};
  for (const p of plan) p.existe = existe[p.destination] === true;
  const ecraseront = plan.filter((p) => p.existe).map((p) => p.destination);
  if (simulation) {
    return {
      plan: plan.map(({ nom, destination, existe: e, sommaire }) => ({ nom, destination, existe: e, sommaire })),
      ecraseront,
      dossierSuggere: await dossierSuggere(unite, racine, acces),
      avertissements,
    };
  }
  // The media are found before anything is written, so the progress knows the whole count.
  // Built in place too: what the pages cite and cannot be found is reported, and only what
  // is not already where a page looks for it is copied.
  const trouves = await mediasCitesUnite(plan.filter((x) => !x.sommaire).map((x) => x.page), racine, acces, avertissements);
  const aCopier = trouves.filter((m) => dossierSortie || chemins.joindre(sortie, m.place) !== m.source);
  const total = plan.length + aCopier.length;
  let fait = 0;
  const avancer = () => {
    fait++;
    if (progression) progression(fait, total);
  };
  const ecrits = [];
  for (const p of plan) {
    const html = p.sommaire ? p.page.html : acces.integrerPlayer(p.page.html);
    await acces.ecrire(p.destination, html);
    ecrits.push(p.destination);
    avancer();
  }
  let medias = 0;
  for (const m of aCopier) {
    try {
      await acces.copier(m.source, chemins.joindre(sortie, m.place));
      medias++;
    } catch (e) {
      avertissements.push({ fichier: '', raison: 'media-non-copie', detail: texteEchec(e) });
    }
    avancer();
  }
  return { ecrits, ecrases: ecraseront, medias, avertissements };
}

export async function scorm(unite, racine, acces, version) {
  const b = await preparer(unite, racine, acces, true);
  const avertissements = b.avertissements;
  const media = [];
  // Media are looked for before the player goes in: its own script names example files.
  const trouves = await mediasCitesUnite(b.pages, racine, acces, avertissements);
  // A host that streams the media only gives their sizes now: the bytes never enter the page.
  const tailles = acces.tailles && trouves.length ? await acces.tailles(trouves.map((m) => m.source)) : null;
  for (const [i, m] of trouves.entries()) {
    try {
      if (tailles) {
        const t = tailles[i] || {};
        if (typeof t.taille !== 'number') throw String(t.erreur || '');
        media.push({ nom: m.place, source: m.source, taille: t.taille });
      } else {
        media.push({ nom: m.place, donnees: await acces.lire(m.source) });
      }
    } catch (e) {
      avertissements.push({ fichier: '', raison: 'media-non-copie', detail: texteEchec(e) });
    }
  }
  const pages = b.pages.map((p) => ({ nom: p.nom, titre: p.titre, html: acces.integrerPlayer(p.html) }));
  // The platform shows the title as text; the package is named after that text.
  const titre = texteTitre(texte(unite && unite.titre)) || 'Unité';
  const base = nomSur(texteTitre(texte(unite && unite.titre))) || nomSur(chemins.nom(racine)) || 'unite';
  if (acces.tailles) return { nom: base + '.zip', titre, pages, fichiers: media, medias: media.length, avertissements };
  const paquet = service('paquetScorm')(titre, pages, media, version, base);
  return { nom: paquet.nom, donnees: paquet.donnees, medias: media.length, avertissements };
}
