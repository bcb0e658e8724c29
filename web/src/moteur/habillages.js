// Skins: a modern look added to a generated page without touching its HTML or scripts.
// The look's style sheets go into one style block before the head's end; most looks also
// get a light/dark switch that the pupil can use.
import { lire } from './gabarits.js';
import { nommerNavigation } from './noms-navigation.js';
import { languesPage, marquerTextesStock, droiteAGauche, poserLangue, textePage, titrePage, langueDisponible, TEXTES_PAGE } from './langue-page.js';

export const DOSSIER_HABILLAGES = '/moteur/templates/habillages';

const avecTuiles = (feuille) => ['base.css', 'style-B-tuiles.css', feuille, 'sombre-auto.css'];
export const LOOKS = {
  tuiles: { feuilles: ['base.css', 'style-B-tuiles.css', 'sombre-auto.css'], sombre: true },
  cartes: { feuilles: ['base.css', 'style-A-cartes.css', 'sombre-auto.css'], sombre: true },
  'quiz-couleurs': { feuilles: ['base.css', 'style-C-quiz-couleurs.css'], sombre: false },
  velmora: { feuilles: avecTuiles('style-D-velmora.css'), sombre: true },
  ludique: { feuilles: avecTuiles('style-E-ludique.css'), sombre: true },
  sobre: { feuilles: avecTuiles('style-F-sobre.css'), sombre: true },
  classique: null,
};
export const DEFAUT = 'tuiles';

export function look(section) {
  const nom = String((section && section['page-look']) ?? '').trim();
  return Object.hasOwn(LOOKS, nom) ? nom : DEFAUT;
}

// --- Reading CSS: strings, comments and brackets ----------------------------------------

// Index just past the string that opens at i (an unterminated string runs to the end).
function finChaine(s, i) {
  const q = s[i];
  let j = i + 1;
  while (j < s.length && s[j] !== q) {
    if (s[j] === '\\') j++;
    else if (s[j] === '\n') return j;
    j++;
  }
  return Math.min(j + 1, s.length);
}

// Every comment removed; strings are copied untouched, so "/*" inside one survives.
export function sansCommentaires(s) {
  let r = '';
  let i = 0;
  while (i < s.length) {
    const c = s[i];
    if (c === '"' || c === "'") {
      const j = finChaine(s, i);
      r += s.slice(i, j);
      i = j;
    } else if (c === '/' && s[i + 1] === '*') {
      const fin = s.indexOf('*/', i + 2);
      i = fin < 0 ? s.length : fin + 2;
    } else {
      r += c;
      i++;
    }
  }
  return r;
}

// Index of the '}' that closes the '{' at i, counting nested braces outside strings.
function accoladeFermante(s, i) {
  let profondeur = 0;
  for (let j = i; j < s.length; j++) {
    const c = s[j];
    if (c === '"' || c === "'") j = finChaine(s, j) - 1;
    else if (c === '{') profondeur++;
    else if (c === '}' && --profondeur === 0) return j;
  }
  return s.length;
}

// Top-level items: {tete, corps} for a block, {instruction} for an at-rule ending with
// ';' (such as @import), {texte} for trailing text without braces.
function items(s) {
  const liste = [];
  let i = 0;
  let debut = 0;
  let parentheses = 0;
  while (i < s.length) {
    const c = s[i];
    if (c === '"' || c === "'") {
      i = finChaine(s, i);
      continue;
    }
    if (c === '(') parentheses++;
    else if (c === ')') parentheses = Math.max(0, parentheses - 1);
    else if (c === ';' && parentheses === 0 && s.slice(debut, i).trim().startsWith('@')) {
      liste.push({ instruction: s.slice(debut, i + 1).trim() });
      debut = i + 1;
    } else if (c === '{') {
      const fin = accoladeFermante(s, i);
      liste.push({ tete: s.slice(debut, i).trim(), corps: s.slice(i + 1, fin) });
      i = fin + 1;
      debut = i;
      parentheses = 0;
      continue;
    } else if (c === '}') {
      // A stray closing brace: kept with the trailing text.
    }
    i++;
  }
  const reste = s.slice(debut).trim();
  if (reste) liste.push({ texte: reste });
  return liste;
}

// Splits at commas outside parentheses and strings.
function couper(s) {
  const parts = [];
  let profondeur = 0;
  let debut = 0;
  for (let i = 0; i < s.length; i++) {
    const c = s[i];
    if (c === '"' || c === "'") i = finChaine(s, i) - 1;
    else if (c === '(' || c === '[') profondeur++;
    else if (c === ')' || c === ']') profondeur = Math.max(0, profondeur - 1);
    else if (c === ',' && profondeur === 0) {
      parts.push(s.slice(debut, i));
      debut = i + 1;
    }
  }
  parts.push(s.slice(debut));
  return parts.map((p) => p.trim());
}

