// The in-page menu bar: built from a menu tree, with drop-down panels, submenus,
// the character grids, keyboard navigation (F10, arrows) and the accelerators.
// No DOM access at import time.
import { T } from '../hote/dependances.js';
import { specMenu } from './menus.js';
import { STYLE_BARRE } from './style.js';
import { toucheTab } from '../hote/tour-tabulation.js';

const PREFIXE = 'CmdOrCtrl+';
const PAR_LIGNE = 6;

export const partieTouche = (accel) => (accel.startsWith(PREFIXE) ? accel.slice(PREFIXE.length) : accel);
export const accelAffiche = (accel) => (accel.startsWith(PREFIXE) ? `Ctrl+${accel.slice(PREFIXE.length)}` : accel);

// The text a key press is compared with: "Shift+" when held, then the key, upper-cased
// when it is one character.
export function texteTouche(e) {
  const cle = e.key.length === 1 ? e.key.toUpperCase() : e.key;
  return (e.shiftKey ? 'Shift+' : '') + cle;
}

// The first handled item whose accelerator matches the key press; Ctrl (or Command) must be
// held exactly when the accelerator asks for it. Alt plays no part.
export function raccourciPour(items, e) {
  const texte = texteTouche(e);
  const ctrl = !!(e.ctrlKey || e.metaKey);
  return items.find((i) => partieTouche(i.accel) === texte && ctrl === i.accel.startsWith(PREFIXE)) || null;
}

// Command and action items, at any depth, whose accelerator the bar answers.
export function itemsRaccourcis(arbre, raccourcis) {
  const liste = [];
  const parcourir = (items) => {
    for (const i of items) {
      if (i.submenu) parcourir(i.submenu);
      else if (i.accel && !i.accelPage && (i.canal !== undefined || i.action) && raccourcis.includes(partieTouche(i.accel)))
        liste.push(i);
    }
  };
  for (const m of arbre) parcourir(m.submenu);
  return liste;
}

export function injecterStyles(document, cssEnPlus = '') {
  if (document.getElementById('vm-style')) return;
  const style = document.createElement('style');
  style.id = 'vm-style';
  style.textContent = STYLE_BARRE + (cssEnPlus || '');
  document.head.appendChild(style);
}

// The text field a role applies to.
export function champActif(document) {
  const estChamp = (el) =>
    !!el && (el.tagName === 'TEXTAREA' || (el.tagName === 'INPUT' && (el.type || 'text').toLowerCase() === 'text')
      || (el.isContentEditable && el.getAttribute('role') === 'textbox' && typeof el.setSelectionRange === 'function'));
  const actif = document.activeElement;
  if (estChamp(actif)) return actif;
  const fenetre = document.defaultView;
  const cible = fenetre && fenetre.champCible;
  if (cible && cible.isConnected && cible.ownerDocument === document) return cible;
  return null;
}

// A menu's access letter: its label's first letter, without accent, in lower case.
export const lettreMenu = (texte) => String(texte).normalize('NFD').replace(/[^\p{L}]/gu, '').charAt(0).toLowerCase();

