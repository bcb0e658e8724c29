// The language a pupil page speaks: found from the exercise's own pupil texts, written into
// the page's root (lang, and dir for right-to-left scripts), and used for the few texts the
// page scripts hold themselves.
import { LISTE, textesLangue, estTexte, langueDesTextes, langueInterface, CONSIGNES_CARTE } from './langues.js';
import { textesDuContenu, langueDesContenus, sensDesContenus, langueReconnue, contenuCourt } from './langue-contenu.js';
import { CONSIGNES_FORMATS } from './consignes-formats.js';
import { lireCfg, CHEMIN_BASE } from './defauts.js';
import { FichiersEnAttente } from './fichiers-virtuels.js';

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
// file's starting point, wins ties (a "Quiz" or an "OK" is in many languages). A file whose
// only stock texts are English ones (a teacher's own file, translated by hand, keeps the
// English of the keys left untouched) is judged by the words of its other texts, its title
// aside; with no such text it stays English. Texts in no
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
    if (n > score || (n === score && n > 0 && code === 'en')) {
      meilleure = code;
      score = n;
    }
  }
  if (meilleure && meilleure !== 'en') return meilleure;
  // The teacher's title, repeated as a subtitle, tells no language alone.
  const titre = net(String((modele && modele.titre) ?? '').replace(/<[^>]*>/g, ''));
  const propres = (lu, stock) => Object.fromEntries(Object.entries(lu).filter(([k, v]) =>
    !(stock && Object.hasOwn(stock, k) && net(stock[k]) === net(v)) && !(titre && net(v) === titre)));
  const autres = [propres(sec, anglais && anglais.sec), propres(g, anglais && anglais.g)];
  const mots = langueDesTextes(...autres);
  if (mots) return mots;
  // Words of no known language, or no text at all: the editor's interface language.
  const inconnus = autres.some((lu) => Object.entries(lu).some(([k, v]) => estTexte(k, v) && aDesLettres(v)));
  if (meilleure && !inconnus) return meilleure;
  const i = langueInterface();
  return i && LISTE.some(([c]) => c === i) ? i : meilleure || 'en';
}

// The base file's English texts of a kind, read once: the engine's files never change while a
// page runs.
const bases = new Map();
function textesBase(section) {
  if (!bases.has(section)) {
    let base = {};
    try {
      const cfg = lireCfg(CHEMIN_BASE);
      base = { ...(cfg.global || {}), ...((section && cfg[section]) || {}) };
    } catch (e) {
      // Files still on their way are waited for; without the base file, the English
      // language file alone tells the English texts.
      if (e instanceof FichiersEnAttente) throw e;
    }
    bases.set(section, base);
  }
  return bases.get(section);
}

// Each stock text's language. A text left as the English stock text is English, the stock
// default (a file partly translated by hand keeps the English of the keys left untouched);
// the others, the language's own and the teacher's own wording, are the file's stock
// language. `messages` is the language of most of the texts the page scripts write after
// load (all but the instruction and subtitle), the file's on a tie.
export function languesDesTextes(modele, cle) {
  const [propre, section] = SECTIONS[cle] || [];
  const stock = langueDuModele(modele, cle);
  const lus = [(propre && modele && modele[propre]) || {}, (modele && modele.g) || {}];
  const lire = (code) => {
    try {
      const t = section ? textesLangue(code, section) : { sec: {}, g: textesLangue(code, 'global').g };
      return [t.sec, t.g];
    } catch {
      return [{}, {}];
    }
  };
  const propres = lire(stock);
  const anglais = lire('en');
  const base = textesBase(section);
  const egal = (table, k, t) => Object.hasOwn(table, k) && net(table[k]) === t;
  const textes = new Map();
  const comptes = new Map();
  lus.forEach((lu, i) => {
    for (const [k, v] of Object.entries(lu)) {
      if (!estTexte(k, v) || !aDesLettres(v)) continue;
      const t = net(v);
      const code = stock !== 'en' && !egal(propres[i], k, t) && (egal(anglais[i], k, t) || egal(base, k, t)) ? 'en' : stock;
      if (!textes.has(t) || code === stock) textes.set(t, code);
      if (!['instructions', 'exercise-subtitle'].includes(k)) comptes.set(code, (comptes.get(code) || 0) + 1);
    }
  });
  let messages = stock;
  for (const [code, n] of comptes) if (n > (comptes.get(messages) || 0)) messages = code;
  return { stock, textes, messages };
}

