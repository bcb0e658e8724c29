// The unit editor page's script (editeur-quellan.js): the teacher's list of exercises, the
// unit's settings and pupil messages, and its files and builds through hp.quellan.
import { w, $, element, trad as T, membre, afficherEtat, demander, prevenir, travailPropre } from '../../editeur/page.js';
import { boiteModale } from './boite.js';
import { focaliserPremierChamp } from '../../editeur/curseur.js';
import {
  TYPES_NOMS, COULEURS, COULEUR_ERREUR, COULEUR_INCONNU, MESSAGES,
  champsActifs, choisirSuivi, choisirLangue, problemes, texteRaison, ligneAvertissement,
  trierAvertissements, texteRapport, langueAffichee,
} from './regles.js';
import { suivreFrappeTardive } from '../../editeur/frappe.js';

// Letters typed before a click go where they were typed.
suivreFrappeTardive(w);
w.TYPE = 'quellan';
w.NOM = 'The Quellan';
w.TYPES_NOMS = TYPES_NOMS;
w.MESSAGES = MESSAGES;

const etat = { M: null, chemin: null, modifie: false, infos: [], occupe: false };
// The page state under the names every editor window gives it, read-only from outside.
for (const cle of Object.keys(etat)) Object.defineProperty(w, cle, { get: () => etat[cle], configurable: true });
const q = () => w.hp.quellan;
const nomDe = (p) => String(p ?? '').split(/[\\/]/).pop();
const textesEleves = () => w.TEXTES_ELEVES || {};

async function info(t) {
  await prevenir(t).catch(() => {});
}

// ---------------------------------------------------------------------------------------
// Messages and status

function boiteMessage(genre, texte, lignes = []) {
  const zone = $('#messages');
  zone.textContent = '';
  if (!genre) return;
  const boite = element('div', { class: 'alerte ' + genre, role: 'status' });
  boite.append(element('p', {}, texte));
  if (lignes.length) {
    const ul = element('ul');
    for (const l of lignes) ul.append(element('li', {}, l));
    boite.append(ul);
  }
  zone.append(boite);
}

// A build's report where the teacher is looking: in the status line, which counts what went
// wrong, and in the message zone brought into view with the list.
function annoncer(texte, lignes) {
  boiteMessage(lignes.length ? 'avert' : 'bien', texte, lignes);
  afficherEtat(texte + (lignes.length ? T(' {0} avertissement(s) : voir la liste au-dessus.', lignes.length) : ''));
  const zone = $('#messages');
  if (zone && typeof zone.scrollIntoView === 'function') zone.scrollIntoView({ block: 'nearest' });
}

let documentSignale;

function majBarre() {
  const nom = etat.chemin ? nomDe(etat.chemin) : '';
  const f = membre('etatModifie');
  if (f) f(etat.modifie).catch(() => {});
  // The host reloads a stuck or ended window on the unit it holds now.
  const documentOuvert = membre('documentOuvert');
  if (documentOuvert && documentSignale !== etat.chemin) {
    documentSignale = etat.chemin;
    documentOuvert(etat.chemin).catch(() => {});
  }
  if (typeof w.coqueEtat === 'function') w.coqueEtat(nom, etat.modifie);
  w.document.title = 'The Quellan' + (nom ? ' - ' + nom : '') + (etat.modifie ? ' *' : '');
  // The window's own title (the task bar's) is the host's: it does not follow the page's.
  const titre = membre('titre');
  if (titre) Promise.resolve(titre(w.document.title)).catch(() => {});
  const manquants = etat.infos.filter((i) => i && i.existe === false).length;
  afficherEtat(T('{0} exercice(s)', etat.M.exercices.length) + (manquants ? ' — ' + T('{0} introuvable(s)', manquants) : ''));
}

function marquer() {
  etat.modifie = true;
  majBarre();
}

// ---------------------------------------------------------------------------------------
// The exercise list

