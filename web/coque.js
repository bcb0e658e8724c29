/* Shell of the editor pages: rearranges the page's blocks (tool bar, title, work area, list
 * tools, status) into the common layout with the side navigation, the header and the status
 * bar, then gives it the visual identity. Runs once, after the page's body and before the
 * editor base. */
(function () {
  'use strict';

  var w = window;
  var d = document;
  var T = typeof w.T === 'function' ? w.T : function (t) {
    var v = Array.prototype.slice.call(arguments, 1);
    return String(t).replace(/\{(\d+)\}/g, function (m, n) { return v[n] === undefined ? m : String(v[n]); });
  };
  // Marks a text of a table that T translates later: the dictionary check reads the mark.
  function aTraduire(t) { return t; }
  function log(message) {
    if (w.hp && typeof w.hp.log === 'function') w.hp.log('coque', message);
  }

  var EDITEURS = [
    { type: 'jmatch', nom: 'VMatch', lib: aTraduire('Associer, ordonner'), couleur: '#43b04f', lettre: 'M', image: 'module-vmatch.png' },
    { type: 'jquiz', nom: 'VQuiz', lib: aTraduire('Questions, quiz'), couleur: '#f0c030', lettre: 'Q', image: 'module-vquiz.png' },
    { type: 'jcloze', nom: 'VCloze', lib: aTraduire('Texte à trous'), couleur: '#3a63c8', lettre: 'C', image: 'module-vcloze.png' },
    { type: 'jmix', nom: 'VMix', lib: aTraduire('Phrases en ordre'), couleur: '#38bdd0', lettre: 'X', image: 'module-vmix.png' },
    { type: 'jcross', nom: 'VCross', lib: aTraduire('Mots croisés'), couleur: '#d3452f', lettre: 'W', image: 'module-vcross.png' },
    { type: 'jmm', nom: 'VMap', lib: aTraduire('Image à zones'), couleur: '#8d57c2', lettre: 'P', image: 'module-vmm.png' },
    { type: 'jtl', nom: 'VLine', lib: aTraduire('Frise chronologique'), couleur: '#7a4a12', lettre: 'T', image: 'module-timeline.png' },
    { type: 'jspeak', nom: 'VSpeak', lib: aTraduire('Répéter à voix haute'), couleur: '#e30b61', lettre: 'S', image: 'module-vspeak.png' }
  ];
  var QUELLAN = { type: 'quellan', nom: 'The Quellan', couleur: '#7a3b12', lettre: 'O', image: 'module-quellan.png' };
  var FONCE = { jmatch: '#2f7d38', jquiz: '#8a6400', jcloze: '#2f4fa3', jmix: '#1d7c8a', jcross: '#b0341f',
    jmm: '#6e3fa0', jtl: '#5d3a0e', jspeak: '#a8094a', quellan: '#5e2c0d' };
  var MODES = { clair: ['sun', aTraduire('Thème clair')], sombre: ['moon', aTraduire('Thème sombre')], systeme: ['monitor', aTraduire('Thème comme le système')] };

  /* global TYPE, NOM */
  var type = typeof TYPE !== 'undefined' ? TYPE : w.TYPE;
  var nomPage = typeof NOM !== 'undefined' ? NOM : w.NOM;
  var body = d.body;
  var $ = function (sel, racine) { return (racine || d).querySelector(sel); };
  var el = function (balise, classe, texte) {
    var e = d.createElement(balise);
    if (classe) e.className = classe;
    if (texte !== undefined) e.textContent = texte;
    return e;
  };

  // 1. The page's own texts.
  if (typeof w.traduirePage === 'function') w.traduirePage(body);

  // 2. The kind's row and colours.
  var ligne = null;
  for (var i = 0; i < EDITEURS.length; i++) if (EDITEURS[i].type === type) ligne = EDITEURS[i];
  if (!ligne) {
    ligne = type === 'quellan' ? QUELLAN
      : { type: type, nom: nomPage || '', couleur: '#7a4a12', lettre: String(nomPage || '?').charAt(0), image: 'module-quellan.png' };
  }
  d.documentElement.style.setProperty('--c', FONCE[type] || ligne.couleur);

  // 3. Side navigation.
  var nav = el('nav', '', undefined);
  nav.id = 'nav';
  nav.setAttribute('aria-label', T('Navigation'));
  var marque = el('div', 'marque');
  var logo = el('img');
  logo.src = 'icone-bouton.png';
  logo.alt = '';
  var mot = el('span', 'lib', 'Velmora');
  mot.setAttribute('translate', 'no');
  marque.append(logo, mot);
  nav.appendChild(marque);

  function boutonNav(symbole, libelle, explication, action) {
    var b = el('button', 'nav-b');
    b.type = 'button';
    b.appendChild(symbole);
    b.appendChild(el('span', 'lib', libelle));
    b.title = explication ? libelle + ' — ' + explication : libelle;
    // Named by its label's own text (the symbol before it is hidden from assistive
    // technology): a name set apart would not hold the letter the button shows.
    if (action) b.addEventListener('click', action);
    return b;
  }
  function picto(texte) {
    var s = el('span', 'ic', texte);
    s.setAttribute('aria-hidden', 'true');
    return s;
  }
  function point(row) {
    var s = el('span', 'ic');
    s.setAttribute('aria-hidden', 'true');
    var p = el('span', 'pt', row.lettre);
    p.style.background = row.couleur;
    s.appendChild(p);
    return s;
  }
  var ignorer = function (p) { if (p && typeof p.catch === 'function') p.catch(function () {}); };
  var appelHp = function (membre, arg) {
    return function () {
      if (w.hp && typeof w.hp[membre] === 'function') ignorer(arg === undefined ? w.hp[membre]() : w.hp[membre](arg));
    };
  };
  function boutonEditeur(row, libelle, explicationAutre) {
    var courant = row.type === type;
    var b = boutonNav(point(row), libelle, courant ? T('Éditeur en cours') : explicationAutre,
      courant ? null : appelHp('ouvrirEditeur', row.type));
    b.setAttribute('data-type', row.type);
    if (courant) b.setAttribute('aria-current', 'page');
    return b;
  }

  var bAccueil = boutonNav(picto('⌂'), T('Accueil'), T('Revenir à la page d\'accueil de Velmora'), appelHp('accueil'));
  bAccueil.id = 'nav-accueil';
  nav.appendChild(bAccueil);
  nav.appendChild(el('div', 'nav-titre', T('Exercices')));
  EDITEURS.forEach(function (row) {
    // EDITEURS marks its descriptions aTraduire.
    var b = boutonEditeur(row, row.nom, T('{0} — s\'ouvre dans une nouvelle fenêtre ; cet exercice reste ouvert', T(row.lib)));
    b.querySelector('.lib').setAttribute('translate', 'no');
    nav.appendChild(b);
  });
  nav.appendChild(el('div', 'nav-titre', T('Assembler')));
  nav.appendChild(boutonEditeur(QUELLAN, QUELLAN.nom,
    T('Assembler plusieurs exercices en une unité — s\'ouvre dans une nouvelle fenêtre ; cet exercice reste ouvert')));
  nav.appendChild(el('div', 'nav-titre', T('Ressources')));
  var bManuel = boutonNav(picto('📖'), T('Manuel'), '', appelHp('manuel'));
  bManuel.id = 'nav-manuel';
  nav.appendChild(bManuel);
  var bas = el('div', 'bas');
  var bOuvrir = boutonNav(picto('📂'), T('Ouvrir un exercice…'), T('Ouvrir un fichier .jqz, .jmt, .jcl, .jmx, .jcw, .jtl ou .jsk'),
    function () { var o = d.getElementById('t-ouvrir'); if (o) o.click(); });
  bOuvrir.id = 'nav-ouvrir';
  var bReduire = boutonNav(picto('‹‹'), T('Réduire'), '', null);
  bReduire.classList.add('b-reduire');
  bas.append(bOuvrir, bReduire);
  nav.appendChild(bas);

  // 4. Identity and stored collapse.
  var identite = body.getAttribute('data-theme') === 'vm' && typeof w.icone === 'function' && !!w.vmMode;
  var reduite = false;
  try {
    reduite = w.localStorage.getItem('vm-nav-reduite') === '1';
  } catch (e) {
    log('stockage local refusé, barre non réduite');
  }

  // 5. Theme classes follow the chosen mode; the shared variables' sheet comes last.
  function classesTheme() {
    var sombre = w.vmMode && typeof w.vmMode.sombre === 'function'
      ? w.vmMode.sombre()
      : !!(w.matchMedia && w.matchMedia('(prefers-color-scheme: dark)').matches);
    body.classList.toggle('theme-sombre', sombre);
    body.classList.toggle('theme-clair', !sombre);
  }
  classesTheme();
  if (w.vmMode) w.vmMode.surChangement(classesTheme);
  else if (w.matchMedia) w.matchMedia('(prefers-color-scheme: dark)').addEventListener('change', classesTheme);
  var feuille = el('link');
  feuille.rel = 'stylesheet';
  feuille.href = 'styles-globaux.css';
  d.head.appendChild(feuille);

  // 6. Header.
  var espace = el('div');
  espace.id = 'espace';
  var entete = el('header');
  entete.id = 'entete';
  var bNav = el('button', '', '☰');
  bNav.type = 'button';
  bNav.id = 'b-nav';
  bNav.title = T('Ouvrir le menu');
  bNav.setAttribute('aria-label', T('Menu'));
  bNav.setAttribute('aria-expanded', 'false');
  var qui = el('div', 'qui');
  var nomModule = el('b', '', ligne.nom || nomPage || '');
  nomModule.setAttribute('translate', 'no');
  // The name gives way to the modified mark, which is never cut.
  var fichier = el('span');
  fichier.id = 'coque-fichier';
  var fichierNom = el('span', 'nom', T('sans titre'));
  var fichierMarque = el('span', 'marque');
  fichier.append(fichierNom, fichierMarque);
  qui.append(nomModule, fichier);
  entete.append(bNav, qui);
  var barre = $('.barre');
  if (barre) {
    var creer = barre.querySelectorAll('[data-creer]');
    if (creer.length) creer[0].classList.add('principal');
    var DEFAUTS = { 't-nouveau': aTraduire('Nouvel exercice (Ctrl+N)'), 't-ouvrir': aTraduire('Ouvrir un exercice (Ctrl+O)'),
      't-enreg': aTraduire('Enregistrer (Ctrl+S)'), 't-enreg-sous': aTraduire('Enregistrer sous (Ctrl+Maj+S)') };
    // The create buttons' tooltips are the header rule's (they name the format).
    Array.prototype.forEach.call(barre.querySelectorAll('button'), function (b) {
      // DEFAUTS marks its texts aTraduire.
      if (!b.title && DEFAUTS[b.id]) b.title = T(DEFAUTS[b.id]);
    });
    entete.appendChild(barre);
  }
  espace.appendChild(entete);

  // 7. Title, format help, work area, list tools.
  ['.titre', '.formatbar'].forEach(function (s) { var b = $(s); if (b) espace.appendChild(b); });
  var travail = el('div');
  travail.id = 'travail';
  var zone = $('.corps') || $('.zone');
  var etat = d.getElementById('etat');
  if (etat && etat.parentNode) etat.parentNode.removeChild(etat);
  var outils = $('.outils');
  if (outils && !outils.querySelector('button, input, select')) {
    outils.parentNode.removeChild(outils);
    outils = null;
  }
  var liste = zone ? $(':scope > .liste', zone) : null;
  var outilsApres = null;
  if (liste && outils) {
    var col = el('div', 'col-liste');
    liste.parentNode.insertBefore(col, liste);
    col.append(liste, outils);
    body.classList.add('avec-liste');
  } else if (outils) {
    outilsApres = outils;
  }
  if (zone) travail.appendChild(zone);
  espace.appendChild(travail);
  if (outilsApres) espace.appendChild(outilsApres);

  // 8. Properties panel.
  var props = null;
  var bProps = null;
  if (body.hasAttribute('data-props')) {
    props = el('aside');
    props.id = 'props';
    props.setAttribute('aria-label', T('Propriétés'));
    travail.appendChild(props);
    travail.classList.add('avec-props');
    bProps = el('button');
    bProps.type = 'button';
    bProps.id = 'b-props';
    bProps.title = T('Afficher les propriétés et la vérification');
    bProps.setAttribute('aria-label', T('Propriétés'));
    bProps.setAttribute('aria-expanded', 'false');
    bProps.appendChild(el('span', 'lib', T('Propriétés')));
    var badge = el('span', 'badge');
    badge.hidden = true;
    bProps.appendChild(badge);
    entete.insertBefore(bProps, barre && barre.parentNode === entete ? barre : null);
    var compter = function () {
      var n = props.querySelectorAll('.verif li.pb').length;
      badge.textContent = '⚠ ' + n;
      badge.hidden = n === 0;
      bProps.setAttribute('aria-label', n ? T('Propriétés — {0} problème(s)', n) : T('Propriétés'));
    };
    if (w.MutationObserver) new w.MutationObserver(compter).observe(props, { childList: true, subtree: true, characterData: true, attributes: true });
    compter();
  }

  // 9. Status bar, then the whole layout first in the body.
  var statut = el('footer');
  statut.id = 'statut';
  var enreg = el('span', 'enreg');
  var pointEnreg = el('span', 'point');
  pointEnreg.setAttribute('aria-hidden', 'true');
  var texteEnreg = el('span', 'txt', T('Enregistré'));
  enreg.append(pointEnreg, texteEnreg);
  statut.appendChild(enreg);
  if (etat) statut.appendChild(etat);
  espace.appendChild(statut);
  var coque = el('div');
  coque.id = 'coque';
  coque.append(nav, espace);
  body.insertBefore(coque, body.firstChild);
  body.classList.add('coque');

  // Called at every key typed: a text written again unchanged would still lay the window out again.
  // What the same task changed elsewhere is laid out first: WebKit lays out one part of the page
  // on its own at a time, and the key's field, the header and the status bar at once would
  // repaint the whole working column.
  function ecrire(e, texte) {
    if (e.textContent === texte) return;
    void e.offsetHeight;
    e.textContent = texte;
  }
  w.coqueEtat = function (nom, modifie) {
    var texteNom = nom ? String(nom) : T('sans titre');
    ecrire(fichierNom, texteNom);
    ecrire(fichierMarque, modifie ? T(' — modifié') : '');
    // The whole name in the tooltip when the header shortens it.
    if (fichier.title !== texteNom) fichier.title = texteNom;
    ecrire(texteEnreg, modifie ? T('Modifications non enregistrées') : nom ? T('Enregistré') : T('Pas encore enregistré'));
    enreg.classList.toggle('modifie', !!modifie || !nom);
  };
  w.coqueEtat('', false);

  // Collapse.
  function montrerReduction() {
    var r = body.classList.contains('nav-reduite');
    var ic = bReduire.querySelector('.ic');
    ic.textContent = '';
    if (identite) ic.appendChild(w.icone(r ? 'panel-left-open' : 'panel-left-close', 18));
    else ic.textContent = r ? '››' : '‹‹';
    var t = r ? T('Agrandir le menu') : T('Réduire le menu');
    bReduire.querySelector('.lib').textContent = r ? T('Agrandir') : T('Réduire');
    bReduire.title = t;
    bReduire.setAttribute('aria-label', t);
    bReduire.setAttribute('aria-expanded', r ? 'false' : 'true');
  }
  bReduire.addEventListener('click', function () {
    body.classList.toggle('nav-reduite');
    montrerReduction();
    try {
      w.localStorage.setItem('vm-nav-reduite', body.classList.contains('nav-reduite') ? '1' : '0');
    } catch (e) {
      log('stockage local refusé, choix non gardé pour cette fenêtre');
    }
  });

  // Drawers: the side bar (narrow windows) and the properties panel. While the window is
  // narrow enough for the panel to be a drawer (`etroit`, the style sheet's own width), a
  // closed drawer is inert: what is not shown takes no Tab stop and no key.
  function tiroir(bouton, classe, panneau, focaliser, etroit) {
    var ouvert = function () { return body.classList.contains(classe); };
    var media = w.matchMedia ? w.matchMedia(etroit) : null;
    var majInerte = function () {
      var inerte = !!(media && media.matches) && !ouvert();
      // The window narrowed under a field of the panel: the focus goes to the drawer's button.
      if (inerte && panneau.contains(d.activeElement)) bouton.focus({ preventScroll: true });
      panneau.inert = inerte;
    };
    var basculer = function (ouvrir, rendreFocus) {
      body.classList.toggle(classe, ouvrir);
      bouton.setAttribute('aria-expanded', ouvrir ? 'true' : 'false');
      majInerte();
      if (ouvrir) {
        var cible = focaliser();
        if (cible) cible.focus({ preventScroll: true });
      } else if (rendreFocus) {
        bouton.focus({ preventScroll: true });
      }
    };
    if (media) media.addEventListener('change', majInerte);
    majInerte();
    bouton.addEventListener('click', function () { basculer(!ouvert(), true); });
    d.addEventListener('keydown', function (e) {
      if (e.key === 'Escape' && ouvert()) {
        e.preventDefault();
        e.stopPropagation();
        basculer(false, true);
      }
    }, true);
    d.addEventListener('click', function (e) {
      if (ouvert() && !panneau.contains(e.target) && !bouton.contains(e.target)) basculer(false, false);
    });
  }
  tiroir(bNav, 'nav-ouverte', nav, function () {
    return nav.querySelector('[aria-current="page"]') || nav.querySelector('button');
  }, '(max-width: 800px)');
  if (bProps) {
    tiroir(bProps, 'props-ouvert', props, function () { return props.querySelector('select, input, button'); },
      '(max-width: 1000px)');
  }

  // The visual identity.
  function iconeDans(bouton, nom, taille) {
    var ic = bouton.querySelector('.ic');
    ic.textContent = '';
    ic.appendChild(w.icone(nom, taille || 18));
  }
  function sansSymbole(b) {
    for (var n = b.firstChild; n; n = n.nextSibling) {
      if (n.nodeType === 3 && /\S/.test(n.nodeValue)) {
        n.nodeValue = n.nodeValue.replace(/^[^\p{L}\p{N}]+/u, '');
        return;
      }
    }
  }
  function avecIcone(b, nom, taille) {
    if (!b || b.querySelector(':scope > svg.ico')) return;
    sansSymbole(b);
    b.insertBefore(w.icone(nom, taille || 16), b.firstChild);
  }
  function nouveauBouton(id, icone, texte, titre, action, seule) {
    var b = el('button');
    b.type = 'button';
    b.id = id;
    b.appendChild(w.icone(icone, 16));
    if (texte) b.appendChild(el('span', 'txt', texte));
    b.title = titre;
    if (seule) {
      b.classList.add('icone-seule');
      b.setAttribute('aria-label', seule);
    }
    b.addEventListener('click', action);
    return b;
  }
  var appeler = function (nom) {
    return function () { if (typeof w[nom] === 'function') w[nom](); };
  };

  function reconstruireBarre() {
    if (!barre) return;
    var ICONES = { 't-nouveau': 'file-plus', 't-ouvrir': 'folder-open', 't-enreg': 'save', 't-enreg-sous': 'save',
      't-son': 'volume-2', 't-config': 'settings', 'b-image': 'image', 't-scorm': 'package' };
    for (var id in ICONES) avecIcone(d.getElementById(id), ICONES[id]);
    var principal = barre.querySelector('.principal');
    avecIcone(principal, 'file-output');
    var unite = type === 'quellan';
    var byId = function (id) { return d.getElementById(id); };
    if (!unite) {
      if (!byId('t-annuler')) barre.appendChild(nouveauBouton('t-annuler', 'undo-2', '', T('Annuler (Ctrl+Z)'), appeler('annuler'), T('défaire\u0004Annuler')));
      if (!byId('t-retablir')) barre.appendChild(nouveauBouton('t-retablir', 'redo-2', '', T('Rétablir (Ctrl+Y)'), appeler('retablir'), T('Rétablir')));
      if (!byId('t-apercu-live')) {
        var live = nouveauBouton('t-apercu-live', 'columns-2', T('Aperçu live'),
          T('Voir la page élève à côté de l\'éditeur, mise à jour à chaque modification'), function () {
            if (typeof w.basculerApercuLive === 'function') w.basculerApercuLive();
            montrerLive();
          });
        var montrerLive = function () {
          var on = body.classList.contains('apercu-live');
          live.classList.toggle('on', on);
          live.setAttribute('aria-pressed', on ? 'true' : 'false');
        };
        montrerLive();
        barre.appendChild(live);
      }
      if (!byId('t-apercu')) barre.appendChild(nouveauBouton('t-apercu', 'eye', T('Aperçu'), T('Voir la page élève sans l\'enregistrer (Ctrl+P)'), appeler('apercuPage')));
    }
    var pris = [];
    var groupe = function (ids) {
      var g = [];
      ids.forEach(function (id) { var b = byId(id); if (b && barre.contains(b)) { g.push(b); pris.push(b); } });
      return g;
    };
    var groupes = [groupe(['t-nouveau', 't-ouvrir', 't-enreg', 't-enreg-sous']), groupe(['t-annuler', 't-retablir', 't-son']), groupe(['t-config'])];
    var fin = unite ? [] : groupe(['t-apercu-live', 't-apercu']);
    Array.prototype.forEach.call(barre.querySelectorAll('[data-creer]'), function (b) {
      if (b !== principal) { fin.push(b); pris.push(b); }
    });
    if (principal) { fin.push(principal); pris.push(principal); }
    var autres = [];
    var format = barre.querySelector('select#format, select[name="format"]');
    if (format) {
      var bloc = el('span', 'bloc-format');
      var etiquette = format.id ? barre.querySelector('label[for="' + format.id + '"]') : null;
      if (!etiquette && format.parentNode && format.parentNode.tagName === 'LABEL') etiquette = format.parentNode;
      if (etiquette && etiquette !== format.parentNode) bloc.append(etiquette, format);
      else bloc.append(etiquette || format);
      autres.push(bloc);
    }
    Array.prototype.slice.call(barre.children).forEach(function (c) {
      if (pris.indexOf(c) >= 0 || c.classList.contains('sep') || c.classList.contains('bloc-format')) return;
      if (c.classList.contains('espace-barre')) return;
      autres.push(c);
    });
    barre.textContent = '';
    var premier = true;
    groupes.concat([autres]).forEach(function (g) {
      if (!g.length) return;
      if (!premier) barre.appendChild(el('span', 'sep'));
      premier = false;
      g.forEach(function (b) { barre.appendChild(b); });
    });
    barre.appendChild(el('span', 'espace-barre'));
    fin.forEach(function (b) { barre.appendChild(b); });

    var OUTILS = { 'o-ajout': 'plus', 'o-suppr': 'trash-2', 'o-haut': 'arrow-up', 'o-bas': 'arrow-down',
      'c-load': 'folder-open', 'c-save': 'save', 'c-saveas': 'save' };
    for (var o in OUTILS) avecIcone(byId(o), OUTILS[o]);
    if (byId('c-ok')) sansSymbole(byId('c-ok'));
  }

  function themeVM() {
    body.classList.add('theme-vm');
    d.documentElement.style.setProperty('--type', ligne.couleur);
    d.documentElement.style.setProperty('--type-icone', 'url("' + ligne.image + '")');
    iconeDans(bAccueil, 'house');
    iconeDans(bManuel, 'book-open');
    iconeDans(bOuvrir, 'folder-open');
    bNav.textContent = '';
    bNav.appendChild(w.icone('menu', 20));
    if (bProps) bProps.insertBefore(w.icone('sliders-horizontal', 16), bProps.firstChild);

    var bMode = boutonNav(picto(''), '', '', function () { w.vmMode.suivant(); });
    bMode.id = 'nav-mode';
    var montrerMode = function (m) {
      var dm = MODES[m] || MODES.clair;
      iconeDans(bMode, dm[0]);
      // MODES marks its names aTraduire.
      var libelle = T(dm[1]);
      bMode.querySelector('.lib').textContent = libelle;
      var nom = libelle + ' — ' + T('cliquer pour changer');
      bMode.title = nom;
      bMode.setAttribute('aria-label', nom);
    };
    montrerMode(w.vmMode.choix());
    w.vmMode.surChangement(montrerMode);
    bas.insertBefore(bMode, bReduire);

    if (d.readyState === 'loading') d.addEventListener('DOMContentLoaded', reconstruireBarre);
    else reconstruireBarre();
  }

  // 10.
  if (identite) themeVM();
  if (reduite) body.classList.add('nav-reduite');
  montrerReduction();
})();
