/* Floating tool bar of the editor pages: the header keeps the page actions (format,
 * previews, page creation); the bar keeps the frequent buttons and floats above the work
 * area; everything else goes into the "⋯" menu. Loaded deferred. */
(function () {
  'use strict';

  var w = window;
  var d = document;
  var T = typeof w.T === 'function' ? w.T : function (t) { return t; };
  var GARDES = ['t-annuler', 't-retablir', 't-enreg', 't-ouvrir', 't-config'];
  var ORDRE_MENU = ['t-nouveau', 't-enreg-sous', 't-papier', 't-son', 'b-image', 'o-co'];

  function arranger() {
    var entete = d.getElementById('entete');
    var barre = entete && entete.querySelector('.barre');
    if (!barre || barre.hasAttribute('data-flottant')) return;
    barre.setAttribute('data-flottant', '1');
    var byId = function (id) { return d.getElementById(id); };
    var enfants = Array.prototype.slice.call(barre.children);

    // 2. Page actions at the right of the header.
    var actions = d.createElement('div');
    actions.className = 'ent-actions';
    enfants.forEach(function (c) {
      if (c.tagName !== 'BUTTON' && !c.classList.contains('sep') && !c.classList.contains('espace-barre')) actions.appendChild(c);
    });
    ['t-apercu-live', 't-apercu'].forEach(function (id) { var b = byId(id); if (b && barre.contains(b)) actions.appendChild(b); });
    Array.prototype.forEach.call(barre.querySelectorAll('[data-creer]'), function (b) { actions.appendChild(b); });
    entete.appendChild(actions);

    // 3. The rest goes into the menu, in a fixed order first.
    var menu = d.createElement('div');
    menu.id = 'menu-plus';
    menu.setAttribute('role', 'menu');
    menu.hidden = true;
    var dansMenu = [];
    ORDRE_MENU.forEach(function (id) {
      var b = byId(id);
      if (b && (barre.contains(b) || id === 'o-co')) dansMenu.push(b);
    });
    Array.prototype.forEach.call(barre.querySelectorAll('button'), function (b) {
      if (GARDES.indexOf(b.id) < 0 && dansMenu.indexOf(b) < 0) dansMenu.push(b);
    });
    dansMenu.forEach(function (b) {
      b.classList.remove('icone-seule');
      b.setAttribute('role', 'menuitem');
      menu.appendChild(b);
    });

    // 4. The "⋯" button.
    var plus = d.createElement('button');
    plus.type = 'button';
    plus.id = 't-plus';
    plus.textContent = '⋯';
    // The worksheet is named only where the menu holds its button (not in the oral editor).
    var titrePlus = function () {
      plus.title = menu.querySelector('#t-papier')
        ? T('Autres actions : nouveau, enregistrer sous, fiche papier…')
        : T('Autres actions : nouveau, enregistrer sous…');
    };
    titrePlus();
    plus.setAttribute('aria-label', T('Autres actions'));
    plus.setAttribute('aria-haspopup', 'menu');
    plus.setAttribute('aria-expanded', 'false');
    // No tooltip of its own while its menu is open: the window draws it over the items.
    var basculer = function (ouvrir) {
      if (ouvrir) plus.removeAttribute('title');
      else titrePlus();
      menu.hidden = !ouvrir;
      plus.setAttribute('aria-expanded', ouvrir ? 'true' : 'false');
    };
    // A menu button: opened, its first item (or last, by the up arrow) takes the focus; the
    // arrows, Home and End go through the items; Tab leaves and closes it.
    var articles = function () {
      return Array.prototype.filter.call(menu.querySelectorAll('[role="menuitem"]'), function (b) { return !b.hidden && !b.disabled; });
    };
    dansMenu.forEach(function (b) { b.tabIndex = -1; });
    var ouvrirSur = function (dernier) {
      basculer(true);
      var a = articles();
      if (a.length) a[dernier ? a.length - 1 : 0].focus();
    };
    plus.addEventListener('click', function (e) {
      e.stopPropagation();
      if (menu.hidden) ouvrirSur(false);
      else basculer(false);
    });
    plus.addEventListener('keydown', function (e) {
      if (e.key !== 'ArrowDown' && e.key !== 'ArrowUp') return;
      e.preventDefault();
      ouvrirSur(e.key === 'ArrowUp');
    });
    menu.addEventListener('keydown', function (e) {
      var a = articles();
      var i = a.indexOf(d.activeElement);
      // Shift+Tab arrives as "Unidentified" with the Tab key's code.
      if (e.key === 'Tab' || e.keyCode === 9) {
        basculer(false);
        return;
      }
      var j = { ArrowDown: i + 1, ArrowUp: i - 1, Home: 0, End: a.length - 1 }[e.key];
      if (j === undefined || !a.length) return;
      e.preventDefault();
      a[(j + a.length) % a.length].focus();
    });
    // An item chosen closes the menu; the focus, when on the item, goes to "⋯" before the item
    // acts: a dialog it opens gives the focus back there, not to a hidden item (the page body).
    menu.addEventListener('click', function (e) {
      if (!e.target.closest('button')) return;
      var dedans = menu.contains(d.activeElement);
      basculer(false);
      if (dedans) plus.focus();
    }, true);
    d.addEventListener('click', function (e) {
      if (!menu.hidden && !menu.contains(e.target) && e.target !== plus) basculer(false);
    });
    d.addEventListener('keydown', function (e) {
      if (e.key === 'Escape' && !menu.hidden) {
        e.preventDefault();
        e.stopPropagation();
        basculer(false);
        plus.focus();
      }
    }, true);

    // 5. The bar itself.
    var sep = function () { var s = d.createElement('span'); s.className = 'sep'; return s; };
    var groupe = function (ids) {
      return ids.map(byId).filter(function (b) { return b && barre.contains(b); });
    };
    var groupes = [groupe(['t-annuler', 't-retablir']), groupe(['t-enreg', 't-ouvrir']), groupe(['t-config'])];
    barre.textContent = '';
    // A group whose buttons are all hidden (VSpeak's configuration) stays, without separator.
    var vus = false;
    groupes.forEach(function (g) {
      var vu = g.some(function (b) { return !b.hidden; });
      if (vu && vus) barre.appendChild(sep());
      vus = vus || vu;
      g.forEach(function (b) { barre.appendChild(b); });
    });
    if (vus) barre.appendChild(sep());
    var emballage = d.createElement('span');
    emballage.className = 'plus';
    emballage.append(plus, menu);
    barre.appendChild(emballage);
    barre.classList.add('flottante');
    d.body.classList.add('avec-flottant');
    // The bar has its own row above the status bar: nothing of the work area ever lies
    // under it, whatever the editor scrolls.
    var statut = byId('statut');
    if (statut && statut.parentNode) statut.parentNode.insertBefore(barre, statut);

    // 6. List tools that are not under a list go above the work area.
    var outils = d.querySelector('#espace > .outils');
    var travail = byId('travail');
    if (outils && travail && !d.querySelector('.col-liste')) {
      outils.classList.add('outils-haut');
      travail.parentNode.insertBefore(outils, travail);
    }

    // 7.
    if (/[?&]menu=1(&|$)/.test(w.location.search)) basculer(true);

    ajusterEntete(entete, actions);
  }

  // One rule for every editor's header: the kind's badge stays whole and the file name
  // readable; when the row is too narrow, step by step the previews keep their icons, the
  // lists' labels leave (each list keeps its name as tooltip), the other create buttons fold
  // into a menu beside the main one (named, then its icon alone), the actions move to a row of
  // their own; then the lists, and last the main button, give up just the width that is
  // missing. No list's choice nor create button's label is ever cut while a step remains.
  var NIVEAUX = 7;
  var NIVEAU_PLIE = 3;
  var NIVEAU_LISTES = 6;
  var LISTE_MIN = 96;
  var PRINCIPAL_MIN = 120;
  function ajusterEntete(entete, actions) {
    var qui = entete.querySelector('.qui');
    var badge = qui && qui.querySelector('b');
    var fichier = d.getElementById('coque-fichier');
    var creer = Array.prototype.slice.call(actions.querySelectorAll('[data-creer]'));
    var principal = actions.querySelector('.principal');
    var autres = creer.filter(function (b) { return b !== principal; });
    var format = actions.querySelector('select#format, select[name="format"]');
    var listes = Array.prototype.slice.call(actions.querySelectorAll('select'));

    // A list's label text in a span of its own: narrow headers keep the list, the label
    // still names it.
    Array.prototype.forEach.call(actions.querySelectorAll('label'), function (l) {
      Array.prototype.slice.call(l.childNodes).forEach(function (n) {
        if (n.nodeType !== 3 || !/\S/.test(n.nodeValue)) return;
        var lib = d.createElement('span');
        lib.className = 'lib-champ';
        l.replaceChild(lib, n);
        lib.appendChild(n);
      });
    });
    // Narrow headers hide the lists' labels: each list keeps a visible name in its tooltip.
    listes.forEach(function (liste) {
      var l = liste.closest('label') || (liste.id ? actions.querySelector('label[for="' + liste.id + '"]') : null);
      var texte = l ? (l.querySelector('.lib-champ') || l).textContent.trim().replace(/\s*:$/, '') : '';
      if (texte && !liste.title) liste.title = texte;
    });

    // The fold: a button with a menu, just before the main button.
    var plis = d.createElement('span');
    plis.className = 'plis-pages';
    plis.hidden = true;
    var bPlis = d.createElement('button');
    bPlis.type = 'button';
    bPlis.id = 't-autres-pages';
    var txtPlis = d.createElement('span');
    txtPlis.className = 'txt';
    txtPlis.textContent = T('Autres formats de page');
    bPlis.appendChild(txtPlis);
    if (typeof w.icone === 'function') bPlis.appendChild(w.icone('chevron-down', 16));
    else bPlis.appendChild(d.createTextNode('▾'));
    bPlis.title = T('Autres formats de page');
    bPlis.setAttribute('aria-label', T('Autres formats de page'));
    bPlis.setAttribute('aria-haspopup', 'menu');
    bPlis.setAttribute('aria-controls', 'menu-pages');
    bPlis.setAttribute('aria-expanded', 'false');
    var menu = d.createElement('div');
    menu.id = 'menu-pages';
    menu.setAttribute('role', 'menu');
    menu.hidden = true;
    plis.append(bPlis, menu);
    if (autres.length) actions.insertBefore(plis, principal && principal.parentNode === actions ? principal : null);
    // The tooltip is off while the menu is open: it would cover the menu's first format.
    var ouvrirPlis = function (ouvrir) {
      menu.hidden = !ouvrir;
      bPlis.setAttribute('aria-expanded', ouvrir ? 'true' : 'false');
      if (ouvrir) bPlis.removeAttribute('title');
      else bPlis.title = T('Autres formats de page');
    };
    bPlis.addEventListener('click', function (e) {
      e.stopPropagation();
      ouvrirPlis(menu.hidden);
    });
    // As with "⋯": the focus, when on the chosen format, goes to the fold's button before it acts.
    menu.addEventListener('click', function (e) {
      if (!e.target.closest('button')) return;
      var dedans = menu.contains(d.activeElement);
      ouvrirPlis(false);
      if (dedans) bPlis.focus();
    }, true);
    d.addEventListener('click', function (e) {
      if (!menu.hidden && !plis.contains(e.target)) ouvrirPlis(false);
    });
    d.addEventListener('keydown', function (e) {
      if (e.key === 'Escape' && !menu.hidden) {
        e.preventDefault();
        e.stopPropagation();
        ouvrirPlis(false);
        bPlis.focus();
      }
    }, true);

    // A create button's label in a span of its own, so that it can end in an ellipsis;
    // a page that rewrites the label (VMix counts its sentences) gets it wrapped again.
    function etiqueter(b) {
      var span = b.querySelector(':scope > .etiquette');
      var texte = Array.prototype.filter.call(b.childNodes, function (n) { return n.nodeType === 3; })
        .map(function (n) { return n.nodeValue; }).join('').trim();
      if (span && !texte) return span.textContent;
      if (!span) {
        span = d.createElement('span');
        span.className = 'etiquette';
        b.appendChild(span);
      }
      Array.prototype.slice.call(b.childNodes).forEach(function (n) { if (n.nodeType === 3) b.removeChild(n); });
      span.textContent = texte;
      if (b === principal && typeof w.icone === 'function' && !b.querySelector(':scope > svg.ico')) {
        b.insertBefore(w.icone('file-output', 16), b.firstChild);
      }
      return texte;
    }
    // The tooltip names the format the button makes: its own variant, or the format chosen
    // in the header for the kind's default button (Ctrl+W).
    var titresPropres = new Map();
    creer.forEach(function (b) { titresPropres.set(b, b.title || ''); });
    function nommer(b) {
      var libelle = etiqueter(b);
      var code = b.getAttribute('data-creer') || '';
      var variante = /\(([^()]+)\)\s*$/.exec(libelle);
      var titre;
      if (!code) {
        var choisi = format && format.selectedIndex >= 0 ? format.options[format.selectedIndex].textContent.trim() : '';
        titre = choisi ? T('Créer la page Web ({0}) (Ctrl+W)', choisi) : T('Créer la page Web (Ctrl+W)');
      } else if (variante) {
        titre = T('Créer la page Web ({0})', variante[1]);
      } else {
        titre = libelle;
      }
      var propre = titresPropres.get(b);
      if (propre && propre !== libelle && propre !== titre) titre += ' — ' + propre;
      b.title = titre;
      b.setAttribute('aria-label', libelle);
    }

    function poserNiveau(n) {
      for (var i = 1; i <= NIVEAUX; i++) entete.classList.toggle('ent-n' + i, n >= i);
      var plier = n >= NIVEAU_PLIE && autres.length > 0;
      plis.hidden = !plier;
      if (!plier) ouvrirPlis(false);
      autres.forEach(function (b) {
        if (plier && b.parentNode !== menu) {
          b.setAttribute('role', 'menuitem');
          menu.appendChild(b);
        } else if (!plier && b.parentNode === menu) {
          b.removeAttribute('role');
          actions.insertBefore(b, plis);
        }
      });
      if (qui && badge && fichier) {
        // Room for the icon, the whole badge, a readable part of the file name, and the whole
        // modified mark, under the name when need be.
        var largeurs = largeurNom();
        var garde = Math.max(Math.min(largeurs.nom, n >= NIVEAUX ? 72 : 120), largeurs.marque);
        qui.style.minWidth = Math.ceil(32 + 10 + badge.scrollWidth + 10 + garde) + 'px';
      }
      listes.forEach(function (l) { l.style.maxWidth = ''; l.style.width = ''; });
      if (n >= 1) listes.forEach(ajusterListe);
      if (principal) principal.style.maxWidth = '';
      autres.forEach(function (b) { b.style.maxWidth = ''; });
      if (n >= NIVEAU_LISTES) retrecir(n);
    }
    // The file name's whole width, and its modified mark's.
    function largeurNom() {
      var nom = fichier.querySelector('.nom');
      var marque = fichier.querySelector('.marque');
      return { nom: nom ? nom.scrollWidth : fichier.scrollWidth, marque: marque ? marque.scrollWidth : 0 };
    }
    // A list is as wide as its longest choice; from the first step on, it takes the width of
    // the choice shown, so its label can stay beside it. Nothing of that choice is cut.
    var mesureur = null;
    function largeurTexte(texte, police) {
      mesureur = mesureur || d.createElement('canvas').getContext('2d');
      mesureur.font = police;
      return mesureur.measureText(texte).width;
    }
    function ajusterListe(l) {
      if (!l.offsetWidth) return;
      var police = w.getComputedStyle(l).font;
      var options = Array.prototype.slice.call(l.options);
      if (!options.length) return;
      var plusLongue = Math.max.apply(null, options.map(function (o) { return largeurTexte(o.textContent, police); }));
      var choisie = l.selectedIndex >= 0 ? largeurTexte(l.options[l.selectedIndex].textContent, police) : 0;
      var largeur = Math.ceil(l.offsetWidth - plusLongue + choisie) + 2;
      if (largeur < l.offsetWidth) l.style.width = largeur + 'px';
      choixMesures.set(l, l.selectedIndex);
    }
    // A page may set a list's choice without a change event (a file read): the next state
    // the shell shows fits the header again.
    var choixMesures = new Map();
    var choixChange = function () {
      return listes.some(function (l) { return choixMesures.has(l) && choixMesures.get(l) !== l.selectedIndex; });
    };
    // What passes the header's content box: its scrolled overflow does not count the actions
    // lying over its end padding.
    function manque() {
      if (!entete.getBoundingClientRect().width) return Math.ceil(entete.scrollWidth - entete.clientWidth);
      var style = w.getComputedStyle(entete);
      var bord = entete.getBoundingClientRect().right - (parseFloat(style.paddingRight) || 0) - (parseFloat(style.borderRightWidth) || 0);
      // On a row of their own the actions' box is the row: what passes it is their content.
      var droite = actions.getBoundingClientRect().right;
      Array.prototype.forEach.call(actions.children, function (c) {
        var r = c.getBoundingClientRect();
        if (r.width) droite = Math.max(droite, r.right);
      });
      return Math.ceil(Math.max(entete.scrollWidth - entete.clientWidth, droite - bord));
    }
    // Takes `m` pixels from the elements, the widest first, none below `min`; answers what
    // could not be taken.
    function prendre(elements, m, min) {
      elements.filter(function (e) { return e.offsetWidth > min; })
        .sort(function (a, b) { return b.offsetWidth - a.offsetWidth; })
        .forEach(function (e) {
          if (m <= 0) return;
          var pris = Math.min(m, e.offsetWidth - min);
          e.style.maxWidth = (e.offsetWidth - pris) + 'px';
          m -= pris;
        });
      return m;
    }
    function retrecir(n) {
      var m = manque();
      if (m <= 0) return;
      var visibles = listes.filter(function (l) { return l.offsetWidth > 0; });
      m = prendre(visibles, m, LISTE_MIN);
      if (n >= NIVEAUX && principal && m > 0) prendre([principal], manque(), PRINCIPAL_MIN);
    }
    var deborde = function () { return manque() > 1; };
    // The previews give up their names before the file name is cut.
    var nomCoupe = function () {
      var nom = fichier && fichier.querySelector('.nom');
      var marque = fichier && fichier.querySelector('.marque');
      if (!nom) return false;
      // The modified mark sent under the name counts as well: one line reads better.
      return nom.scrollWidth > nom.clientWidth + 1 || (!!marque && !!marque.textContent && marque.offsetTop > nom.offsetTop);
    };

    var suivi = null;
    var prevu = false;
    // The first level tried: a longer file name cannot fit a level that did not fit before.
    var depuis = 0;
    function niveauCourant() {
      var n = 0;
      while (n < NIVEAUX && entete.classList.contains('ent-n' + (n + 1))) n++;
      return n;
    }
    function ajuster() {
      prevu = false;
      if (suivi) suivi.disconnect();
      creer.forEach(nommer);
      // A fitting that keeps the fold leaves its menu as the teacher left it: open, and the
      // format in it still focused.
      var ouvert = !menu.hidden;
      var focus = ouvert && menu.contains(d.activeElement) ? d.activeElement : null;
      // Each level tried lays the header out again; several layouts in the frame of a key
      // typed would repaint the whole working column.
      for (var n = depuis; n <= NIVEAUX; n++) {
        poserNiveau(n);
        if (!deborde() && (n >= NIVEAU_PLIE || !nomCoupe())) break;
      }
      if (ouvert && !plis.hidden) {
        ouvrirPlis(true);
        if (focus && menu.contains(focus) && d.activeElement !== focus) focus.focus();
      }
      if (suivi) {
        suivi.takeRecords();
        suivi.observe(actions, { childList: true, subtree: true, characterData: true });
      }
    }
    function planifier(premier) {
      var n = typeof premier === 'number' ? premier : 0;
      if (prevu) {
        depuis = Math.min(depuis, n);
        return;
      }
      prevu = true;
      depuis = n;
      (w.requestAnimationFrame || setTimeout)(ajuster);
    }
    if (w.MutationObserver) suivi = new w.MutationObserver(planifier);
    if (w.ResizeObserver) new w.ResizeObserver(planifier).observe(entete);
    else w.addEventListener('resize', planifier);
    // The lists' width follows the choice shown.
    listes.forEach(function (l) { l.addEventListener('change', planifier); });
    // The file name and the modified mark come through the shell's coqueEtat, called at every
    // key typed: the header is fitted again only when the name shown changes (each fitting
    // lays out and repaints the whole header).
    var coqueEtat = w.coqueEtat;
    if (typeof coqueEtat === 'function') {
      w.coqueEtat = function () {
        var avant = fichier ? fichier.textContent : null;
        coqueEtat.apply(this, arguments);
        if (!fichier || choixChange()) planifier();
        else if (fichier.textContent !== avant) planifier(fichier.textContent.indexOf(avant) === 0 ? niveauCourant() : 0);
      };
    }
    actions.addEventListener('pointerenter', function () { creer.forEach(nommer); });
    ajuster();
  }

  // The exercise editors' preview buttons come late, from the shell; the unit page has none,
  // so its bar is whole as soon as the shell has moved it into the header.
  function barreComplete() {
    if ((typeof TYPE !== 'undefined' ? TYPE : w.TYPE) === 'quellan') return !!d.querySelector('#entete .barre');
    return !!d.getElementById('t-apercu');
  }

  var essais = 0;
  var minuterie = setInterval(function () {
    essais++;
    if (barreComplete() || essais >= 80) {
      clearInterval(minuterie);
      arranger();
    }
  }, 50);
})();