function badge(info) {
  const b = element('span', { class: 'q-type' });
  if (!info) {
    b.textContent = '…';
    b.style.background = COULEUR_INCONNU;
  } else if (info.erreur) {
    b.textContent = '!';
    b.style.background = COULEUR_ERREUR;
    b.title = texteRaison(info.erreur, info.detail, T);
  } else {
    b.textContent = TYPES_NOMS[info.type] || info.type || '…';
    b.style.background = COULEURS[info.type] || COULEUR_INCONNU;
  }
  return b;
}

function boutonLigne(texte, titre, desactive, action) {
  const b = element('button', { type: 'button', class: 'q-petit', title: titre, 'aria-label': titre }, texte);
  b.disabled = desactive;
  b.addEventListener('click', action);
  return b;
}

async function dessiner() {
  const liste = etat.M.exercices;
  const corps = $('#exercices');
  corps.textContent = '';
  $('#table-exercices').hidden = liste.length === 0;
  $('#aucun').hidden = liste.length !== 0;
  liste.forEach((e, i) => {
    const inf = etat.infos[i] && etat.infos[i].fichier === e.fichier ? etat.infos[i] : null;
    const manque = inf && inf.existe === false;
    const tr = element('tr', manque ? { class: 'q-manque' } : {});
    const fichier = element('td', { class: 'q-fichier', title: e.fichier });
    fichier.append((manque ? '⚠ ' : '') + nomDe(e.fichier));
    if (inf && inf.erreur) fichier.append(element('span', { class: 'q-raison' }, ' — ' + texteRaison(inf.erreur, inf.detail, T)));
    const titre = element('input', { type: 'text', 'aria-label': T("Titre affiché (vide : titre de l'exercice)") });
    titre.value = e.titre || '';
    titre.placeholder = (inf && inf.titreExercice) || '';
    titre.addEventListener('input', () => {
      e.titre = titre.value;
      marquer();
    });
    const cellTitre = element('td');
    cellTitre.append(titre);
    const echanger = (j) => () => {
      [liste[i], liste[j]] = [liste[j], liste[i]];
      [etat.infos[i], etat.infos[j]] = [etat.infos[j], etat.infos[i]];
      marquer();
      dessiner();
    };
    const cells = [
      element('td', { class: 'q-num' }, String(i + 1)),
      element('td'),
      fichier,
      cellTitre,
      element('td'),
      element('td'),
      element('td'),
    ];
    cells[1].append(badge(inf));
    cells[4].append(boutonLigne('▲', T('Monter'), i === 0, echanger(i - 1)));
    cells[5].append(boutonLigne('▼', T('Descendre'), i === liste.length - 1, echanger(i + 1)));
    cells[6].append(boutonLigne('✕', T('Retirer de l’unité (le fichier n’est pas supprimé)'), false, () => {
      liste.splice(i, 1);
      etat.infos.splice(i, 1);
      marquer();
      dessiner();
    }));
    tr.append(...cells);
    corps.append(tr);
  });
  let racine = '';
  try {
    racine = await q().racine(etat.M);
  } catch {
    racine = '';
  }
  $('#dossier').textContent = racine ? T('Dossier de l’unité : {0}', racine) : T('Le dossier de l’unité sera celui des exercices.');
  majBarre();
}

async function rafraichir() {
  try {
    etat.infos = await q().infos(etat.M);
  } catch {
    etat.infos = [];
  }
  await dessiner();
}

async function ajouter() {
  let choisis;
  try {
    choisis = await q().choisirExercices();
  } catch (e) {
    await info(String(e && e.message ? e.message : e));
    return;
  }
  const deja = new Set(etat.M.exercices.map((e) => String(e.fichier).toLowerCase()));
  let ajoutes = 0;
  for (const c of choisis) {
    const cle = String(c.fichier).toLowerCase();
    if (deja.has(cle)) continue;
    deja.add(cle);
    etat.M.exercices.push({ fichier: c.fichier, titre: c.titre || '' });
    ajoutes++;
  }
  // Picked again, an exercise the host refused is readable now: the list is asked anew anyway.
  if (ajoutes) marquer();
  if (choisis.length) await rafraichir();
}

