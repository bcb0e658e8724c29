// Texts a page draws cut, for evaluation in the page (its source is sent there): under the
// element `racine` (a selector; the whole page when null), each visible element that clips
// its own text (overflow hidden or an ellipsis) while its content is wider than its box, and
// each list whose shown choice is wider than its inner width (arrow and padding aside).
export function textesCoupes(racine) {
  const vu = (e) => {
    const r = e.getBoundingClientRect();
    return r.width > 0 && r.height > 0 && !e.closest('[hidden]') && getComputedStyle(e).visibility !== 'hidden';
  };
  const base = racine ? document.querySelector(racine) : document.body;
  const coupes = [];
  for (const e of base.querySelectorAll('*')) {
    if (!vu(e) || ['SCRIPT', 'STYLE', 'svg', 'TEXTAREA', 'IFRAME', 'CANVAS', 'INPUT'].includes(e.tagName)) continue;
    if (e.tagName === 'SELECT') {
      const t = document.createElement('span');
      t.style.cssText = 'position:absolute;visibility:hidden;white-space:pre;font:' + getComputedStyle(e).font;
      t.textContent = e.options[e.selectedIndex]?.textContent ?? '';
      document.body.append(t);
      if (t.getBoundingClientRect().width > e.clientWidth - 24) coupes.push(`liste « ${t.textContent} »`);
      t.remove();
      continue;
    }
    const texte = [...e.childNodes].filter((n) => n.nodeType === 3).map((n) => n.textContent).join('').trim();
    if (!texte) continue;
    const s = getComputedStyle(e);
    const rogne = s.overflowX !== 'visible' || s.textOverflow === 'ellipsis';
    if (rogne && e.scrollWidth > e.clientWidth + 1) coupes.push(`« ${texte.slice(0, 80)} »`);
  }
  return coupes;
}
