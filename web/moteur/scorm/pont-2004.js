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
  /* A 1.2 response in the 2004 spelling of its interaction's type, shaped so that the
     platform can hold it: what it cannot hold is shortened or left out, never sent to be
     refused. Null: nothing to send. */
  var IDENTIFIANT = /^(?=.*\w)[\w\-()+.:=@;$!*'%\/#]{1,250}$/;
  /* A pupil's own text as one character string: no line break and no leading "{" (it would
     open a language tag), at most `max` characters, never half a character; in a type whose
     answer is a list, no delimiter either ("[,]", "[.]", "[:]", even formed anew once
     another is taken out) and no bare comma (platforms split on it: a low comma looks the
     same). */
  function texte(v, max, liste) {
    var t = v.replace(/[\r\n\u2028\u2029]+/g, ' ');
    if (liste) {
      t = t.replace(/,/g, '\u201A');
      var avant;
      do {
        avant = t;
        t = t.replace(/\[([.:])\]/g, '$1');
      } while (t !== avant);
    }
    t = t.replace(/^\{/, '(').slice(0, max);
    return /[\uD800-\uDBFF]$/.test(t) ? t.slice(0, -1) : t;
  }
  /* Identifiers as the type lists them: the ones the format takes, at most 36, once each
     where it says so. */
  function identifiants(v, format, uniques) {
    var vus = {};
    var liste = [];
    var parts = v.replace(/^\{|\}$/g, '').split(/\[,\]|,/);
    for (var i = 0; i < parts.length && liste.length < 36; i++) {
      var p = parts[i].replace(/^\s+|\s+$/g, '');
      if (!format.test(p) || (uniques && vus.hasOwnProperty(p))) continue;
      vus[p] = true;
      liste.push(p);
    }
    return liste.length ? liste.join('[,]') : null;
  }
  function reponse(type, v) {
    var t;
    switch (type) {
      case 'true-false':
        return v === 't' || v === '1' || v === 'true' ? 'true' : v === 'f' || v === '0' || v === 'false' ? 'false' : null;
      case 'choice':
        return identifiants(v, /^\S{1,4000}$/, true);
      case 'sequencing':
      case 'likert':
        t = identifiants(v, IDENTIFIANT, false);
        return type === 'likert' && t ? t.split('[,]')[0] : t;
      case 'matching':
        t = identifiants(v.replace(/\[\.\]/g, '.'), /^[^.]+\..+$/, false);
        if (!t) return null;
        t = t.split('[,]').map(function (p) {
          var i = p.indexOf('.');
          return [p.slice(0, i), p.slice(i + 1)];
        }).filter(function (c) { return IDENTIFIANT.test(c[0]) && IDENTIFIANT.test(c[1]); });
        return t.length ? t.map(function (c) { return c[0] + '[.]' + c[1]; }).join('[,]') : null;
      case 'numeric':
        return /^-?\d+(\.\d+)?$/.test(v.replace(/^\s+|\s+$/g, '')) ? v.replace(/^\s+|\s+$/g, '') : null;
      case 'fill-in':
        return texte(v, 250, true);
      case 'long-fill-in':
        return texte(v, 4000, false);
      default:
        return v.slice(0, 4000);
    }
  }
  function fixer(nom, valeur) {
    var v = String(valeur);
    var m;
    if (nom === 'cmi.core.lesson_status') return statut(v);
    if (nom === 'cmi.core.session_time') return ecrire('cmi.session_time', duree(v));
    if ((m = /^cmi\.core\.score\.(raw|min|max)$/.exec(nom))) return noter(m[1], nom2004(nom), v);
    if ((m = /^cmi\.objectives\.(\d+)\.status$/.exec(nom))) return objectif(m[1], v);
    /* What the pages call a performance is the pupil's own text, tries joined: a platform
       that reads a step's answer as an identifier refuses its blanks and accents, while a
       long fill-in holds any text. */
    if ((m = /^cmi\.interactions\.(\d+)\.type$/.exec(nom))) {
      etat.types[m[1]] = v === 'performance' ? 'long-fill-in' : v;
      return ecrire(nom, etat.types[m[1]]);
    }
    if ((m = /^cmi\.interactions\.(\d+)\.student_response$/.exec(nom))) {
      var r = reponse(etat.types[m[1]], v);
      /* An answer the platform could hold nothing of is not sent. */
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