// ---------------------------------------------------------------------------------------
// Settings

const CHAMPS = {
  nomSommaire: '#o-nom-sommaire',
  suivi: '#o-suivi',
  codeEnseignant: '#o-code',
  essais: '#o-essais',
  commencer: '#o-commencer',
  envoiNotes: '#o-envoi',
  adresse: '#o-adresse',
};

function majActifs() {
  const actifs = champsActifs(etat.M.options);
  for (const [cle, sel] of Object.entries(CHAMPS)) $(sel).disabled = !actifs[cle];
}

function remplir() {
  const M = etat.M;
  const o = M.options;
  $('#titre').value = M.titre || '';
  $('#o-nom-sommaire').value = o.nomSommaire || '';
  $('#o-sommaire').checked = o.sommaire !== false;
  $('#o-suivant').checked = o.suivant !== false;
  $('#o-memes').checked = o.memesReglages !== false;
  $('#o-suivi').value = o.suivi === 'notes' || o.suivi === 'fait' ? o.suivi : '';
  $('#o-essais').value = o.essais === 'un' ? 'un' : 'illimites';
  $('#o-code').value = o.codeEnseignant || '';
  $('#o-commencer').value = o.commencer || '';
  $('#o-envoi').checked = o.envoiNotes === true;
  $('#o-adresse').value = (M.g && M.g['formmail-url']) || '';
  const textes = o.textes || {};
  for (const [cle] of MESSAGES) $('#m-' + cle).value = textes[cle] || '';
  $('#o-langue').value = langueAffichee(o, textesEleves());
  majActifs();
}

function installerReglages() {
  const o = () => etat.M.options;
  const surSaisie = (sel, ecrire, evenement = 'input') =>
    $(sel).addEventListener(evenement, (e) => {
      ecrire(e.target);
      marquer();
      majActifs();
    });
  surSaisie('#titre', (c) => (etat.M.titre = c.value));
  surSaisie('#o-nom-sommaire', (c) => (o().nomSommaire = c.value));
  surSaisie('#o-code', (c) => (o().codeEnseignant = c.value));
  surSaisie('#o-commencer', (c) => (o().commencer = c.value));
  surSaisie('#o-adresse', (c) => {
    etat.M.g = etat.M.g || {};
    etat.M.g['formmail-url'] = c.value;
  });
  surSaisie('#o-sommaire', (c) => (o().sommaire = c.checked), 'change');
  surSaisie('#o-suivant', (c) => (o().suivant = c.checked), 'change');
  surSaisie('#o-memes', (c) => (o().memesReglages = c.checked), 'change');
  surSaisie('#o-envoi', (c) => (o().envoiNotes = c.checked), 'change');
  surSaisie('#o-essais', (c) => (o().essais = c.value), 'change');
  surSaisie('#o-suivi', (c) => {
    choisirSuivi(o(), c.value);
    $('#o-essais').value = o().essais;
    $('#o-envoi').checked = o().envoiNotes === true;
  }, 'change');
  for (const [cle] of MESSAGES) {
    surSaisie('#m-' + cle, (c) => {
      o().textes = { ...(o().textes || {}), [cle]: c.value };
    });
  }
  $('#o-langue').addEventListener('change', async (e) => {
    const code = e.target.value;
    const langue = textesEleves()[code];
    if (!langue) return;
    if (!(await accepterRemplacement(code, langue.nom))) {
      e.target.value = langueAffichee(o(), textesEleves());
      return;
    }
    if (!choisirLangue(o(), code, textesEleves())) return;
    marquer();
    remplir();
  });
}

