// Sound links of the pupil pages. A sound link is written
//   <a href="javascript:void(0);" onclick="play('sounds/file.mp3');">&#9658;</a>
// and plays its file in one hidden audio element. While a sound plays, its links show a
// pause sign; the page's HTML keeps the play sign.

var VM_SIGNE_LECTURE = '\u25BA';
var VM_SIGNE_PAUSE = '\u275A\u275A';
var vmSonCharge = '';
var vmLecteur = null;

function findext(fichier) {
  var nom = String(fichier).split('?')[0].split('#')[0];
  var point = nom.lastIndexOf('.');
  return point < 0 ? '' : nom.substring(point + 1).toLowerCase();
}

function vmTypeSource(fichier) {
  var types = { mp3: 'audio/mpeg', ogg: 'audio/ogg', wav: 'audio/wav' };
  var ext = findext(fichier);
  return Object.prototype.hasOwnProperty.call(types, ext) ? types[ext] : '';
}

// The file named by a link's click attribute, or null when it is not a sound link.
function vmFichierDuLien(lien) {
  var clic = String(lien.getAttribute('onclick') || '').replace(/\s+/g, '');
  if (clic.indexOf('play') !== 0) return null;
  var fin = clic.indexOf(';');
  if (fin < 8) return null;
  return clic.substring(6, fin - 2);
}

function initialiseMediaPlayer() {
  if (vmLecteur) return vmLecteur;
  vmLecteur = document.createElement('audio');
  vmLecteur.id = 'vmLecteur';
  vmLecteur.preload = 'auto';
  var majSignes = function () {
    switch_unicode_play_pause(vmSonCharge, !vmLecteur.paused && !vmLecteur.ended);
  };
  vmLecteur.addEventListener('play', majSignes);
  vmLecteur.addEventListener('pause', majSignes);
  vmLecteur.addEventListener('ended', majSignes);
  vmLecteur.addEventListener('error', majSignes);
  return vmLecteur;
}

function fillHiddenPlayer(fichier) {
  var lecteur = initialiseMediaPlayer();
  var place = document.getElementById('hiddenPlayer') || document.body;
  if (lecteur.parentNode !== place) place.appendChild(lecteur);
  while (lecteur.firstChild) lecteur.removeChild(lecteur.firstChild);
  lecteur.removeAttribute('src');
  var type = vmTypeSource(fichier);
  if (type) {
    var source = document.createElement('source');
    source.src = fichier;
    source.type = type;
    lecteur.appendChild(source);
  }
  lecteur.load();
  vmSonCharge = fichier;
}

// Every link that plays this file shows the pause sign while it plays, the play sign
// otherwise; the links of other files show the play sign.
function switch_unicode_play_pause(fichier, enLecture) {
  var liens = document.getElementsByTagName('a');
  for (var i = 0; i < liens.length; i++) {
    var f = vmFichierDuLien(liens[i]);
    if (f === null) continue;
    var actif = enLecture && f === fichier;
    liens[i].textContent = actif ? VM_SIGNE_PAUSE : VM_SIGNE_LECTURE;
    liens[i].classList.toggle('vmEnLecture', actif);
    liens[i].setAttribute('aria-pressed', actif ? 'true' : 'false');
  }
}

function play(fichier) {
  var lecteur = initialiseMediaPlayer();
  if (fichier !== vmSonCharge) {
    if (!lecteur.paused) lecteur.pause();
    fillHiddenPlayer(fichier);
  }
  if (lecteur.paused || lecteur.ended) {
    var essai = lecteur.play();
    // A file that cannot play (unknown type, missing) leaves the play sign.
    if (essai && essai.catch) essai.catch(function () { switch_unicode_play_pause(fichier, false); });
  } else {
    lecteur.pause();
  }
}
