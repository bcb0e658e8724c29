// Speech tools of every oral page: the scoring of a spoken answer, the offline recogniser,
// the recording until silence, reading aloud, and the practice window of the quiz editor.
// The same file runs inline in pupil pages, beside the preview page and in the editors, so
// it is a plain script that only sets page globals.
(function (w) {
  'use strict';

  var NIVEAUX = [aTraduire('stricte'), aTraduire('normale'), aTraduire('souple')];
  var MODELE = 'velmora/whisper-tiny.en';
  var CLE_NIVEAU = 'vm-oral-niveau';

  // --- Scoring -------------------------------------------------------------------------

  var UNITES = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten',
    'eleven', 'twelve', 'thirteen', 'fourteen', 'fifteen', 'sixteen', 'seventeen', 'eighteen', 'nineteen'];
  var DIZAINES = ['', '', 'twenty', 'thirty', 'forty', 'fifty', 'sixty', 'seventy', 'eighty', 'ninety'];
  var ORDINAUX = { one: 'first', two: 'second', three: 'third', five: 'fifth', eight: 'eighth', nine: 'ninth', twelve: 'twelfth' };

  // Whole numbers below 1000 in words, without hyphens or "and"; larger ones stay digits.
  function enMots(n, chiffres) {
    if (n < 20) return UNITES[n];
    if (n < 100) return DIZAINES[Math.floor(n / 10)] + (n % 10 ? ' ' + UNITES[n % 10] : '');
    if (n < 1000) return UNITES[Math.floor(n / 100)] + ' hundred' + (n % 100 ? ' ' + enMots(n % 100) : '');
    return chiffres;
  }

  function ordinal(mots) {
    var i = mots.lastIndexOf(' ');
    var dernier = mots.slice(i + 1);
    var o = Object.prototype.hasOwnProperty.call(ORDINAUX, dernier) ? ORDINAUX[dernier]
      : /y$/.test(dernier) ? dernier.slice(0, -1) + 'ieth' : dernier + 'th';
    return mots.slice(0, i + 1) + o;
  }

  var motsDe = function (chiffres) { return enMots(Number(chiffres), chiffres); };

  // Recognisers write numbers as digits ("21st", "7:05", "105"); the teacher may not.
  function chiffresEnMots(t) {
    return t
      .replace(/(\d+)(?:st|nd|rd|th)\b/gi, function (tout, n) { return ordinal(motsDe(n)); })
      .replace(/(\d{1,2}):(\d\d)/g, function (tout, h, m) {
        var min = Number(m);
        return motsDe(h) + (min === 0 ? " o'clock" : min < 10 ? ' oh ' + UNITES[min] : ' ' + motsDe(m));
      })
      .replace(/\d+/g, motsDe);
  }

  function norm(v) {
    var t = v === undefined || v === null ? '' : String(v);
    t = chiffresEnMots(t.normalize('NFC').replace(/[\u2018\u2019]/g, "'")).toLowerCase();
    // Words are letters and marks of any script: an Arabic or Greek answer is scored as well.
    return t.replace(/[^\p{L}\p{M}\p{N}' ]+/gu, ' ').replace(/\s+/g, ' ').trim();
  }

  // Levenshtein distance, each insertion, deletion or substitution costing 1.
  function distance(a, b) {
    var avant = [];
    for (var j = 0; j <= b.length; j++) avant.push(j);
    for (var i = 1; i <= a.length; i++) {
      var ligne = [i];
      for (j = 1; j <= b.length; j++) {
        ligne.push(Math.min(avant[j] + 1, ligne[j - 1] + 1, avant[j - 1] + (a[i - 1] === b[j - 1] ? 0 : 1)));
      }
      avant = ligne;
    }
    return avant[b.length];
  }

  function memeMot(p, w2, niveau) {
    p = p.replace(/'/g, '');
    w2 = w2.replace(/'/g, '');
    if (p === w2) return true;
    if (niveau === 'stricte') return false;
    var souple = niveau === 'souple';
    if (souple && (p === w2 + 's' || p === w2 + 'es' || w2 === p + 's' || w2 === p + 'es')) return true;
    var n = Math.max(p.length, w2.length);
    var permis = souple ? (n >= 7 ? 2 : n >= 4 ? 1 : 0) : n >= 6 ? 1 : 0;
    return permis > 0 && distance(p, w2) <= permis;
  }

  function esc(t) {
    return String(t).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  }

  // Each expected word is right when every part of it was heard somewhere in the answer.
  // A piece with nothing to say ("-", "?") is shown right but not counted: it could never
  // be heard, and would keep a perfect answer from passing.
  function comparer(attendu, entendu, niveau) {
    niveau = niveau || 'normale';
    var entendus = norm(entendu).split(' ').filter(Boolean);
    var justes = 0;
    var comptes = 0;
    var mots = String(attendu === undefined || attendu === null ? '' : attendu).split(/\s+/).filter(Boolean)
      .map(function (mot) {
        var parties = norm(mot).split(' ').filter(Boolean);
        if (!parties.length) return { mot: mot, ok: true };
        comptes++;
        var ok = parties.every(function (p) {
          return entendus.some(function (x) { return memeMot(p, x, niveau); });
        });
        if (ok) justes++;
        return { mot: mot, ok: ok };
      });
    return {
      score: comptes ? justes / comptes : 0,
      mots: mots,
      html: mots.map(function (m) { return '<span class="' + (m.ok ? 'ok' : 'ko') + '">' + esc(m.mot) + '</span>'; }).join(' '),
    };
  }

  // --- Recogniser ----------------------------------------------------------------------

  function base() {
    var b = typeof w.ORAL_BASE === 'string' && w.ORAL_BASE !== '' ? w.ORAL_BASE : './oral/';
    var r = new URL(b, w.document.baseURI).href;
    return /\/$/.test(r) ? r : r + '/';
  }

  var chargement = null;

  // Whether the model's files are beside the recogniser: the program ships none unless it was
  // built with them. Answers a promise of true or false; never fails.
  function modelePresent() {
    return w.fetch(base() + 'modeles/' + MODELE + '/config.json', { cache: 'no-store' })
      .then(function (r) { return r.ok; }, function () { return false; });
  }

  // One load per page; a failed load is forgotten so that the next call tries again.
  function moteur() {
    if (chargement) return chargement;
    var B = base();
    var p = import(B + 'lib/transformers.web.min.js').then(function (lib) {
      var env = lib.env;
      env.allowRemoteModels = false;
      env.allowLocalModels = true;
      env.localModelPath = B + 'modeles/';
      env.useBrowserCache = false;
      env.backends.onnx.wasm.wasmPaths = B + 'lib/';
      env.backends.onnx.wasm.numThreads = 1;
      return lib.pipeline('automatic-speech-recognition', MODELE, { dtype: 'q8', device: 'wasm' });
    }).then(function (asr) {
      return function (echantillons) { return asr(echantillons); };
    });
    chargement = p;
    p.catch(function () { if (chargement === p) chargement = null; });
    return p;
  }

  // The recogniser's text without its silence markers.
  function texteReconnu(reponse) {
    var t = reponse && reponse.text ? String(reponse.text) : '';
    return t.split('[BLANK_AUDIO]').join('').trim();
  }

  // --- Recording -----------------------------------------------------------------------

  var PAS = 100;
  var SEUIL_PAROLE = 12;
  var SILENCE_FIN = 1200;
  var DUREE_MAX = 8000;
  // A stop asked sooner (a double click) would leave a sliver the decoder cannot read.
  var DUREE_MIN = 400;

  // Records until 1.2 s after the last speech, 8 s at most, or the stop request; answers
  // mono samples at 16 kHz, none when nothing usable was recorded.
  function enregistrer(arret) {
    return navigator.mediaDevices.getUserMedia({ audio: true }).then(function (flux) {
      var morceaux = [];
      var rec;
      var ctx = null;
      var fin = function () {
        flux.getTracks().forEach(function (t) { t.stop(); });
        if (ctx) ctx.close().catch(function () {});
      };
      return new Promise(function (resolve, reject) {
        rec = new MediaRecorder(flux);
        rec.addEventListener('dataavailable', function (e) { if (e.data && e.data.size) morceaux.push(e.data); });
        rec.addEventListener('stop', resolve, { once: true });
        rec.addEventListener('error', function (e) { reject(e.error || e); }, { once: true });
        // The device may start well after the request on a busy machine: the shortest
        // recording counts from the moment it really records.
        var enregistre = 0;
        rec.addEventListener('start', function () { enregistre = Date.now(); }, { once: true });
        rec.start();
        ctx = new AudioContext();
        if (ctx.state === 'suspended') ctx.resume().catch(function () {});
        var analyseur = ctx.createAnalyser();
        ctx.createMediaStreamSource(flux).connect(analyseur);
        var tampon = new Uint8Array(analyseur.fftSize);
        var debut = Date.now();
        var parole = false;
        var derniere = 0;
        var minuterie = setInterval(function () {
          analyseur.getByteTimeDomainData(tampon);
          var niveau = 0;
          for (var i = 0; i < tampon.length; i++) niveau = Math.max(niveau, Math.abs(tampon[i] - 128));
          var t = Date.now();
          if (niveau > SEUIL_PAROLE) {
            parole = true;
            derniere = t;
          }
          if ((parole && t - derniere > SILENCE_FIN) || t - debut > DUREE_MAX || (arret.demande && enregistre && t - enregistre >= DUREE_MIN)) {
            clearInterval(minuterie);
            rec.stop();
          }
        }, PAS);
      }).then(function () {
        fin();
        return new Blob(morceaux, { type: rec.mimeType }).arrayBuffer();
      }, function (e) {
        fin();
        throw e;
      }).then(function (octets) {
        if (!octets.byteLength) return new Float32Array(0);
        var ctx16 = new AudioContext({ sampleRate: 16000 });
        var fermer = function () { return ctx16.close().catch(function () {}); };
        return ctx16.decodeAudioData(octets).then(function (audio) {
          fermer();
          return audio.getChannelData(0);
        }, function () {
          // A recording cut before its first full frame: the pupil hears "nothing heard".
          fermer();
          return new Float32Array(0);
        });
      });
    });
  }

  // --- Reading aloud -------------------------------------------------------------------

  function arreterLecture() {
    if (w.speechSynthesis) w.speechSynthesis.cancel();
  }

  function lire(texte) {
    var s = w.speechSynthesis;
    if (!s || typeof w.SpeechSynthesisUtterance !== 'function') return;
    s.cancel();
    var u = new w.SpeechSynthesisUtterance(String(texte));
    u.lang = 'en-GB';
    u.rate = 0.9;
    var voix = (s.getVoices() || []).filter(function (v) { return /^en[-_]/i.test(v.lang || ''); })[0];
    if (voix) u.voice = voix;
    s.speak(u);
  }

  // --- Practice window -----------------------------------------------------------------

  function T(cle) {
    var valeurs = Array.prototype.slice.call(arguments, 1);
    if (typeof w.T === 'function') return w.T.apply(null, arguments);
    return String(cle).replace(/\{(\d+)\}/g, function (tout, n) {
      return valeurs[Number(n)] === undefined ? tout : String(valeurs[Number(n)]);
    });
  }

  function journal(quoi, e) {
    if (!w.hp || typeof w.hp.log !== 'function') return;
    try {
      // The message first: some engines' stacks do not repeat it.
      w.hp.log('oral', quoi, [messageDe(e), e && e.stack].filter(Boolean).join('\n'));
    } catch (ignore) {
      // The journal never stops the window.
    }
  }

  var messageDe = function (e) { return (e && e.message) || String(e); };

  // What the teacher is told when the program has no speech model, with the files it needs.
  var MESSAGE_SANS_MODELE = aTraduire('Le modèle de reconnaissance vocale n’est pas installé : les phrases sont lues à voix haute, mais rien n’est reconnu. Il faut les fichiers {0} dans le dossier « {1} » du dossier « oral » (à côté de la page, ou dans Velmora construit avec l’option VM_MODELE_ORAL).');
  var FICHIERS_MODELE = ['config.json', 'generation_config.json', 'preprocessor_config.json', 'tokenizer.json',
    'tokenizer_config.json', 'onnx/encoder_model_quantized.onnx', 'onnx/decoder_model_merged_quantized.onnx'];
  function aTraduire(t) { return t; }

  var STYLE_FENETRE = [
    '#voile-oral{position:fixed;inset:0;background:rgba(0,0,0,.45);z-index:70;display:flex;align-items:center;justify-content:center}',
    '#voile-oral[hidden]{display:none}',
    '#voile-oral .oral-boite{box-sizing:border-box;width:calc(100% - 32px);max-width:640px;max-height:90vh;overflow:auto;border-radius:14px;padding:18px 20px;',
    'background:var(--vm-surface,var(--o-carte,#fff));color:var(--vm-text,var(--o-texte,#1e1d1b));border:1px solid var(--vm-border,var(--o-bord,#e3dfd8));',
    'font:inherit;box-shadow:0 10px 30px rgba(0,0,0,.25)}',
    '#voile-oral h2{margin:0 0 8px;font-size:1.2em}',
    '#voile-oral .oral-rangee{display:flex;flex-wrap:wrap;gap:8px;align-items:center;margin:10px 0}',
    '#voile-oral .oral-pied{justify-content:flex-end}',
    '#voile-oral .oral-pied label{margin-right:auto;display:flex;align-items:center;gap:6px}',
    '#oral-phrase{font-size:1.5em;line-height:1.35;margin:12px 0;padding:12px;border-radius:10px;background:var(--vm-surface-2,var(--o-fond,#f7f6f3));min-height:1.4em}',
    '#oral-phrase .ok{color:#2f8f4e;font-weight:700}',
    '#oral-phrase .ko{color:#c0392b;font-weight:700;text-decoration:underline}',
    '#oral-etat,#oral-entendu{opacity:.85;min-height:1.2em}',
    '#oral-verdict{font-weight:700;min-height:1.2em}',
    '#voile-oral button{font:inherit;cursor:pointer;padding:6px 12px;border-radius:8px;border:1px solid var(--vm-border,var(--o-bord,#ccc));',
    'background:var(--vm-surface-2,var(--o-fond,#f7f6f3));color:inherit}',
    '#voile-oral button:disabled{opacity:.45;cursor:default}',
    '#oral-micro:not(:disabled){background:linear-gradient(#E6773F,#D2602B);color:#fff;font-weight:700;border-color:#D2602B}',
    '#oral-micro.enregistre{background:#c0392b;color:#fff;border-color:#c0392b}',
    '#oral-texte{box-sizing:border-box;width:100%;font:inherit;margin-bottom:6px;background:var(--vm-surface,#fff);color:inherit;border:1px solid var(--vm-border,#ccc);border-radius:8px}',
    '#oral-num{min-width:9em;text-align:center}',
  ].join('\n');

  var fenetre = null;

  function element(nom, proprietes, enfants) {
    var e = w.document.createElement(nom);
    Object.keys(proprietes || {}).forEach(function (k) {
      if (k === 'texte') e.textContent = proprietes[k];
      else e.setAttribute(k, proprietes[k]);
    });
    (enfants || []).forEach(function (x) { e.appendChild(x); });
    return e;
  }

  function construireFenetre() {
    var d = w.document;
    var style = element('style', { id: 'oral-style' });
    style.textContent = STYLE_FENETRE;
    d.head.appendChild(style);
    var ids = {};
    var el = function (nom, id, proprietes, enfants) {
      var p = proprietes || {};
      p.id = id;
      return (ids[id] = element(nom, p, enfants));
    };
    var vivant = { 'aria-live': 'polite' };
    var niveau = el('select', 'oral-niveau');
    // NIVEAUX marks its names aTraduire.
    NIVEAUX.forEach(function (n) { niveau.appendChild(element('option', { value: n, texte: T(n) })); });
    var boite = element('div', { class: 'oral-boite' }, [
      el('h2', 'oral-titre', { texte: '🎤 ' + T('Oral : répéter les phrases') }),
      el('div', 'oral-etat', Object.assign({}, vivant)),
      el('div', 'oral-phrase'),
      element('div', { class: 'oral-rangee' }, [
        el('button', 'oral-ecoute', { type: 'button', texte: '🔊 ' + T('Écouter') }),
        el('button', 'oral-micro', { type: 'button', texte: '🎤 ' + T('Parler'), disabled: '' }),
      ]),
      el('div', 'oral-entendu', Object.assign({}, vivant)),
      el('div', 'oral-verdict', Object.assign({}, vivant)),
      el('div', 'oral-coller', { hidden: '' }, [
        el('textarea', 'oral-texte', { rows: '5', placeholder: T('Une phrase par ligne') }),
        el('button', 'oral-utiliser', { type: 'button', texte: T('Utiliser ces phrases') }),
      ]),
      element('div', { class: 'oral-rangee' }, [
        el('button', 'oral-prec', { type: 'button', texte: '◀ ' + T('Phrase précédente') }),
        el('span', 'oral-num'),
        el('button', 'oral-suiv', { type: 'button', texte: T('Phrase suivante') + ' ▶' }),
      ]),
      element('div', { class: 'oral-rangee oral-pied' }, [
        element('label', { for: 'oral-niveau', texte: T('Exigence :') + ' ' }, [niveau]),
        el('button', 'oral-mes', { type: 'button', texte: T('Mes phrases…') }),
        el('button', 'oral-fermer', { type: 'button', texte: T('Fermer') }),
      ]),
    ]);
    var voile = el('div', 'voile-oral', { role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'oral-titre', hidden: '' }, [boite]);
    d.body.appendChild(voile);
    return ids;
  }

  function niveauGarde() {
    try {
      var v = w.localStorage.getItem(CLE_NIVEAU);
      return NIVEAUX.indexOf(v) >= 0 ? v : 'normale';
    } catch (e) {
      return 'normale';
    }
  }

  function ouvrirOral(phrases) {
    if (!fenetre) fenetre = construireFenetre();
    var f = fenetre;
    var etat = {
      phrases: (Array.isArray(phrases) ? phrases : []).map(function (p) { return String(p === undefined || p === null ? '' : p).trim(); })
        .filter(Boolean),
      i: 0,
      occupe: false,
      moteur: null,
      arret: { demande: false },
    };
    var ouverture = Date.now();

    var montrer = function () {
      var n = etat.phrases.length;
      f['oral-phrase'].textContent = n ? etat.phrases[etat.i] : '';
      f['oral-entendu'].textContent = '';
      f['oral-verdict'].textContent = '';
      f['oral-num'].textContent = n ? T('Phrase {0} sur {1}', etat.i + 1, n) : '';
      f['oral-prec'].disabled = etat.i <= 0;
      f['oral-suiv'].disabled = etat.i >= n - 1;
    };
    var boutons = function () {
      f['oral-ecoute'].disabled = !etat.phrases.length;
      f['oral-micro'].disabled = !etat.phrases.length || !etat.moteur;
    };
    var ecrireEtat = function (t) { f['oral-etat'].textContent = t; };
    var coller = function (voir) {
      f['oral-coller'].hidden = !voir;
      if (voir) f['oral-texte'].focus();
    };

    var essai = function () {
      if (etat.occupe) {
        etat.arret.demande = true;
        return;
      }
      var micro = f['oral-micro'];
      arreterLecture();
      f['oral-ecoute'].disabled = true;
      etat.occupe = true;
      etat.arret.demande = false;
      micro.classList.add('enregistre');
      micro.textContent = '⏹ ' + T('Je vous écoute…');
      var phrase = etat.phrases[etat.i];
      var depart = 0;
      enregistrer(etat.arret).then(function (echantillons) {
        micro.textContent = '⏳ ' + T('Je réfléchis…');
        micro.disabled = true;
        depart = Date.now();
        return echantillons.length ? etat.moteur(echantillons) : '';
      }).then(function (reponse) {
        var texte = texteReconnu(reponse);
        if (!texte) {
          f['oral-verdict'].textContent = T('Je n’ai rien entendu. Essayez encore.');
          return;
        }
        var r = comparer(phrase, texte, f['oral-niveau'].value);
        f['oral-entendu'].textContent = T('J’ai entendu : « {0} » ({1} s)', texte, ((Date.now() - depart) / 1000).toFixed(1));
        f['oral-phrase'].innerHTML = r.html;
        f['oral-verdict'].textContent = r.score === 1 ? '✅ ' + T('Bien !')
          : r.score >= 0.6 ? '🙂 ' + T('Presque ! Essayez encore.') : '🔁 ' + T('Essayez encore.');
      }).catch(function (e) {
        f['oral-verdict'].textContent = e && e.name === 'NotAllowedError'
          ? T('Le micro est refusé : autorisez-le dans les réglages de votre appareil.')
          : T('Problème : {0}', messageDe(e));
        journal('erreur', e);
      }).then(function () {
        etat.occupe = false;
        micro.classList.remove('enregistre');
        micro.textContent = '🎤 ' + T('Parler');
        micro.disabled = false;
        f['oral-ecoute'].disabled = !etat.phrases.length;
      });
    };

    var echap = function (e) {
      if (e.key !== 'Escape') return;
      e.stopPropagation();
      e.preventDefault();
      fermer();
    };
    var fermer = function () {
      etat.arret.demande = true;
      arreterLecture();
      f['voile-oral'].hidden = true;
      w.document.removeEventListener('keydown', echap, true);
    };

    // Each opening replaces the handlers of the one before.
    f['oral-ecoute'].onclick = function () { if (etat.phrases.length) lire(etat.phrases[etat.i]); };
    f['oral-micro'].onclick = essai;
    f['oral-prec'].onclick = function () { if (etat.i > 0) { etat.i--; montrer(); } };
    f['oral-suiv'].onclick = function () { if (etat.i < etat.phrases.length - 1) { etat.i++; montrer(); } };
    f['oral-mes'].onclick = function () { coller(f['oral-coller'].hidden); };
    f['oral-utiliser'].onclick = function () {
      var lignes = f['oral-texte'].value.split(/\r?\n/).map(function (l) { return l.trim(); }).filter(Boolean);
      if (!lignes.length) return;
      etat.phrases = lignes;
      etat.i = 0;
      coller(false);
      if (etat.moteur) ecrireEtat(T('Cliquez sur 🎤 et dites la phrase.'));
      montrer();
      boutons();
    };
    f['oral-fermer'].onclick = fermer;
    f['oral-niveau'].value = niveauGarde();
    f['oral-niveau'].onchange = function () {
      try {
        w.localStorage.setItem(CLE_NIVEAU, f['oral-niveau'].value);
      } catch (e) {
        // Kept for this page only.
      }
    };
    w.document.removeEventListener('keydown', fenetre.echap || echap, true);
    fenetre.echap = echap;
    w.document.addEventListener('keydown', echap, true);

    f['voile-oral'].hidden = false;
    coller(false);
    montrer();
    boutons();
    if (etat.phrases.length) {
      ecrireEtat(T('Chargement du moteur de reconnaissance (quelques secondes)…'));
    } else {
      ecrireEtat(T('Aucune phrase à répéter dans cet exercice.') + ' ' + T('Cliquez sur « Mes phrases… » pour écrire les vôtres.'));
      coller(true);
    }
    moteur().then(function (m) {
      etat.moteur = m;
      boutons();
      if (etat.phrases.length) ecrireEtat(T('Prêt ({0} s). Cliquez sur 🎤 et dites la phrase.', ((Date.now() - ouverture) / 1000).toFixed(1)));
    }, function (e) {
      // The library's own words go to the journal; the teacher reads what to do.
      journal('moteur', e);
      modelePresent().then(function (present) {
        ecrireEtat(present
          ? T('Le moteur de reconnaissance ne s’est pas chargé : les phrases sont lues, mais rien n’est reconnu. Le détail est dans le journal.')
          // MESSAGE_SANS_MODELE is marked aTraduire.
          : T(MESSAGE_SANS_MODELE, FICHIERS_MODELE.join(', '), 'modeles/' + MODELE + '/'));
      });
    });
    if (etat.phrases.length) f['oral-ecoute'].focus();
  }

  w.oralOutils = {
    moteur: moteur,
    modelePresent: modelePresent,
    // MESSAGE_SANS_MODELE is marked aTraduire.
    messageSansModele: function () { return T(MESSAGE_SANS_MODELE, FICHIERS_MODELE.join(', '), 'modeles/' + MODELE + '/'); },
    enregistrer: enregistrer,
    lire: lire,
    arreterLecture: arreterLecture,
    comparer: comparer,
    norm: norm,
    esc: esc,
    niveaux: NIVEAUX.slice(),
    texteReconnu: texteReconnu,
    memeMot: memeMot,
  };
  w.oralComparer = comparer;
  w.ouvrirOral = ouvrirOral;
})(window);