// The language and direction of the page: the teacher's content's, its language told from its
// words; content too short or too mixed to tell speaks its stock texts' language. The
// direction is the content's letters' (French words under Arabic stock texts run left to
// right), the language's without a letter; the teacher's right-to-left setting turns any page.
// Stock texts in a language the words cannot tell are trusted; a regional variant of the
// language the words tell (pt-BR for pt) is kept, and so is a close neighbour that the words
// of a short text are often taken for (Croatian for Bosnian).
export function languesPage(modele, cle) {
  const [propre] = SECTIONS[cle] || [cle];
  const stock = langueDuModele(modele, cle);
  const contenu = textesDuContenu(modele, ['g', propre, cle]);
  let langue = stock;
  if (stock === 'en' || langueReconnue(stock)) {
    const [titre] = textesDuContenu({ titre: modele && modele.titre }, []);
    const mots = langueDesContenus(contenu, titre);
    const base = stock.split('-')[0];
    const voisines = [...(VOISINES[base] || []), ...(contenuCourt(contenu) ? VOISINES_COURTES.find((v) => v.includes(base)) || [] : [])];
    if (mots && mots !== base && !voisines.includes(mots)) langue = mots;
  }
  const g = (modele && modele.g) || {};
  const sens = droiteAGauche('', g) ? 'rtl' : sensDesContenus(contenu) || sensDe(langue);
  return { langue, sens, stock };
}

export const languePage = (modele, cle) => languesPage(modele, cle).langue;

// Languages the identifier confuses on texts of a few lines, by the language of the stock texts.
const VOISINES = { hr: ['bs', 'sr'], sl: ['bs', 'sr', 'hr'] };
// Those it confuses on a few words (Swedish place names taken for Danish): short content told
// as a neighbour of the stock texts' language speaks theirs.
const VOISINES_COURTES = [['da', 'nb', 'sv'], ['es', 'ca', 'pt', 'it'], ['nl', 'de', 'af'], ['fi', 'et'], ['hr', 'bs', 'sr', 'sl']];

export const sensDe = (code) => (DROITE_A_GAUCHE.has(String(code).split('-')[0].toLowerCase()) ? 'rtl' : 'ltr');

// The attributes an element in language `code` (running `propre`) needs inside an element in
// `langue` running `sens`: its language where it differs, and its direction where that differs.
export function attributsLangue(code, langue, sens, propre = sensDe(code)) {
  return (code !== langue ? ` lang="${code}"` : '') + (propre !== sens ? ` dir="${propre}"` : '');
}

// The elements that show stock texts in another language or direction than the page's say
// theirs: buttons whose caption is a stock text, the stock subtitle and instructions. The
// root names the language (and direction) of the messages the page scripts write later.
export function marquerTextesStock(html, langue, sens, modele, cle) {
  const { textes, messages } = languesDesTextes(modele, cle);
  if (textes.size === 0) return html;
  // The teacher's right-to-left setting turns the stock texts too.
  const tourne = droiteAGauche('', modele && modele.g);
  const sensTexte = (code) => (tourne ? 'rtl' : sensDe(code));
  const marques = (code) => attributsLangue(code, langue, sens, sensTexte(code));
  const texte = (contenu) => net(String(contenu).replace(/<[^>]*>/g, '').replace(/&quot;/g, '"').replace(/&amp;/g, '&')
    .replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&#0?39;/g, "'"));
  // A stock text, or one the program wrote from it (an instruction with a sentence of its
  // own) whose words are a stock language's.
  const langueDe = (t, bouton) => {
    if (textes.has(t)) return textes.get(t);
    if (bouton) return null;
    for (const [code, table] of Object.entries(CONSIGNES)) if (Object.values(table).some((v) => net(v) === t)) return code;
    const mots = langueDesTextes({ instructions: t });
    return mots && [...textes.values()].includes(mots) ? mots : null;
  };
  const marquer = (tout, nom, attributs, contenu) => {
    // A control named in the page's language keeps it, whatever its caption.
    if (/\s(lang|dir|aria-label)\s*=/i.test(attributs)) return tout;
    const code = langueDe(texte(contenu), nom === 'button');
    const ajout = code ? marques(code) : '';
    return ajout ? `<${nom}${attributs}${ajout}>${contenu}</${nom}>` : tout;
  };
  // Buttons, and the one subtitle and instruction: a large page's other elements are not read.
  let page = String(html).replace(/<(button)\b([^>]*)>([^<]*(?:<(?!\/?button\b)[^<]*)*)<\/button>/gi, marquer)
    .replace(/<(h3)(\s[^>]*class="ExerciseSubtitle"[^>]*)>([\s\S]*?)<\/h3>/, marquer)
    .replace(/<(div)(\s[^>]*id="Instructions"[^>]*)>([^<]*(?:<(?!\/?div\b)[^<]*)*)<\/div>/, marquer);
  page = page.replace(/<input\b([^>]*\btype="(?:button|submit)"[^>]*)>/gi, (tout, attributs) => {
    const v = /\bvalue="([^"]*)"/i.exec(attributs);
    const code = v && !/\s(lang|dir)\s*=/i.test(attributs) ? textes.get(texte(v[1])) : null;
    const ajout = code ? marques(code) : '';
    return ajout ? `<input${attributs.replace(/\s*\/$/, '')}${ajout}>` : tout;
  });
  // The page scripts mark what they write from stock texts after load (hp7showmessage.js_).
  if (!marques(messages)) return page;
  const donnees = ` data-langue-stock="${messages}"` + (sensTexte(messages) !== sens ? ` data-sens-stock="${sensTexte(messages)}"` : '');
  return page.replace(/<html\b([^>]*)>/i, (tout, attributs) =>
    /\sdata-langue-stock\s*=/i.test(attributs) ? tout : `<html${attributs}${donnees}>`);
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

