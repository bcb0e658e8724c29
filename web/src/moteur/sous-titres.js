// Subtitle of a page built in a display variant with a name of its own: a kind's stock
// subtitle becomes the variant's name in the same language; a teacher's own is kept.

// The language files' default subtitles, by kind, in the order they are compared.
export const ORIGINE = {
  jmatch: {
    en: 'Matching exercise',
    fr: "Exercice d'association",
    de: 'Eine Zuordnungsübung mit JMatch',
    it: 'Esercizio di abbinamento di',
    nl: 'paar-oefening',
    pt: 'Exercício de correspondência',
  },
  jcloze: {
    en: 'Gap-fill exercise',
    fr: 'Texte à trous',
    de: 'Lückentextübung',
    es: 'Ejercicio de completar frases',
    it: 'Esercizio di riempimento di',
    nl: 'Gatenvuloefening',
    pt: 'Exercício de completamento de texto',
  },
  jmix: {
    en: 'Mixed-up sentence exercise',
    fr: 'Remise en ordre de segments de phrase',
    de: 'Eine Schüttelsatzübung mit JMix',
    es: 'Construído con JMix',
    it: 'Esercizio di riordinamento di',
    nl: 'Aangemaakt met JMix',
    pt: 'Exercício de ordenação de frases',
  },
  jcross: {
    en: 'Crossword',
    fr: 'Mots-croisés',
    de: 'Kreuzworträtsel',
    es: 'Palabras Cruzadas',
    it: 'Cruciverba di',
    nl: 'Kruiswoordraadsel',
    pt: 'Palavras cruzadas',
  },
};

// Names of the variants, by language.
export const NOMS = {
  motsmeles: {
    en: 'Word search',
    fr: 'Mots mêlés',
    de: 'Suchsel',
    es: 'Sopa de letras',
    it: 'Crucipuzzle',
    nl: 'Woordzoeker',
    pt: 'Sopa de letras',
  },
  dictee: {
    en: 'Dictation',
    fr: 'Dictée',
    de: 'Diktat',
    es: 'Dictado',
    it: 'Dettato',
    nl: 'Dictee',
    pt: 'Ditado',
  },
  cartes: {
    en: 'Flashcards',
    fr: 'Cartes-éclair',
    de: 'Lernkarten',
    es: 'Tarjetas de memoria',
    it: 'Flashcard',
    nl: 'Flitskaarten',
    pt: 'Cartões de memorização',
  },
  lignes: {
    en: 'Put the lines in order',
    fr: "Remets les lignes dans l'ordre",
    de: 'Bring die Zeilen in die richtige Reihenfolge',
    es: 'Ordena las líneas',
    it: 'Rimetti le righe in ordine',
    nl: 'Zet de regels in de juiste volgorde',
    pt: 'Põe as linhas por ordem',
  },
  hotspot: {
    en: 'Hotspot (click the area)',
    fr: 'Hotspot (cliquer sur la zone)',
    de: 'Hotspot (Bereich anklicken)',
    es: 'Hotspot (clic en la zona)',
    it: "Hotspot (clic sull'area)",
    nl: 'Hotspot (klik op het gebied)',
    pt: 'Hotspot (clique na área)',
  },
  jct: {
    en: 'Type the labels',
    fr: 'Étiquettes à taper',
    de: 'Etiketten eintippen',
    es: 'Escribe las etiquetas',
    it: 'Digita le etichette',
    nl: 'Typ de labels',
    pt: 'Escreve as etiquetas',
  },
};

const normaliser = (texte) => texte.trim().replace(/[.\s]+$/, '').toLowerCase();

export function sousTitreFormat(type, variante, sousTitre) {
  if (typeof sousTitre !== 'string') return sousTitre;
  const n = normaliser(sousTitre);
  if (!n || !Object.hasOwn(ORIGINE, type) || !Object.hasOwn(NOMS, variante)) return sousTitre;
  for (const [langue, origine] of Object.entries(ORIGINE[type])) {
    if (normaliser(origine) !== n) continue;
    return Object.hasOwn(NOMS[variante], langue) ? NOMS[variante][langue] : sousTitre;
  }
  return sousTitre;
}

export default { sousTitreFormat, ORIGINE, NOMS };
