// The VSpeak editor page's own script (editeur-jspeak.js): one form over the model's items,
// instructions and page settings, published as the page contract's constants and hooks
// before the editor base loads.
import { w, trad } from '../../editeur/page.js';
import { jskVide } from '../../moteur/jspeak/reglages.js';
import { verifierAvantCreer as verifierModele } from '../../moteur/jspeak/verifier.js';

export { itemsNonAnglais } from '../../moteur/jspeak/verifier.js';
import { CLE_MODE, CLE_URL, ecrireMemoire, majMoteur, offrirMemoire } from './moteur.js';

// The choice lists bound one to one to `jsk` keys.
export const REGLAGES = {
  niveau: 'sp-niveau',
  essais: 'sp-essais',
  seuil: 'sp-seuil',
  texte: 'sp-texte',
  echecs: 'sp-echecs',
  revelation: 'sp-revelation',
  envoi: 'sp-envoi',
};
export const PAR_DEFAUT = jskVide();

const $ = (id) => w.document.getElementById(id);
const plein = (t) => String(t ?? '').trim() !== '';
const items = () => (w.M && Array.isArray(w.M.items) ? w.M.items : []);

function avantDessin() {
  const M = w.M;
  if (!Array.isArray(M.items)) M.items = [];
  M.jsk = { ...PAR_DEFAUT, ...(M.jsk && typeof M.jsk === 'object' ? M.jsk : {}) };
  // Earlier versions named the hosted recogniser "partage".
  if (M.jsk.moteur === 'partage') M.jsk.moteur = 'adresse';
  offrirMemoire(M, !w.chemin);
}

// A value the list does not offer (a file from elsewhere) is shown as it is, not lost.
function choisir(liste, valeur) {
  for (const o of liste.querySelectorAll('option[data-hors-liste]')) o.remove();
  const v = String(valeur ?? '');
  if (![...liste.options].some((o) => o.value === v)) {
    const o = w.document.createElement('option');
    o.value = v;
    o.textContent = v;
    o.dataset.horsListe = '';
    liste.append(o);
  }
  liste.value = v;
}

function majVisibilite() {
  const jsk = w.M.jsk;
  const apres = jsk.texte === 'apres';
  for (const id of ['sp-echecs', 'sp-echecs-l', 'sp-revelation', 'sp-revelation-l']) $(id).hidden = !apres;
  const envoi = jsk.envoi === '1';
  for (const id of ['sp-envoi-url', 'sp-envoi-url-l', 'sp-envoi-aide']) $(id).hidden = !envoi;
}

function dessiner() {
  const M = w.M;
  if (!M) return;
  $('sp-items').value = items().join('\n');
  $('sp-consignes').value = String(M.jsk.instructions ?? '');
  $('sp-moteur').value = String(M.jsk.moteurUrl ?? '');
  $('sp-envoi-url').value = String((M.g && M.g['formmail-url']) ?? '');
  for (const [cle, id] of Object.entries(REGLAGES)) choisir($(id), M.jsk[cle]);
  majVisibilite();
  majMoteur();
  w.majStatut();
}

function statut() {
  return trad('{0} élément(s)', items().filter(plein).length);
}

// The host name of the sample form address of the built-in configuration.
function hoteExemple() {
  try {
    const g = w.vmMoteur.Defauts.modeleGlobalDefaut();
    return new URL(String(g['formmail-url'])).hostname.toLowerCase();
  } catch {
    return 'example.invalid';
  }
}

// The engine's check over the model as it will be saved.
const verifierAvantCreer = () => verifierModele(w.M, { T: trad, hoteExemple: hoteExemple() });

function surSaisie(id, action) {
  $(id).addEventListener('input', () => {
    if (w.M) action($(id).value);
  });
}

// The model files the recogniser folder needs, from its embedded manifest, when this program
// holds none of them: the teacher learns it before creating a page that recognises nothing.
export async function modeleManquant(lire = (chemin) => w.fetch(chemin, { cache: 'no-store' })) {
  let liste;
  try {
    const r = await lire('oral/manifeste.json');
    liste = r.ok ? await r.json() : [];
  } catch {
    return null;
  }
  const fichiers = (Array.isArray(liste) ? liste : []).filter((f) => typeof f === 'string' && f.startsWith('modeles/'));
  if (!fichiers.length) return null;
  const present = await lire('oral/' + fichiers[0]).then((r) => r.ok, () => false);
  return present ? null : fichiers;
}

async function signalerModele() {
  const boite = $('sp-sans-modele');
  if (!boite) return;
  const fichiers = await modeleManquant();
  if (!fichiers) return;
  // At the top of the page, in the teacher's words: no build option, no file names.
  boite.textContent = trad('Cette version de Velmora n’a pas le modèle de reconnaissance vocale : la page créée lira les phrases à voix haute, mais ne reconnaîtra pas la voix de l’élève. Pour qu’elle la reconnaisse, choisissez plus bas un moteur déjà installé sur un site (« chargé depuis une adresse »).');
  boite.hidden = false;
  // The folder copied beside the page is then the runtime alone.
  const local = $('sp-moteur-aide-local');
  if (local) local.textContent = trad('À la création de la page, un dossier « oral » (environ 22 Mo, sans le modèle de reconnaissance) est copié à côté de la page. Envoyez-le sur votre site avec l\'exercice, une seule fois par dossier d\'exercices.');
}


function initPage() {
  signalerModele();
  // Neither acts on an oral page: its texts are words to be spoken, in English.
  for (const id of ['t-son', 'b-langue-eleves']) {
    const e = $(id);
    if (e) e.hidden = true;
  }
  surSaisie('sp-items', (v) => {
    w.M.items = v.split(/\r?\n/);
    w.marquer();
    w.majStatut();
  });
  surSaisie('sp-consignes', (v) => {
    w.M.jsk.instructions = v;
    w.marquer();
  });
  surSaisie('sp-moteur', (v) => {
    w.M.jsk.moteurUrl = v.trim();
    if (w.M.jsk.moteurUrl) ecrireMemoire(CLE_URL, w.M.jsk.moteurUrl);
    w.marquer();
  });
  surSaisie('sp-envoi-url', (v) => {
    if (!w.M.g || typeof w.M.g !== 'object') w.M.g = {};
    w.M.g['formmail-url'] = v.trim();
    w.marquer();
  });
  $('sp-moteur-mode').addEventListener('change', () => {
    if (!w.M) return;
    const mode = $('sp-moteur-mode').value;
    w.M.jsk.moteur = mode;
    w.marquer();
    majMoteur();
    ecrireMemoire(CLE_MODE, mode);
  });
  for (const [cle, id] of Object.entries(REGLAGES)) {
    $(id).addEventListener('change', () => {
      if (!w.M) return;
      w.M.jsk[cle] = String($(id).value);
      w.marquer();
      majVisibilite();
    });
  }
}

Object.assign(w, {
  TYPE: 'jspeak',
  NOM: 'VSpeak',
  REGLAGES,
  PAR_DEFAUT,
  avantDessin,
  dessiner,
  statut,
  verifierAvantCreer,
  initPage,
  majMoteur,
});
