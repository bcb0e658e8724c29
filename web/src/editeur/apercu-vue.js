// The previews (the live panel, the page preview) in web views of their own, where the host
// offers them (hp.apercuVue): the host lays each view over its frame, which stays empty and
// only holds the place. A view runs in a web process of its own and has no command bridge, so
// a long pupil page's load, or a script of it that loops, never holds the editor's typing, and
// the program's oral page, of the editor's own origin, reaches no command. The host is told
// the frame's rectangle whenever it may have moved, and that the view must hide whenever the
// frame is not what shows at its place (a modal layer, a menu, a closed panel): a native view
// is drawn over everything the page draws.
import { w, membre } from './page.js';

export const vueApercuOfferte = () => !!membre('apercuVue');

// The frame's rectangle as far as it shows: cut by the window and by every ancestor that clips
// what overflows it.
function partVisible(cadre) {
  const r = cadre.getBoundingClientRect();
  let [g, h, d, b] = [Math.max(0, r.left), Math.max(0, r.top), Math.min(w.innerWidth, r.right), Math.min(w.innerHeight, r.bottom)];
  for (let e = cadre.parentElement; e && e !== w.document.documentElement; e = e.parentElement) {
    const s = w.getComputedStyle(e);
    if (s.overflowX === 'visible' && s.overflowY === 'visible') continue;
    const c = e.getBoundingClientRect();
    [g, h, d, b] = [Math.max(g, c.left), Math.max(h, c.top), Math.min(d, c.right), Math.min(b, c.bottom)];
  }
  return { x: g, y: h, largeur: Math.max(0, d - g), hauteur: Math.max(0, b - h) };
}

// The outermost element at (x, y) that holds neither the frame nor is held by it, or null
// when the frame itself shows there.
function pardessus(cadre, x, y) {
  let e = w.document.elementFromPoint(x, y);
  if (!e || e === cadre) return null;
  while (e.parentElement && !e.parentElement.contains(cadre)) e = e.parentElement;
  return e;
}

const CACHEE = { zone: { x: 0, y: 0, largeur: 0, hauteur: 0 }, visible: false };
const COLONNES = [0.03, 0.25, 0.5, 0.75, 0.97];
const PAS_BARRE = 12;

// Where the view goes, and whether it shows: a layer over the frame's top or middle (a modal
// layer, a menu) hides it; a bar over its bottom (the floating tool bar, the status line) only
// shortens it.
export function etatCadre(cadre) {
  if (!cadre.isConnected || cadre.closest('[hidden],[inert]')) return CACHEE;
  const z = partVisible(cadre);
  if (z.largeur < 1 || z.hauteur < 1) return CACHEE;
  const haut = z.y + 1;
  if (COLONNES.some((f) => pardessus(cadre, z.x + f * z.largeur, haut))) return CACHEE;
  if (pardessus(cadre, z.x + z.largeur / 2, z.y + z.hauteur / 2)) return CACHEE;
  // Looked for from the middle down, a row every few pixels: the highest bar found sets the end.
  const fin = z.y + z.hauteur;
  let bas = fin;
  const lignes = [];
  for (let y = z.y + z.hauteur / 2; y < fin - 1; y += PAS_BARRE) lignes.push(y);
  lignes.push(fin - 1);
  for (const y of lignes) {
    if (bas !== fin) break;
    const dessus = COLONNES.map((f) => pardessus(cadre, z.x + f * z.largeur, y)).filter(Boolean);
    if (dessus.length) bas = Math.min(...dessus.map((e) => e.getBoundingClientRect().top));
  }
  if (bas - z.y < z.hauteur / 2) return CACHEE;
  return { zone: { ...z, hauteur: bas - z.y }, visible: true };
}

// Follows `cadre` and tells the host, which keeps a view per frame id; `montrer(adresse)`
// shows a page ('' empties the view), `fermer()` hides and empties it. One call at a time
// reaches the host, the latest state last.
export function suivreVueApercu(cadre) {
  const envoyer = membre('apercuVue');
  const nomCadre = cadre.id;
  let actif = false;
  let envoye = '';
  let adresse = null;
  let enVol = false;
  let image = 0;
  // The frame's state as last looked at, where the frame then was, and whether anything may
  // have changed it since: a new page for the view moves nothing in the editor, and on a page
  // of thousands of positioned elements the hundred hit tests of a look take tens of
  // milliseconds. The frame's place is cheap to read: it is looked at again each time.
  let vu = null;
  let place = '';
  let sale = true;

  async function pousser() {
    if (enVol) return;
    enVol = true;
    try {
      for (;;) {
        const ici = actif ? JSON.stringify(partVisible(cadre)) : '';
        if (actif && (sale || vu === null || ici !== place)) {
          sale = false;
          place = ici;
          vu = etatCadre(cadre);
        }
        const etat = actif ? vu : CACHEE;
        const cle = JSON.stringify(etat);
        if (cle === envoye && adresse === null) break;
        const a = adresse;
        adresse = null;
        envoye = cle;
        try {
          await envoyer({ ...etat, adresse: a, cadre: nomCadre });
        } catch {
          // The frame keeps what it showed; the next change tries again.
          envoye = '';
        }
      }
    } finally {
      enVol = false;
    }
  }

  const planifier = () => {
    sale = true;
    if (image) return;
    image = w.requestAnimationFrame(() => {
      image = 0;
      pousser();
    });
  };

  const d = w.document;
  new w.ResizeObserver(planifier).observe(cadre);
  w.addEventListener('resize', planifier);
  w.addEventListener('scroll', planifier, { capture: true, passive: true });
  // Layers, menus and dialogs come and go as elements and attributes of the page.
  new w.MutationObserver(planifier).observe(d.body, {
    childList: true, subtree: true, attributes: true, attributeFilter: ['hidden', 'inert', 'open', 'class', 'style'],
  });

  return {
    montrer(a) {
      actif = true;
      adresse = a || '';
      pousser();
    },
    fermer() {
      actif = false;
      vu = null;
      adresse = '';
      pousser();
    },
  };
}