export function construireMenuDans(document, type, { raccourcis = [], declencher = () => {}, cssEnPlus = '' } = {}) {
  injecterStyles(document, cssEnPlus);
  const arbre = specMenu(type);
  const items = new Map(); // .vm-i element -> item
  const barre = document.createElement('div');
  barre.id = 'vm-menu';
  barre.setAttribute('role', 'menubar');
  barre.setAttribute('aria-label', T('Menu'));
  let precedent = null; // the element that had the focus before the bar took it

  const gere = (item) => !!item.accel && (item.accelPage || raccourcis.includes(partieTouche(item.accel)));

  function panneau(liste, sous) {
    const p = document.createElement('div');
    p.className = sous ? 'vm-panel vm-sub' : 'vm-panel';
    p.setAttribute('role', 'menu');
    if (liste.length && liste.every((i) => i.type !== 'separator' && !i.submenu && [...i.label].length === 1))
      p.classList.add('vm-chars');
    for (const item of liste) {
      if (item.type === 'separator') {
        const hr = document.createElement('hr');
        hr.setAttribute('role', 'separator');
        p.appendChild(hr);
        continue;
      }
      const el = document.createElement('div');
      el.className = 'vm-i';
      el.setAttribute('role', 'menuitem');
      el.tabIndex = -1;
      const lib = document.createElement('span');
      lib.className = 'vm-l';
      lib.textContent = item.label;
      el.appendChild(lib);
      if (item.submenu) {
        el.classList.add('vm-has');
        el.setAttribute('aria-haspopup', 'menu');
        el.setAttribute('aria-expanded', 'false');
        const fl = document.createElement('span');
        fl.className = 'vm-fl';
        fl.setAttribute('aria-hidden', 'true');
        fl.textContent = '▸';
        el.appendChild(fl);
        el.appendChild(panneau(item.submenu, true));
      } else if (gere(item)) {
        const kbd = document.createElement('kbd');
        kbd.textContent = accelAffiche(item.accel);
        el.appendChild(kbd);
      }
      items.set(el, item);
      p.appendChild(el);
    }
    return p;
  }

  const menus = arbre.map((m, n) => {
    const m_ = document.createElement('div');
    m_.className = 'vm-m';
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'vm-mb';
    b.setAttribute('role', 'menuitem');
    b.setAttribute('aria-haspopup', 'menu');
    b.setAttribute('aria-expanded', 'false');
    b.tabIndex = n === 0 ? 0 : -1;
    b.textContent = m.label;
    // Alt and the menu's first letter open it (see lettreMenu); F10 reaches the bar.
    b.setAttribute('aria-keyshortcuts', `Alt+${lettreMenu(m.label).toUpperCase()}`);
    b.dataset.bulle = `Alt+${lettreMenu(m.label).toUpperCase()} · F10`;
    b.title = b.dataset.bulle;
    m_.append(b, panneau(m.submenu, false));
    barre.appendChild(m_);
    return m_;
  });
  const boutons = menus.map((m) => m.querySelector('.vm-mb'));
  const raccourcisItems = itemsRaccourcis(arbre, raccourcis);

  // --- state -------------------------------------------------------------------------
  // The window's tooltip is drawn over the page: while a menu is open the bar's buttons have
  // none, so that no tooltip covers its first items.
  const majBulles = () => {
    const ouverte = menus.some((m) => m.classList.contains('ouvert'));
    for (const b of boutons) {
      if (ouverte) b.removeAttribute('title');
      else b.title = b.dataset.bulle;
    }
  };
  const ouvrir = (el) => {
    el.classList.add('ouvert');
    const declencheur = el.classList.contains('vm-m') ? el.querySelector('.vm-mb') : el;
    declencheur.setAttribute('aria-expanded', 'true');
    majBulles();
  };
  const fermer = (el) => {
    el.classList.remove('ouvert');
    const declencheur = el.classList.contains('vm-m') ? el.querySelector('.vm-mb') : el;
    declencheur.setAttribute('aria-expanded', 'false');
    for (const s of el.querySelectorAll('.vm-has.ouvert')) fermer(s);
    majBulles();
  };
  const toutFermer = () => {
    for (const m of menus) fermer(m);
  };
  const estOuvert = (m) => m.classList.contains('ouvert');
  const tabulation = (b) => {
    for (const x of boutons) x.tabIndex = x === b ? 0 : -1;
  };
  const rendreFocus = () => {
    const el = precedent;
    precedent = null;
    if (el && el.isConnected && typeof el.focus === 'function') el.focus();
  };
  const elementsDe = (panel) => [...panel.children].filter((c) => c.classList.contains('vm-i'));
  const premier = (panel) => elementsDe(panel)[0];

  function ouvrirMenu(n, focaliserItem) {
    toutFermer();
    const m = menus[n];
    ouvrir(m);
    tabulation(boutons[n]);
    if (focaliserItem) {
      const i = premier(m.querySelector(':scope > .vm-panel'));
      if (i) i.focus();
    } else boutons[n].focus();
  }

  function activer(el) {
    const item = items.get(el);
    if (!item) return;
    if (item.submenu) {
      ouvrir(el);
      const i = premier(el.querySelector(':scope > .vm-panel'));
      if (i) i.focus();
      return;
    }
    toutFermer();
    rendreFocus();
    lancer(item);
  }

  // Called at once, so that cut and copy run inside the user's gesture; never awaited.
  function lancer(item) {
    try {
      const r = declencher(item);
      if (r && typeof r.then === 'function') r.then(undefined, (e) => console.error('[vm:menu]', e));
    } catch (e) {
      console.error('[vm:menu]', e);
    }
  }

  // --- mouse ---------------------------------------------------------------------------
  // The field being edited keeps its focus and selection.
  barre.addEventListener('mousedown', (e) => e.preventDefault());
  barre.addEventListener('click', (e) => {
    const b = e.target.closest('.vm-mb');
    if (b) {
      const n = boutons.indexOf(b);
      const etait = estOuvert(menus[n]);
      toutFermer();
      if (!etait) {
        ouvrir(menus[n]);
        tabulation(b);
      }
      return;
    }
    const el = e.target.closest('.vm-i');
    if (el) {
      e.stopPropagation();
      activer(el);
    }
  });
  // Once a menu is open, the pointer takes it to the menu it passes over, and opens the
  // submenu it rests on (closing the submenu it left).
  barre.addEventListener('mouseover', (e) => {
    const b = e.target.closest('.vm-mb');
    if (b) {
      const n = boutons.indexOf(b);
      if (n >= 0 && !estOuvert(menus[n]) && menus.some(estOuvert)) {
        toutFermer();
        ouvrir(menus[n]);
        tabulation(b);
      }
      return;
    }
    const el = e.target.closest('.vm-i');
    if (!el) return;
    for (const s of el.parentElement.querySelectorAll(':scope > .vm-has.ouvert')) if (s !== el) fermer(s);
    if (el.classList.contains('vm-has')) ouvrir(el);
  });
  // A menu closes when anything else is clicked, even a button that keeps its click to itself
  // (a popover's), and when the focus goes elsewhere (a dialog opening takes it) or leaves the
  // window (a native dialog).
  document.addEventListener('click', (e) => {
    if (!barre.contains(e.target)) toutFermer();
  }, true);
  document.addEventListener('focusin', (e) => {
    if (!barre.contains(e.target) && menus.some(estOuvert)) toutFermer();
  });
  const fenetre = document.defaultView;
  if (fenetre) fenetre.addEventListener('blur', () => toutFermer());
  barre.addEventListener('focusin', (e) => {
    if (precedent === null && e.relatedTarget && !barre.contains(e.relatedTarget)) precedent = e.relatedTarget;
  });

  // --- keyboard ------------------------------------------------------------------------
  // Escape closes a menu opened with the mouse, whose field kept the focus, before anything
  // else of the page takes the key.
  if (fenetre) {
    fenetre.addEventListener('keydown', (e) => {
      if (e.key !== 'Escape' || barre.contains(e.target) || !menus.some(estOuvert)) return;
      e.preventDefault();
      e.stopPropagation();
      toutFermer();
    }, true);
  }
  document.addEventListener('keydown', (e) => {
    if (e.key === 'F10' && !e.ctrlKey && !e.altKey && !e.metaKey) {
      e.preventDefault();
      if (barre.contains(document.activeElement)) {
        toutFermer();
        rendreFocus();
      } else {
        precedent = document.activeElement;
        tabulation(boutons[0]);
        boutons[0].focus();
      }
      return;
    }
    // Alt and a menu's first letter open that menu on its first item.
    if (e.altKey && !e.ctrlKey && !e.metaKey && [...e.key].length === 1) {
      const n = boutons.findIndex((b, i) => lettreMenu(arbre[i].label) === lettreMenu(e.key));
      if (n >= 0) {
        e.preventDefault();
        if (!barre.contains(document.activeElement)) precedent = document.activeElement;
        ouvrirMenu(n, true);
        return;
      }
    }
    const item = raccourciPour(raccourcisItems, e);
    if (item) {
      e.preventDefault();
      toutFermer();
      lancer(item);
    }
  });

  barre.addEventListener('keydown', (e) => {
    const cible = e.target;
    if (cible.classList.contains('vm-mb')) {
      clavierBouton(e, boutons.indexOf(cible));
    } else if (cible.classList.contains('vm-i')) {
      clavierItem(e, cible);
    }
  });

  function clavierBouton(e, n) {
    const ouvertAvant = estOuvert(menus[n]);
    switch (toucheTab(e) ? 'Tab' : e.key) {
      case 'ArrowDown':
      case 'Enter':
      case ' ':
        e.preventDefault();
        ouvrirMenu(n, true);
        break;
      case 'ArrowRight':
      case 'ArrowLeft': {
        e.preventDefault();
        const k = (n + (e.key === 'ArrowRight' ? 1 : -1) + menus.length) % menus.length;
        toutFermer();
        tabulation(boutons[k]);
        if (ouvertAvant) ouvrir(menus[k]);
        boutons[k].focus();
        break;
      }
      case 'Escape':
        e.preventDefault();
        e.stopPropagation();
        toutFermer();
        rendreFocus();
        break;
      case 'Tab':
        toutFermer();
        break;
      default:
    }
  }

  function clavierItem(e, el) {
    const panel = el.parentElement;
    const liste = elementsDe(panel);
    const i = liste.indexOf(el);
    const sous = panel.classList.contains('vm-sub');
    const grille = panel.classList.contains('vm-chars');
    const n = menus.indexOf(el.closest('.vm-m'));
    const fermerSous = () => {
      const parent = panel.parentElement;
      fermer(parent);
      parent.focus();
    };
    const aller = (k) => liste[k] && liste[k].focus();
    switch (toucheTab(e) ? 'Tab' : e.key) {
      case 'ArrowDown':
        e.preventDefault();
        if (grille) aller(Math.min(i + PAR_LIGNE, liste.length - 1));
        else aller((i + 1) % liste.length);
        break;
      case 'ArrowUp':
        e.preventDefault();
        if (grille) aller(Math.max(i - PAR_LIGNE, 0));
        else aller((i - 1 + liste.length) % liste.length);
        break;
      case 'Home':
        e.preventDefault();
        aller(0);
        break;
      case 'End':
        e.preventDefault();
        aller(liste.length - 1);
        break;
      case 'ArrowRight':
        e.preventDefault();
        if (grille) aller((i + 1) % liste.length);
        else if (el.classList.contains('vm-has')) activer(el);
        else ouvrirMenu((n + 1) % menus.length, true);
        break;
      case 'ArrowLeft':
        e.preventDefault();
        if (grille && i % PAR_LIGNE !== 0) aller(i - 1);
        else if (sous) fermerSous();
        else ouvrirMenu((n - 1 + menus.length) % menus.length, true);
        break;
      case 'Escape':
        e.preventDefault();
        e.stopPropagation();
        if (sous) fermerSous();
        else {
          toutFermer();
          tabulation(boutons[n]);
          boutons[n].focus();
        }
        break;
      case 'Enter':
      case ' ':
        e.preventDefault();
        activer(el);
        break;
      case 'Tab':
        toutFermer();
        break;
      default:
    }
  }

  document.body.insertBefore(barre, document.body.firstChild);
  return barre;
}

export function construireMenu(type, options) {
  return construireMenuDans(globalThis.document, type, options);
}
