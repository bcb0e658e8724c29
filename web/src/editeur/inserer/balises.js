// Markup that the inserts put into an exercise text (HTML fragments copied into the pupil
// page). Attribute values are escaped; texts shown between tags are HTML already.

export function echapper(texte) {
  return String(texte).replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

export const estAdresseWeb = (texte) => /^https?:\/\/\S+$/i.test(texte);
export const estVideoWeb = (texte) => /^https?:\/\/\S+\.(?:mp4|webm)(?:\?\S*)?$/i.test(texte);

// The 11-character identifier of a YouTube address, or null.
const YOUTUBE = new RegExp(
  '^https?://(?:' +
    '(?:(?:www|m)\\.)?youtube\\.com/|(?:www\\.)?youtube-nocookie\\.com/' +
  ')(?:watch\\?(?:[^#]*?&)?v=|(?:shorts|embed|live)/)([A-Za-z0-9_-]{11})' +
  '|^https?://youtu\\.be/([A-Za-z0-9_-]{11})',
  'i');
export function idYoutube(adresse) {
  const m = YOUTUBE.exec(String(adresse));
  return m ? m[1] || m[2] : null;
}

// The whole number a width field holds, or 0.
export function largeur(texte) {
  const n = parseInt(String(texte ?? ''), 10);
  return Number.isFinite(n) && n > 0 ? n : 0;
}

export function debutLien(adresse, nouvelleFenetre) {
  return `<a href="${echapper(adresse)}"${nouvelleFenetre ? ' target="_blank"' : ''}>`;
}

// A zoomable picture carries the class the pupil page opens full screen.
export function image(adresse, alternatif, larg, zoom = false) {
  const l = largeur(larg);
  return `<img src="${echapper(adresse)}" alt="${echapper(alternatif)}"${l ? ` width="${l}"` : ''}${zoom ? ' class="vm-zoom"' : ''} />`;
}

export function videoFichier(adresse, larg) {
  return `<video controls width="${larg}" src="${echapper(adresse)}"></video>`;
}

// The privacy-enhanced player of the video service.
export function videoYoutube(id, larg) {
  return `<iframe width="${larg}" height="${Math.round((larg * 9) / 16)}" ` +
    `src="https://www.youtube-nocookie.com/embed/${id}" title="YouTube" ` +
    'allow="fullscreen; picture-in-picture" allowfullscreen></iframe>';
}

// The pupil page's audio player link; the media address is a safe file name.
export function lienSon(adresse) {
  return `<a href="javascript:void(0);" onclick="play('${adresse}');">&#9658;</a>`;
}
