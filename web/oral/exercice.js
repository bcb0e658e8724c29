// The oral pupil page: it builds itself from EXERCICE_ORAL and uses oralOutils (oral.js) to
// read aloud, record, recognise and score. Every teacher text reaches the page escaped.
(function (w) {
  'use strict';

  var d = w.document;
  var outils = w.oralOutils;
  var debutPage = new Date();
  var debutChargement = Date.now();

  var TEXTES = {
    ecouter: 'Listen',
    parler: 'Speak',
    ecoute: 'I’m listening…',
    reflechit: 'Thinking…',
    suivant: 'Next',
    terminer: 'Finish',
    chargement: 'Loading the speech engine (first time: about 40 MB)…',
    pret: 'Ready.',
    echec: 'The speech engine could not be loaded: ',
    sansMoteur: 'Speaking cannot be scored on this computer. Listen to each sentence, say it aloud, then go on with “Next”.',
    sansScore: 'No score: speaking could not be scored on this computer.',
    micro: 'The microphone is blocked: please allow it in your browser or device settings.',
    rien: 'I didn’t hear anything. Try again.',
    entendu: 'I heard:',
    bien: 'Well done!',
    presque: 'Almost! Try again.',
    encore: 'Try again.',
    essais: 'Tries left:',
    score: 'Your score is',
    recommencer: 'Restart',
    juste: 'Correct',
    rate: 'To practise',
    cache: 'Listen, then repeat.',
    consignes: 'Listen to each sentence, then repeat it.',
    indice: 'Hint',
    envoye: 'Your score has been sent.',
    envoyer: 'Send my score',
    popup: 'Your score could not be sent because pop-up windows are blocked. Allow pop-ups for this site, then click:',
    fichier: 'This exercise cannot run from a file opened on the computer. Please open it from a website (https). Teacher: upload this page to your website, with its “oral” folder if it was copied next to it.',
  };
  var OPTIONS = { niveau: 'normale', essais: 3, seuil: 0.85, texteVisible: true, echecsAvantTexte: 2, revelation: 'auto' };

  var STYLE = [
    ':root{--o-fond:#f3f2ef;--o-carte:#fff;--o-texte:#1e1d1b;--o-doux:#6c6a66;--o-bord:#e3dfd8;--o-accent:#c2410c;--o-sur-accent:#fff;--o-ok:#2f8f4e;--o-ko:#c0392b}',
    '@media (prefers-color-scheme:dark){:root{--o-fond:#111827;--o-carte:#1f2937;--o-texte:#e5e7eb;--o-doux:#9ca3af;--o-bord:#374151;--o-accent:#e6773f;--o-sur-accent:#111827;--o-ok:#4ade80;--o-ko:#f87171}}',
    'html{background:var(--o-fond)}',
    'body{margin:0;background:var(--o-fond);color:var(--o-texte);font:18px/1.45 system-ui,-apple-system,"Segoe UI",Arial,sans-serif}',
    '#oral-app{box-sizing:border-box;max-width:760px;margin:0 auto;padding:20px 16px 48px}',
    '#oral-app h1{font-size:1.5rem;text-align:center;margin:.4em 0}',
    '.o-consignes{text-align:center;color:var(--o-doux);margin:0 0 16px}',
    '.o-carte{text-align:center;background:var(--o-carte);border:1px solid var(--o-bord);border-radius:18px;padding:22px 18px;box-shadow:0 2px 10px rgba(0,0,0,.06)}',
    '.o-progres{color:var(--o-doux);font-size:.9rem}',
    '.o-phrase{font-size:1.9rem;line-height:1.35;min-height:2.6em;display:flex;flex-wrap:wrap;justify-content:center;align-items:center;gap:.1em .35em;margin:12px 0;overflow-wrap:anywhere}',
    '.o-phrase .ok{color:var(--o-ok);font-weight:700}',
    '.o-phrase .ko{color:var(--o-ko);font-weight:700;text-decoration:underline;text-underline-offset:.15em}',
    '.o-phrase .o-cache,.o-phrase .o-trou{color:var(--o-doux)}',
    '.o-trou{letter-spacing:.12em}',
    '.o-cache{font-size:1.3rem}',
    '.o-boutons{display:flex;flex-wrap:wrap;justify-content:center;gap:10px;margin:14px 0}',
    '#oral-app button{font:inherit;font-size:1rem;padding:8px 18px;border-radius:999px;border:2px solid var(--o-bord);background:var(--o-carte);color:var(--o-texte);cursor:pointer}',
    '#oral-app button.o-primaire{background:var(--o-accent);border-color:var(--o-accent);color:var(--o-sur-accent);font-weight:700}',
    '#oral-app button.o-enregistre{background:var(--o-ko);border-color:var(--o-ko);color:var(--o-sur-accent);animation:o-pulse 1s infinite}',
    '#oral-app button:disabled{opacity:.45;cursor:default}',
    '@keyframes o-pulse{50%{opacity:.7}}',
    '@media (prefers-reduced-motion:reduce){#oral-app button.o-enregistre{animation:none}}',
    '.o-entendu{color:var(--o-doux);min-height:1.45em}',
    '.o-verdict{font-weight:700;min-height:1.45em}',
    '.o-essais{color:var(--o-doux);font-size:.9rem;margin:6px 0}',
    '.o-etat{text-align:center;color:var(--o-doux);margin-top:14px;min-height:1.45em}',
    '.o-score{font-size:2.2rem;font-weight:800;margin:8px 0}',
    '.o-bilan{list-style:none;padding:0;margin:16px auto;text-align:left;display:inline-block}',
    '.o-bilan li{margin:4px 0}',
    '.o-bilan small{color:var(--o-doux)}',
    '.o-envoi{min-height:1.45em}',
    '.o-envoi:empty{display:none}',
  ].join('\n');

  var conf = w.EXERCICE_ORAL && typeof w.EXERCICE_ORAL === 'object' ? w.EXERCICE_ORAL : {};
  var textes = Object.assign({}, TEXTES, conf.textes && typeof conf.textes === 'object' ? conf.textes : {});
  var options = Object.assign({}, OPTIONS, conf.options && typeof conf.options === 'object' ? conf.options : {});
  var mode = options.texteVisible === true || options.texteVisible === 'visible' ? 'visible'
    : options.texteVisible === 'apres' ? 'apres' : 'cache';
  var titre = conf.titre === undefined || conf.titre === null ? '' : String(conf.titre);
  var esc = function (t) { return outils.esc(t === undefined || t === null ? '' : t); };
  // The language and direction of the page's own texts, and of the words to say, where they
  // differ from what is around them (set by the page's generator).
  var langues = conf.langues && typeof conf.langues === 'object' ? conf.langues : {};
  var attributs = function (l) {
    if (!l || typeof l !== 'object') return '';
    return (/^[A-Za-z-]+$/.test(l.lang || '') ? ' lang="' + l.lang + '"' : '') + (l.dir === 'rtl' || l.dir === 'ltr' ? ' dir="' + l.dir + '"' : '');
  };
  var enTextes = attributs(langues.textes);
  var enMots = attributs(langues.mots);

  var style = d.createElement('style');
  style.textContent = STYLE;
  d.head.appendChild(style);
  var app = d.getElementById('oral-app');
  if (!app) {
    app = d.createElement('div');
    app.id = 'oral-app';
    d.body.appendChild(app);
  }
  d.title = titre || 'Oral';

  var items = (Array.isArray(conf.items) ? conf.items : []).map(function (t) { return String(t === undefined || t === null ? '' : t).trim(); })
    .filter(Boolean);
  var etats = [];
  var courant = 0;
  var recogniseur = null;
  // The recogniser could not start: the pupil still listens and goes through every item.
  var sansMoteur = false;
  var essaiEnCours = false;
  var arret = { demande: false };

  function reinitialiser() {
    etats = items.map(function () { return { essais: 0, reussi: false, mots: null, indice: false }; });
  }
  reinitialiser();

  app.innerHTML = '<h1>' + esc(titre) + '</h1><p class="o-consignes"' + (conf.consignes ? '' : enTextes) + '>' + esc(conf.consignes || textes.consignes) +
    '</p><div class="o-carte" id="o-carte"' + enTextes + '></div><div class="o-etat" id="o-etat" aria-live="polite"' + enTextes + '></div>';
  var carte = d.getElementById('o-carte');
  var etatLigne = d.getElementById('o-etat');
  var $ = function (id) { return d.getElementById(id); };

  var fini = function (e) { return e.reussi || e.essais >= options.essais; };
  var revele = function (e) {
    return mode === 'visible' || e.reussi || e.essais >= options.essais ||
      (mode === 'apres' && e.essais >= options.echecsAvantTexte && (options.revelation !== 'indice' || e.indice));
  };
  var indiceOffert = function (e) {
    return mode === 'apres' && options.revelation === 'indice' && e.essais >= options.echecsAvantTexte && !revele(e);
  };

  // A hidden word shows one bar a letter or digit, 2 to 10 of them.
  function trou(mot) {
    var n = (mot.match(/[\p{L}\p{N}]/gu) || []).length;
    return '<span class="o-trou">' + new Array(Math.min(10, Math.max(2, n)) + 1).join('▁') + '</span>';
  }

  function phraseHtml(i) {
    var e = etats[i];
    if (!e.mots) return revele(e) ? '<span' + enMots + '>' + esc(items[i]) + '</span>' : '<span class="o-cache">🎧 ' + esc(textes.cache) + '</span>';
    var voir = revele(e);
    return e.mots.map(function (m) {
      if (voir || m.ok) return '<span class="' + (m.ok ? 'ok' : 'ko') + '"' + enMots + '>' + esc(m.mot) + '</span>';
      return trou(m.mot);
    }).join(' ');
  }

  function dessinerCarte() {
    var e = etats[courant];
    var dernier = courant === items.length - 1;
    carte.innerHTML =
      '<div class="o-progres">' + (courant + 1) + ' / ' + items.length + '</div>' +
      '<div class="o-phrase" id="o-phrase"></div>' +
      '<div class="o-boutons"><button type="button" id="o-ecouter">🔊 ' + esc(textes.ecouter) + '</button>' +
      '<button type="button" id="o-parler" class="o-primaire">🎤 ' + esc(textes.parler) + '</button>' +
      '<button type="button" id="o-indice" hidden>💡 ' + esc(textes.indice) + '</button></div>' +
      '<div class="o-entendu" id="o-entendu"></div><div class="o-verdict" id="o-verdict" aria-live="polite"></div>' +
      '<div class="o-essais" id="o-essais"></div>' +
      // Right to left, the next item lies to the left.
      '<button type="button" id="o-suivant">' + esc(dernier ? textes.terminer : textes.suivant) +
      (getComputedStyle(carte).direction === 'rtl' ? ' ◀' : ' ▶') + '</button>';
    $('o-phrase').innerHTML = phraseHtml(courant);
    $('o-parler').disabled = !recogniseur || fini(e);
    $('o-suivant').disabled = !(e.essais > 0 || e.reussi || sansMoteur);
    majEssais();
    majIndice();
    $('o-ecouter').addEventListener('click', function () { outils.lire(items[courant]); });
    $('o-parler').addEventListener('click', essai);
    $('o-indice').addEventListener('click', function () {
      etats[courant].indice = true;
      $('o-phrase').innerHTML = phraseHtml(courant);
      majIndice();
    });
    $('o-suivant').addEventListener('click', function () {
      if (dernier) {
        finir();
      } else {
        courant++;
        dessinerCarte();
        // The new item's controls replace the pressed button: the focus starts on them.
        $('o-ecouter').focus();
      }
    });
  }

  function majEssais() {
    $('o-essais').textContent = textes.essais + ' ' + Math.max(0, options.essais - etats[courant].essais);
  }
  function majIndice() {
    $('o-indice').hidden = !indiceOffert(etats[courant]);
  }

  function essai() {
    if (essaiEnCours) {
      arret.demande = true;
      return;
    }
    var i = courant;
    var e = etats[i];
    var parler = $('o-parler');
    var ecouter = $('o-ecouter');
    outils.arreterLecture();
    ecouter.disabled = true;
    essaiEnCours = true;
    arret.demande = false;
    parler.classList.add('o-enregistre');
    parler.textContent = '⏹ ' + textes.ecoute;
    outils.enregistrer(arret).then(function (echantillons) {
      parler.textContent = '⏳ ' + textes.reflechit;
      parler.disabled = true;
      return echantillons.length ? recogniseur(echantillons) : '';
    }).then(function (reponse) {
      var texte = outils.texteReconnu(reponse);
      if (!texte) {
        $('o-verdict').textContent = textes.rien;
        return;
      }
      e.essais++;
      var r = outils.comparer(items[i], texte, options.niveau);
      e.mots = r.mots;
      if (r.score >= options.seuil) e.reussi = true;
      $('o-phrase').innerHTML = phraseHtml(i);
      $('o-entendu').innerHTML = esc(textes.entendu) + ' « <span' + enMots + '>' + esc(texte) + '</span> »';
      $('o-verdict').textContent = e.reussi ? '✅ ' + textes.bien : r.score >= 0.6 ? '🙂 ' + textes.presque : '🔁 ' + textes.encore;
      $('o-suivant').disabled = false;
      majEssais();
      majIndice();
    }).catch(function (err) {
      $('o-verdict').textContent = err && err.name === 'NotAllowedError' ? textes.micro : (err && err.message) || String(err);
    }).then(function () {
      essaiEnCours = false;
      parler.classList.remove('o-enregistre');
      parler.textContent = '🎤 ' + textes.parler;
      parler.disabled = fini(e);
      ecouter.disabled = false;
      // A disabled button keeps or drops the focus as browsers will: a keyboard user goes on
      // from Speak, or from Next once no try is left.
      var ici = d.activeElement;
      if (i === courant && (ici === parler || !ici || ici === d.body)) {
        (parler.disabled ? $('o-suivant') : parler).focus();
      }
    });
  }

  function finir() {
    if (sansMoteur) {
      // Nothing was scored: no score is shown or sent.
      carte.innerHTML = '<div class="o-envoi">' + esc(textes.sansScore) + '</div>' +
        '<ul class="o-bilan" id="o-bilan">' + items.map(function (t) { return '<li' + enMots + '>' + esc(t) + '</li>'; }).join('') + '</ul>' +
        '<div><button type="button" id="o-recommencer" class="o-primaire">↻ ' + esc(textes.recommencer) + '</button></div>';
      $('o-recommencer').addEventListener('click', function () {
        reinitialiser();
        courant = 0;
        dessinerCarte();
      });
      return;
    }
    var reussis = etats.filter(function (e) { return e.reussi; }).length;
    var pourcent = Math.round((reussis * 100) / items.length);
    carte.innerHTML =
      '<div class="o-score" id="VmScore" tabindex="-1">' + esc(textes.score) + ' ' + pourcent + ' %</div>' +
      '<div class="o-envoi" id="o-envoi" aria-live="polite"></div>' +
      '<ul class="o-bilan" id="o-bilan">' + items.map(function (t, i) {
        var ok = etats[i].reussi;
        return '<li>' + (ok ? '✔' : '✘') + ' <span' + enMots + '>' + esc(t) + '</span><small> — ' + esc(ok ? textes.juste : textes.rate) + '</small></li>';
      }).join('') + '</ul>' +
      '<div><button type="button" id="o-recommencer" class="o-primaire">↻ ' + esc(textes.recommencer) + '</button></div>';
    $('o-recommencer').addEventListener('click', function () {
      reinitialiser();
      courant = 0;
      dessinerCarte();
      $('o-ecouter').focus();
    });
    // The score is read first; Tab goes on to Restart.
    $('VmScore').focus();
    if (conf.envoi) envoyer(pourcent);
  }

  // The result form Hot Potatoes pages post to a FormMail-style handler, from a pop-up.
  function envoyer(pourcent) {
    var ligne = $('o-envoi');
    var f = w.open('', String(Date.now()),
      'toolbar=no,location=no,directories=no,status=no,menubar=no,scrollbars=yes,resizable=no,width=400,height=300');
    if (!f) {
      ligne.textContent = textes.popup + ' ';
      var b = d.createElement('button');
      b.type = 'button';
      b.id = 'o-renvoyer';
      b.className = 'o-renvoyer';
      b.textContent = textes.envoyer;
      b.addEventListener('click', function () { envoyer(pourcent); });
      ligne.appendChild(b);
      return;
    }
    var fd = f.document;
    var form = fd.createElement('form');
    form.method = 'post';
    form.action = conf.envoi.url;
    var champs = [
      ['recipient', conf.envoi.email || ''],
      ['subject', titre],
      ['Exercise', titre],
      ['realname', ''],
      ['Score', pourcent + '%'],
      ['Start_Time', debutPage.toLocaleString()],
      ['End_Time', new Date().toLocaleString()],
      ['title', 'Thanks!'],
      ['httpReferrer', w.location.href],
      ['sort', 'order:realname,Exercise,Score,Start_Time,End_Time,httpReferrer'],
    ];
    champs.forEach(function (c) {
      var input = fd.createElement('input');
      input.type = 'hidden';
      input.name = c[0];
      input.value = c[1];
      form.appendChild(input);
    });
    (fd.body || fd.documentElement.appendChild(fd.createElement('body'))).appendChild(form);
    form.submit();
    ligne.textContent = textes.envoye;
  }

  if (!items.length) {
    carte.textContent = '—';
    return;
  }
  dessinerCarte();

  if (w.location.protocol === 'file:') {
    etatLigne.textContent = textes.fichier;
    etatLigne.style.color = 'var(--o-ko)';
    etatLigne.style.fontSize = '1rem';
    // As without a recogniser: the pupil still listens and goes on, never stuck on an item.
    sansMoteur = true;
    dessinerCarte();
    return;
  }
  etatLigne.textContent = textes.chargement;
  outils.moteur().then(function (m) {
    recogniseur = m;
    // The time reads left to right inside a right-to-left line too (isolated).
    etatLigne.textContent = textes.pret + ' (\u2066' + ((Date.now() - debutChargement) / 1000).toFixed(1) + ' s\u2069)';
    if (!essaiEnCours) dessinerCarte();
  }, function (err) {
    // The library's own words are for whoever looks at the console, not for the pupil.
    if (w.console) w.console.warn(textes.echec + ((err && err.message) || String(err)));
    sansMoteur = true;
    etatLigne.textContent = textes.sansMoteur;
    if (!essaiEnCours) dessinerCarte();
  });
})(window);
