// The Insert menu: link, picture, video, formatting tags, line break and special characters,
// typed as markup into the field where the cursor last was.
import { w, trad, membre, informer, texteErreur } from '../page.js';
import { champ } from './cible.js';
import { demander } from './dialogue.js';
import { adresseMedia, ajouterMedia, dossierMedia } from './medias.js';
import * as B from './balises.js';

// Replaces the field's selection by avant + milieu + apres (milieu: the selection itself when
// not given) and reports the change like typing would.
export function insererDans(champTexte, avant, apres = '', milieu) {
  const valeur = champTexte.value;
  let debut = champTexte.selectionStart;
  let fin = champTexte.selectionEnd;
  if (typeof debut !== 'number' || typeof fin !== 'number') debut = fin = valeur.length;
  const centre = milieu ?? valeur.slice(debut, fin);
  champTexte.value = valeur.slice(0, debut) + avant + centre + apres + valeur.slice(fin);
  const curseur = centre === '' && apres !== ''
    ? debut + avant.length
    : debut + avant.length + centre.length + apres.length;
  champTexte.setSelectionRange(curseur, curseur);
  champTexte.focus();
  champTexte.dispatchEvent(new w.Event('input', { bubbles: true }));
  if (typeof w.marquer === 'function') w.marquer();
}

async function cibleOuMessage() {
  const c = champ();
  if (!c) {
    await informer(trad("Cliquez d'abord dans le texte où l'élément doit apparaître (question, réponse, étiquette, définition, consignes…), puis recommencez."));
  }
  return c;
}

const sansExtension = (nom) => String(nom).replace(/\.[^.]*$/, '');

// The proposed alternative text: the chosen file's own name (its accents and blanks kept), not
// the safe name it is copied under.
const nomPropre = (fichier) => String(fichier.source || fichier.nom).split(/[\\/]/).pop() || fichier.nom;

async function lien(c) {
  const selection = c.value.slice(c.selectionStart ?? c.value.length, c.selectionEnd ?? c.value.length);
  const v = await demander(trad('Insérer un lien'), [
    { id: 'url', label: trad('Adresse du lien (https://…) ou fichier / exercice (Parcourir)'), valeur: 'https://', parcourir: true },
    { id: 'texte', label: trad('Texte affiché'), valeur: selection },
    { id: 'nf', label: trad('Ouvrir dans une nouvelle fenêtre'), type: 'case', valeur: false },
  ]);
  if (!v) return;
  const adresse = v.url.trim();
  if (adresse === '' || adresse === 'https://') return;
  insererDans(c, B.debutLien(adresse, v.nf), '</a>', v.texte !== '' ? v.texte : adresse);
}

function apercuImage(zone, texte) {
  zone.textContent = '';
  const adresse = texte.trim();
  if (!B.estAdresseWeb(adresse)) return;
  const img = w.document.createElement('img');
  img.alt = '';
  img.addEventListener('error', () => {
    zone.textContent = trad('Image introuvable à cette adresse');
  });
  img.src = adresse;
  zone.append(img);
}

async function image(c) {
  const v = await demander(trad('Insérer une image'), [{
    id: 'url',
    label: trad("Adresse Web de l'image (https://…) — ou laissez vide pour choisir un fichier de l'ordinateur"),
    valeur: '',
    apercu: apercuImage,
  }]);
  if (!v) return;
  let adresse = v.url.trim();
  let fichier = null;
  if (adresse !== '' && adresse !== 'https://') {
    if (!/^https?:\/\//i.test(adresse)) {
      await informer(trad("L'adresse doit commencer par http:// ou https://"));
      return;
    }
  } else {
    const choisir = membre('imageChoisir');
    fichier = choisir ? await choisir() : null;
    if (!fichier) return;
    adresse = adresseMedia('images', fichier.nom);
  }
  const details = await demander(trad('Insérer une image'), [
    { id: 'alt', label: trad("Texte alternatif (décrit l'image)"), valeur: fichier ? sansExtension(nomPropre(fichier)) : '' },
    { id: 'larg', label: trad('Largeur en pixels (facultatif)'), valeur: '' },
    { id: 'zoom', type: 'case', label: trad("L'élève peut l'agrandir en plein écran"), valeur: false },
  ]);
  if (!details) return;
  if (fichier) ajouterMedia('images', fichier);
  insererDans(c, B.image(adresse, details.alt, details.larg, details.zoom), '', '');
}

