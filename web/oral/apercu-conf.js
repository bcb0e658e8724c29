// The oral editor's preview: the exercise comes as JSON data in the address fragment
// (percent-encoded base64 of UTF-8), never as code; the recogniser is the program's own,
// beside this page.
(function (w) {
  'use strict';

  function lireConfiguration() {
    try {
      var binaire = atob(decodeURIComponent(w.location.hash.replace(/^#/, '')));
      var octets = new Uint8Array(binaire.length);
      for (var i = 0; i < binaire.length; i++) octets[i] = binaire.charCodeAt(i);
      var conf = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(octets));
      if (conf && typeof conf === 'object' && !Array.isArray(conf)) return conf;
    } catch (e) {
      // Falls through to an empty exercise.
    }
    return { titre: 'VSpeak', consignes: '', items: [] };
  }

  w.EXERCICE_ORAL = lireConfiguration();
  w.ORAL_BASE = './';

  // Escape closes the editor's modal preview, even with the focus inside this page: shown in a
  // view of its own, the page tells the host, which hands the key to the editor.
  w.addEventListener('keydown', function (e) {
    if (e.key !== 'Escape') return;
    var h = w.webkit && w.webkit.messageHandlers && w.webkit.messageHandlers.vmApercu;
    if (h && w.parent === w) {
      e.preventDefault();
      h.postMessage('echap');
    } else {
      w.parent.postMessage('vm-apercu-echap', '*');
    }
  });
})(window);
