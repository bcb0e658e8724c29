// The live preview: a panel beside the editor showing the pupil page, rebuilt 400 ms after the
// last change, switched by the shell's "Aperçu live" button. The choice is remembered for the
// next editor windows.
import { w, $, trad, membre, crochet, informer, enReprise } from './page.js';
import { cadreApercu, montrerApercu, poserApercu } from './apercu.js';
import { suivreVueApercu, vueApercuOfferte } from './apercu-vue.js';

export const DELAI_APERCU_LIVE = 400;
export const CLE_APERCU_LIVE = 'vm-apercu-live';

// `vue`: the host's own view over the frame, where the host offers one.
export const APERCU_LIVE = { panneau: null, cadre: null, vue: null, minuterie: null, numero: 0 };

const actif = () => w.document.body.classList.contains('apercu-live');

function creerPanneau() {
  const d = w.document;
  const panneau = d.createElement('aside');
  panneau.id = 'panneau-apercu';
  panneau.setAttribute('aria-label', trad('Aperçu en direct de la page élève'));
  const entete = d.createElement('div');
  const titre = d.createElement('b');
  titre.textContent = trad('Aperçu en direct');
  const x = d.createElement('button');
  x.type = 'button';
  x.id = 'apercu-live-x';
  x.textContent = '✕';
  x.title = trad("Fermer l'aperçu en direct");
  x.setAttribute('aria-label', trad("Fermer l'aperçu en direct"));
  x.addEventListener('click', () => basculerApercuLive(false));
  entete.append(titre, x);
  const cadre = cadreApercu('apercu-live-cadre', trad('Aperçu en direct de la page élève'));
  panneau.append(entete, cadre);
  ($('#travail') || d.body).append(panneau);
  APERCU_LIVE.panneau = panneau;
  APERCU_LIVE.cadre = cadre;
}

// The host's own view over the frame, followed from the first page it shows.
function vueHote() {
  if (!vueApercuOfferte()) return null;
  APERCU_LIVE.vue ??= suivreVueApercu(APERCU_LIVE.cadre);
  return APERCU_LIVE.vue;
}

// The forced theme follows the theme switch; the system's choice forces nothing.
function modeSombre() {
  const choix = w.vmMode && typeof w.vmMode.choix === 'function' ? w.vmMode.choix() : '';
  if (choix === 'sombre') return true;
  if (choix === 'clair') return false;
  return undefined;
}

const peutReconstruire = () => actif() && !!APERCU_LIVE.cadre && !!membre('apercuHtml');

// One build at a time: a long exercise's page takes seconds to build, and a request made
// meanwhile would only queue behind it. It supersedes the build under way instead (whose
// page is then dropped) and starts once that one ends, on the model as it is then.
let enCours = false;
let relancer = false;

// Any failure keeps the last preview: the exercise is being typed.
async function reconstruire() {
  APERCU_LIVE.minuterie = null;
  const n = ++APERCU_LIVE.numero;
  if (!w.M) return;
  if (enCours) {
    relancer = true;
    return;
  }
  enCours = true;
  try {
    if (crochet('refuserApercu')) return;
    crochet('avantSauvegarde');
    // Nor is a page shown once a newer change waits for its own rebuild: a long exercise's
    // page takes its frame seconds to load, which would hold the teacher's typing for a page
    // already out of date.
    const perime = () => n !== APERCU_LIVE.numero || APERCU_LIVE.minuterie !== null || !actif();
    const vue = vueHote();
    await montrerApercu(APERCU_LIVE.cadre, w.M, modeSombre(), { perime, poser: vue && ((a) => vue.montrer(a)) });
  } catch {
    // Kept as it was.
  } finally {
    enCours = false;
    if (relancer) {
      relancer = false;
      if (peutReconstruire()) reconstruire();
    }
  }
}

export function majApercuLive() {
  if (!peutReconstruire()) return;
  if (APERCU_LIVE.minuterie !== null) clearTimeout(APERCU_LIVE.minuterie);
  APERCU_LIVE.minuterie = setTimeout(reconstruire, DELAI_APERCU_LIVE);
}

// The work area's columns: the panel takes its own column only in a window wider than 1,000 px;
// narrower, the shell's style sheet floats it on the right.
export function disposerTravail() {
  const travail = $('#travail');
  if (!travail) return;
  const props = !!w.document.getElementById('props');
  if (!actif() || w.innerWidth <= 1000) {
    travail.style.gridTemplateColumns = props ? '' : '1fr';
  } else {
    // The properties go under the work column (the shell's style sheet), not into a third one.
    travail.style.gridTemplateColumns = props
      ? 'minmax(0,1fr) minmax(280px,38%)'
      : 'minmax(0,1fr) minmax(300px,42%)';
  }
}

export async function basculerApercuLive(force) {
  if (!membre('apercuHtml')) {
    await informer(trad("L'aperçu n'existe pas dans cette version."));
    return;
  }
  const on = typeof force === 'boolean' ? force : !actif();
  w.document.body.classList.toggle('apercu-live', on);
  if (on && !APERCU_LIVE.panneau) creerPanneau();
  disposerTravail();
  const b = w.document.getElementById('t-apercu-live');
  if (b) {
    b.setAttribute('aria-pressed', on ? 'true' : 'false');
    b.classList.toggle('on', on);
  }
  try {
    w.localStorage.setItem(CLE_APERCU_LIVE, on ? '1' : '0');
  } catch {
    // The choice then holds for this window only.
  }
  if (APERCU_LIVE.minuterie !== null) clearTimeout(APERCU_LIVE.minuterie);
  APERCU_LIVE.minuterie = null;
  if (on) {
    if (peutReconstruire()) await reconstruire();
  } else if (APERCU_LIVE.cadre) {
    // A hidden page keeps no timers running; the next switch rebuilds it at once.
    APERCU_LIVE.numero++;
    if (APERCU_LIVE.vue) APERCU_LIVE.vue.fermer();
    poserApercu(APERCU_LIVE.cadre, '').catch(() => {});
  }
}

export function installerApercuLive() {
  w.addEventListener('resize', () => {
    if (actif()) disposerTravail();
  });
  if (w.vmMode && typeof w.vmMode.surChangement === 'function') w.vmMode.surChangement(() => majApercuLive());
}

// At start-up: the panel reopens when it was last left open.
export function rouvrirApercuLive() {
  let valeur = null;
  try {
    valeur = w.localStorage.getItem(CLE_APERCU_LIVE);
  } catch {
    return;
  }
  if (valeur === '1' && membre('apercuHtml') && !enReprise()) basculerApercuLive(true);
}
