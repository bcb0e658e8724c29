// The language a pupil page speaks: found from the exercise's own pupil texts, written into
// the page's root (lang, and dir for right-to-left scripts), and used for the few texts the
// page scripts hold themselves.
import { LISTE, textesLangue, estTexte, langueDesTextes, langueInterface, CONSIGNES_CARTE } from './langues.js';
import { textesDuContenu, langueDesContenus, langueReconnue } from './langue-contenu.js';
import { CONSIGNES_FORMATS } from './consignes-formats.js';

// Model key of each kind's section, and the configuration section its texts come from.
const SECTIONS = {
  jquiz: ['jq', 'jquiz'],
  jcloze: ['jc', 'jcloze'],
  jmatch: ['jm', 'jmatch'],
  jmm: ['jm', 'jmatch'],
  jmix: ['jx', 'jmix'],
  jcross: ['jw', 'jcross'],
  jtl: ['jtl', 'jtl'],
};

// Primary language subtags written right to left.
const DROITE_A_GAUCHE = new Set(['ar', 'he', 'fa', 'ur', 'yi', 'ps', 'dv', 'sd', 'ug', 'ckb']);

const aDesLettres = (v) => /\p{L}/u.test(v);
const net = (v) => String(v).trim();

// The language whose stock texts the exercise keeps the most, key for key; English, every
// file's starting point, loses ties. A file whose only stock texts are English ones (a
// teacher's own file, translated by hand, keeps the English of the keys left untouched) is
// judged by the words of its other texts; with no such text it stays English. Texts in no
// known language, or none at all, speak the interface language of the editor that makes it.
export function langueDuModele(modele, cle) {
  const [propre, section] = SECTIONS[cle] || [];
  const sec = (propre && modele && modele[propre]) || {};
  const g = (modele && modele.g) || {};
  let meilleure = null;
  let score = 0;
  let anglais = null;
  for (const [code] of LISTE) {
    let t;
    try {
      t = section ? textesLangue(code, section) : { sec: {}, g: textesLangue(code, 'global').g };
    } catch {
      continue;
    }
    if (code === 'en') anglais = t;
    let n = 0;
    for (const [lu, stock] of [[sec, t.sec], [g, t.g]]) {
      for (const [k, v] of Object.entries(lu)) {
        if (estTexte(k, v) && aDesLettres(v) && Object.hasOwn(stock, k) && net(stock[k]) === net(v)) n++;
      }
    }
    if (n > score || (n === score && n > 0 && meilleure === 'en')) {
      meilleure = code;
      score = n;
    }
  }
  if (meilleure && meilleure !== 'en') return meilleure;
  const propres = (lu, stock) => Object.fromEntries(Object.entries(lu).filter(([k, v]) =>
    !(stock && Object.hasOwn(stock, k) && net(stock[k]) === net(v))));
  const autres = [propres(sec, anglais && anglais.sec), propres(g, anglais && anglais.g)];
  const mots = langueDesTextes(...autres);
  if (mots) return mots;
  // Words of no known language, or no text at all: the editor's interface language.
  const inconnus = autres.some((lu) => Object.entries(lu).some(([k, v]) => estTexte(k, v) && aDesLettres(v)));
  if (meilleure && !inconnus) return meilleure;
  const i = langueInterface();
  return i && LISTE.some(([c]) => c === i) ? i : meilleure || 'en';
}

// The language of the page: the teacher's content's, told from its words; content too short
// or too mixed to tell speaks its stock texts' language.
// Stock texts in a language the words cannot tell are trusted; a regional variant of the
// language the words tell (pt-BR for pt) is kept, and so is a close neighbour that the words
// of a short text are often taken for (Croatian for Bosnian).
export function languePage(modele, cle) {
  const [propre] = SECTIONS[cle] || [cle];
  const stock = langueDuModele(modele, cle);
  if (stock !== 'en' && !langueReconnue(stock)) return stock;
  const mots = langueDesContenus(textesDuContenu(modele, ['g', propre, cle]));
  const base = stock.split('-')[0];
  return !mots || mots === base || (VOISINES[base] || []).includes(mots) ? stock : mots;
}

