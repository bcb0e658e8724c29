// Subtitle of a page built in a display variant with a name of its own: a kind's stock
// subtitle becomes the variant's name in the same language; a teacher's own is kept.

import { LISTE, textesLangue } from './langues.js';

const normaliser = (texte) => texte.trim().replace(/[.\s]+$/, '').toLowerCase();

// The kinds that have formats of another name.
const GENRES = ['jmatch', 'jcloze', 'jmix', 'jcross'];

// Stock subtitles that named a program, or ended on a dangling word, in earlier language
// files; files written with them still carry them, and their pages show today's stock.
export const ANCIENS = {
  jmatch: { de: ['Eine Zuordnungsübung mit JMatch'], it: ['Esercizio di abbinamento di'], nl: ['paar-oefening'] },
  jcloze: { it: ['Esercizio di riempimento di'] },
  jmix: {
    de: ['Eine Schüttelsatzübung mit JMix'], es: ['Construído con JMix'], it: ['Esercizio di riordinamento di'],
    nl: ['Aangemaakt met JMix'],
  },
  jcross: { es: ['Palabras Cruzadas'], it: ['Cruciverba di'] },
};

// The language whose stock subtitle of the kind this is, today's or a former one.
function langueDuSousTitre(type, n) {
  for (const [code] of LISTE) {
    let stock;
    try {
      stock = textesLangue(code, type).sec['exercise-subtitle'];
    } catch {
      continue;
    }
    const anciens = (ANCIENS[type] && ANCIENS[type][code]) || [];
    if ([stock, ...anciens].some((t) => typeof t === 'string' && normaliser(t) === n)) return { code, stock };
  }
  return null;
}

// Names of the formats, by language.
export const NOMS = {
  motsmeles: {
    en: 'Word search',
    fr: 'Mots mêlés',
    de: 'Suchsel',
    es: 'Sopa de letras',
    it: 'Crucipuzzle',
    nl: 'Woordzoeker',
    pt: 'Sopa de letras',
    ar: 'البحث عن الكلمات',
  },
  dictee: {
    en: 'Dictation',
    fr: 'Dictée',
    de: 'Diktat',
    es: 'Dictado',
    it: 'Dettato',
    nl: 'Dictee',
    pt: 'Ditado',
    ar: 'إملاء',
  },
  cartes: {
    en: 'Flashcards',
    fr: 'Cartes-éclair',
    de: 'Lernkarten',
    es: 'Tarjetas de memoria',
    it: 'Flashcard',
    nl: 'Flitskaarten',
    pt: 'Cartões de memorização',
    ar: 'بطاقات تعليمية',
  },
  lignes: {
    en: 'Put the lines in order',
    fr: "Remets les lignes dans l'ordre",
    de: 'Bring die Zeilen in die richtige Reihenfolge',
    es: 'Ordena las líneas',
    it: 'Rimetti le righe in ordine',
    nl: 'Zet de regels in de juiste volgorde',
    pt: 'Põe as linhas por ordem',
    ar: 'رتّب الأسطر',
  },
  glossaire: {
    en: 'Glossary',
    fr: 'Glossaire',
    de: 'Glossar',
    es: 'Glosario',
    it: 'Glossario',
    nl: 'Woordenlijst',
    pt: 'Glossário',
    ar: 'مسرد المفردات',
  },
  erreurs: {
    en: 'Find the mistakes',
    fr: 'Chasse aux erreurs',
    de: 'Fehlersuche',
    es: 'Busca los errores',
    it: 'Caccia all’errore',
    nl: 'Zoek de fouten',
    pt: 'Procura os erros',
    ar: 'ابحث عن الأخطاء',
  },
  carte: {
    en: 'Label the picture',
    fr: "Légende l'image",
    de: 'Beschrifte das Bild',
    es: 'Rotula la imagen',
    it: "Etichetta l'immagine",
    nl: 'Benoem de afbeelding',
    pt: 'Legenda a imagem',
    ar: 'سمِّ أجزاء الصورة',
  },
  hotspot: {
    en: 'Hotspot (click the area)',
    fr: 'Hotspot (cliquer sur la zone)',
    de: 'Hotspot (Bereich anklicken)',
    es: 'Hotspot (clic en la zona)',
    it: "Hotspot (clic sull'area)",
    nl: 'Hotspot (klik op het gebied)',
    pt: 'Hotspot (clique na área)',
    ar: 'انقر على المنطقة الصحيحة',
  },
  jct: {
    en: 'Type the labels',
    fr: 'Étiquettes à taper',
    de: 'Etiketten eintippen',
    es: 'Escribe las etiquetas',
    it: 'Digita le etichette',
    nl: 'Typ de labels',
    pt: 'Escreve as etiquetas',
    ar: 'اكتب التسميات',
  },
};


// The subtitle a page shows: a stock subtitle of the kind becomes the format's own name in the
// same language (`variante` null: the kind's own format keeps today's stock); a teacher's own
// is kept.
// Brazilian pupils get the European names but where their usage differs.
const BRESIL = { erreurs: 'Procure os erros', lignes: 'Coloque as linhas em ordem', jct: 'Digite as etiquetas', carte: 'Legende a imagem' };
for (const [variante, nom] of Object.entries(BRESIL)) NOMS[variante]['pt-BR'] = nom;

export function sousTitreFormat(type, variante, sousTitre) {
  if (typeof sousTitre !== 'string') return sousTitre;
  const n = normaliser(sousTitre);
  if (!n || !GENRES.includes(type) || (variante && !Object.hasOwn(NOMS, variante))) return sousTitre;
  const trouve = langueDuSousTitre(type, n);
  if (!trouve) return sousTitre;
  if (!variante) return trouve.stock;
  const noms = NOMS[variante];
  const code = Object.hasOwn(noms, trouve.code) ? trouve.code : trouve.code.split('-')[0];
  return Object.hasOwn(noms, code) ? noms[code] : sousTitre;
}

export default { sousTitreFormat, NOMS };
