/* The test kind "essai" (files .jmt): a title, a list of questions and a page format. It stands in
 * for a real exercise kind in the test editor page and is never shipped. Its registration is
 * this one file, so that the shared test kind can take its place. */
(function () {
  'use strict';

  var ENTETE = '<!-- essai -->\n';
  var echapper = function (t) {
    return String(t).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  };

  var genre = {
    nom: 'Essai',
    ext: 'jmt',
    filtre: "Fichiers d'essai (*.jmt)",
    page: 'editeur-essai.html',
    // The global section from the configuration layers when the engine is there.
    modeleVide: function () {
      var D = window.vmMoteur && window.vmMoteur.Defauts;
      return {
        titre: '', format: 'standard', questions: [{ texte: '' }],
        minuteur: { actif: false, secondes: '600' }, lecture: { actif: false, titre: '', texte: '' },
        g: D ? D.modeleGlobalDefaut() : {}
      };
    },
    lire: function (octets) {
      var texte = new TextDecoder().decode(octets);
      if (texte.indexOf(ENTETE) !== 0) throw new Error("Ce fichier n'est pas un exercice d'essai.");
      return JSON.parse(texte.slice(ENTETE.length));
    },
    ecrire: function (modele) {
      return new TextEncoder().encode(ENTETE + JSON.stringify(modele, null, 2) + '\n');
    },
    genererHtm: function (modele) {
      var items = (modele.questions || []).map(function (i) { return '<li>' + i.texte + '</li>'; }).join('');
      var g = modele.g || {};
      var couleur = function (k, defaut) { return /^#[0-9a-fA-F]{6}$/.test(g[k] || '') ? g[k] : defaut; };
      return '<!DOCTYPE html><html><head><meta charset="utf-8"><title>' + echapper(modele.titre || '') +
        '</title><style>body{font:28px sans-serif;background:' + couleur('page-bg-color', '#FFFFFF') + ';color:' +
        couleur('text-color', '#000000') + '}h1{color:' + couleur('title-color', '#000066') +
        '}.vm-sombre body{background:#1b1c1f;color:#e8e6e1}</style></head><body><h1>' + echapper(modele.titre || '') + '</h1><ol class="' +
        echapper(modele.format || 'standard') + '">' + items + '</ol></body></html>';
    }
  };

  window.genreEssai = genre;
  if (window.vmMoteur && window.vmMoteur.TYPES) window.vmMoteur.TYPES.essai = genre;
})();
