/* Light, dark or system colour mode, shared by every window through local storage.
 * Loaded in the head so that the first paint already has the right colours. */
(function () {
  'use strict';

  var w = window;
  var CLE = 'vm-mode';
  var MODES = ['clair', 'sombre', 'systeme'];
  var ecouteurs = [];
  var journal = [];
  var choix = 'clair';
  var requete = w.matchMedia ? w.matchMedia('(prefers-color-scheme: dark)') : null;

  // Reported through the host API once it exists (it loads after this script).
  function noter(message) {
    if (w.hp && typeof w.hp.log === 'function') w.hp.log('mode', message);
    else journal.push(message);
  }

  try {
    var stocke = w.localStorage.getItem(CLE);
    choix = MODES.indexOf(stocke) >= 0 ? stocke : 'clair';
  } catch (e) {
    noter('stockage local refusé, thème clair par défaut');
  }

  function sombre() {
    return choix === 'sombre' || (choix === 'systeme' && !!requete && requete.matches);
  }

  function appliquer() {
    w.document.documentElement.setAttribute('data-mode', sombre() ? 'sombre' : 'clair');
    var liste = ecouteurs.slice();
    for (var i = 0; i < liste.length; i++) {
      try {
        liste[i](choix);
      } catch (e) {
        if (w.console) w.console.error('[vm:mode]', e);
      }
    }
  }

  function choisir(m) {
    if (MODES.indexOf(m) < 0) return;
    choix = m;
    try {
      w.localStorage.setItem(CLE, m);
    } catch (e) {
      noter('stockage local refusé, choix non gardé');
    }
    appliquer();
  }

  if (requete) {
    var surSysteme = function () {
      if (choix === 'systeme') appliquer();
    };
    if (requete.addEventListener) requete.addEventListener('change', surSysteme);
    else if (requete.addListener) requete.addListener(surSysteme);
  }

  // Another window changed the mode: follow it.
  w.addEventListener('storage', function (e) {
    if (e.key !== CLE || MODES.indexOf(e.newValue) < 0) return;
    choix = e.newValue;
    appliquer();
  });

  w.addEventListener('DOMContentLoaded', function () {
    var attente = journal.splice(0);
    for (var i = 0; i < attente.length; i++) noter(attente[i]);
  });

  w.vmMode = {
    MODES: MODES.slice(),
    choix: function () {
      return choix;
    },
    choisir: choisir,
    suivant: function () {
      choisir(MODES[(MODES.indexOf(choix) + 1) % MODES.length]);
    },
    surChangement: function (f) {
      if (typeof f === 'function') ecouteurs.push(f);
    },
    sombre: sombre
  };

  appliquer();
})();
