// What a teacher sees cut in an editor's header, evaluated in its page: a list whose chosen
// format does not show whole, a create button in view whose label ends in an ellipsis.
export const COUPES_ENTETE = `(() => {
  const actions = document.querySelector('#entete .ent-actions');
  if (!actions) return [];
  const vue = (e) => e.getClientRects().length > 0 && !e.closest('[hidden]') && getComputedStyle(e).visibility !== 'hidden';
  const nom = (e) => e.id || e.title || e.getAttribute('aria-label') || e.textContent.trim().slice(0, 40);
  const coupes = [];
  for (const liste of actions.querySelectorAll('select')) {
    const choisi = liste.options[liste.selectedIndex];
    if (!vue(liste) || !choisi) continue;
    // The same list with the chosen format alone, at its own width: what the choice needs.
    const seule = liste.cloneNode(false);
    seule.removeAttribute('id');
    seule.appendChild(choisi.cloneNode(true));
    seule.style.cssText = 'position: fixed; visibility: hidden; width: auto; max-width: none';
    document.body.appendChild(seule);
    const voulue = seule.getBoundingClientRect().width;
    seule.remove();
    if (liste.getBoundingClientRect().width + 2 < voulue) coupes.push('liste ' + nom(liste) + ' « ' + choisi.textContent.trim() + ' »');
  }
  for (const b of actions.querySelectorAll('[data-creer]')) {
    const e = b.querySelector('.etiquette');
    if (vue(b) && !b.closest('[role="menu"]') && e && e.scrollWidth > e.clientWidth + 1) coupes.push('bouton « ' + e.textContent + ' »');
  }
  return coupes;
})()`;
