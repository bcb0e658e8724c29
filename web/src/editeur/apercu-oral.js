// The oral kind's preview. The program's policy refuses inline scripts and the oral pupil
// page is nothing but scripts, so its frame loads the program's own preview page instead,
// oral/apercu.html, which runs the program's oral scripts alone and takes the exercise, as
// JSON data only, from its address.
export const ERREUR_CONFIG_ORALE = 'configuration VSpeak introuvable dans la page';
export const PAGE_APERCU_ORAL = 'oral/apercu.html';

const DEBUT = 'window.EXERCICE_ORAL = ';
const FIN = '; window.ORAL_BASE';

// The preview never uses the teacher's hosted recogniser, only the program's own.
export function modeleApercuOral(m) {
  const jsk = m && m.jsk && typeof m.jsk === 'object' ? m.jsk : {};
  return { ...m, jsk: { ...jsk, moteur: 'local' } };
}

// The configuration's JSON text as the generated page carries it.
export function configurationOrale(html) {
  const texte = String(html);
  const debut = texte.indexOf(DEBUT);
  if (debut < 0) throw new Error(ERREUR_CONFIG_ORALE);
  const fin = texte.indexOf(FIN, debut + DEBUT.length);
  if (fin < 0) throw new Error(ERREUR_CONFIG_ORALE);
  return texte.slice(debut + DEBUT.length, fin);
}

// UTF-8, then base64, then percent-encoded for an address fragment.
export function encoderConfiguration(json) {
  let binaire = '';
  for (const octet of new TextEncoder().encode(json)) binaire += String.fromCharCode(octet);
  return encodeURIComponent(btoa(binaire));
}

// Grows before each preview: a new query reloads the frame, a new fragment alone would not.
let compteur = 0;

export function urlApercuOral(html) {
  const conf = encoderConfiguration(configurationOrale(html));
  compteur += 1;
  return `${PAGE_APERCU_ORAL}?n=${compteur}#${conf}`;
}
