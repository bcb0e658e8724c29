/* Interface language of the pages.
 * Every text is written in French in the page code; T() and traduirePage() turn it into the
 * chosen language from one dictionary (langue-<code>.js), and a text the dictionary lacks
 * simply stays French. Load this script in the head, before hote-api.js and the page's own
 * scripts: while the page is being parsed it writes the chosen dictionary right after itself.
 */
(function () {
  'use strict';

  var w = window;
  var CLE_STOCKAGE = 'vm-langue';
  var LANGUES = [
    { code: 'fr', nom: 'Français' },
    { code: 'en', nom: 'English' },
    { code: 'es', nom: 'Español' },
    { code: 'de', nom: 'Deutsch' },
    { code: 'it', nom: 'Italiano' },
    { code: 'pt', nom: 'Português' },
    { code: 'nl', nom: 'Nederlands' }
  ];
  var MANUELS = {
    fr: 'manuel-utilisateur.html',
    en: 'manuel-utilisateur-en.html',
    de: 'manuel-utilisateur-de.html',
    es: 'manuel-utilisateur-es.html',
    it: 'manuel-utilisateur-it.html',
    pt: 'manuel-utilisateur-pt.html',
    nl: 'manuel-utilisateur-nl.html'
  };
  var PARENTS_IGNORES = { SCRIPT: true, STYLE: true, TEXTAREA: true };
  var ATTRIBUTS = ['title', 'placeholder', 'aria-label', 'alt'];
  var propre = Object.prototype.hasOwnProperty;

  function valide(code) {
    for (var i = 0; i < LANGUES.length; i++) if (LANGUES[i].code === code) return true;
    return false;
  }

  function langueStockee() {
    try {
      var v = w.localStorage.getItem(CLE_STOCKAGE);
      return valide(v) ? v : 'fr';
    } catch (e) {
      return 'fr';
    }
  }

  var courante = langueStockee();
  var registre = w.VM_LANGUES || (w.VM_LANGUES = {});

  function dico(code) {
    if (code === 'fr' || !valide(code) || !propre.call(registre, code)) return null;
    var d = registre[code];
    return d && typeof d === 'object' ? d : null;
  }

  // The translation of exactly `texte`, or undefined (missing or empty entry).
  function entree(d, texte) {
    if (!d || !propre.call(d, texte)) return undefined;
    var v = d[texte];
    return typeof v === 'string' && v !== '' ? v : undefined;
  }

  // A key may carry its use before "\u0004" ("défaire\u0004Annuler" is Undo, plain
  // "Annuler" is Cancel): the use tells the dictionaries apart and is never shown.
  function sansUsage(texte) {
    var i = String(texte).indexOf('\u0004');
    return i < 0 ? texte : String(texte).slice(i + 1);
  }

  function T(texte) {
    var v = entree(dico(courante), texte);
    var r = v === undefined ? sansUsage(texte) : v;
    if (arguments.length < 2) return r;
    var valeurs = Array.prototype.slice.call(arguments, 1);
    return String(r).replace(/\{(\d+)\}/g, function (tout, n) {
      var x = valeurs[Number(n)];
      return x === undefined ? tout : String(x);
    });
  }

  // A text found in the page: its surrounding white space is kept around the translation.
  function traduireTexte(d, texte) {
    if (!d || !texte) return texte;
    var m = /^(\s*)([\s\S]*?)(\s*)$/.exec(texte);
    var v = entree(d, m[2]);
    return v === undefined ? texte : m[1] + v + m[3];
  }

  function traduirePage(racine) {
    var d = dico(courante);
    if (!d) return;
    var doc = w.document;
    racine = racine || doc.body;
    if (!racine) return;
    if (racine === doc.body || racine === doc.documentElement) {
      var titre = traduireTexte(d, doc.title);
      if (titre !== doc.title) doc.title = titre;
      doc.documentElement.setAttribute('lang', courante);
    }
    var parcours = doc.createTreeWalker(racine, 4 /* NodeFilter.SHOW_TEXT */);
    var noeud;
    while ((noeud = parcours.nextNode())) {
      var parent = noeud.parentNode;
      if (parent && PARENTS_IGNORES[parent.nodeName]) continue;
      var t = traduireTexte(d, noeud.nodeValue);
      if (t !== noeud.nodeValue) noeud.nodeValue = t;
    }
    var elements = [racine];
    if (racine.querySelectorAll) {
      var liste = racine.querySelectorAll('[title],[placeholder],[aria-label],[alt]');
      for (var i = 0; i < liste.length; i++) elements.push(liste[i]);
    }
    for (var j = 0; j < elements.length; j++) {
      var el = elements[j];
      if (!el.getAttribute) continue;
      for (var k = 0; k < ATTRIBUTS.length; k++) {
        var valeur = el.getAttribute(ATTRIBUTS[k]);
        if (!valeur) continue;
        var traduit = traduireTexte(d, valeur);
        if (traduit !== valeur) el.setAttribute(ATTRIBUTS[k], traduit);
      }
    }
  }

  function definirLangue(code) {
    if (valide(code)) courante = code;
  }

  function choisirLangue(code) {
    if (!valide(code)) return Promise.resolve();
    courante = code;
    try {
      w.localStorage.setItem(CLE_STOCKAGE, code);
    } catch (e) {
      // The choice then holds for this page only.
    }
    var hp = w.hp;
    if (!hp || typeof hp.choisirLangue !== 'function') return Promise.resolve();
    return Promise.resolve()
      .then(function () {
        return hp.choisirLangue(code);
      })
      .then(
        function () {},
        function () {}
      );
  }

  function manuelDe(code) {
    return valide(code) ? MANUELS[code] : MANUELS.en;
  }

  // Only the chosen dictionary is loaded, and it must run before the page's later scripts:
  // a parser-inserted script does, a script added through the DOM would not.
  function chargerDictionnaire() {
    if (courante === 'fr' || dico(courante)) return;
    var doc = w.document;
    var moi = doc.currentScript;
    if (doc.readyState !== 'loading' || !moi || !moi.src) return;
    var adresse = moi.src.replace(/langue\.js(\?[^#]*)?(#.*)?$/, 'langue-' + courante + '.js');
    if (adresse === moi.src) return;
    var attribut = adresse.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');
    doc.write('<script src="' + attribut + '"></' + 'script>');
  }

  w.VM_LANGUE = {
    T: T,
    traduirePage: traduirePage,
    choisirLangue: choisirLangue,
    definirLangue: definirLangue,
    langue: function () {
      return courante;
    },
    LANGUES: LANGUES,
    MANUELS: MANUELS,
    manuelDe: manuelDe,
    dico: dico
  };
  w.T = T;
  w.traduirePage = traduirePage;

  chargerDictionnaire();
})();