// The pupil language also replaces the exercises' own texts in the built pages: the teacher
// is asked first, with their number when they could be counted.
async function accepterRemplacement(code, nom) {
  if (!(etat.M.exercices || []).length) return true;
  let n;
  try {
    n = await q().textesRemplaces(etat.M, code);
  } catch (e) {
    // Exercises that cannot be read yet (missing, or a unit not saved) are not counted.
    if (typeof w.hp.log === 'function') w.hp.log('quellan', 'textes propres des exercices non comptés', e);
    return demander(T('Dans les pages de l’unité, la langue « {0} » remplacera aussi les textes que vous avez écrits dans les exercices (retours, consignes, boutons). Les fichiers des exercices ne changent pas. Continuer ?', nom));
  }
  if (!n) return true;
  return demander(T('Dans les pages de l’unité, la langue « {0} » remplacera {1} texte(s) que vous avez écrit(s) dans les exercices (retours, consignes, boutons). Les fichiers des exercices ne changent pas. Continuer ?', nom, n));
}

function construireMessages() {
  const liste = $('#o-langue');
  liste.append(element('option', { value: '' }, T('(choisir une langue)')));
  for (const [code, l] of Object.entries(textesEleves())) liste.append(element('option', { value: code, translate: 'no' }, l.nom));
  const grille = $('#messages-eleve');
  for (const [cle, libelle] of MESSAGES) {
    const id = 'm-' + cle;
    // MESSAGES marks its labels aTraduire.
    grille.append(element('label', { for: id }, T(libelle)), element('input', { type: 'text', id }));
  }
}

// ---------------------------------------------------------------------------------------
// Files

async function verifierPerte() {
  if (!etat.modifie) return true;
  return demander(T('Les modifications non enregistrées seront perdues. Continuer ?'));
}

async function nouveau() {
  if (!(await verifierPerte())) return;
  etat.M = await q().nouveau();
  etat.chemin = null;
  etat.modifie = false;
  etat.infos = [];
  boiteMessage(null);
  remplir();
  await dessiner();
}

// The header code of an opened unit reaches the pupils' pages only if the teacher keeps it.
async function questionEnTete(code) {
  const texte = element('pre', { class: 'q-code', tabindex: '0', translate: 'no' }, code);
  const role = await boiteModale({
    id: 'q-entete',
    titre: T('Ce fichier d’unité ajoute ce code à l’en-tête de chaque page publiée :'),
    contenu: [texte],
    boutons: [
      { role: 'retirer', texte: T('Retirer ce code'), principal: true },
      { role: 'garder', texte: T('Garder ce code') },
    ],
    focus: 'retirer',
  });
  if (role === 'garder') etat.M.g['header-code'] = code;
  marquer();
}

async function montrerOuverture(r) {
  etat.M = r.unite;
  const vmu = r.source !== 'jms';
  etat.chemin = vmu ? r.unite.chemin : null;
  etat.modifie = !vmu;
  etat.infos = [];
  remplir();
  const introuvables = r.introuvables || [];
  if (introuvables.length) {
    const lignes = introuvables.map(nomDe).concat((r.avertissements || []).map((a) => (typeof a === 'string' ? a : (a && a.texte) || nomDe(a && a.fichier))));
    boiteMessage('avert', T('{0} exercice(s) introuvable(s) : retirez-les ou remettez les fichiers à leur place.', introuvables.length), lignes);
  } else if ((r.deplaces || []).length) {
    boiteMessage('bien', T('{0} exercice(s) retrouvé(s) à côté du fichier ouvert.', r.deplaces.length));
  } else {
    boiteMessage(null);
  }
  await rafraichir();
  if (r.enTete) await questionEnTete(r.enTete);
}

async function ouvrir(chemin) {
  if (!chemin && !(await verifierPerte())) return;
  const r = await q().ouvrir(chemin);
  if (r) await montrerOuverture(r);
}

