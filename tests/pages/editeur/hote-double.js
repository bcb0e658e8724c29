/* Host double served in place of hote-api.js in the editor page tests: a `hp` that records
 * every call and answers from `window.__hote`, which the tests prepare and drive. Files are
 * kept in memory by path, written and read with the test kind's own writer and reader. */
(function () {
  'use strict';

  var appels = [];
  var canaux = [];
  // A test may prepare files, copies and answers before the page starts (window.__hoteDepart).
  var depart = window.__hoteDepart || {};
  var H = {
    appels: appels,
    fichiers: depart.fichiers || {},        // path → file text
    reponses: depart.reponses || {},        // member → list of answers, taken in order
    copiesRecentes: depart.copiesRecentes || {},  // path → date text of a copy newer than the file
    dialogue: null,        // pending save dialog: { defautNom, repondre(path|null) }
    erreurEnregistrer: null,
    apercus: {},           // preview frame key → page text, served under /apercu/<key>
    erreurApercu: null,
    // Output configuration: the new model's sections by kind key (made by the test from the
    // engine's configuration layers), the pupil languages and their texts by code.
    modeles: depart.modeles || {},
    langues: depart.langues || [['de', 'Deutsch'], ['en', 'English'], ['fr', 'Français']],
    textesLangues: depart.textesLangues || {},
    cfgEcrits: []
  };
  var depots = 0;
  window.__hote = H;

  function noter(nom, args) {
    appels.push([nom].concat(Array.prototype.slice.call(args)));
  }
  function prochaine(nom, defaut) {
    var liste = H.reponses[nom];
    return liste && liste.length ? liste.shift() : defaut;
  }
  var genre = function () { return window.genreEssai; };
  var nomSeul = function (c) { return String(c).replace(/^.*[\\/]/, ''); };

  function lire(type, chemin) {
    if (!Object.prototype.hasOwnProperty.call(H.fichiers, chemin)) {
      return { erreur: "Impossible d'ouvrir « " + nomSeul(chemin) + ' » : No such file or directory (os error 2)' };
    }
    try {
      return { modele: genre().lire(new TextEncoder().encode(H.fichiers[chemin])), chemin: chemin };
    } catch (e) {
      return { erreur: "Impossible d'ouvrir « " + nomSeul(chemin) + ' » : ' + e.message };
    }
  }
  var texte = function (modele) { return new TextDecoder().decode(genre().ecrire(modele)); };

  window.hp = {
    titre: function (t) { noter('titre', arguments); document.title = t; return Promise.resolve(); },
    etatModifie: function () { noter('etatModifie', arguments); return Promise.resolve(); },
    info: function () { noter('info', arguments); return Promise.resolve(true); },
    confirmer: function () { noter('confirmer', arguments); return Promise.resolve(prochaine('confirmer', true)); },
    modeleVide: function (type) {
      noter('modeleVide', arguments);
      return Promise.resolve(Object.assign(genre().modeleVide(), JSON.parse(JSON.stringify(H.modeles[type] || {}))));
    },
    lire: function (type, chemin) { noter('lire', arguments); return Promise.resolve(lire(type, chemin)); },
    ouvrir: function (type) {
      noter('ouvrir', arguments);
      // An answer that is an object is the member's own: a file opened in another kind's editor.
      var chemin = prochaine('ouvrir', null);
      if (chemin !== null && typeof chemin === 'object') return Promise.resolve(chemin);
      return Promise.resolve(chemin === null ? null : lire(type, chemin));
    },
    // The bytes are taken at the call, as the real member does before the host's dialog: from
    // the model's JSON text when the editor gives it.
    enregistrer: function (type, modele, chemin, sous, json) {
      noter('enregistrer', arguments);
      var octets = texte(json instanceof Uint8Array ? JSON.parse(new TextDecoder().decode(json)) : modele);
      if (H.erreurEnregistrer) return Promise.reject(H.erreurEnregistrer);
      var ecrire = function (c) {
        if (c) H.fichiers[c] = octets;
        return c;
      };
      if (chemin && !sous) return Promise.resolve(ecrire(chemin));
      return new Promise(function (resoudre) {
        H.dialogue = {
          defautNom: chemin ? nomSeul(chemin) : (modele.titre || 'exercice') + '.' + genre().ext,
          repondre: function (c) { H.dialogue = null; resoudre(ecrire(c)); }
        };
      });
    },
    apercuHtml: function (type, modele) {
      noter('apercuHtml', arguments);
      if (H.erreurApercu) return Promise.reject(H.erreurApercu);
      return Promise.resolve(genre().pageEleve(modele));
    },
    // As the host does: the latest page per frame, served from the page's own origin.
    apercuDeposer: function (cadre, html) {
      noter('apercuDeposer', [cadre, html ? html.length : 0]);
      if (!html) {
        delete H.apercus[cadre];
        return Promise.resolve(null);
      }
      H.apercus[cadre] = html;
      return Promise.resolve(location.origin + '/apercu/' + cadre + '?v=' + (++depots));
    },
    creerPage: function () { noter('creerPage', arguments); return Promise.resolve(prochaine('creerPage', '/essais/page.htm')); },
    secoursEcrire: function (type, modele, chemin, json) {
      noter('secoursEcrire', arguments);
      H.fichiers[chemin + '.bak'] = texte(json instanceof Uint8Array ? JSON.parse(new TextDecoder().decode(json)) : modele);
      return Promise.resolve();
    },
    secoursEffacer: function (chemin) {
      noter('secoursEffacer', arguments);
      delete H.fichiers[chemin + '.bak'];
      return Promise.resolve();
    },
    secoursInfo: function (chemin) {
      noter('secoursInfo', arguments);
      var date = H.copiesRecentes[chemin];
      return Promise.resolve(date && H.fichiers[chemin + '.bak'] ? { chemin: chemin + '.bak', date: date } : null);
    },
    fermer: function () { noter('fermer', arguments); return Promise.resolve(); },
    onMenu: function (f) { canaux.push(f); },
    sonChoisir: function () { noter('sonChoisir', arguments); return Promise.resolve(prochaine('sonChoisir', null)); },
    imageChoisir: function () { noter('imageChoisir', arguments); return Promise.resolve(prochaine('imageChoisir', null)); },
    jmmChoisirImage: function () { noter('jmmChoisirImage', arguments); return Promise.resolve(prochaine('jmmChoisirImage', null)); },
    jmmChargerImage: function () { noter('jmmChargerImage', arguments); return Promise.resolve(prochaine('jmmChargerImage', null)); },
    imageCitee: function () { noter('imageCitee', arguments); return Promise.resolve(prochaine('imageCitee', null)); },
    videoChoisir: function () { noter('videoChoisir', arguments); return Promise.resolve(prochaine('videoChoisir', null)); },
    parcourirPage: function () { noter('parcourirPage', arguments); return Promise.resolve(prochaine('parcourirPage', null)); },
    log: function () { noter('log', arguments); },
    cfgChemin: function () { noter('cfgChemin', arguments); return Promise.resolve('Votre ordinateur (english8.cfg)'); },
    // An answer that is an Error is the reader's refusal.
    cfgCharger: function () {
      noter('cfgCharger', arguments);
      var r = prochaine('cfgCharger', null);
      return r instanceof Error ? Promise.reject(r) : Promise.resolve(r);
    },
    cfgLangues: function () { noter('cfgLangues', arguments); return Promise.resolve(H.langues); },
    cfgLangue: function (type, code) {
      noter('cfgLangue', arguments);
      var t = H.textesLangues[code];
      return t ? Promise.resolve(JSON.parse(JSON.stringify(t))) : Promise.reject(new Error('ENOENT: /moteur/cfg-langues/' + code + '.cfg'));
    },
    cfgEnregistrer: function (type, sec, g, chemin, sous) {
      noter('cfgEnregistrer', arguments);
      H.cfgEcrits.push(JSON.parse(JSON.stringify({ type: type, sec: sec, g: g })));
      return Promise.resolve(prochaine('cfgEnregistrer', sous ? '/essais/ma-config.cfg' : 'Votre ordinateur (english8.cfg)'));
    }
  };
  // The SCORM export only where a test asks for it: its button changes the tool bar.
  if (depart.scorm) {
    window.hp.exporterScorm = function () { noter('exporterScorm', arguments); return Promise.resolve(prochaine('exporterScorm', '/essais/paquet.zip')); };
  }
  // The host's close protocol and the menu bar reach the handlers through this channel.
  window.__vmMenu = function () {
    var args = arguments;
    canaux.slice().forEach(function (f) { f.apply(null, args); });
  };
})();