// --- Colour-scheme queries -------------------------------------------------------------

const GARDES = new Set(['keyframes', '-webkit-keyframes', 'font-face', 'page', 'counter-style', 'property']);
const SCHEMA = /\(\s*prefers-color-scheme\s*:\s*([a-z-]+)\s*\)/gi;
const MENTION = /prefers-color-scheme/i;

const motAt = (tete) => (/^@([-\w]+)/.exec(tete) || [])[1]?.toLowerCase() ?? '';

export function prefixer(selecteur, prefixe = 'html.vm-sombre') {
  const s = String(selecteur).trim();
  const m = /^(:root|html)(?![A-Za-z0-9_-])/i.exec(s);
  return m ? prefixe + s.slice(m[0].length) : prefixe + ' ' + s;
}

const bloc = (tete, corps) => tete + ' {' + corps + '}';

// Every rule of the body gets its selectors prefixed; loose text is dropped.
function prefixerRegles(corps, prefixe) {
  const sortie = [];
  for (const it of items(corps)) {
    if (it.instruction) sortie.push(it.instruction);
    if (it.tete === undefined) continue;
    if (it.tete.startsWith('@')) {
      sortie.push(GARDES.has(motAt(it.tete)) ? bloc(it.tete, it.corps) : bloc(it.tete, '\n' + prefixerRegles(it.corps, prefixe) + '\n'));
    } else {
      sortie.push(bloc(couper(it.tete).map((sel) => prefixer(sel, prefixe)).join(', '), it.corps));
    }
  }
  return sortie.join('\n');
}

// The scheme shared by every query of the list, or null.
function schemaCommun(requetes) {
  let commun = null;
  for (const q of requetes) {
    const valeurs = [...q.matchAll(SCHEMA)].map((m) => m[1].toLowerCase());
    if (valeurs.length === 0) return null;
    for (const v of valeurs) {
      if (v !== 'dark' && v !== 'light') return null;
      if (commun && commun !== v) return null;
      commun = v;
    }
  }
  return commun;
}

function sansSchema(requete) {
  return requete
    .replace(SCHEMA, ' ')
    .replace(/\band\s+and\b/gi, 'and')
    .replace(/^\s*and\b/i, '')
    .replace(/\band\s*$/i, '')
    .replace(/\s+/g, ' ')
    .trim();
}

export function transformer(feuille) {
  const sortie = [];
  for (const it of items(String(feuille ?? ''))) {
    if (it.texte !== undefined) {
      sortie.push(it.texte);
      continue;
    }
    if (it.instruction) {
      sortie.push(it.instruction);
      continue;
    }
    const mot = motAt(it.tete);
    if (mot === 'media') {
      const requetes = couper(it.tete.slice('@media'.length));
      const schema = schemaCommun(requetes);
      if (schema) {
        const regles = prefixerRegles(it.corps, schema === 'dark' ? 'html.vm-sombre' : 'html:not(.vm-sombre)');
        const restes = requetes.map(sansSchema);
        sortie.push(restes.some((r) => r === '') ? regles : bloc('@media ' + restes.join(', '), '\n' + regles + '\n'));
        continue;
      }
    }
    if (it.tete.startsWith('@') && !GARDES.has(mot) && MENTION.test(it.corps)) {
      sortie.push(bloc(it.tete, '\n' + transformer(it.corps) + '\n'));
      continue;
    }
    sortie.push(bloc(it.tete, it.corps));
  }
  return sortie.join('\n');
}

// --- The skin block ----------------------------------------------------------------------

// Runs at once in the page head. A sandboxed frame refuses storage: that counts as no choice.
const SCRIPT_THEME = `(function () {
  var TEXTES = [textesTheme];
  var racine = document.documentElement, CLE = 'vm-theme', bouton = null;
  var systeme = window.matchMedia ? window.matchMedia('(prefers-color-scheme: dark)') : null;
  function choix() { try { return localStorage.getItem(CLE); } catch (e) { return null; } }
  function sombre() { var c = choix(); return c === 'sombre' || (c !== 'clair' && !!(systeme && systeme.matches)); }
  function majBouton(s) {
    if (!bouton) return;
    bouton.textContent = s ? '\\u2600\\uFE0F' : '\\uD83C\\uDF19';
    bouton.title = s ? TEXTES.clair : TEXTES.sombre;
    bouton.setAttribute('aria-label', bouton.title);
  }
  function appliquer(s) {
    racine.classList.toggle('vm-sombre', s);
    racine.classList.toggle('vm-clair', !s);
    majBouton(s);
  }
  appliquer(sombre());
  if (systeme) {
    var suivre = function () { if (choix() === null) appliquer(sombre()); };
    if (systeme.addEventListener) systeme.addEventListener('change', suivre);
    else if (systeme.addListener) systeme.addListener(suivre);
  }
  function poserBouton() {
    if (bouton || !document.body) return;
    bouton = document.createElement('button');
    bouton.type = 'button';
    bouton.id = 'vmTheme';
    bouton.addEventListener('click', function () {
      var s = !racine.classList.contains('vm-sombre');
      try { localStorage.setItem(CLE, s ? 'sombre' : 'clair'); } catch (e) {}
      appliquer(s);
    });
    document.body.appendChild(bouton);
    majBouton(racine.classList.contains('vm-sombre'));
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', poserBouton);
  else poserBouton();
})();`;

