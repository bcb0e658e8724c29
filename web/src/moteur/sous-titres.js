// Subtitle of a page built in a display variant with a name of its own: a kind's stock
// subtitle becomes the variant's name in the same language; a teacher's own is kept.

import { LISTE, textesLangue } from './langues.js';
import { texteTitre } from './entites.js';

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
    af: 'Woordsoek',
    ca: 'Sopa de lletres',
    da: 'Ordjagt',
    el: 'Κρυπτόλεξο',
    et: 'Sõnarägastik',
    eu: 'Letra-zopa',
    fi: 'Sanahaku',
    ga: 'Cuardach focal',
    hr: 'Osmosmjerka',
    hu: 'Szókereső',
    ko: '낱말 찾기',
    nb: 'Ordjakt',
    sl: 'Osmerosmerka',
    sq: 'Kërkim fjalësh',
    sv: 'Ordletning',
    tr: 'Kelime avı',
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
    af: 'Diktee',
    ca: 'Dictat',
    da: 'Diktat',
    el: 'Υπαγόρευση',
    et: 'Etteütlus',
    eu: 'Diktaketa',
    fi: 'Sanelu',
    ga: 'Deachtú',
    hr: 'Diktat',
    hu: 'Tollbamondás',
    ko: '받아쓰기',
    nb: 'Diktat',
    sl: 'Narek',
    sq: 'Diktim',
    sv: 'Diktamen',
    tr: 'Dikte',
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
    af: 'Flitskaarte',
    ca: 'Targetes de memòria',
    da: 'Huskekort',
    el: 'Κάρτες μελέτης',
    et: 'Õppekaardid',
    eu: 'Ikas-txartelak',
    fi: 'Muistikortit',
    ga: 'Cártaí foghlama',
    hr: 'Kartice za učenje',
    hu: 'Szókártyák',
    ko: '플래시카드',
    nb: 'Huskekort',
    sl: 'Učne kartice',
    sq: 'Kartela mësimi',
    sv: 'Övningskort',
    tr: 'Bilgi kartları',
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
    af: 'Sit die reëls in volgorde',
    ca: 'Ordena les línies',
    da: 'Sæt linjerne i rækkefølge',
    el: 'Βάλε τις γραμμές στη σειρά',
    et: 'Pane read õigesse järjekorda',
    eu: 'Ordenatu lerroak',
    fi: 'Järjestä rivit',
    ga: 'Cuir na línte in ord',
    hr: 'Složi retke redom',
    hu: 'Tedd sorba a sorokat',
    ko: '줄 순서 맞추기',
    nb: 'Sett linjene i riktig rekkefølge',
    sl: 'Razvrsti vrstice po vrsti',
    sq: 'Rendit rreshtat',
    sv: 'Sätt raderna i rätt ordning',
    tr: 'Satırları sıraya koy',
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
    af: 'Woordelys',
    ca: 'Glossari',
    da: 'Ordliste',
    el: 'Γλωσσάριο',
    et: 'Sõnastik',
    eu: 'Glosarioa',
    fi: 'Sanasto',
    ga: 'Gluais',
    hr: 'Pojmovnik',
    hu: 'Szószedet',
    ko: '용어 풀이',
    nb: 'Ordliste',
    sl: 'Slovarček',
    sq: 'Fjalorth',
    sv: 'Ordlista',
    tr: 'Sözlükçe',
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
    af: 'Soek die foute',
    ca: 'Troba els errors',
    da: 'Find fejlene',
    el: 'Βρες τα λάθη',
    et: 'Leia vead',
    eu: 'Aurkitu akatsak',
    fi: 'Etsi virheet',
    ga: 'Aimsigh na botúin',
    hr: 'Pronađi pogreške',
    hu: 'Keresd meg a hibákat',
    ko: '틀린 곳 찾기',
    nb: 'Finn feilene',
    sl: 'Poišči napake',
    sq: 'Gjej gabimet',
    sv: 'Hitta felen',
    tr: 'Hataları bul',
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
    af: 'Benoem die prent',
    ca: 'Etiqueta la imatge',
    da: 'Sæt navne på billedet',
    el: 'Ονόμασε τα μέρη της εικόνας',
    et: 'Nimeta pildi osad',
    eu: 'Etiketatu irudia',
    fi: 'Nimeä kuvan osat',
    ga: 'Lipéadaigh an pictiúr',
    hr: 'Označi sliku',
    hu: 'Nevezd meg a kép részeit',
    ko: '그림에 이름 붙이기',
    nb: 'Sett navn på bildet',
    sl: 'Označi sliko',
    sq: 'Emërto pjesët e figurës',
    sv: 'Sätt etiketter på bilden',
    tr: 'Resmin bölümlerini adlandır',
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
    af: 'Hotspot (klik op die gebied)',
    ca: 'Hotspot (fes clic a la zona)',
    da: 'Hotspot (klik på området)',
    el: 'Hotspot (πάτησε στην περιοχή)',
    et: 'Hotspot (klõpsa alal)',
    eu: 'Hotspot (egin klik eremuan)',
    fi: 'Hotspot (napsauta aluetta)',
    ga: 'Hotspot (cliceáil ar an limistéar)',
    hr: 'Hotspot (klikni na područje)',
    hu: 'Hotspot (kattints a területre)',
    ko: '핫스폿 (영역 누르기)',
    nb: 'Hotspot (klikk på området)',
    sl: 'Hotspot (klikni na območje)',
    sq: 'Hotspot (kliko zonën)',
    sv: 'Hotspot (klicka på området)',
    tr: 'Hotspot (alana tıkla)',
  },
  // The timeline has no stock subtitle: an untitled one is named by this.
  frise: {
    en: 'Timeline',
    fr: 'Frise chronologique',
    de: 'Zeitleiste',
    es: 'Línea del tiempo',
    it: 'Linea del tempo',
    nl: 'Tijdlijn',
    pt: 'Linha do tempo',
    ar: 'الخط الزمني',
    af: 'Tydlyn',
    ca: 'Línia del temps',
    da: 'Tidslinje',
    el: 'Χρονογραμμή',
    et: 'Ajajoon',
    eu: 'Denbora-lerroa',
    fi: 'Aikajana',
    ga: 'Amlíne',
    hr: 'Vremenska crta',
    hu: 'Idővonal',
    ko: '연표',
    nb: 'Tidslinje',
    sl: 'Časovni trak',
    sq: 'Vija kohore',
    sv: 'Tidslinje',
    tr: 'Zaman çizelgesi',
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
    af: 'Tik die etikette',
    ca: 'Escriu les etiquetes',
    da: 'Skriv etiketterne',
    el: 'Πληκτρολόγησε τις ετικέτες',
    et: 'Kirjuta sildid',
    eu: 'Idatzi etiketak',
    fi: 'Kirjoita nimilaput',
    ga: 'Clóscríobh na lipéid',
    hr: 'Upiši oznake',
    hu: 'Írd be a címkéket',
    ko: '이름표 입력하기',
    nb: 'Skriv inn merkelappene',
    sl: 'Vpiši oznake',
    sq: 'Shkruaj etiketat',
    sv: 'Skriv etiketterna',
    tr: 'Etiketleri yaz',
  },
};


// The subtitle a page shows: a stock subtitle of the kind becomes the format's own name in the
// same language (`variante` null: the kind's own format keeps today's stock); a teacher's own
// is kept.
// Brazilian pupils get the European names but where their usage differs.
const BRESIL = { erreurs: 'Procure os erros', lignes: 'Coloque as linhas em ordem', jct: 'Digite as etiquetas', carte: 'Legende a imagem', frise: 'Linha do tempo' };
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

// A format's name in one language: the Brazilian one, else the language's, else English.
export function nomFormat(variante, code) {
  const noms = NOMS[variante];
  const c = String(code ?? '');
  if (Object.hasOwn(noms, c)) return noms[c];
  return Object.hasOwn(noms, c.split('-')[0]) ? noms[c.split('-')[0]] : noms.en;
}

// A page's <title>, escaped: the teacher's title as text (markup dropped, as in the manifests),
// else the subtitle the page shows, else `nom`: what the tab and a screen reader announce
// names the format.
export function titreOnglet(titre, sousTitre, nom = '') {
  const texte = texteTitre(titre) || texteTitre(sousTitre) || String(nom ?? '');
  return texte.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

export default { sousTitreFormat, NOMS, nomFormat, titreOnglet };
