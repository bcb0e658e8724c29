// The Finish warnings of the formats whose pupil leaves something else unfinished than their
// kind's (words to find, mistakes to find or correct, lines or cards to put in place, a
// timeline to read), by language: every pupil language has each of them.
import { LISTE, textesLangue } from './langues.js';

export const AVERTISSEMENTS_FORMATS = {
  en: {
    motsMeles: '[n] word(s) not found yet: they will count 0. Click again to finish.',
    erreurs: '[n] mistake(s) not found yet: they will count 0. Click again to finish.',
    corriger: '[n] mistake(s) not found or not corrected yet: they will count 0. Click again to finish.',
    lignes: 'Lines that are not in their right place will count 0. Click again to finish.',
    frise: 'Cards that are not in front of their right date will count 0. Click again to finish.',
    decouverte: 'Have you read the whole timeline? Click again to finish.',
  },
  fr: {
    motsMeles: '[n] mot(s) pas encore trouvé(s) : ils compteront 0. Cliquez encore pour terminer.',
    erreurs: '[n] erreur(s) pas encore trouvée(s) : elles compteront 0. Cliquez encore pour terminer.',
    corriger: '[n] erreur(s) pas encore trouvée(s) ou corrigée(s) : elles compteront 0. Cliquez encore pour terminer.',
    lignes: 'Les lignes qui ne sont pas à leur place compteront 0. Cliquez encore pour terminer.',
    frise: 'Les cartes qui ne sont pas devant leur date compteront 0. Clique encore pour terminer.',
    decouverte: 'As-tu lu toute la frise ? Clique encore pour terminer.',
  },
  de: {
    motsMeles: '[n] Wort/Wörter noch nicht gefunden: Sie zählen 0. Klicke noch einmal, um zu beenden.',
    erreurs: '[n] Fehler noch nicht gefunden: Sie zählen 0. Klicke noch einmal, um zu beenden.',
    corriger: '[n] Fehler noch nicht gefunden oder verbessert: Sie zählen 0. Klicke noch einmal, um zu beenden.',
    lignes: 'Zeilen, die nicht an ihrem richtigen Platz stehen, zählen 0. Klicke noch einmal, um zu beenden.',
    frise: 'Karten, die nicht vor ihrem richtigen Datum liegen, zählen 0. Klicke noch einmal, um zu beenden.',
    decouverte: 'Hast du die ganze Zeitleiste gelesen? Klicke noch einmal, um zu beenden.',
  },
  es: {
    motsMeles: '[n] palabra(s) sin encontrar: contarán 0. Haz clic otra vez para terminar.',
    erreurs: '[n] error(es) sin encontrar: contarán 0. Haz clic otra vez para terminar.',
    corriger: '[n] error(es) sin encontrar o sin corregir: contarán 0. Haz clic otra vez para terminar.',
    lignes: 'Las líneas que no estén en su sitio contarán 0. Haz clic otra vez para terminar.',
    frise: 'Las tarjetas que no estén delante de su fecha contarán 0. Haz clic de nuevo para terminar.',
    decouverte: '¿Has leído toda la línea del tiempo? Haz clic de nuevo para terminar.',
  },
  it: {
    motsMeles: '[n] parola/e non ancora trovata/e: varranno 0. Clicca di nuovo per terminare.',
    erreurs: '[n] errore/i non ancora trovato/i: varranno 0. Clicca di nuovo per terminare.',
    corriger: '[n] errore/i non ancora trovato/i o corretto/i: varranno 0. Clicca di nuovo per terminare.',
    lignes: 'Le righe che non sono al loro posto varranno 0. Clicca di nuovo per terminare.',
    frise: 'Le schede che non sono davanti alla loro data varranno 0. Fai clic di nuovo per terminare.',
    decouverte: 'Hai letto tutta la linea del tempo? Fai clic di nuovo per terminare.',
  },
  nl: {
    motsMeles: '[n] woord(en) nog niet gevonden: die tellen als 0. Klik nog een keer om af te ronden.',
    erreurs: '[n] fout(en) nog niet gevonden: die tellen als 0. Klik nog een keer om af te ronden.',
    corriger: '[n] fout(en) nog niet gevonden of verbeterd: die tellen als 0. Klik nog een keer om af te ronden.',
    lignes: 'Regels die niet op hun juiste plaats staan, tellen als 0. Klik nog een keer om af te ronden.',
    frise: 'Kaarten die niet bij hun juiste datum staan, tellen 0 mee. Klik nog eens om af te ronden.',
    decouverte: 'Heb je de hele tijdlijn gelezen? Klik nog eens om af te ronden.',
  },
  pt: {
    motsMeles: '[n] palavra(s) ainda por encontrar: vão contar 0. Clica outra vez para terminar.',
    erreurs: '[n] erro(s) ainda por encontrar: vão contar 0. Clica outra vez para terminar.',
    corriger: '[n] erro(s) ainda por encontrar ou por corrigir: vão contar 0. Clica outra vez para terminar.',
    lignes: 'As linhas que não estiverem no seu lugar vão contar 0. Clica outra vez para terminar.',
    frise: 'Os cartões que não estiverem à frente da sua data vão contar 0. Clica outra vez para terminar.',
    decouverte: 'Já leste toda a linha do tempo? Clica outra vez para terminar.',
  },
  'pt-BR': {
    motsMeles: '[n] palavra(s) ainda não encontrada(s): vão contar 0. Clique de novo para terminar.',
    erreurs: '[n] erro(s) ainda não encontrado(s): vão contar 0. Clique de novo para terminar.',
    corriger: '[n] erro(s) ainda não encontrado(s) ou corrigido(s): vão contar 0. Clique de novo para terminar.',
    lignes: 'As linhas que não estiverem no lugar certo vão contar 0. Clique de novo para terminar.',
    frise: 'Os cartões que não estiverem na frente da data certa vão contar 0. Clique de novo para terminar.',
    decouverte: 'Você leu toda a linha do tempo? Clique de novo para terminar.',
  },
  ar: {
    motsMeles: '[n] كلمة (كلمات) لم يُعثر عليها بعد: ستُحسب 0. انقر مرة أخرى للإنهاء.',
    erreurs: '[n] خطأ (أخطاء) لم يُعثر عليه بعد: سيُحسب 0. انقر مرة أخرى للإنهاء.',
    corriger: '[n] خطأ (أخطاء) لم يُعثر عليه أو لم يُصحَّح بعد: سيُحسب 0. انقر مرة أخرى للإنهاء.',
    lignes: 'الأسطر التي ليست في مكانها الصحيح ستُحسب 0. انقر مرة أخرى للإنهاء.',
    frise: 'البطاقات التي ليست أمام تاريخها الصحيح ستُحسب 0. انقر مرة أخرى للإنهاء.',
    decouverte: 'هل قرأت الخط الزمني كله؟ انقر مرة أخرى للإنهاء.',
  },
  af: {
    motsMeles: '[n] woord(e) nog nie gevind nie: hulle tel 0. Klik weer om klaar te maak.',
    erreurs: '[n] fout(e) nog nie gevind nie: hulle tel 0. Klik weer om klaar te maak.',
    corriger: '[n] fout(e) nog nie gevind of reggemaak nie: hulle tel 0. Klik weer om klaar te maak.',
    lignes: 'Reëls wat nie op hul regte plek is nie, tel 0. Klik weer om klaar te maak.',
    frise: 'Kaarte wat nie voor hul regte datum is nie, tel 0. Klik weer om klaar te maak.',
    decouverte: 'Het jy die hele tydlyn gelees? Klik weer om klaar te maak.',
  },
  ca: {
    motsMeles: '[n] paraula(es) encara no trobada(es): comptaran 0. Fes clic de nou per acabar.',
    erreurs: '[n] error(s) encara no trobat(s): comptaran 0. Fes clic de nou per acabar.',
    corriger: '[n] error(s) encara no trobat(s) o no corregit(s): comptaran 0. Fes clic de nou per acabar.',
    lignes: 'Les línies que no siguin al seu lloc comptaran 0. Fes clic de nou per acabar.',
    frise: 'Les targetes que no siguin davant de la seva data comptaran 0. Fes clic de nou per acabar.',
    decouverte: 'Has llegit tota la línia del temps? Fes clic de nou per acabar.',
  },
  da: {
    motsMeles: '[n] ord er ikke fundet endnu: de tæller 0. Klik igen for at afslutte.',
    erreurs: '[n] fejl er ikke fundet endnu: de tæller 0. Klik igen for at afslutte.',
    corriger: '[n] fejl er ikke fundet eller rettet endnu: de tæller 0. Klik igen for at afslutte.',
    lignes: 'Linjer, der ikke står på deres rigtige plads, tæller 0. Klik igen for at afslutte.',
    frise: 'Kort, der ikke ligger ud for deres rigtige dato, tæller 0. Klik igen for at afslutte.',
    decouverte: 'Har du læst hele tidslinjen? Klik igen for at afslutte.',
  },
  el: {
    motsMeles: 'Λέξεις που δεν βρέθηκαν ακόμη: [n]. Θα μετρήσουν 0. Πάτησε ξανά για να τελειώσεις.',
    erreurs: 'Λάθη που δεν βρέθηκαν ακόμη: [n]. Θα μετρήσουν 0. Πάτησε ξανά για να τελειώσεις.',
    corriger: 'Λάθη που δεν βρέθηκαν ή δεν διορθώθηκαν ακόμη: [n]. Θα μετρήσουν 0. Πάτησε ξανά για να τελειώσεις.',
    lignes: 'Οι γραμμές που δεν είναι στη σωστή θέση θα μετρήσουν 0. Πάτησε ξανά για να τελειώσεις.',
    frise: 'Οι κάρτες που δεν είναι μπροστά στη σωστή ημερομηνία θα μετρήσουν 0. Πάτησε ξανά για να τελειώσεις.',
    decouverte: 'Διάβασες όλη τη χρονογραμμή; Πάτησε ξανά για να τελειώσεις.',
  },
  et: {
    motsMeles: 'Veel leidmata sõnu: [n]. Need annavad 0 punkti. Lõpetamiseks klõpsa uuesti.',
    erreurs: 'Veel leidmata vigu: [n]. Need annavad 0 punkti. Lõpetamiseks klõpsa uuesti.',
    corriger: 'Veel leidmata või parandamata vigu: [n]. Need annavad 0 punkti. Lõpetamiseks klõpsa uuesti.',
    lignes: 'Read, mis pole oma õigel kohal, annavad 0 punkti. Lõpetamiseks klõpsa uuesti.',
    frise: 'Kaardid, mis pole oma õige kuupäeva ees, annavad 0 punkti. Lõpetamiseks klõpsa uuesti.',
    decouverte: 'Kas lugesid kogu ajajoone läbi? Lõpetamiseks klõpsa uuesti.',
  },
  eu: {
    motsMeles: 'Oraindik aurkitu gabeko hitzak: [n]. 0 balioko dute. Egin klik berriro amaitzeko.',
    erreurs: 'Oraindik aurkitu gabeko akatsak: [n]. 0 balioko dute. Egin klik berriro amaitzeko.',
    corriger: 'Oraindik aurkitu edo zuzendu gabeko akatsak: [n]. 0 balioko dute. Egin klik berriro amaitzeko.',
    lignes: 'Bere lekuan ez dauden lerroek 0 balioko dute. Egin klik berriro amaitzeko.',
    frise: 'Bere dataren aurrean ez dauden txartelek 0 balioko dute. Egin klik berriro amaitzeko.',
    decouverte: 'Denbora-lerro osoa irakurri duzu? Egin klik berriro amaitzeko.',
  },
  fi: {
    motsMeles: 'Vielä löytämättömiä sanoja: [n]. Niistä saa 0 pistettä. Lopeta napsauttamalla uudelleen.',
    erreurs: 'Vielä löytämättömiä virheitä: [n]. Niistä saa 0 pistettä. Lopeta napsauttamalla uudelleen.',
    corriger: 'Vielä löytämättömiä tai korjaamattomia virheitä: [n]. Niistä saa 0 pistettä. Lopeta napsauttamalla uudelleen.',
    lignes: 'Rivit, jotka eivät ole oikealla paikallaan, saavat 0 pistettä. Lopeta napsauttamalla uudelleen.',
    frise: 'Kortit, jotka eivät ole oikean päivämääränsä kohdalla, saavat 0 pistettä. Lopeta napsauttamalla uudelleen.',
    decouverte: 'Luitko koko aikajanan? Lopeta napsauttamalla uudelleen.',
  },
  ga: {
    motsMeles: 'Focail nach bhfuarthas fós: [n]. Is fiú 0 iad. Cliceáil arís chun críochnú.',
    erreurs: 'Botúin nach bhfuarthas fós: [n]. Is fiú 0 iad. Cliceáil arís chun críochnú.',
    corriger: 'Botúin nach bhfuarthas nó nár ceartaíodh fós: [n]. Is fiú 0 iad. Cliceáil arís chun críochnú.',
    lignes: 'Is fiú 0 na línte nach bhfuil ina n-áit cheart. Cliceáil arís chun críochnú.',
    frise: 'Is fiú 0 na cártaí nach bhfuil os comhair a ndáta cheart. Cliceáil arís chun críochnú.',
    decouverte: 'Ar léigh tú an amlíne ar fad? Cliceáil arís chun críochnú.',
  },
  hr: {
    motsMeles: 'Riječi koje još nisu pronađene: [n]. Vrijedit će 0. Klikni ponovno za završetak.',
    erreurs: 'Pogreške koje još nisu pronađene: [n]. Vrijedit će 0. Klikni ponovno za završetak.',
    corriger: 'Pogreške koje još nisu pronađene ili ispravljene: [n]. Vrijedit će 0. Klikni ponovno za završetak.',
    lignes: 'Retci koji nisu na svojem mjestu vrijedit će 0. Klikni ponovno za završetak.',
    frise: 'Kartice koje nisu ispred svojega datuma vrijedit će 0. Klikni ponovno za završetak.',
    decouverte: 'Je li cijela vremenska crta pročitana? Klikni ponovno za završetak.',
  },
  hu: {
    motsMeles: 'Még meg nem talált szavak: [n]. Ezek 0 pontot érnek. Kattints újra a befejezéshez.',
    erreurs: 'Még meg nem talált hibák: [n]. Ezek 0 pontot érnek. Kattints újra a befejezéshez.',
    corriger: 'Még meg nem talált vagy ki nem javított hibák: [n]. Ezek 0 pontot érnek. Kattints újra a befejezéshez.',
    lignes: 'A nem a helyükön álló sorok 0 pontot érnek. Kattints újra a befejezéshez.',
    frise: 'A nem a helyes dátumuk előtt álló kártyák 0 pontot érnek. Kattints újra a befejezéshez.',
    decouverte: 'Elolvastad az egész idővonalat? Kattints újra a befejezéshez.',
  },
  ko: {
    motsMeles: '아직 찾지 못한 낱말: [n]개. 이 낱말은 0점입니다. 끝내려면 다시 누르세요.',
    erreurs: '아직 찾지 못한 틀린 곳: [n]개. 이 부분은 0점입니다. 끝내려면 다시 누르세요.',
    corriger: '아직 찾지 못했거나 고치지 않은 틀린 곳: [n]개. 이 부분은 0점입니다. 끝내려면 다시 누르세요.',
    lignes: '제자리에 있지 않은 줄은 0점입니다. 끝내려면 다시 누르세요.',
    frise: '알맞은 날짜 앞에 있지 않은 카드는 0점입니다. 끝내려면 다시 누르세요.',
    decouverte: '연표를 끝까지 읽었나요? 끝내려면 다시 누르세요.',
  },
  nb: {
    motsMeles: '[n] ord er ikke funnet ennå: de teller 0. Klikk igjen for å avslutte.',
    erreurs: '[n] feil er ikke funnet ennå: de teller 0. Klikk igjen for å avslutte.',
    corriger: '[n] feil er ikke funnet eller rettet ennå: de teller 0. Klikk igjen for å avslutte.',
    lignes: 'Linjer som ikke står på riktig plass, teller 0. Klikk igjen for å avslutte.',
    frise: 'Kort som ikke ligger foran riktig dato, teller 0. Klikk igjen for å avslutte.',
    decouverte: 'Har du lest hele tidslinjen? Klikk igjen for å avslutte.',
  },
  sl: {
    motsMeles: 'Besede, ki še niso najdene: [n]. Štele bodo 0. Klikni znova, da končaš.',
    erreurs: 'Napake, ki še niso najdene: [n]. Štele bodo 0. Klikni znova, da končaš.',
    corriger: 'Napake, ki še niso najdene ali popravljene: [n]. Štele bodo 0. Klikni znova, da končaš.',
    lignes: 'Vrstice, ki niso na pravem mestu, bodo štele 0. Klikni znova, da končaš.',
    frise: 'Kartice, ki niso pred pravim datumom, bodo štele 0. Klikni znova, da končaš.',
    decouverte: 'Ali je ves časovni trak prebran? Klikni znova, da končaš.',
  },
  sq: {
    motsMeles: 'Fjalë ende të pagjetura: [n]. Do të vlejnë 0. Kliko përsëri për të përfunduar.',
    erreurs: 'Gabime ende të pagjetura: [n]. Do të vlejnë 0. Kliko përsëri për të përfunduar.',
    corriger: 'Gabime ende të pagjetura ose të pakorrigjuara: [n]. Do të vlejnë 0. Kliko përsëri për të përfunduar.',
    lignes: 'Rreshtat që nuk janë në vendin e duhur do të vlejnë 0. Kliko përsëri për të përfunduar.',
    frise: 'Kartelat që nuk janë para datës së duhur do të vlejnë 0. Kliko përsëri për të përfunduar.',
    decouverte: 'E lexove të gjithë vijën kohore? Kliko përsëri për të përfunduar.',
  },
  sv: {
    motsMeles: '[n] ord har inte hittats än: de räknas som 0. Klicka igen för att avsluta.',
    erreurs: '[n] fel har inte hittats än: de räknas som 0. Klicka igen för att avsluta.',
    corriger: '[n] fel har inte hittats eller rättats än: de räknas som 0. Klicka igen för att avsluta.',
    lignes: 'Rader som inte står på rätt plats räknas som 0. Klicka igen för att avsluta.',
    frise: 'Kort som inte ligger framför rätt datum räknas som 0. Klicka igen för att avsluta.',
    decouverte: 'Har du läst hela tidslinjen? Klicka igen för att avsluta.',
  },
  tr: {
    motsMeles: 'Henüz bulunmayan kelimeler: [n]. Bunlar 0 sayılacak. Bitirmek için tekrar tıkla.',
    erreurs: 'Henüz bulunmayan hatalar: [n]. Bunlar 0 sayılacak. Bitirmek için tekrar tıkla.',
    corriger: 'Henüz bulunmayan ya da düzeltilmeyen hatalar: [n]. Bunlar 0 sayılacak. Bitirmek için tekrar tıkla.',
    lignes: 'Doğru yerinde olmayan satırlar 0 sayılacak. Bitirmek için tekrar tıkla.',
    frise: 'Doğru tarihinin önünde olmayan kartlar 0 sayılacak. Bitirmek için tekrar tıkla.',
    decouverte: 'Zaman çizelgesinin tamamını okudun mu? Bitirmek için tekrar tıkla.',
  },
};