function apercuVideo(zone, texte) {
  zone.textContent = '';
  const adresse = texte.trim();
  if (adresse === '' || adresse === 'https://') return;
  if (B.idYoutube(adresse)) {
    zone.textContent = trad('Vidéo YouTube reconnue');
  } else if (B.estVideoWeb(adresse)) {
    const v = w.document.createElement('video');
    v.controls = true;
    v.preload = 'metadata';
    v.addEventListener('error', () => {
      zone.textContent = trad('Vidéo introuvable à cette adresse');
    });
    v.src = adresse;
    zone.append(v);
  } else if (!/^https?:/i.test(adresse)) {
    zone.textContent = `${trad('Fichier choisi :')} ${adresse}`;
  }
}

async function video(c) {
  let choisi = null;
  const v = await demander(trad('Insérer une vidéo'), [
    {
      id: 'url',
      label: trad("Adresse YouTube ou adresse d'un fichier mp4 (https://…) — ou Parcourir pour choisir un fichier mp4 de l'ordinateur"),
      valeur: 'https://',
      apercu: apercuVideo,
      parcourir: async () => {
        const choisir = membre('videoChoisir');
        const f = choisir ? await choisir() : null;
        if (f) choisi = f;
        return f ? f.nom : null;
      },
    },
    { id: 'larg', label: trad('Largeur en pixels'), valeur: '560' },
  ]);
  if (!v) return;
  const adresse = v.url.trim();
  if (adresse === '' || adresse === 'https://') return;
  const larg = B.largeur(v.larg) || 560;
  if (choisi && v.url === choisi.nom) {
    ajouterMedia('videos', choisi);
    insererDans(c, B.videoFichier(adresseMedia('videos', choisi.nom), larg), '', '');
    return;
  }
  const id = B.idYoutube(adresse);
  if (id) insererDans(c, B.videoYoutube(id, larg), '', '');
  else if (B.estVideoWeb(adresse)) insererDans(c, B.videoFichier(adresse, larg), '', '');
  else await informer(trad('Adresse non reconnue : collez une adresse YouTube ou une adresse web qui se termine par .mp4, ou utilisez Parcourir.'));
}

const BALISES = { gras: ['<strong>', '</strong>'], italique: ['<em>', '</em>'], souligne: ['<u>', '</u>'] };

const GENRES = {
  lien,
  image,
  video,
  br: (c) => insererDans(c, '<br />', '', ''),
  car: (c, caractere) => insererDans(c, String(caractere ?? ''), '', ''),
};
for (const [genre, [avant, apres]] of Object.entries(BALISES)) GENRES[genre] = (c) => insererDans(c, avant, apres);

export async function inserer(genre, caractere) {
  if (genre === 'son') {
    if (typeof w.insererSon === 'function') await w.insererSon();
    return;
  }
  if (!Object.prototype.hasOwnProperty.call(GENRES, genre)) return;
  const c = await cibleOuMessage();
  if (!c) return;
  try {
    await GENRES[genre](c, caractere);
  } catch (e) {
    // A picker or dialog that failed: said once, nothing inserted.
    await informer(texteErreur(e));
  }
}

// The sound insert (toolbar button and Insert menu): the pupil page's player link.
export async function insererSon() {
  const c = champ();
  if (!c) {
    await informer(trad("Cliquez d'abord dans le texte où le son doit apparaître (question, réponse, étiquette, définition…), puis cliquez sur « Insérer un son »."));
    return;
  }
  const choisir = membre('sonChoisir');
  let fichier = null;
  try {
    fichier = choisir ? await choisir() : null;
  } catch (e) {
    await informer(texteErreur(e));
    return;
  }
  if (!fichier) return;
  ajouterMedia('sounds', fichier);
  insererDans(c, B.lienSon(adresseMedia('sounds', fichier.nom)), '', '');
}

export { dossierMedia, adresseMedia, ajouterMedia, demander };
