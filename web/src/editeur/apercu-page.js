// The page preview: a modal overlay over the editor showing the pupil page as "Créer la page"
// would write it, nothing saved. Opened by Ctrl+P, the menu channel apercu and the shell's
// button; closed by its button, Escape in the editor or Escape inside the previewed page.
// Where the host offers it, the page shows in a view of its own over the frame, as the live
// preview's does: a page whose script loops then holds its own process only, and the editor
// answers, closes it and saves.
import { w, trad, membre, crochet, texteErreur, informer } from './page.js';
import { MESSAGE_ECHAP, cadreApercu, htmlApercu, montrerApercu, poserApercu } from './apercu.js';
import { suivreVueApercu, vueApercuOfferte } from './apercu-vue.js';
import { creer } from './cycle.js';

let voile = null;
let cadre = null;
let vue = null;
let focusAvant = null;
let rendusInertes = [];
let enOuverture = false;

function bouton(id, texte, action) {
  const b = w.document.createElement('button');
  b.type = 'button';
  b.id = id;
  b.textContent = texte;
  b.addEventListener('click', action);
  return b;
}

export function installerApercuPage() {
  const d = w.document;
  voile = d.createElement('div');
  voile.id = 'voile-apercu';
  voile.hidden = true;
  voile.setAttribute('role', 'dialog');
  voile.setAttribute('aria-modal', 'true');
  voile.setAttribute('aria-labelledby', 'apercu-titre');
  const boite = d.createElement('div');
  boite.id = 'apercu-boite';
  const entete = d.createElement('div');
  entete.className = 'apercu-entete';
  const titre = d.createElement('b');
  titre.id = 'apercu-titre';
  titre.textContent = trad('Aperçu de la page');
  const note = d.createElement('span');
  note.id = 'apercu-note';
  note.textContent = trad("Rien n'est enregistré. Les sons et images apparaissent dans la vraie page créée.");
  entete.append(titre, note,
    bouton('apercu-creer', trad('Créer la page'), () => {
      fermerApercu();
      creer('');
    }),
    bouton('apercu-x', trad('Fermer (Échap)'), () => fermerApercu()));
  cadre = cadreApercu('apercu-cadre', trad('Aperçu de la page'));
  boite.append(entete, cadre);
  voile.append(boite);
  d.body.append(voile);
  // Only the previewed page's own Escape closes it, not another frame's or window's.
  w.addEventListener('message', (e) => {
    if (e.data === MESSAGE_ECHAP && cadre && e.source === cadre.contentWindow) fermerApercu();
  });
}

export const apercuOuvert = () => !!voile && !voile.hidden;

export async function apercuPage() {
  if (!voile || apercuOuvert() || enOuverture) return;
  if (!membre('apercuHtml')) {
    await informer(trad("L'aperçu n'existe pas dans cette version."));
    return;
  }
  enOuverture = true;
  try {
    try {
      crochet('avantSauvegarde');
      const refus = crochet('refuserApercu');
      if (refus) {
        await informer(String(refus));
        return;
      }
      if (vueApercuOfferte()) {
        vue ??= suivreVueApercu(cadre);
        await montrerApercu(cadre, w.M, undefined, { poser: (a) => vue.montrer(a) });
      } else {
        await poserApercu(cadre, await htmlApercu(w.M));
      }
    } catch (e) {
      await informer(trad("Impossible de fabriquer l'aperçu : {0}", texteErreur(e)));
      return;
    }
    focusAvant = w.document.activeElement;
    rendusInertes = Array.prototype.filter.call(w.document.body.children,
      (e) => e !== voile && e.tagName !== 'SCRIPT' && !e.inert);
    for (const e of rendusInertes) e.inert = true;
    voile.hidden = false;
    w.document.getElementById('apercu-x').focus();
  } finally {
    enOuverture = false;
  }
}

// Answers true when the preview was open.
export function fermerApercu() {
  if (!apercuOuvert()) return false;
  voile.hidden = true;
  if (vue) vue.fermer();
  poserApercu(cadre, '').catch(() => {});
  for (const e of rendusInertes) e.inert = false;
  rendusInertes = [];
  const avant = focusAvant;
  focusAvant = null;
  if (avant && avant !== cadre && avant !== w.document.body && w.document.contains(avant) && typeof avant.focus === 'function') {
    avant.focus({ preventScroll: true });
  } else if (w.document.activeElement === cadre) {
    cadre.blur();
  }
  return true;
}