function lignesRefus(refuses) {
  return refuses.map((x) => nomDe(x.fichier) + ' — ' + texteRaison(x.raison === 'autre-disque' ? 'autre-disque' : 'hors-dossier', '', T));
}

async function enregistrer(sous) {
  if (!etat.M.exercices.length) {
    await info(T('L’unité est vide : ajoutez au moins un exercice avant de l’enregistrer.'));
    return;
  }
  let r;
  try {
    r = await q().enregistrer(etat.M, !!sous);
  } catch (e) {
    await info(String(e && e.message ? e.message : e));
    return;
  }
  if (!r) return;
  if (r.refuses) {
    boiteMessage('avert', T('Enregistrement refusé : copiez ces exercices dans le dossier de l’unité, puis ajoutez-les de nouveau.'), lignesRefus(r.refuses));
    return;
  }
  etat.chemin = r.chemin;
  etat.modifie = false;
  boiteMessage('bien', T('Unité enregistrée : {0}', nomDe(r.chemin)));
  await rafraichir();
}

// ---------------------------------------------------------------------------------------
// Builds

async function avantConstruire() {
  const t = problemes(etat.M, etat.infos, T);
  if (t) await info(t);
  return !t;
}

// The questions "Créer la page" asks about each exercise, one at a time and naming it; "Non"
// to any stops the build.
async function questionsDesExercices() {
  let liste;
  try {
    liste = await travailPropre(() => q().verifications(etat.M));
  } catch (e) {
    await info(texteEchec(e));
    return false;
  }
  for (const v of liste || []) {
    if (!(await demander(T('Exercice « {0} » : {1}', v.fichier, v.question)))) return false;
  }
  return true;
}

const texteEchec = (e) => {
  const t = String(e && e.message ? e.message : e);
  return t === 'dossier refusé'
    ? T('Dossier refusé : mettez l’unité et ses exercices dans un dossier à eux (pas directement dans votre dossier personnel).')
    : t;
};

async function dialoguePagesExistantes(ecraseront, dossier) {
  const liste = element('ul', { class: 'q-liste' });
  for (const p of ecraseront) liste.append(element('li', {}, p));
  const champ = element('input', { type: 'text', id: 'q-nouveau-dossier', readonly: '' });
  champ.value = dossier || '';
  return boiteModale({
    id: 'q-existantes',
    titre: T('Pages déjà existantes'),
    contenu: [
      element('p', {}, T('{0} page(s) existent déjà et seraient remplacées par de nouvelles :', ecraseront.length)),
      liste,
      element('label', { for: 'q-nouveau-dossier' }, T('Nouveau dossier :')),
      champ,
    ],
    boutons: [
      { role: 'annuler', texte: T('Annuler') },
      { role: 'nouveau', texte: T('Créer dans un nouveau dossier'), principal: true },
      { role: 'remplacer', texte: T('Remplacer ces pages') },
    ],
    focus: 'nouveau',
  });
}

async function creer() {
  if (!(await avantConstruire()) || !(await questionsDesExercices())) return;
  let sim;
  try {
    // The pages are built on this page's thread: a large unit on a busy machine holds it.
    sim = await travailPropre(() => q().creer(etat.M, { simulation: true }));
  } catch (e) {
    await info(texteEchec(e));
    return;
  }
  const tri = trierAvertissements(sim.avertissements);
  if (tri.bloquants.length) {
    boiteMessage('avert', T('Ces exercices sont hors du dossier de l’unité et ne seront pas créés :'), lignesRefus(tri.bloquants));
    return;
  }
  if (tri.adresse) {
    const oui = await demander(T('L’adresse du script d’envoi est vide ou n’est que l’exemple : personne ne recevra les résultats. Créer l’unité quand même ?'));
    if (!oui) return;
  }
  let dossierSortie = null;
  if ((sim.ecraseront || []).length) {
    const choix = await dialoguePagesExistantes(sim.ecraseront, sim.dossierSuggere);
    if (choix === 'annuler') return;
    if (choix === 'nouveau') {
      try {
        dossierSortie = await q().choisirDossier(sim.dossierSuggere);
      } catch (e) {
        await info(texteEchec(e));
        return;
      }
      if (!dossierSortie) return;
    }
  }
  // A build that lasts over a second says how far it is in the status line.
  const debut = Date.now();
  const progression = (fait, total) => {
    if (Date.now() - debut > 1000) afficherEtat(T("Création de l'unité : {0} / {1}", fait, total));
  };
  let r;
  try {
    r = await travailPropre(() => q().creer(etat.M, { ...(dossierSortie ? { dossierSortie } : {}), progression }));
  } catch (e) {
    await info(texteEchec(e));
    return;
  } finally {
    majBarre();
  }
  annoncer(texteRapport(r, T), (r.avertissements || []).map((a) => ligneAvertissement(a, T)));
}

