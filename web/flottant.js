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
    plus.title = T('Autres actions : nouveau, enregistrer sous, fiche papier…');
    plus.setAttribute('aria-label', T('Autres actions'));
    plus.setAttribute('aria-haspopup', 'menu');
    plus.setAttribute('aria-expanded', 'false');
    var basculer = function (ouvrir) {
      menu.hidden = !ouvrir;
      plus.setAttribute('aria-expanded', ouvrir ? 'true' : 'false');
    };
    plus.addEventListener('click', function (e) {
      e.stopPropagation();
      basculer(menu.hidden);
    });
    menu.addEventListener('click', function (e) {
      if (e.target.closest('button')) basculer(false);
    });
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
    groupes.forEach(function (g) {
      if (!g.length) return;
      if (barre.children.length) barre.appendChild(sep());
      g.forEach(function (b) { barre.appendChild(b); });
    });
    if (barre.children.length) barre.appendChild(sep());
    var emballage = d.createElement('span');
    emballage.className = 'plus';
    emballage.append(plus, menu);
    barre.appendChild(emballage);
    barre.classList.add('flottante');
    d.body.classList.add('avec-flottant');

    // 6. List tools that are not under a list go above the work area.
    var outils = d.querySelector('#espace > .outils');
    var travail = byId('travail');
    if (outils && travail && !d.querySelector('.col-liste')) {
      outils.classList.add('outils-haut');
      travail.parentNode.insertBefore(outils, travail);
    }

    // 7.
    if (/[?&]menu=1(&|$)/.test(w.location.search)) basculer(true);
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
