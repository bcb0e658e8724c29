// The gap-fill's text box: plain text edited in place, answering like a <textarea> (value,
// selectionStart/End, setRangeText, setSelectionRange, select, focus, input events) to the code
// around it. Each line of the text is a block of its own: a key lays out its own line again,
// where a text area lays out its whole text, which at thousands of gaps takes longer than a frame.
import { w } from '../../editeur/page.js';
import { bornesDifference } from './difference.js';

export const NOM_ZONE = 'vm-zone-texte';

const BLOCS = new Set(['DIV', 'P', 'LI', 'PRE', 'BLOCKQUOTE', 'H1', 'H2', 'H3', 'H4', 'H5', 'H6']);

// The lines of any content the browser may leave after an edit: text nodes, a <br> ending its
// line, a block starting one (an empty block is an empty line).
export function lignesDe(racine) {
  const lignes = [];
  let courante = null;
  const parcourir = (n) => {
    for (const c of n.childNodes) {
      if (c.nodeType === 3) courante = (courante ?? '') + c.data;
      else if (c.nodeName === 'BR') {
        lignes.push(courante ?? '');
        courante = null;
      } else if (c.nodeType === 1 && BLOCS.has(c.nodeName)) {
        if (courante !== null) lignes.push(courante);
        courante = null;
        const avant = lignes.length;
        parcourir(c);
        if (courante !== null) lignes.push(courante);
        else if (lignes.length === avant) lignes.push('');
        courante = null;
      } else if (c.nodeType === 1) parcourir(c);
    }
  };
  parcourir(racine);
  if (courante !== null || !lignes.length) lignes.push(courante ?? '');
  // Line ends typed into a text node itself.
  return lignes.join('\n').split('\n');
}

// A line as this box writes it: one text node, or a <br> that keeps an empty line's height.
const estCanonique = (b) => b.nodeName === 'DIV' && b.childNodes.length === 1
  && ((b.firstChild.nodeType === 3 && b.firstChild.data !== '' && !b.firstChild.data.includes('\n')) || b.firstChild.nodeName === 'BR');

// A line's block.
function blocDe(doc, ligne) {
  const b = doc.createElement('div');
  b.append(ligne === '' ? doc.createElement('br') : doc.createTextNode(ligne));
  return b;
}