// Languages the identifier confuses on texts of a few lines, by the language of the stock texts.
const VOISINES = { hr: ['bs', 'sr'], sl: ['bs', 'sr', 'hr'] };

// Where the stock texts are in another language than the page's content, the elements that
// show them say so: buttons whose caption is a stock text, the stock subtitle and instructions.
export function marquerTextesStock(html, code, modele, cle) {
  const [propre] = SECTIONS[cle] || [cle];
  const stock = new Set();
  for (const sec of [modele && modele[propre], modele && modele.g]) {
    for (const [k, v] of Object.entries(sec || {})) if (estTexte(k, v) && aDesLettres(v)) stock.add(net(v));
  }
  if (stock.size === 0) return html;
  const lang = ` lang="${code}"`;
  const texte = (contenu) => net(String(contenu).replace(/<[^>]*>/g, '').replace(/&quot;/g, '"').replace(/&amp;/g, '&')
    .replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&#0?39;/g, "'"));
  // A stock text, or one the program wrote from it (an instruction with a sentence of its
  // own) whose words are the stock language's.
  const duStock = (t) => stock.has(t) || langueDesTextes({ instructions: t }) === code;
  const marquer = (tout, nom, attributs, contenu) =>
    // A control named in the page's language keeps it, whatever its caption.
    /\s(lang|aria-label)\s*=/i.test(attributs) || !(nom === 'button' ? stock.has(texte(contenu)) : duStock(texte(contenu)))
      ? tout : `<${nom}${attributs}${lang}>${contenu}</${nom}>`;
  // Buttons, and the one subtitle and instruction: a large page's other elements are not read.
  let page = String(html).replace(/<(button)\b([^>]*)>([^<]*(?:<(?!\/?button\b)[^<]*)*)<\/button>/gi, marquer)
    .replace(/<(h3)(\s[^>]*class="ExerciseSubtitle"[^>]*)>([\s\S]*?)<\/h3>/, marquer)
    .replace(/<(div)(\s[^>]*id="Instructions"[^>]*)>([^<]*(?:<(?!\/?div\b)[^<]*)*)<\/div>/, marquer);
  page = page.replace(/<input\b([^>]*\btype="(?:button|submit)"[^>]*)>/gi, (tout, attributs) => {
    const v = /\bvalue="([^"]*)"/i.exec(attributs);
    return v && !/\slang\s*=/i.test(attributs) && stock.has(texte(v[1])) ? `<input${attributs.replace(/\s*\/$/, '')}${lang}>` : tout;
  });
  // The page scripts mark what they write from stock texts after load (hp7showmessage.js_).
  return page.replace(/<html\b([^>]*)>/i, (tout, attributs) =>
    /\sdata-langue-stock\s*=/i.test(attributs) ? tout : `<html${attributs} data-langue-stock="${code}">`);
}

export const droiteAGauche = (code, g) =>
  DROITE_A_GAUCHE.has(String(code).split('-')[0].toLowerCase()) || String((g && g['process-for-rtl']) ?? '').trim() === '1';

// The root element gets the language and direction; the exercise's content becomes the
// page's main landmark.
export function poserLangue(html, code, rtl) {
  const racine = `<html lang="${code}"${rtl ? ' dir="rtl"' : ''}>`;
  let page = String(html).replace(/<html(\s[^>]*)?>/i, racine);
  const corps = /<body(\s[^>]*)?>/i.exec(page);
  const fin = page.toLowerCase().lastIndexOf('</body>');
  if (corps && fin > corps.index && !/<main[\s>]/i.test(page)) {
    const debut = corps.index + corps[0].length;
    page = page.slice(0, debut) + '\n<main>' + page.slice(debut, fin) + '</main>\n' + page.slice(fin);
  }
  return page;
}

