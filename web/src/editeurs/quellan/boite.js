// A dialog inside the page, over a dimmed page: it keeps the keyboard focus while open,
// answers the role of the button clicked (Escape answers "annuler") and gives the focus back.
import { w, element } from '../../editeur/page.js';
import { toucheTab } from '../../hote/tour-tabulation.js';

export function boiteModale({ id, titre, contenu = [], boutons, focus }) {
  return new Promise((resoudre) => {
    const d = w.document;
    const retour = d.activeElement;
    const titreId = id + '-titre';
    const boite = element('div', { class: 'q-boite', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': titreId });
    boite.append(element('h2', { id: titreId }, titre), ...contenu);
    const pied = element('div', { class: 'q-pied' });
    const voile = element('div', { id, class: 'q-voile' });
    const finir = (role) => {
      voile.remove();
      if (retour && typeof retour.focus === 'function' && d.contains(retour)) retour.focus();
      resoudre(role);
    };
    const faits = boutons.map((b) => {
      const bouton = element('button', { type: 'button', 'data-role': b.role }, b.texte);
      if (b.principal) bouton.classList.add('q-principal');
      bouton.addEventListener('click', () => finir(b.role));
      pied.append(bouton);
      return bouton;
    });
    boite.append(pied);
    voile.append(boite);
    voile.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') {
        e.preventDefault();
        e.stopPropagation();
        finir('annuler');
        return;
      }
      if (!toucheTab(e)) return;
      // The focus goes round the dialog's own controls only.
      const tour = [...boite.querySelectorAll('button, input, textarea, select, [tabindex]')].filter((x) => !x.disabled);
      const ici = tour.indexOf(d.activeElement);
      const suivant = (ici + (e.shiftKey ? tour.length - 1 : 1)) % tour.length;
      e.preventDefault();
      tour[ici < 0 ? 0 : suivant].focus();
    });
    d.body.append(voile);
    (faits.find((_, i) => boutons[i].role === focus) || faits[0]).focus();
  });
}
