(function () {
  /* SCORM 2004 bridge: the exercise pages speak SCORM 1.2 to an object named API; under a
     SCORM 2004 player this defines API in the page's own window and translates each call to
     the player's API_1484_11, names and values alike. */
  var w = window;
  function apiDe(f) {
    try {
      return f && f.API_1484_11 ? f.API_1484_11 : null;
    } catch (e) {
      return null;
    }
  }
  function parentDe(f) {
    try {
      return f.parent && f.parent !== f ? f.parent : null;
    } catch (e) {
      return null;
    }
  }
  var api = null;
  var f = parentDe(w);
  for (var n = 0; f && !api && n < 20; n++) {
    api = apiDe(f);
    f = parentDe(f);
  }
  if (!api) {
    try {
      f = w.opener || null;
    } catch (e) {
      f = null;
    }
    for (n = 0; f && !api && n < 20; n++) {
      api = apiDe(f);
      f = parentDe(f);
    }
  }
  if (!api || w.API) return;

  var NOMS = {
    'cmi.core.lesson_status': 'cmi.completion_status',
    'cmi.core.score.raw': 'cmi.score.raw',
    'cmi.core.score.min': 'cmi.score.min',
    'cmi.core.score.max': 'cmi.score.max',
    'cmi.core.session_time': 'cmi.session_time',
    'cmi.core.exit': 'cmi.exit'
  };
  var ACHEVEMENT = {
    'browsed': 'incomplete', 'incomplete': 'incomplete', 'not attempted': 'not attempted',
    'completed': 'completed', 'passed': 'completed', 'failed': 'completed'
  };
  var etat = { complet: false, dit: false, score: {}, types: {} };

  function nom2004(nom) {
    var m = /^cmi\.interactions\.(\d+)\.student_response$/.exec(nom);
    if (m) return 'cmi.interactions.' + m[1] + '.learner_response';
    return NOMS.hasOwnProperty(nom) ? NOMS[nom] : nom;
  }
  function ecrire(nom, valeur) {
    return String(api.SetValue(nom, valeur)) === 'true';
  }
  /* "HH:MM:SS" or "HHHH:MM:SS.SS" becomes "PT…H…M…S"; anything else is left for the player
     to refuse. */
  function duree(v) {
    var m = /^(\d{2,4}):(\d{2}):(\d{2}(?:\.\d{1,2})?)$/.exec(v);
    if (!m) return v;
    return 'PT' + parseInt(m[1], 10) + 'H' + parseInt(m[2], 10) + 'M' + parseFloat(m[3]) + 'S';
  }
  function nombre(v) {
    return v === '' || v === null || v === undefined || isNaN(Number(v)) ? null : Number(v);
  }
  /* Success follows the scaled score once the page says it is done, unless the page said,
     at the package's mastery score. The platform's own passing score is never read: a
     platform that set one judges the scaled score itself, and one that did not would answer
     the read with an error. */
  var SEUIL = 0.8;
  function decider() {
    if (!etat.complet || etat.dit || etat.echelle === undefined) return true;
    return ecrire('cmi.success_status', etat.echelle >= SEUIL ? 'passed' : 'failed');
  }
  /* Each setter stops at the first call the player refuses, so that its last error says why. */
  function noter(cle, nom, valeur) {
    if (!ecrire(nom, valeur)) return false;
    etat.score[cle] = nombre(valeur);
    var brut = etat.score.raw;
    var min = etat.score.min === undefined || etat.score.min === null ? 0 : etat.score.min;
    var max = etat.score.max === undefined || etat.score.max === null ? 100 : etat.score.max;
    if (brut === undefined || brut === null || max <= min) return true;
    etat.echelle = Math.round(((brut - min) / (max - min)) * 1e7) / 1e7;
    return ecrire('cmi.score.scaled', String(etat.echelle)) && decider();
  }
  function statut(valeur) {
    if (valeur === 'passed' || valeur === 'failed') {
      etat.dit = true;
      if (!ecrire('cmi.success_status', valeur)) return false;
    }
    var achevement = ACHEVEMENT.hasOwnProperty(valeur) ? ACHEVEMENT[valeur] : valeur;
    if (!ecrire('cmi.completion_status', achevement)) return false;
    if (achevement === 'completed') etat.complet = true;
    return decider();
  }
  function objectif(n, valeur) {
    var base = 'cmi.objectives.' + n + '.';
    if ((valeur === 'passed' || valeur === 'failed') && !ecrire(base + 'success_status', valeur)) return false;
    return ecrire(base + 'completion_status', ACHEVEMENT.hasOwnProperty(valeur) ? ACHEVEMENT[valeur] : valeur);
  }
  /* A 1.2 response in the 2004 spelling of its interaction's type. */
  function reponse(type, v) {
    var liste = v.replace(/^\{|\}$/g, '').split(',');
    switch (type) {
      case 'true-false':
        return v === 't' || v === '1' ? 'true' : v === 'f' || v === '0' ? 'false' : v;
      case 'choice':
      case 'sequencing':
        return liste.join('[,]');
      case 'matching':
        return liste.map(function (p) { return p.replace('.', '[.]'); }).join('[,]');
      /* A pupil's own text never holds the type's delimiters: "[,]" would split it and a
         leading "{" would open a language tag. */
      case 'fill-in':
        return v.replace(/\[([,.:])\]/g, '$1').replace(/^\{/, '(').slice(0, 250);
      /* A step answer may hold no comma on the platforms in use: a low comma looks the same. */
      case 'performance':
        return v === '' ? null : '[.]' + v.replace(/\[([,.:])\]/g, '$1').replace(/,/g, '\u201A').slice(0, 250);
      default:
        return v;
    }
  }
  function fixer(nom, valeur) {
    var v = String(valeur);
    var m;
    if (nom === 'cmi.core.lesson_status') return statut(v);
    if (nom === 'cmi.core.session_time') return ecrire('cmi.session_time', duree(v));
    if ((m = /^cmi\.core\.score\.(raw|min|max)$/.exec(nom))) return noter(m[1], nom2004(nom), v);
    if ((m = /^cmi\.objectives\.(\d+)\.status$/.exec(nom))) return objectif(m[1], v);
    if ((m = /^cmi\.interactions\.(\d+)\.type$/.exec(nom))) etat.types[m[1]] = v;
    if ((m = /^cmi\.interactions\.(\d+)\.student_response$/.exec(nom))) {
      var r = reponse(etat.types[m[1]], v);
      /* An empty performance answer has nothing 2004 can hold. */
      return r === null ? true : ecrire(nom2004(nom), r);
    }
    if ((m = /^cmi\.interactions\.(\d+)\.latency$/.exec(nom))) return ecrire(nom, duree(v));
    if ((m = /^cmi\.interactions\.(\d+)\.result$/.exec(nom))) return ecrire(nom, v === 'wrong' ? 'incorrect' : v);
    return ecrire(nom2004(nom), v);
  }
  function lireStatut() {
    var succes = String(api.GetValue('cmi.success_status'));
    if (succes === 'passed' || succes === 'failed') return succes;
    var achevement = String(api.GetValue('cmi.completion_status'));
    return achevement === 'completed' || achevement === 'incomplete' ? achevement : 'not attempted';
  }

  w.API = {
    LMSInitialize: function (p) { return api.Initialize(p); },
    LMSFinish: function (p) { return api.Terminate(p); },
    LMSCommit: function (p) { return api.Commit(p); },
    LMSGetValue: function (nom) {
      return nom === 'cmi.core.lesson_status' ? lireStatut() : api.GetValue(nom2004(nom));
    },
    LMSSetValue: function (nom, valeur) { return fixer(String(nom), valeur) ? 'true' : 'false'; },
    LMSGetLastError: function () { return api.GetLastError(); },
    LMSGetErrorString: function (code) { return api.GetErrorString(code); },
    LMSGetDiagnostic: function (code) { return api.GetDiagnostic(code); }
  };
})();