async function scorm() {
  if (!(await avantConstruire()) || !(await questionsDesExercices())) return;
  // The host reports a package that takes over a second; the status line says how far it is.
  const progression = (e) => {
    afficherEtat(T('Exportation SCORM : {0} %', e.detail));
  };
  w.addEventListener('vm-progression', progression);
  let r;
  try {
    r = await travailPropre(() => q().scorm(etat.M, '1.2'));
  } catch (e) {
    await info(texteEchec(e));
    return;
  } finally {
    w.removeEventListener('vm-progression', progression);
    majBarre();
  }
  if (!r) return;
  annoncer(T('Paquet SCORM créé : {0}', nomDe(r.chemin)), (r.avertissements || []).map((a) => ligneAvertissement(a, T)));
}

async function enregistrerPuisFermer() {
  await enregistrer(false);
  if (!etat.modifie) await w.hp.fermer();
}

// ---------------------------------------------------------------------------------------
// Start

const ACTIONS = {
  nouveau,
  ouvrir: () => ouvrir(),
  enregistrer: () => enregistrer(false),
  'enregistrer-sous': () => enregistrer(true),
  creer,
  scorm,
  'enregistrer-puis-fermer': enregistrerPuisFermer,
};

// One action at a time: a second click while a dialog is up does nothing.
async function agir(nom) {
  if (etat.occupe || !ACTIONS[nom]) return;
  etat.occupe = true;
  try {
    await ACTIONS[nom]();
  } catch (e) {
    await info(String(e && e.message ? e.message : e));
  } finally {
    etat.occupe = false;
  }
}

async function demarrer() {
  construireMessages();
  installerReglages();
  const boutons = { 't-nouveau': 'nouveau', 't-ouvrir': 'ouvrir', 't-enreg': 'enregistrer', 't-enreg-sous': 'enregistrer-sous', 't-creer': 'creer', 't-scorm': 'scorm' };
  for (const [id, action] of Object.entries(boutons)) $('#' + id).addEventListener('click', () => agir(action));
  $('#b-ajout').addEventListener('click', async () => {
    if (etat.occupe) return;
    etat.occupe = true;
    try {
      await ajouter();
    } finally {
      etat.occupe = false;
    }
  });
  const onMenu = membre('onMenu');
  if (onMenu) onMenu((canal) => (ACTIONS[canal] ? agir(canal) : undefined));
  w.addEventListener('beforeunload', (e) => {
    if (!etat.modifie) return;
    e.preventDefault();
    e.returnValue = '';
  });
  etat.M = await q().nouveau();
  remplir();
  await dessiner();
  const f = await q().fichierDemande();
  try {
    if (f) await ouvrir(f);
  } finally {
    focaliserPremierChamp();
  }
}

w.document.addEventListener('DOMContentLoaded', () => {
  demarrer().catch((e) => {
    afficherEtat(T('Erreur : ') + String(e && e.message ? e.message : e));
  });
});