// In the page's top padding, scrolling with the page: a fixed button would cover the text
// that scrolls under it. It sits where lines start, so on the right of a right-to-left page.
const STYLE_BOUTON = `#vmTheme {
  position: absolute; top: 8px; inset-inline-start: 8px; z-index: 60;
  width: 2.4em; height: 2.4em; padding: 0; font-size: 16px; line-height: 1;
  display: inline-flex; align-items: center; justify-content: center;
  border-radius: 50%; border: 2px solid var(--strNavBarColor, #64748b);
  background: var(--strExBGColor, #ffffff); color: var(--strTextColor, #111827);
  box-shadow: 0 2px 8px rgba(0, 0, 0, 0.18); cursor: pointer; transition: transform 0.15s ease;
}
#vmTheme:hover { transform: scale(1.08); }
body { padding-top: 48px; }
@media print { #vmTheme { display: none; } }
`;

const blocs = new Map();

// Pictures the teacher marked zoomable; only their pages carry the zoom script.
const ZOOMABLE = /<img\b[^>]*\bclass\s*=\s*["'][^"']*\bvm-zoom\b/i;

function scriptZoom(code) {
  const textes = { agrandir: textePage(code, 'agrandir'), fermer: textePage(code, 'fermerImage') };
  const script = lire(DOSSIER_HABILLAGES, 'zoom.js_').replace('[textesZoom]', () => JSON.stringify(textes).replace(/</g, '\\u003C'));
  return '<script>\n' + script + '</script>\n';
}

function preparerFeuille(texte) {
  const sans = String(texte).replace(/^\uFEFF?\s*@charset\s+("[^"]*"|'[^']*')\s*;/i, '');
  return transformer(sansCommentaires(sans));
}

// The theme button speaks the page's language.
function scriptTheme(code) {
  const textes = { sombre: textePage(code, 'sombre'), clair: textePage(code, 'clair') };
  return SCRIPT_THEME.replace('[textesTheme]', () => JSON.stringify(textes).replace(/</g, '\\u003C'));
}

function blocDe(nom, code) {
  const cle = nom + ' ' + code;
  if (blocs.has(cle)) return blocs.get(cle);
  const l = LOOKS[nom];
  let texte = '';
  if (l) {
    const feuilles = l.feuilles.map((f) => preparerFeuille(lire(DOSSIER_HABILLAGES, f))).join('\n');
    texte =
      '<!-- Habillage Velmora : ' + nom + ' -->\n' +
      (l.sombre ? '<script>\n' + scriptTheme(code) + '\n</script>\n' : '') +
      '<style>\n' + feuilles + '\n' + (l.sombre ? STYLE_BOUTON : '') + '</style>\n';
  }
  blocs.set(cle, texte);
  return texte;
}

// With the model and its kind, the page also gets its pupil language and direction; a page
// of no kind (a unit's contents) may be given its language.
export function habiller(page, section, modele, cle, langueDonnee) {
  let html = String(page);
  let langue = 'en';
  if (modele && cle) {
    const page = languesPage(modele, cle);
    langue = page.langue;
    html = titrePage(poserLangue(html, langue, page.sens === 'rtl'), modele, cle);
    // Named before the stock texts are marked: a button named in the page's language keeps
    // no tag of its caption's language.
    html = nommerNavigation(html, langue, page.stock, page.sens);
    html = marquerTextesStock(html, langue, page.sens, modele, cle);
  } else if (langueDonnee) {
    langue = langueDonnee;
    html = poserLangue(html, langue, droiteAGauche(langue, section));
    html = nommerNavigation(html, langue);
  }
  const langueTextes = langueDisponible(langue, TEXTES_PAGE);
  let texte = blocDe(look(section), langueTextes);
  if (!texte) return html;
  if (ZOOMABLE.test(html)) texte += scriptZoom(langueTextes);
  const finTete = html.toLowerCase().lastIndexOf('</head>');
  if (finTete < 0) return html;
  let point = finTete;
  const code = String((section && section['header-code']) ?? '').trim();
  if (code && finTete >= code.length) {
    // The teacher's head code keeps the last word when it follows the page's own style.
    const ou = html.lastIndexOf(code, finTete - code.length);
    if (ou >= 0 && ou > html.toLowerCase().indexOf('</style>')) point = ou;
  }
  return html.slice(0, point) + texte + html.slice(point);
}