// Texts the page scripts hold themselves, by pupil language.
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
  af: {
    ligne: 'Reël {0} van {1}: {2}',
    phrasePrec: 'Vorige sin', phraseSuiv: 'Volgende sin', indiceGrille: 'Leidraad {0}',
    zoneTaper: 'Etiket van gebied {0}',
    imageCarte: 'Die prent om te benoem',
    trou: 'Spasie {0} van {1}', indiceTrou: 'Leidraad vir spasie {0}',
    questionPrec: 'Vorige vraag', questionSuiv: 'Volgende vraag',
    sombre: 'Donker modus', clair: 'Ligte modus',
    avant: 'Skuif “{0}” vroeër', apres: 'Skuif “{0}” later', place: 'Plek {0} van {1}, datum {2}: {3}',
    espace: 'Draai die kaart om (spasiebalk)', savais: 'Ek het dit geweet (regterpyl)', revoir: 'Later weer (linkerpyl)', recommencer: 'Skommel en begin weer',
    carte: 'Kaart {0}', zone: 'Gebied {0}',
    monter: 'Skuif “{0}” op', descendre: 'Skuif “{0}” af',
    agrandir: 'Vergroot die prent', fermerImage: 'Maak die prent toe',
  },
  ca: {
    ligne: 'Línia {0} de {1}: {2}',
    phrasePrec: 'Frase anterior', phraseSuiv: 'Frase següent', indiceGrille: 'Pista {0}',
    zoneTaper: 'Etiqueta de la zona {0}',
    imageCarte: 'La imatge per etiquetar',
    trou: 'Buit {0} de {1}', indiceTrou: 'Pista del buit {0}',
    questionPrec: 'Pregunta anterior', questionSuiv: 'Pregunta següent',
    sombre: 'Mode fosc', clair: 'Mode clar',
    avant: 'Mou «{0}» abans', apres: 'Mou «{0}» després', place: 'Lloc {0} de {1}, data {2}: {3}',
    espace: 'Gira la targeta (barra espaiadora)', savais: 'Ho sabia (fletxa dreta)', revoir: 'Per repassar (fletxa esquerra)', recommencer: 'Barreja i torna a començar',
    carte: 'Targeta {0}', zone: 'Zona {0}',
    monter: 'Puja «{0}»', descendre: 'Baixa «{0}»',
    agrandir: 'Amplia la imatge', fermerImage: 'Tanca la imatge',
  },
  da: {
    ligne: 'Linje {0} af {1}: {2}',
    phrasePrec: 'Forrige sætning', phraseSuiv: 'Næste sætning', indiceGrille: 'Ledetråd {0}',
    zoneTaper: 'Etiket til område {0}',
    imageCarte: 'Billedet, der skal sættes navne på',
    trou: 'Hul {0} af {1}', indiceTrou: 'Ledetråd til hul {0}',
    questionPrec: 'Forrige spørgsmål', questionSuiv: 'Næste spørgsmål',
    sombre: 'Mørk tilstand', clair: 'Lys tilstand',
    avant: 'Flyt »{0}« tidligere', apres: 'Flyt »{0}« senere', place: 'Plads {0} af {1}, dato {2}: {3}',
    espace: 'Vend kortet (mellemrumstasten)', savais: 'Det vidste jeg (højre pil)', revoir: 'Igen senere (venstre pil)', recommencer: 'Bland og start forfra',
    carte: 'Kort {0}', zone: 'Område {0}',
    monter: 'Flyt »{0}« op', descendre: 'Flyt »{0}« ned',
    agrandir: 'Forstør billedet', fermerImage: 'Luk billedet',
  },
  el: {
    ligne: 'Γραμμή {0} από {1}: {2}',
    phrasePrec: 'Προηγούμενη πρόταση', phraseSuiv: 'Επόμενη πρόταση', indiceGrille: 'Ορισμός {0}',
    zoneTaper: 'Ετικέτα της περιοχής {0}',
    imageCarte: 'Η εικόνα που χρειάζεται ετικέτες',
    trou: 'Κενό {0} από {1}', indiceTrou: 'Βοήθεια για το κενό {0}',
    questionPrec: 'Προηγούμενη ερώτηση', questionSuiv: 'Επόμενη ερώτηση',
    sombre: 'Σκούρο θέμα', clair: 'Φωτεινό θέμα',
    avant: 'Μετακίνησε το «{0}» νωρίτερα', apres: 'Μετακίνησε το «{0}» αργότερα', place: 'Θέση {0} από {1}, ημερομηνία {2}: {3}',
    espace: 'Γύρισε την κάρτα (πλήκτρο διαστήματος)', savais: 'Το ήξερα (δεξί βέλος)', revoir: 'Ξανά αργότερα (αριστερό βέλος)', recommencer: 'Ανακάτεψε και ξεκίνα από την αρχή',
    carte: 'Κάρτα {0}', zone: 'Περιοχή {0}',
    monter: 'Μετακίνησε το «{0}» πάνω', descendre: 'Μετακίνησε το «{0}» κάτω',
    agrandir: 'Μεγέθυνε την εικόνα', fermerImage: 'Κλείσε την εικόνα',
  },
  et: {
    ligne: 'Rida {0}/{1}: {2}',
    phrasePrec: 'Eelmine lause', phraseSuiv: 'Järgmine lause', indiceGrille: 'Vihje {0}',
    zoneTaper: 'Ala {0} silt',
    imageCarte: 'Pilt, millele tuleb sildid panna',
    trou: 'Lünk {0}/{1}', indiceTrou: 'Lünga {0} vihje',
    questionPrec: 'Eelmine küsimus', questionSuiv: 'Järgmine küsimus',
    sombre: 'Tume režiim', clair: 'Hele režiim',
    avant: 'Tõsta „{0}“ varasemaks', apres: 'Tõsta „{0}“ hilisemaks', place: 'Koht {0}/{1}, kuupäev {2}: {3}',
    espace: 'Pööra kaart ümber (tühikuklahv)', savais: 'Teadsin (nool paremale)', revoir: 'Hiljem uuesti (nool vasakule)', recommencer: 'Sega ja alusta uuesti',
    carte: 'Kaart {0}', zone: 'Ala {0}',
    monter: 'Tõsta „{0}“ üles', descendre: 'Tõsta „{0}“ alla',
    agrandir: 'Suurenda pilti', fermerImage: 'Sulge pilt',
  },
  eu: {
    ligne: '{0}. lerroa ({1} guztira): {2}',
    phrasePrec: 'Aurreko esaldia', phraseSuiv: 'Hurrengo esaldia', indiceGrille: '{0}. pista',
    zoneTaper: '{0}. eremuaren etiketa',
    imageCarte: 'Etiketatu beharreko irudia',
    trou: '{0}. hutsunea ({1} guztira)', indiceTrou: '{0}. hutsunearen pista',
    questionPrec: 'Aurreko galdera', questionSuiv: 'Hurrengo galdera',
    sombre: 'Modu iluna', clair: 'Modu argia',
    avant: 'Eraman «{0}» lehenago', apres: 'Eraman «{0}» geroago', place: '{0}. lekua ({1} guztira), data {2}: {3}',
    espace: 'Eman buelta txartelari (zuriune-tekla)', savais: 'Banekien (eskuin-gezia)', revoir: 'Geroago berriro (ezker-gezia)', recommencer: 'Nahastu eta hasi berriro',
    carte: '{0}. txartela', zone: '{0}. eremua',
    monter: 'Igo «{0}»', descendre: 'Jaitsi «{0}»',
    agrandir: 'Handitu irudia', fermerImage: 'Itxi irudia',
  },
  fi: {
    ligne: 'Rivi {0}/{1}: {2}',
    phrasePrec: 'Edellinen lause', phraseSuiv: 'Seuraava lause', indiceGrille: 'Vihje {0}',
    zoneTaper: 'Alueen {0} nimi',
    imageCarte: 'Kuva, johon lisätään nimet',
    trou: 'Aukko {0}/{1}', indiceTrou: 'Aukon {0} vihje',
    questionPrec: 'Edellinen kysymys', questionSuiv: 'Seuraava kysymys',
    sombre: 'Tumma tila', clair: 'Vaalea tila',
    avant: 'Siirrä ”{0}” aiemmaksi', apres: 'Siirrä ”{0}” myöhemmäksi', place: 'Paikka {0}/{1}, päivämäärä {2}: {3}',
    espace: 'Käännä kortti (välilyönti)', savais: 'Tiesin (oikea nuoli)', revoir: 'Uudelleen myöhemmin (vasen nuoli)', recommencer: 'Sekoita ja aloita alusta',
    carte: 'Kortti {0}', zone: 'Alue {0}',
    monter: 'Siirrä ”{0}” ylös', descendre: 'Siirrä ”{0}” alas',
    agrandir: 'Suurenna kuva', fermerImage: 'Sulje kuva',
  },
  ga: {
    ligne: 'Líne {0} as {1}: {2}',
    phrasePrec: 'An abairt roimhe seo', phraseSuiv: 'An chéad abairt eile', indiceGrille: 'Leid {0}',
    zoneTaper: 'Lipéad limistéir {0}',
    imageCarte: 'An pictiúr le lipéadú',
    trou: 'Bearna {0} as {1}', indiceTrou: 'Leid do bhearna {0}',
    questionPrec: 'An cheist roimhe seo', questionSuiv: 'An chéad cheist eile',
    sombre: 'Mód dorcha', clair: 'Mód geal',
    avant: 'Bog “{0}” níos luaithe', apres: 'Bog “{0}” níos déanaí', place: 'Áit {0} as {1}, dáta {2}: {3}',
    espace: 'Iompaigh an cárta (spásbharra)', savais: 'Bhí a fhios agam (saighead dheas)', revoir: 'Arís ar ball (saighead chlé)', recommencer: 'Meascáil agus tosaigh arís',
    carte: 'Cárta {0}', zone: 'Limistéar {0}',
    monter: 'Bog “{0}” suas', descendre: 'Bog “{0}” síos',
    agrandir: 'Méadaigh an pictiúr', fermerImage: 'Dún an pictiúr',
  },
  hr: {
    ligne: 'Redak {0} od {1}: {2}',
    phrasePrec: 'Prethodna rečenica', phraseSuiv: 'Sljedeća rečenica', indiceGrille: 'Pitanje {0}',
    zoneTaper: 'Oznaka područja {0}',
    imageCarte: 'Slika koju treba označiti',
    trou: 'Praznina {0} od {1}', indiceTrou: 'Pomoć za prazninu {0}',
    questionPrec: 'Prethodno pitanje', questionSuiv: 'Sljedeće pitanje',
    sombre: 'Tamni način', clair: 'Svijetli način',
    avant: 'Pomakni „{0}” ranije', apres: 'Pomakni „{0}” kasnije', place: 'Mjesto {0} od {1}, datum {2}: {3}',
    espace: 'Okreni karticu (razmaknica)', savais: 'Znam (strelica desno)', revoir: 'Ponovno kasnije (strelica lijevo)', recommencer: 'Promiješaj i počni ispočetka',
    carte: 'Kartica {0}', zone: 'Područje {0}',
    monter: 'Pomakni „{0}” gore', descendre: 'Pomakni „{0}” dolje',
    agrandir: 'Povećaj sliku', fermerImage: 'Zatvori sliku',
  },
  hu: {
    ligne: '{0}/{1}. sor: {2}',
    phrasePrec: 'Előző mondat', phraseSuiv: 'Következő mondat', indiceGrille: '{0}. meghatározás',
    zoneTaper: 'A(z) {0}. terület felirata',
    imageCarte: 'A feliratozandó kép',
    trou: 'Hiányzó rész: {0}/{1}', indiceTrou: 'Segítség a(z) {0}. hiányzó részhez',
    questionPrec: 'Előző kérdés', questionSuiv: 'Következő kérdés',
    sombre: 'Sötét mód', clair: 'Világos mód',
    avant: '„{0}” előrébb helyezése', apres: '„{0}” hátrébb helyezése', place: '{0}/{1}. hely, dátum {2}: {3}',
    espace: 'A kártya megfordítása (szóköz)', savais: 'Tudtam (jobbra nyíl)', revoir: 'Később újra (balra nyíl)', recommencer: 'Keverés és újrakezdés',
    carte: '{0}. kártya', zone: '{0}. terület',
    monter: '„{0}” feljebb', descendre: '„{0}” lejjebb',
    agrandir: 'A kép nagyítása', fermerImage: 'A kép bezárása',
  },
  ko: {
    ligne: '{1}줄 중 {0}번째 줄: {2}',
    phrasePrec: '이전 문장', phraseSuiv: '다음 문장', indiceGrille: '열쇠 {0}',
    zoneTaper: '{0}번 영역의 이름표',
    imageCarte: '이름표를 붙일 그림',
    trou: '빈칸 {0}/{1}', indiceTrou: '{0}번 빈칸의 힌트',
    questionPrec: '이전 문제', questionSuiv: '다음 문제',
    sombre: '어두운 모드', clair: '밝은 모드',
    avant: '“{0}” 앞으로 옮기기', apres: '“{0}” 뒤로 옮기기', place: '{1}곳 중 {0}번째 자리, 날짜 {2}: {3}',
    espace: '카드 뒤집기 (스페이스바)', savais: '알고 있었어요 (오른쪽 화살표)', revoir: '나중에 다시 (왼쪽 화살표)', recommencer: '섞어서 다시 시작',
    carte: '카드 {0}', zone: '영역 {0}',
    monter: '“{0}” 위로 옮기기', descendre: '“{0}” 아래로 옮기기',
    agrandir: '그림 크게 보기', fermerImage: '그림 닫기',
  },
  nb: {
    ligne: 'Linje {0} av {1}: {2}',
    phrasePrec: 'Forrige setning', phraseSuiv: 'Neste setning', indiceGrille: 'Ledetråd {0}',
    zoneTaper: 'Merkelapp for område {0}',
    imageCarte: 'Bildet som skal merkes',
    trou: 'Hull {0} av {1}', indiceTrou: 'Ledetråd til hull {0}',
    questionPrec: 'Forrige spørsmål', questionSuiv: 'Neste spørsmål',
    sombre: 'Mørk modus', clair: 'Lys modus',
    avant: 'Flytt «{0}» tidligere', apres: 'Flytt «{0}» senere', place: 'Plass {0} av {1}, dato {2}: {3}',
    espace: 'Snu kortet (mellomromstasten)', savais: 'Det visste jeg (høyre pil)', revoir: 'Igjen senere (venstre pil)', recommencer: 'Stokk og begynn på nytt',
    carte: 'Kort {0}', zone: 'Område {0}',
    monter: 'Flytt «{0}» opp', descendre: 'Flytt «{0}» ned',
    agrandir: 'Forstørr bildet', fermerImage: 'Lukk bildet',
  },
  sl: {
    ligne: 'Vrstica {0} od {1}: {2}',
    phrasePrec: 'Prejšnja poved', phraseSuiv: 'Naslednja poved', indiceGrille: 'Opis {0}',
    zoneTaper: 'Oznaka območja {0}',
    imageCarte: 'Slika, ki jo je treba označiti',
    trou: 'Vrzel {0} od {1}', indiceTrou: 'Namig za vrzel {0}',
    questionPrec: 'Prejšnje vprašanje', questionSuiv: 'Naslednje vprašanje',
    sombre: 'Temni način', clair: 'Svetli način',
    avant: 'Premakni »{0}« prej', apres: 'Premakni »{0}« pozneje', place: 'Mesto {0} od {1}, datum {2}: {3}',
    espace: 'Obrni kartico (preslednica)', savais: 'Vem (puščica desno)', revoir: 'Znova pozneje (puščica levo)', recommencer: 'Premešaj in začni znova',
    carte: 'Kartica {0}', zone: 'Območje {0}',
    monter: 'Premakni »{0}« gor', descendre: 'Premakni »{0}« dol',
    agrandir: 'Povečaj sliko', fermerImage: 'Zapri sliko',
  },
  sq: {
    ligne: 'Rreshti {0} nga {1}: {2}',
    phrasePrec: 'Fjalia e mëparshme', phraseSuiv: 'Fjalia tjetër', indiceGrille: 'Përkufizimi {0}',
    zoneTaper: 'Etiketa e zonës {0}',
    imageCarte: 'Figura që duhet etiketuar',
    trou: 'Vendi bosh {0} nga {1}', indiceTrou: 'Ndihmë për vendin bosh {0}',
    questionPrec: 'Pyetja e mëparshme', questionSuiv: 'Pyetja tjetër',
    sombre: 'Modaliteti i errët', clair: 'Modaliteti i çelët',
    avant: 'Zhvendos «{0}» më herët', apres: 'Zhvendos «{0}» më vonë', place: 'Vendi {0} nga {1}, data {2}: {3}',
    espace: 'Ktheje kartelën (tasti i hapësirës)', savais: 'E dija (shigjeta djathtas)', revoir: 'Përsëri më vonë (shigjeta majtas)', recommencer: 'Përziej dhe fillo nga e para',
    carte: 'Kartela {0}', zone: 'Zona {0}',
    monter: 'Zhvendos «{0}» lart', descendre: 'Zhvendos «{0}» poshtë',
    agrandir: 'Zmadho figurën', fermerImage: 'Mbyll figurën',
  },
  sv: {
    ligne: 'Rad {0} av {1}: {2}',
    phrasePrec: 'Föregående mening', phraseSuiv: 'Nästa mening', indiceGrille: 'Ledtråd {0}',
    zoneTaper: 'Etikett för område {0}',
    imageCarte: 'Bilden som ska märkas',
    trou: 'Lucka {0} av {1}', indiceTrou: 'Ledtråd till lucka {0}',
    questionPrec: 'Föregående fråga', questionSuiv: 'Nästa fråga',
    sombre: 'Mörkt läge', clair: 'Ljust läge',
    avant: 'Flytta ”{0}” tidigare', apres: 'Flytta ”{0}” senare', place: 'Plats {0} av {1}, datum {2}: {3}',
    espace: 'Vänd kortet (mellanslag)', savais: 'Det kunde jag (högerpil)', revoir: 'Igen senare (vänsterpil)', recommencer: 'Blanda och börja om',
    carte: 'Kort {0}', zone: 'Område {0}',
    monter: 'Flytta ”{0}” uppåt', descendre: 'Flytta ”{0}” nedåt',
    agrandir: 'Förstora bilden', fermerImage: 'Stäng bilden',
  },
  tr: {
    ligne: 'Satır {0}/{1}: {2}',
    phrasePrec: 'Önceki cümle', phraseSuiv: 'Sonraki cümle', indiceGrille: 'İpucu {0}',
    zoneTaper: '{0}. alanın etiketi',
    imageCarte: 'Etiketlenecek resim',
    trou: 'Boşluk {0}/{1}', indiceTrou: '{0}. boşluğun ipucu',
    questionPrec: 'Önceki soru', questionSuiv: 'Sonraki soru',
    sombre: 'Koyu mod', clair: 'Açık mod',
    avant: '“{0}” öğesini öne taşı', apres: '“{0}” öğesini arkaya taşı', place: 'Yer {0}/{1}, tarih {2}: {3}',
    espace: 'Kartı çevir (boşluk tuşu)', savais: 'Biliyordum (sağ ok)', revoir: 'Sonra tekrar (sol ok)', recommencer: 'Karıştır ve yeniden başla',
    carte: 'Kart {0}', zone: 'Alan {0}',
    monter: '“{0}” öğesini yukarı taşı', descendre: '“{0}” öğesini aşağı taşı',
    agrandir: 'Resmi büyüt', fermerImage: 'Resmi kapat',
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

// The instruction a display variant shows: its own, in the stock texts' language (`code`),
// when the exercise keeps a stock one of its kind (a teacher's own instruction stands).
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