// The class is made when the page defines it: the module is also read where there is no DOM.
const creerClasse = () => class ZoneTexte extends w.HTMLElement {
  constructor() {
    super();
    this.lignes = [''];
    this.debuts = null;
    this.texte = '';
    this.sel = { debut: 0, fin: 0, sens: 'none' };
    this.souris = false;
  }

  connectedCallback() {
    if (this.pret) return;
    this.pret = true;
    this.setAttribute('contenteditable', 'plaintext-only');
    this.setAttribute('role', 'textbox');
    this.setAttribute('aria-multiline', 'true');
    // A Tab stop already (it is editable); said outright, so that tools that only count tab
    // indexes know the scrolled work area holding it can be reached by keyboard.
    if (!this.hasAttribute('tabindex')) this.setAttribute('tabindex', '0');
    this.spellcheck = false;
    const initial = this.textContent.replace(/\r\n?/g, '\n');
    this.replaceChildren();
    this.lignes = [];
    this.ecrireLignes(0, 0, initial.split('\n'));
    this.texte = initial;
    this.addEventListener('beforeinput', (e) => this.avantSaisie(e));
    // In the capture phase: the text is read again before the page's own listeners read it.
    this.addEventListener('input', () => this.relire(), true);
    this.addEventListener('mousedown', () => { this.souris = true; });
    w.document.addEventListener('mouseup', () => { this.souris = false; });
    w.document.addEventListener('selectionchange', () => {
      if (w.document.activeElement === this) this.noterSelection();
    });
    this.addEventListener('focus', () => {
      // Tabbed into, the box shows its own selection again, as a text area does; the browser
      // puts the caret at the start after this handler.
      if (this.souris || this.enFocus) return;
      const voulue = this.sel;
      w.setTimeout(() => {
        if (w.document.activeElement !== this) return;
        this.sel = voulue;
        this.poserSelection();
      }, 0);
    });
    this.addEventListener('blur', () => this.noterSelection());
  }

  // --- The text ---

  get value() {
    return this.texte;
  }

  set value(v) {
    const nouveau = String(v ?? '').replace(/\r\n?/g, '\n');
    const ancien = this.texte;
    if (nouveau === ancien) return;
    // Only the changed run is written: an undo in a long text lays out the lines it changes.
    const { debut, fin } = bornesDifference(ancien, nouveau);
    this.remplacer(debut, ancien.length - fin, nouveau.slice(debut, nouveau.length - fin));
    // As a text area: a new value puts the cursor at its end.
    this.setSelectionRange(nouveau.length, nouveau.length);
  }

  get textLength() {
    return this.texte.length;
  }

  get selectionStart() {
    return this.lireSelection().debut;
  }

  set selectionStart(v) {
    const s = this.lireSelection();
    this.setSelectionRange(v, Math.max(v, s.fin), s.sens);
  }

  get selectionEnd() {
    return this.lireSelection().fin;
  }

  set selectionEnd(v) {
    const s = this.lireSelection();
    this.setSelectionRange(Math.min(s.debut, v), v, s.sens);
  }

  get selectionDirection() {
    return this.lireSelection().sens;
  }

  setSelectionRange(debut, fin, sens = 'none') {
    // Offsets are read as unsigned, as the text area's are: -1 is past the end.
    const n = this.texte.length;
    const f = Math.min(Number(fin) >>> 0, n);
    const d = Math.min(Number(debut) >>> 0, f);
    this.sel = { debut: d, fin: f, sens: sens === 'forward' || sens === 'backward' ? sens : 'none' };
    if (w.document.activeElement === this) this.poserSelection();
  }

  select() {
    this.setSelectionRange(0, this.texte.length);
  }

  // The text area's setRangeText: no input event; 'preserve' moves the selection as the text around it moves.
  setRangeText(remplacement, debut, fin, mode = 'preserve') {
    const s = this.lireSelection();
    if (debut === undefined) {
      debut = s.debut;
      fin = s.fin;
    }
    debut = Number(debut) >>> 0;
    fin = Number(fin) >>> 0;
    if (debut > fin) throw new w.DOMException('start is greater than end', 'IndexSizeError');
    const n = this.texte.length;
    const d = Math.min(debut, n);
    const f = Math.min(fin, n);
    const texte = String(remplacement).replace(/\r\n?/g, '\n');
    this.remplacer(d, f, texte);
    const finNouvelle = d + texte.length;
    let { debut: sd, fin: sf } = s;
    if (mode === 'select') [sd, sf] = [d, finNouvelle];
    else if (mode === 'start') sd = sf = d;
    else if (mode === 'end') sd = sf = finNouvelle;
    else {
      const delta = texte.length - (f - d);
      if (sd > f) sd += delta;
      else if (sd > d) sd = d;
      if (sf > f) sf += delta;
      else if (sf > d) sf = finNouvelle;
    }
    this.setSelectionRange(sd, sf, mode === 'preserve' ? s.sens : 'none');
  }

  focus(options) {
    this.enFocus = true;
    try {
      w.HTMLElement.prototype.focus.call(this, { preventScroll: true });
    } finally {
      this.enFocus = false;
    }
    this.poserSelection();
    if (!options?.preventScroll) this.scrollIntoView({ block: 'nearest' });
  }

  // --- Lines and offsets ---

  debutLigne(i) {
    if (!this.debuts) {
      this.debuts = new Array(this.lignes.length);
      let t = 0;
      for (let k = 0; k < this.lignes.length; k++) {
        this.debuts[k] = t;
        t += this.lignes[k].length + 1;
      }
    }
    return this.debuts[i];
  }

  // The line holding the text offset, by halves.
  ligneDe(offset) {
    this.debutLigne(0);
    let bas = 0;
    let haut = this.lignes.length - 1;
    while (bas < haut) {
      const m = (bas + haut + 1) >> 1;
      if (this.debuts[m] <= offset) bas = m;
      else haut = m - 1;
    }
    return bas;
  }

  // Replaces lines [de, a[ by the given ones, blocks included.
  ecrireLignes(de, a, nouvelles) {
    const blocs = nouvelles.map((l) => blocDe(this.ownerDocument, l));
    const apres = this.children[a] ?? null;
    for (let k = de; k < a; k++) this.children[de].remove();
    for (const b of blocs) this.insertBefore(b, apres);
    this.lignes.splice(de, a - de, ...nouvelles);
    this.debuts = null;
  }

  // The text between two offsets replaced; a change inside one line edits its text node alone.
  remplacer(debut, fin, texte) {
    const a = this.ligneDe(debut);
    const b = this.ligneDe(fin);
    const da = debut - this.debutLigne(a);
    const db = fin - this.debutLigne(b);
    const ligne = this.lignes[a].slice(0, da) + texte + this.lignes[b].slice(db);
    const bloc = this.children[a];
    if (a === b && !texte.includes('\n') && ligne !== '' && bloc.firstChild?.nodeType === 3) {
      bloc.firstChild.replaceData(da, db - da, texte);
      this.lignes[a] = ligne;
      this.debuts = null;
    } else this.ecrireLignes(a, b + 1, ligne.split('\n'));
    this.texte = this.texte.slice(0, debut) + texte + this.texte.slice(fin);
  }

  // A DOM position as an offset in the text.
  offsetDe(noeud, decalage, generique = false) {
    if (generique) return this.offsetGenerique(noeud, decalage);
    if (noeud === this) return decalage >= this.lignes.length ? this.texte.length : this.debutLigne(decalage);
    const bloc = noeud.parentNode === this ? noeud : noeud.parentNode?.parentNode === this ? noeud.parentNode : null;
    if (bloc && estCanonique(bloc)) {
      const i = Array.prototype.indexOf.call(this.children, bloc);
      if (bloc === noeud) return this.debutLigne(i) + (decalage > 0 ? this.lignes[i].length : 0);
      return this.debutLigne(i) + (noeud.nodeType === 3 ? Math.min(decalage, this.lignes[i].length) : 0);
    }
    return this.offsetGenerique(noeud, decalage);
  }

  // Any other shape: the text before the position, read as the whole is.
  offsetGenerique(noeud, decalage) {
    const r = this.ownerDocument.createRange();
    r.setStart(this, 0);
    r.setEnd(noeud, decalage);
    const avant = lignesDe(r.cloneContents()).join('\n');
    // A position between two blocks is at the start of the second one.
    const entre = noeud === this && decalage > 0 && decalage < this.childNodes.length && BLOCS.has(this.childNodes[decalage - 1].nodeName);
    return avant.length + (entre ? 1 : 0);
  }

  // An offset as a DOM position.
  positionDe(offset) {
    const i = this.ligneDe(offset);
    const bloc = this.children[i];
    if (bloc.firstChild?.nodeType === 3) return [bloc.firstChild, offset - this.debutLigne(i)];
    return [bloc, 0];
  }

  // --- Selection ---

  dedans(noeud) {
    return !!noeud && (noeud === this || this.contains(noeud));
  }

  noterSelection(generique = false) {
    const s = w.getSelection();
    if (!s || !s.rangeCount || !this.dedans(s.anchorNode) || !this.dedans(s.focusNode)) return;
    const ancre = this.offsetDe(s.anchorNode, s.anchorOffset, generique);
    const foyer = this.offsetDe(s.focusNode, s.focusOffset, generique);
    this.sel = ancre <= foyer
      ? { debut: ancre, fin: foyer, sens: ancre === foyer ? this.sel.sens : 'forward' }
      : { debut: foyer, fin: ancre, sens: 'backward' };
  }

  lireSelection() {
    if (w.document.activeElement === this) this.noterSelection();
    return this.sel;
  }

  poserSelection() {
    const s = w.getSelection();
    if (!s) return;
    const { debut, fin, sens } = this.sel;
    const [nd, od] = this.positionDe(debut);
    const [nf, of] = this.positionDe(fin);
    if (sens === 'backward') s.setBaseAndExtent(nf, of, nd, od);
    else s.setBaseAndExtent(nd, od, nf, of);
  }

  // The caret's line brought into view after a change the browser did not make.
  montrerCurseur() {
    const bloc = this.children[this.ligneDe(this.sel.fin)];
    if (!bloc) return;
    const r = bloc.getBoundingClientRect();
    const z = this.getBoundingClientRect();
    if (r.bottom > z.bottom - this.clientTop) this.scrollTop += r.bottom - z.bottom + this.clientTop + 8;
    else if (r.top < z.top) this.scrollTop -= z.top - r.top + 8;
  }

  // --- Editing ---

  // A line break is written here, as plain text; the rest (typing, deleting, composing,
  // pasting) is the browser's own and is read back after it. Text with line breaks is left to
  // the browser too: the host's paste falls back on setRangeText when the browser refuses it.
  avantSaisie(e) {
    const type = e.inputType;
    if (type === 'historyUndo' || type === 'historyRedo' || type.startsWith('format')) {
      e.preventDefault();
      return;
    }
    const texte = type === 'insertParagraph' || type === 'insertLineBreak' ? '\n' : null;
    if (texte === null) return;
    e.preventDefault();
    const cible = e.getTargetRanges?.()[0];
    const s = this.lireSelection();
    const [d, f] = cible && this.dedans(cible.startContainer) && this.dedans(cible.endContainer)
      ? [this.offsetDe(cible.startContainer, cible.startOffset), this.offsetDe(cible.endContainer, cible.endOffset)]
      : [s.debut, s.fin];
    this.setRangeText(texte, d, f, 'end');
    this.montrerCurseur();
    this.dispatchEvent(new w.InputEvent('input', { bubbles: true, inputType: type, data: null }));
  }

  // The browser's change read back; a line it left in another shape (lines merged, a <br>
  // left behind) is written again, the selection kept.
  relire() {
    const doc = this.ownerDocument;
    const actif = w.document.activeElement === this;
    const blocs = [...this.childNodes];
    if (!blocs.every((b) => b.nodeName === 'DIV')) {
      if (actif) this.noterSelection(true);
      const lignes = lignesDe(this);
      this.replaceChildren(...lignes.map((l) => blocDe(doc, l)));
      this.lignes = lignes;
    } else {
      const propre = blocs.every(estCanonique);
      if (!propre && actif) this.noterSelection(true);
      const lignes = [];
      for (const b of blocs) {
        if (estCanonique(b)) lignes.push(b.firstChild.nodeType === 3 ? b.firstChild.data : '');
        else {
          const siennes = lignesDe(b);
          b.replaceWith(...siennes.map((l) => blocDe(doc, l)));
          lignes.push(...siennes);
        }
      }
      this.lignes = lignes;
      if (propre) {
        this.debuts = null;
        this.texte = lignes.join('\n');
        return;
      }
    }
    this.debuts = null;
    this.texte = this.lignes.join('\n');
    const n = this.texte.length;
    this.sel = { ...this.sel, debut: Math.min(this.sel.debut, n), fin: Math.min(this.sel.fin, n) };
    if (actif) this.poserSelection();
  }
};

export function definirZoneTexte() {
  if (!w.customElements || w.customElements.get(NOM_ZONE)) return;
  w.customElements.define(NOM_ZONE, creerClasse());
}
