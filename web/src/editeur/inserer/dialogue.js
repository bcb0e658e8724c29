// The small insert dialog: a title, a few fields, OK and Annuler. One at a time.
import { w, trad, membre, element } from '../page.js';

export const DELAI_APERCU = 400;
let fermerCourant = null;

// Answers the values by field id (check boxes give booleans, texts their raw value), or null
// when cancelled.
// The title and the fields' labels come translated.
export function demander(titre, champs) {
  if (fermerCourant) fermerCourant(null);
  const d = w.document;
  const ancien = d.getElementById('voile2');
  if (ancien) ancien.remove();

  const voile = element('div', { id: 'voile2' });
  const boite = element('div', { id: 'dlg2', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'd2-titre' });
  const corps = element('div', { class: 'd2-corps' });
  boite.append(element('h2', { id: 'd2-titre' }, titre), corps);
  const entrees = [];
  const minuteries = [];

  for (const c of champs) {
    const id = `d2-${c.id}`;
    const ligne = element('div', { class: 'd2-champ' });
    if (c.type === 'case') {
      const etiquette = element('label', { class: 'd2-case' });
      const boiteCase = element('input', { type: 'checkbox', id });
      boiteCase.checked = !!c.valeur;
      etiquette.append(boiteCase, d.createTextNode(` ${c.label}`));
      ligne.append(etiquette);
      entrees.push([c, boiteCase]);
    } else {
      const entree = element('input', { type: 'text', id, autocomplete: 'off', spellcheck: 'false' });
      entree.value = c.valeur ?? '';
      const rangee = element('div', { class: 'd2-rangee' });
      rangee.append(entree);
      if (c.parcourir) {
        const b = element('button', { type: 'button', class: 'd2-parcourir', title: trad('Choisir un fichier sur votre ordinateur') },
          trad('Parcourir…'));
        b.addEventListener('click', async () => {
          let r = null;
          try {
            if (typeof c.parcourir === 'function') r = await c.parcourir();
            else {
              const parcourirPage = membre('parcourirPage');
              if (parcourirPage) r = await parcourirPage(w.chemin || null);
            }
          } catch {
            r = null;
          }
          if (r) {
            entree.value = r;
            entree.dispatchEvent(new w.Event('input', { bubbles: true }));
          }
        });
        rangee.append(b);
      }
      ligne.append(element('label', { for: id }, c.label), rangee);
      if (c.apercu) {
        const zone = element('div', { class: 'd2-apercu', 'aria-live': 'polite' });
        ligne.append(zone);
        const dessiner = () => c.apercu(zone, entree.value);
        let m = null;
        entree.addEventListener('input', () => {
          clearTimeout(m);
          m = setTimeout(dessiner, DELAI_APERCU);
          minuteries.push(m);
        });
        dessiner();
      }
      entrees.push([c, entree]);
    }
    corps.append(ligne);
  }

  const ok = element('button', { type: 'button', id: 'd2-ok' });
  ok.append(element('b', {}, trad('OK')));
  const annuler = element('button', { type: 'button', id: 'd2-annul' }, trad('Annuler'));
  const pied = element('div', { class: 'd2-pied' });
  pied.append(annuler, ok);
  boite.append(pied);
  voile.append(boite);
  d.body.append(voile);

  return new Promise((resoudre) => {
    const fermer = (valeurs) => {
      if (fermerCourant !== fermer) return;
      fermerCourant = null;
      w.removeEventListener('keydown', surTouche, true);
      for (const m of minuteries) clearTimeout(m);
      voile.remove();
      resoudre(valeurs);
    };
    const valider = () => {
      const valeurs = {};
      for (const [c, e] of entrees) valeurs[c.id] = c.type === 'case' ? e.checked : e.value;
      fermer(valeurs);
    };
    // Caught on the window, before any handler of the page.
    function surTouche(e) {
      if (e.key === 'Escape') {
        e.preventDefault();
        e.stopImmediatePropagation();
        fermer(null);
      } else if (e.key === 'Enter') {
        e.preventDefault();
        e.stopImmediatePropagation();
        valider();
      }
    }
    fermerCourant = fermer;
    w.addEventListener('keydown', surTouche, true);
    ok.addEventListener('click', valider);
    annuler.addEventListener('click', () => fermer(null));
    const premier = entrees.length ? entrees[0][1] : ok;
    premier.focus();
    if (typeof premier.select === 'function') premier.select();
  });
}