// An exercise without a title gives its page the subtitle as title, else the program's name:
// a page is never named by nothing.
export function titrePage(html, modele, cle) {
  const page = String(html);
  if (!/<title>\s*<\/title>/i.test(page)) return page;
  const [propre] = SECTIONS[cle] || [];
  const sousTitre = String((propre && modele && modele[propre] && modele[propre]['exercise-subtitle']) ?? '')
    .replace(/<[^>]*>/g, '').trim();
  const texte = (sousTitre || 'Velmora').replace(/&(?![#\w]+;)/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  return page.replace(/<title>\s*<\/title>/i, () => '<title>' + texte + '</title>');
}

// Texts the page scripts hold themselves, by language; a language without them gets English.
const TEXTES = {
  en: {
    ligne: 'Line {0} of {1}: {2}',
    phrasePrec: 'Previous sentence', phraseSuiv: 'Next sentence', indiceGrille: 'Clue {0}',
    zoneTaper: 'Label of area {0}',
    imageCarte: 'The picture to label',
    trou: 'Gap {0} of {1}', indiceTrou: 'Clue for gap {0}',
    questionPrec: 'Previous question', questionSuiv: 'Next question',
    sombre: 'Dark mode', clair: 'Light mode',
    avant: 'Move “{0}” earlier', apres: 'Move “{0}” later', place: 'Place {0} of {1}, date {2}: {3}',
    espace: 'Turn the card over (space bar)', savais: 'I knew it (right arrow)', revoir: 'Again later (left arrow)', recommencer: 'Shuffle and start again',
    carte: 'Card {0}', zone: 'Zone {0}',
    monter: 'Move “{0}” up', descendre: 'Move “{0}” down',
    agrandir: 'Enlarge the picture', fermerImage: 'Close the picture',
  },
  fr: {
    ligne: 'Ligne {0} sur {1} : {2}',
    phrasePrec: 'Phrase précédente', phraseSuiv: 'Phrase suivante', indiceGrille: 'Définition {0}',
    zoneTaper: 'Étiquette de la zone {0}',
    imageCarte: 'L’image à légender',
    trou: 'Trou {0} sur {1}', indiceTrou: 'Indice du trou {0}',
    questionPrec: 'Question précédente', questionSuiv: 'Question suivante',
    sombre: 'Mode sombre', clair: 'Mode clair',
    avant: 'Déplacer « {0} » avant', apres: 'Déplacer « {0} » après', place: 'Place {0} sur {1}, date {2} : {3}',
    espace: 'Retourner la carte (barre d’espace)', savais: 'Je savais (flèche droite)', revoir: 'À revoir (flèche gauche)', recommencer: 'Mélanger et recommencer',
    carte: 'Carte {0}', zone: 'Zone {0}',
    monter: 'Monter « {0} »', descendre: 'Descendre « {0} »',
    agrandir: 'Agrandir l’image', fermerImage: 'Fermer l’image',
  },
  de: {
    ligne: 'Zeile {0} von {1}: {2}',
    phrasePrec: 'Vorheriger Satz', phraseSuiv: 'Nächster Satz', indiceGrille: 'Hinweis {0}',
    zoneTaper: 'Etikett für Bereich {0}',
    imageCarte: 'Das Bild zum Beschriften',
    trou: 'Lücke {0} von {1}', indiceTrou: 'Hinweis zu Lücke {0}',
    questionPrec: 'Vorherige Frage', questionSuiv: 'Nächste Frage',
    sombre: 'Dunkler Modus', clair: 'Heller Modus',
    avant: '„{0}“ nach vorn verschieben', apres: '„{0}“ nach hinten verschieben', place: 'Platz {0} von {1}, Datum {2}: {3}',
    espace: 'Karte umdrehen (Leertaste)', savais: 'Gewusst (Pfeil rechts)', revoir: 'Nochmal (Pfeil links)', recommencer: 'Mischen und neu beginnen',
    carte: 'Karte {0}', zone: 'Bereich {0}',
    monter: '„{0}“ nach oben', descendre: '„{0}“ nach unten',
    agrandir: 'Bild vergrößern', fermerImage: 'Bild schließen',
  },
  es: {
    ligne: 'Línea {0} de {1}: {2}',
    phrasePrec: 'Frase anterior', phraseSuiv: 'Frase siguiente', indiceGrille: 'Pista {0}',
    zoneTaper: 'Etiqueta de la zona {0}',
    imageCarte: 'La imagen que hay que rotular',
    trou: 'Hueco {0} de {1}', indiceTrou: 'Pista del hueco {0}',
    questionPrec: 'Pregunta anterior', questionSuiv: 'Pregunta siguiente',
    sombre: 'Modo oscuro', clair: 'Modo claro',
    avant: 'Mover «{0}» antes', apres: 'Mover «{0}» después', place: 'Lugar {0} de {1}, fecha {2}: {3}',
    espace: 'Dar la vuelta a la tarjeta (barra espaciadora)', savais: 'Lo sabía (flecha derecha)', revoir: 'Repasar (flecha izquierda)', recommencer: 'Mezclar y empezar de nuevo',
    carte: 'Tarjeta {0}', zone: 'Zona {0}',
    monter: 'Subir «{0}»', descendre: 'Bajar «{0}»',
    agrandir: 'Ampliar la imagen', fermerImage: 'Cerrar la imagen',
  },
  it: {
    ligne: 'Riga {0} di {1}: {2}',
    phrasePrec: 'Frase precedente', phraseSuiv: 'Frase successiva', indiceGrille: 'Definizione {0}',
    zoneTaper: 'Etichetta dell’area {0}',
    imageCarte: 'L’immagine da etichettare',
    trou: 'Spazio {0} di {1}', indiceTrou: 'Indizio per lo spazio {0}',
    questionPrec: 'Domanda precedente', questionSuiv: 'Domanda successiva',
    sombre: 'Modalità scura', clair: 'Modalità chiara',
    avant: 'Sposta «{0}» prima', apres: 'Sposta «{0}» dopo', place: 'Posto {0} di {1}, data {2}: {3}',
    espace: 'Gira la carta (barra spaziatrice)', savais: 'Lo sapevo (freccia destra)', revoir: 'Da ripassare (freccia sinistra)', recommencer: 'Mescola e ricomincia',
    carte: 'Carta {0}', zone: 'Zona {0}',
    monter: 'Sposta su «{0}»', descendre: 'Sposta giù «{0}»',
    agrandir: 'Ingrandisci l’immagine', fermerImage: 'Chiudi l’immagine',
  },
  nl: {
    ligne: 'Regel {0} van {1}: {2}',
    phrasePrec: 'Vorige zin', phraseSuiv: 'Volgende zin', indiceGrille: 'Omschrijving {0}',
    zoneTaper: 'Label van gebied {0}',
    imageCarte: 'De afbeelding om te benoemen',
    trou: 'Gat {0} van {1}', indiceTrou: 'Aanwijzing voor gat {0}',
    questionPrec: 'Vorige vraag', questionSuiv: 'Volgende vraag',
    sombre: 'Donkere modus', clair: 'Lichte modus',
    avant: '‘{0}’ naar voren', apres: '‘{0}’ naar achteren', place: 'Plaats {0} van {1}, datum {2}: {3}',
    espace: 'Kaart omdraaien (spatiebalk)', savais: 'Ik wist het (pijl rechts)', revoir: 'Nog eens (pijl links)', recommencer: 'Schudden en opnieuw beginnen',
    carte: 'Kaart {0}', zone: 'Gebied {0}',
    monter: '‘{0}’ omhoog', descendre: '‘{0}’ omlaag',
    agrandir: 'Afbeelding vergroten', fermerImage: 'Afbeelding sluiten',
  },
  pt: {
    ligne: 'Linha {0} de {1}: {2}',
    phrasePrec: 'Frase anterior', phraseSuiv: 'Frase seguinte', indiceGrille: 'Pista {0}',
    zoneTaper: 'Etiqueta da zona {0}',
    imageCarte: 'A imagem a legendar',
    trou: 'Espaço {0} de {1}', indiceTrou: 'Pista do espaço {0}',
    questionPrec: 'Pergunta anterior', questionSuiv: 'Pergunta seguinte',
    sombre: 'Modo escuro', clair: 'Modo claro',
    avant: 'Mover «{0}» para antes', apres: 'Mover «{0}» para depois', place: 'Lugar {0} de {1}, data {2}: {3}',
    espace: 'Virar o cartão (barra de espaço)', savais: 'Eu sabia (seta direita)', revoir: 'Rever (seta esquerda)', recommencer: 'Baralhar e recomeçar',
    carte: 'Cartão {0}', zone: 'Zona {0}',
    monter: 'Subir «{0}»', descendre: 'Descer «{0}»',
    agrandir: 'Ampliar a imagem', fermerImage: 'Fechar a imagem',
  },
  ar: {
    ligne: 'السطر {0} من {1}: {2}',
    phrasePrec: 'الجملة السابقة', phraseSuiv: 'الجملة التالية', indiceGrille: 'التعريف {0}',
    zoneTaper: 'تسمية المنطقة {0}',
    imageCarte: 'الصورة المطلوب تسمية أجزائها',
    trou: 'الفراغ {0} من {1}', indiceTrou: 'تلميح للفراغ {0}',
    questionPrec: 'السؤال السابق', questionSuiv: 'السؤال التالي',
    sombre: 'الوضع الداكن', clair: 'الوضع الفاتح',
    avant: 'انقل «{0}» إلى الأمام', apres: 'انقل «{0}» إلى الخلف', place: 'المكان {0} من {1}، التاريخ {2}: {3}',
    espace: 'اقلب البطاقة (مفتاح المسافة)', savais: 'كنت أعرف (السهم الأيمن)', revoir: 'للمراجعة (السهم الأيسر)', recommencer: 'اخلط وابدأ من جديد',
    carte: 'البطاقة {0}', zone: 'المنطقة {0}',
    monter: 'انقل «{0}» إلى الأعلى', descendre: 'انقل «{0}» إلى الأسفل',
    agrandir: 'كبّر الصورة', fermerImage: 'أغلق الصورة',
  },
};
TEXTES['pt-BR'] = { ...TEXTES.pt };

export const TEXTES_PAGE = TEXTES;

// The formats' stock instructions, in every pupil language: a map's is a pupil text the
// editors apply too, and lives with them.
const CONSIGNES = Object.fromEntries(Object.entries(CONSIGNES_FORMATS).map(([code, t]) =>
  [code, Object.hasOwn(CONSIGNES_CARTE, code) ? { ...t, consigneCarte: CONSIGNES_CARTE[code] } : t]));

// The language a page's own texts are taken in, from a table by language: the pupil
// language's, else the interface language's, English last; so a page never mixes English in
// where texts of either exist.
export function langueDisponible(code, table) {
  if (Object.hasOwn(table, code)) return code;
  const i = langueInterface();
  return i && Object.hasOwn(table, i) ? i : 'en';
}

// A page text in that language, {0}, {1}… filled in.
export function textePage(code, cle, ...valeurs) {
  // Instructions cover more languages than the page scripts' other texts.
  const table = Object.hasOwn(CONSIGNES.en, cle) ? CONSIGNES : TEXTES;
  const l = langueDisponible(code, table);
  const t = table[l][cle] || table.en[cle];
  return t.replace(/\{(\d)\}/g, (m, i) => String(valeurs[Number(i)] ?? m));
}

// The instruction a display variant shows: its own, in the page's language, when the
// exercise keeps a stock one of its kind (a teacher's own instruction stands).
export function consigneVariante(instructions, cleTexte, code, section = 'jmatch') {
  const v = net(instructions ?? '');
  // Any format's stock instruction in any language stands for the format's own.
  const stock = new Set();
  for (const t of Object.values(CONSIGNES)) for (const v of Object.values(t)) stock.add(net(v));
  for (const [c] of LISTE) {
    try {
      const i = textesLangue(c, section).sec.instructions;
      if (i) stock.add(net(i));
    } catch {
      // A language file that cannot be read adds nothing.
    }
  }
  stock.add('Match the items on the right to the items on the left.');
  return v === '' || stock.has(v) ? textePage(code, cleTexte) : instructions;
}