// The format each warning belongs to, by kind and format.
const CLES = {
  jcross: { motsmeles: 'motsMeles', motsmelesdef: 'motsMeles' },
  jcloze: { fia: 'erreurs', fib: 'corriger' },
  jmix: { lignes: 'lignes' },
  jtl: { exercice: 'frise', decouverte: 'decouverte' },
};

const net = (t) => String(t ?? '').replace(/\s+/g, ' ').trim();

// The language whose stock warning this is: a kind's (either jumbled-sentence one) or a
// format's; null for a teacher's own text.
function langueDuStock(section, texte) {
  for (const [code] of LISTE) {
    let sec = {};
    try {
      sec = textesLangue(code, section).sec;
    } catch {
      // A language file that cannot be read knows no warning.
    }
    const stock = [sec['finish-warning'], sec['finish-warning-one'], ...Object.values(AVERTISSEMENTS_FORMATS[code] || {})];
    if (stock.some((s) => typeof s === 'string' && net(s) === texte)) return code;
  }
  return null;
}

// The Finish warning a page shows: a stock one (of the kind, or of any format) becomes its
// format's own in the same language; a teacher's own is kept. `section` is the kind's section
// in the language files.
export function avertissementFormat(avertissement, section, format) {
  const cle = CLES[section] && Object.hasOwn(CLES[section], format) ? CLES[section][format] : null;
  if (!cle) return avertissement;
  const texte = net(avertissement);
  const code = texte === '' ? null : langueDuStock(section, texte);
  if (!code) return avertissement;
  const l = Object.hasOwn(AVERTISSEMENTS_FORMATS, code) ? code : Object.hasOwn(AVERTISSEMENTS_FORMATS, code.split('-')[0]) ? code.split('-')[0] : 'en';
  return AVERTISSEMENTS_FORMATS[l][cle];
}
