// Pupil-facing languages: the texts a pupil reads (captions, feedback, instructions,
// subtitles) for one language and one kind, taken from that language's configuration file
// and completed by the program's own translations of the keys it added.
import { lireCfg, CHEMIN_BASE } from './defauts.js';
import { poser } from './xml.js';
import { FichiersEnAttente, editionFichiers } from './fichiers-virtuels.js';
import { SECOURS } from './langues-secours.js';
import { langueInterface } from './langue-interface.js';
import { CONSIGNES_CARTE } from './consignes-carte.js';

export { langueInterface };

// Code and native name, in the order of the language menus.
export const LISTE = [
  ['af', 'Afrikaans'],
  ['ca', 'Català'],
  ['da', 'Dansk'],
  ['de', 'Deutsch'],
  ['et', 'Eesti'],
  ['en', 'English'],
  ['es', 'Español'],
  ['eu', 'Euskara'],
  ['fr', 'Français'],
  ['ga', 'Gaeilge'],
  ['hr', 'Hrvatski'],
  ['it', 'Italiano'],
  ['hu', 'Magyar'],
  ['nl', 'Nederlands'],
  ['nb', 'Norsk bokmål'],
  ['pt', 'Português (Portugal)'],
  ['pt-BR', 'Português (Brasil)'],
  ['sq', 'Shqip'],
  ['sl', 'Slovenščina'],
  ['fi', 'Suomi'],
  ['sv', 'Svenska'],
  ['tr', 'Türkçe'],
  ['el', 'Ελληνικά'],
  ['ar', 'العربية'],
  ['ko', '한국어'],
];

export const CONSIGNES = ['instructions', 'exercise-subtitle'];

// A map's own stock instruction by language (its own module: the worksheet builders read it
// without the engine).
export { CONSIGNES_CARTE };

export function cheminLangue(code) {
  return code === 'en' ? CHEMIN_BASE : '/moteur/cfg-langues/' + code + '.cfg';
}

const NOMBRE = /^\s*-?\d+(\.\d+)?\s*$/;
const FINS = ['url', 'color', 'colour'];
const DEBUTS = ['font-', 'user-string', 'top-frame', 'graphic', 'separate-javascript', 'formmail', 'frame'];
const CLES_EXCLUES = new Set(['email', 'header-code', 'page-look', 'keypad-characters']);

// Flags, sizes, colours, addresses, fonts, the teacher's head code, the skin and the user
// strings never change with the language.
export function estTexte(cle, valeur) {
  if (typeof valeur !== 'string' || valeur.trim() === '' || NOMBRE.test(valeur)) return false;
  const k = String(cle);
  if (FINS.some((f) => k.endsWith(f)) || DEBUTS.some((d) => k.startsWith(d))) return false;
  return !CLES_EXCLUES.has(k);
}

// The program's own keys, by language: finish caption (all five kinds), jmix sentence
// caption and next-sentence button, jcloze mistake counter, jmatch solution button, then
// the finish warnings.
const PROPRES = {
  en: ['Finish', 'Sentence', 'Next sentence!', 'Mistakes left:', 'Solution'],
  fr: ['Terminer', 'Phrase', 'Phrase suivante !', 'Erreurs restantes :', 'Solution'],
  es: ['Terminar', 'Frase', '¡Frase siguiente!', 'Errores restantes:', 'Solución'],
  de: ['Beenden', 'Satz', 'Nächster Satz!', 'Verbleibende Fehler:', 'Lösung'],
  it: ['Termina', 'Frase', 'Frase successiva!', 'Errori rimasti:', 'Soluzione'],
  pt: ['Terminar', 'Frase', 'Frase seguinte!', 'Erros restantes:', 'Solução'],
  'pt-BR': ['Terminar', 'Frase', 'Próxima frase!', 'Erros restantes:', 'Solução'],
  nl: ['Afronden', 'Zin', 'Volgende zin!', 'Resterende fouten:', 'Oplossing'],
  af: ['Klaar', 'Sin', 'Volgende sin!', 'Foute oor:', 'Oplossing'],
  ca: ['Acaba', 'Frase', 'Frase següent!', 'Errors restants:', 'Solució'],
  da: ['Afslut', 'Sætning', 'Næste sætning!', 'Fejl tilbage:', 'Løsning'],
  el: ['Τέλος', 'Πρόταση', 'Επόμενη πρόταση!', 'Λάθη που απομένουν:', 'Λύση'],
  et: ['Lõpeta', 'Lause', 'Järgmine lause!', 'Järelejäänud vead:', 'Lahendus'],
  eu: ['Amaitu', 'Esaldia', 'Hurrengo esaldia!', 'Geratzen diren akatsak:', 'Soluzioa'],
  fi: ['Lopeta', 'Lause', 'Seuraava lause!', 'Virheitä jäljellä:', 'Ratkaisu'],
  ga: ['Críochnaigh', 'Abairt', 'An chéad abairt eile!', 'Botúin fágtha:', 'Réiteach'],
  hr: ['Završi', 'Rečenica', 'Sljedeća rečenica!', 'Preostale pogreške:', 'Rješenje'],
  hu: ['Befejezés', 'Mondat', 'Következő mondat!', 'Hátralévő hibák:', 'Megoldás'],
  ko: ['끝내기', '문장', '다음 문장!', '남은 실수 횟수:', '정답'],
  nb: ['Avslutt', 'Setning', 'Neste setning!', 'Feil igjen:', 'Løsning'],
  sl: ['Končaj', 'Poved', 'Naslednja poved!', 'Preostale napake:', 'Rešitev'],
  sq: ['Përfundo', 'Fjalia', 'Fjalia tjetër!', 'Gabime të mbetura:', 'Zgjidhja'],
  sv: ['Avsluta', 'Mening', 'Nästa mening!', 'Fel kvar:', 'Lösning'],
  tr: ['Bitir', 'Cümle', 'Sonraki cümle!', 'Kalan hata hakkı:', 'Çözüm'],
};

// jmix, jquiz, jcloze, jmatch, jcross finish warnings, then jmix's one-sentence warning.
const AVERTISSEMENTS = {
  en: [
    '[n] sentence(s) not done yet: they will count 0. Click again to finish.',
    '[n] question(s) not answered yet: they will count 0. Click again to finish.',
    '[n] gap(s) not correct yet: they will count 0. Click again to finish.',
    'The exercise is not finished: what is missing will count 0. Click again to finish.',
    'The crossword is not finished: missing letters will count 0. Click again to finish.',
    'The sentence is not finished: only the correct part will count. Click again to finish.',
  ],
  fr: [
    '[n] phrase(s) pas encore faite(s) : elles compteront 0. Cliquez encore pour terminer.',
    '[n] question(s) sans réponse : elles compteront 0. Cliquez encore pour terminer.',
    '[n] trou(s) pas encore juste(s) : ils compteront 0. Cliquez encore pour terminer.',
    "L'exercice n'est pas fini : ce qui manque comptera 0. Cliquez encore pour terminer.",
    'La grille n\'est pas finie : les lettres manquantes compteront 0. Cliquez encore pour terminer.',
    "La phrase n'est pas finie : seule la partie juste comptera. Cliquez encore pour terminer.",
  ],
  es: [
    '[n] frase(s) sin hacer: contarán 0. Haz clic otra vez para terminar.',
    '[n] pregunta(s) sin responder: contarán 0. Haz clic otra vez para terminar.',
    '[n] hueco(s) todavía incorrecto(s): contarán 0. Haz clic otra vez para terminar.',
    'El ejercicio no está terminado: lo que falta contará 0. Haz clic otra vez para terminar.',
    'El crucigrama no está terminado: las letras que faltan contarán 0. Haz clic otra vez para terminar.',
    'La frase no está terminada: solo contará la parte correcta. Haz clic otra vez para terminar.',
  ],
  de: [
    '[n] Satz/Sätze noch nicht gemacht: Sie zählen 0. Klicke noch einmal, um zu beenden.',
    '[n] Frage(n) noch nicht beantwortet: Sie zählen 0. Klicke noch einmal, um zu beenden.',
    '[n] Lücke(n) noch nicht richtig: Sie zählen 0. Klicke noch einmal, um zu beenden.',
    'Die Übung ist nicht fertig: Was fehlt, zählt 0. Klicke noch einmal, um zu beenden.',
    'Das Kreuzworträtsel ist nicht fertig: Fehlende Buchstaben zählen 0. Klicke noch einmal, um zu beenden.',
    'Der Satz ist nicht fertig: Nur der richtige Teil zählt. Klicke noch einmal, um zu beenden.',
  ],
  it: [
    '[n] frase/i non ancora fatta/e: varranno 0. Clicca di nuovo per terminare.',
    '[n] domanda/e senza risposta: varranno 0. Clicca di nuovo per terminare.',
    '[n] spazio/i non ancora corretto/i: varranno 0. Clicca di nuovo per terminare.',
    "L'esercizio non è finito: ciò che manca varrà 0. Clicca di nuovo per terminare.",
    'Il cruciverba non è finito: le lettere mancanti varranno 0. Clicca di nuovo per terminare.',
    'La frase non è finita: conterà solo la parte corretta. Clicca di nuovo per terminare.',
  ],
  pt: [
    '[n] frase(s) ainda por fazer: vão contar 0. Clica outra vez para terminar.',
    '[n] pergunta(s) sem resposta: vão contar 0. Clica outra vez para terminar.',
    '[n] espaço(s) ainda incorreto(s): vão contar 0. Clica outra vez para terminar.',
    'O exercício não está terminado: o que falta vai contar 0. Clica outra vez para terminar.',
    'As palavras cruzadas não estão terminadas: as letras em falta vão contar 0. Clica outra vez para terminar.',
    'A frase não está terminada: só a parte certa vai contar. Clica outra vez para terminar.',
  ],
  'pt-BR': [
    '[n] frase(s) ainda não feita(s): vão contar 0. Clique de novo para terminar.',
    '[n] pergunta(s) sem resposta: vão contar 0. Clique de novo para terminar.',
    '[n] lacuna(s) ainda incorreta(s): vão contar 0. Clique de novo para terminar.',
    'O exercício não está terminado: o que falta vai contar 0. Clique de novo para terminar.',
    'As palavras cruzadas não estão terminadas: as letras que faltam vão contar 0. Clique de novo para terminar.',
    'A frase não está terminada: só a parte certa vai contar. Clique de novo para terminar.',
  ],
  nl: [
    '[n] zin(nen) nog niet gedaan: die tellen als 0. Klik nog een keer om af te ronden.',
    '[n] vra(a)g(en) nog niet beantwoord: die tellen als 0. Klik nog een keer om af te ronden.',
    '[n] gat(en) nog niet goed: die tellen als 0. Klik nog een keer om af te ronden.',
    'De oefening is niet af: wat ontbreekt telt als 0. Klik nog een keer om af te ronden.',
    'De kruiswoordpuzzel is niet af: ontbrekende letters tellen als 0. Klik nog een keer om af te ronden.',
    'De zin is niet af: alleen het goede deel telt. Klik nog een keer om af te ronden.',
  ],
  af: [
    '[n] sin(ne) nog nie gedoen nie: hulle tel 0. Klik weer om klaar te maak.',
    '[n] vraag/vrae nog nie beantwoord nie: hulle tel 0. Klik weer om klaar te maak.',
    '[n] spasie(s) nog nie reg nie: hulle tel 0. Klik weer om klaar te maak.',
    'Die oefening is nie klaar nie: wat ontbreek, tel 0. Klik weer om klaar te maak.',
    'Die blokkiesraaisel is nie klaar nie: ontbrekende letters tel 0. Klik weer om klaar te maak.',
    'Die sin is nie klaar nie: net die regte deel tel. Klik weer om klaar te maak.',
  ],
  ca: [
    '[n] frase(s) encara per fer: comptaran 0. Fes clic de nou per acabar.',
    '[n] pregunta(es) sense resposta: comptaran 0. Fes clic de nou per acabar.',
    '[n] buit(s) encara incorrecte(s): comptaran 0. Fes clic de nou per acabar.',
    "L'exercici no està acabat: el que falta comptarà 0. Fes clic de nou per acabar.",
    'Els mots encreuats no estan acabats: les lletres que falten comptaran 0. Fes clic de nou per acabar.',
    'La frase no està acabada: només comptarà la part correcta. Fes clic de nou per acabar.',
  ],
  da: [
    '[n] sætning(er) er ikke lavet endnu: de tæller 0. Klik igen for at afslutte.',
    '[n] spørgsmål er ikke besvaret endnu: de tæller 0. Klik igen for at afslutte.',
    '[n] hul(ler) er ikke rigtigt udfyldt endnu: de tæller 0. Klik igen for at afslutte.',
    'Opgaven er ikke færdig: det, der mangler, tæller 0. Klik igen for at afslutte.',
    'Krydsordet er ikke færdigt: manglende bogstaver tæller 0. Klik igen for at afslutte.',
    'Sætningen er ikke færdig: kun den rigtige del tæller. Klik igen for at afslutte.',
  ],
  el: [
    'Προτάσεις που δεν έχουν γίνει ακόμη: [n]. Θα μετρήσουν 0. Πάτησε ξανά για να τελειώσεις.',
    'Ερωτήσεις χωρίς απάντηση: [n]. Θα μετρήσουν 0. Πάτησε ξανά για να τελειώσεις.',
    'Κενά που δεν είναι ακόμη σωστά: [n]. Θα μετρήσουν 0. Πάτησε ξανά για να τελειώσεις.',
    'Η άσκηση δεν τελείωσε: ό,τι λείπει θα μετρήσει 0. Πάτησε ξανά για να τελειώσεις.',
    'Το σταυρόλεξο δεν τελείωσε: τα γράμματα που λείπουν θα μετρήσουν 0. Πάτησε ξανά για να τελειώσεις.',
    'Η πρόταση δεν τελείωσε: θα μετρήσει μόνο το σωστό μέρος. Πάτησε ξανά για να τελειώσεις.',
  ],
  et: [
    'Tegemata lauseid: [n]. Need annavad 0 punkti. Lõpetamiseks klõpsa uuesti.',
    'Vastamata küsimusi: [n]. Need annavad 0 punkti. Lõpetamiseks klõpsa uuesti.',
    'Veel valesid lünki: [n]. Need annavad 0 punkti. Lõpetamiseks klõpsa uuesti.',
    'Harjutus pole lõpetatud: puuduv osa annab 0 punkti. Lõpetamiseks klõpsa uuesti.',
    'Ristsõna pole valmis: puuduvad tähed annavad 0 punkti. Lõpetamiseks klõpsa uuesti.',
    'Lause pole valmis: arvesse läheb ainult õige osa. Lõpetamiseks klõpsa uuesti.',
  ],
  eu: [
    'Egin gabeko esaldiak: [n]. 0 balioko dute. Egin klik berriro amaitzeko.',
    'Erantzun gabeko galderak: [n]. 0 balioko dute. Egin klik berriro amaitzeko.',
    'Oraindik oker dauden hutsuneak: [n]. 0 balioko dute. Egin klik berriro amaitzeko.',
    'Ariketa ez dago amaituta: falta denak 0 balioko du. Egin klik berriro amaitzeko.',
    'Gurutzegrama ez dago amaituta: falta diren letrek 0 balioko dute. Egin klik berriro amaitzeko.',
    'Esaldia ez dago amaituta: zati zuzenak bakarrik balioko du. Egin klik berriro amaitzeko.',
  ],
  fi: [
    'Tekemättömiä lauseita: [n]. Niistä saa 0 pistettä. Lopeta napsauttamalla uudelleen.',
    'Vastaamattomia kysymyksiä: [n]. Niistä saa 0 pistettä. Lopeta napsauttamalla uudelleen.',
    'Vielä vääriä aukkoja: [n]. Niistä saa 0 pistettä. Lopeta napsauttamalla uudelleen.',
    'Tehtävä on kesken: puuttuvista osista saa 0 pistettä. Lopeta napsauttamalla uudelleen.',
    'Ristisanatehtävä on kesken: puuttuvista kirjaimista saa 0 pistettä. Lopeta napsauttamalla uudelleen.',
    'Lause on kesken: vain oikea osa lasketaan. Lopeta napsauttamalla uudelleen.',
  ],
  ga: [
    'Abairtí nach bhfuil déanta fós: [n]. Is fiú 0 iad. Cliceáil arís chun críochnú.',
    'Ceisteanna nár freagraíodh fós: [n]. Is fiú 0 iad. Cliceáil arís chun críochnú.',
    'Bearnaí nach bhfuil ceart fós: [n]. Is fiú 0 iad. Cliceáil arís chun críochnú.',
    'Níl an cleachtadh críochnaithe: is fiú 0 an méid atá in easnamh. Cliceáil arís chun críochnú.',
    'Níl an crosfhocal críochnaithe: is fiú 0 na litreacha atá in easnamh. Cliceáil arís chun críochnú.',
    'Níl an abairt críochnaithe: ní chomhairfear ach an chuid cheart. Cliceáil arís chun críochnú.',
  ],
  hr: [
    'Nedovršene rečenice: [n]. Vrijedit će 0. Klikni ponovno za završetak.',
    'Neodgovorena pitanja: [n]. Vrijedit će 0. Klikni ponovno za završetak.',
    'Praznine koje još nisu točne: [n]. Vrijedit će 0. Klikni ponovno za završetak.',
    'Vježba nije dovršena: ono što nedostaje vrijedit će 0. Klikni ponovno za završetak.',
    'Križaljka nije dovršena: slova koja nedostaju vrijedit će 0. Klikni ponovno za završetak.',
    'Rečenica nije dovršena: vrijedit će samo točan dio. Klikni ponovno za završetak.',
  ],
  hu: [
    'Még nem kész mondatok: [n]. Ezek 0 pontot érnek. Kattints újra a befejezéshez.',
    'Megválaszolatlan kérdések: [n]. Ezek 0 pontot érnek. Kattints újra a befejezéshez.',
    'Még nem helyes hiányzó részek: [n]. Ezek 0 pontot érnek. Kattints újra a befejezéshez.',
    'A feladat nincs kész: ami hiányzik, 0 pontot ér. Kattints újra a befejezéshez.',
    'A keresztrejtvény nincs kész: a hiányzó betűk 0 pontot érnek. Kattints újra a befejezéshez.',
    'A mondat nincs kész: csak a helyes rész számít. Kattints újra a befejezéshez.',
  ],
  ko: [
    '아직 끝내지 않은 문장: [n]개. 이 문장은 0점입니다. 끝내려면 다시 누르세요.',
    '아직 답하지 않은 문제: [n]개. 이 문제는 0점입니다. 끝내려면 다시 누르세요.',
    '아직 맞지 않은 빈칸: [n]개. 이 빈칸은 0점입니다. 끝내려면 다시 누르세요.',
    '연습을 아직 끝내지 않았습니다. 빠진 부분은 0점입니다. 끝내려면 다시 누르세요.',
    '십자말풀이를 아직 끝내지 않았습니다. 빠진 글자는 0점입니다. 끝내려면 다시 누르세요.',
    '문장을 아직 끝내지 않았습니다. 맞는 부분만 점수에 들어갑니다. 끝내려면 다시 누르세요.',
  ],
  nb: [
    '[n] setning(er) er ikke gjort ennå: de teller 0. Klikk igjen for å avslutte.',
    '[n] spørsmål er ikke besvart ennå: de teller 0. Klikk igjen for å avslutte.',
    '[n] hull er ennå ikke riktig utfylt: de teller 0. Klikk igjen for å avslutte.',
    'Oppgaven er ikke ferdig: det som mangler, teller 0. Klikk igjen for å avslutte.',
    'Kryssordet er ikke ferdig: manglende bokstaver teller 0. Klikk igjen for å avslutte.',
    'Setningen er ikke ferdig: bare den riktige delen teller. Klikk igjen for å avslutte.',
  ],
  sl: [
    'Nedokončane povedi: [n]. Štele bodo 0. Klikni znova, da končaš.',
    'Neodgovorjena vprašanja: [n]. Štela bodo 0. Klikni znova, da končaš.',
    'Vrzeli, ki še niso pravilne: [n]. Štele bodo 0. Klikni znova, da končaš.',
    'Vaja ni končana: kar manjka, bo štelo 0. Klikni znova, da končaš.',
    'Križanka ni končana: manjkajoče črke bodo štele 0. Klikni znova, da končaš.',
    'Poved ni končana: štel bo samo pravilni del. Klikni znova, da končaš.',
  ],
  sq: [
    'Fjali ende të pabëra: [n]. Do të vlejnë 0. Kliko përsëri për të përfunduar.',
    'Pyetje pa përgjigje: [n]. Do të vlejnë 0. Kliko përsëri për të përfunduar.',
    'Vende bosh ende të pasakta: [n]. Do të vlejnë 0. Kliko përsëri për të përfunduar.',
    'Ushtrimi nuk ka përfunduar: ajo që mungon do të vlejë 0. Kliko përsëri për të përfunduar.',
    'Fjalëkryqi nuk ka përfunduar: shkronjat që mungojnë do të vlejnë 0. Kliko përsëri për të përfunduar.',
    'Fjalia nuk ka përfunduar: do të vlejë vetëm pjesa e saktë. Kliko përsëri për të përfunduar.',
  ],
  sv: [
    '[n] mening(ar) inte klar(a) än: de räknas som 0. Klicka igen för att avsluta.',
    '[n] fråga/frågor inte besvarad(e) än: de räknas som 0. Klicka igen för att avsluta.',
    '[n] lucka/luckor inte rätt än: de räknas som 0. Klicka igen för att avsluta.',
    'Övningen är inte klar: det som saknas räknas som 0. Klicka igen för att avsluta.',
    'Korsordet är inte klart: bokstäver som saknas räknas som 0. Klicka igen för att avsluta.',
    'Meningen är inte klar: bara den rätta delen räknas. Klicka igen för att avsluta.',
  ],
  tr: [
    'Henüz yapılmamış cümleler: [n]. Bunlar 0 sayılacak. Bitirmek için tekrar tıkla.',
    'Cevaplanmamış sorular: [n]. Bunlar 0 sayılacak. Bitirmek için tekrar tıkla.',
    'Henüz doğru olmayan boşluklar: [n]. Bunlar 0 sayılacak. Bitirmek için tekrar tıkla.',
    'Alıştırma bitmedi: eksik olanlar 0 sayılacak. Bitirmek için tekrar tıkla.',
    'Bulmaca bitmedi: eksik harfler 0 sayılacak. Bitirmek için tekrar tıkla.',
    'Cümle bitmedi: yalnızca doğru kısım sayılacak. Bitirmek için tekrar tıkla.',
  ],
};

function ajoutsDe(code) {
  const [fin, phrase, suivante, erreurs, solution] = PROPRES[code];
  const [wMix, wQuiz, wCloze, wMatch, wCross, wUne] = AVERTISSEMENTS[code];
  return {
    jmix: { 'finish-caption': fin, 'phrase-caption': phrase, 'next-phrase': suivante, 'finish-warning': wMix, 'finish-warning-one': wUne },
    jquiz: { 'finish-caption': fin, 'finish-warning': wQuiz },
    jcloze: { 'finish-caption': fin, 'mistake-counter-caption': erreurs, 'finish-warning': wCloze },
    jmatch: { 'finish-caption': fin, 'solution-caption': solution, 'finish-warning': wMatch },
    jcross: { 'finish-caption': fin, 'finish-warning': wCross },
  };
}

// By code, then kind section.
export const AJOUTS = Object.fromEntries(Object.keys(PROPRES).map((code) => [code, ajoutsDe(code)]));

// The timeline has no section in the language files: its texts come from here alone.
const CLES_FRISE = ['instructions', 'guess-correct', 'guess-incorrect', 'finish-warning', 'finish-caption'];
const FRISE = {
  en: [
    'Read the timeline. Put each card in front of its date.',
    'Correct!',
    'Some cards are not in front of the right date yet.',
    'Some cards are not placed: they will count 0. Click again to finish.',
    'Finish',
  ],
  fr: [
    'Lis la frise. Place chaque carte devant sa date.',
    'Correct !',
    'Certaines cartes ne sont pas encore devant la bonne date.',
    'Certaines cartes ne sont pas placées : elles compteront 0. Clique encore pour terminer.',
    'Terminer',
  ],
  de: [
    'Lies die Zeitleiste. Lege jede Karte vor ihr Datum.',
    'Richtig!',
    'Einige Karten liegen noch nicht vor dem richtigen Datum.',
    'Einige Karten sind nicht platziert: Sie zählen 0. Klicken Sie erneut, um zu beenden.',
    'Beenden',
  ],
  es: [
    'Lee la línea del tiempo. Coloca cada tarjeta delante de su fecha.',
    '¡Correcto!',
    'Algunas tarjetas todavía no están delante de la fecha correcta.',
    'Algunas tarjetas no están colocadas: contarán 0. Haz clic de nuevo para terminar.',
    'Terminar',
  ],
  it: [
    'Leggi la linea del tempo. Metti ogni scheda davanti alla sua data.',
    'Corretto!',
    'Alcune schede non sono ancora davanti alla data giusta.',
    'Alcune schede non sono posizionate: varranno 0. Fai clic di nuovo per terminare.',
    'Termina',
  ],
  nl: [
    'Lees de tijdlijn. Zet elke kaart voor de juiste datum.',
    'Juist!',
    'Sommige kaarten staan nog niet bij de juiste datum.',
    'Sommige kaarten zijn niet geplaatst: ze tellen 0 mee. Klik nog eens om af te ronden.',
    'Afronden',
  ],
  pt: [
    'Leia a linha do tempo. Coloque cada cartão à frente da sua data.',
    'Correto!',
    'Alguns cartões ainda não estão à frente da data certa.',
    'Alguns cartões não estão colocados: contarão 0. Clique de novo para terminar.',
    'Terminar',
  ],
  'pt-BR': [
    'Leia a linha do tempo. Coloque cada cartão na frente da data dele.',
    'Correto!',
    'Alguns cartões ainda não estão na frente da data certa.',
    'Alguns cartões não foram colocados: vão contar 0. Clique de novo para terminar.',
    'Terminar',
  ],
  af: [
    'Lees die tydlyn. Plaas elke kaart voor sy datum.',
    'Reg!',
    'Sommige kaarte is nog nie voor die regte datum nie.',
    'Sommige kaarte is nie geplaas nie: hulle tel 0. Klik weer om klaar te maak.',
    'Klaar',
  ],
  ca: [
    'Llegeix la línia del temps. Posa cada targeta davant de la seva data.',
    'Correcte!',
    'Algunes targetes encara no són davant de la data correcta.',
    'Algunes targetes no estan col·locades: comptaran 0. Fes clic de nou per acabar.',
    'Acaba',
  ],
  da: [
    'Læs tidslinjen. Læg hvert kort ud for dets dato.',
    'Rigtigt!',
    'Nogle kort ligger endnu ikke ud for den rigtige dato.',
    'Nogle kort er ikke placeret: de tæller 0. Klik igen for at afslutte.',
    'Afslut',
  ],
  el: [
    'Διάβασε τη χρονογραμμή. Βάλε κάθε κάρτα μπροστά στην ημερομηνία της.',
    'Σωστά!',
    'Κάποιες κάρτες δεν είναι ακόμη μπροστά στη σωστή ημερομηνία.',
    'Κάποιες κάρτες δεν έχουν τοποθετηθεί: θα μετρήσουν 0. Πάτησε ξανά για να τελειώσεις.',
    'Τέλος',
  ],
  et: [
    'Loe ajajoont. Pane iga kaart oma kuupäeva ette.',
    'Õige!',
    'Mõned kaardid pole veel õige kuupäeva ees.',
    'Mõned kaardid on paigutamata: need annavad 0 punkti. Lõpetamiseks klõpsa uuesti.',
    'Lõpeta',
  ],
  eu: [
    'Irakurri denbora-lerroa. Jarri txartel bakoitza bere dataren aurrean.',
    'Zuzena!',
    'Txartel batzuk oraindik ez daude data zuzenaren aurrean.',
    'Txartel batzuk ez daude jarrita: 0 balioko dute. Egin klik berriro amaitzeko.',
    'Amaitu',
  ],
  fi: [
    'Lue aikajana. Aseta jokainen kortti päivämääränsä kohdalle.',
    'Oikein!',
    'Jotkin kortit eivät ole vielä oikean päivämäärän kohdalla.',
    'Joitakin kortteja ei ole sijoitettu: niistä saa 0 pistettä. Lopeta napsauttamalla uudelleen.',
    'Lopeta',
  ],
  ga: [
    'Léigh an amlíne. Cuir gach cárta os comhair a dháta.',
    'Ceart!',
    'Níl roinnt cártaí os comhair an dáta cheart fós.',
    'Níl roinnt cártaí curtha: is fiú 0 iad. Cliceáil arís chun críochnú.',
    'Críochnaigh',
  ],
  hr: [
    'Pročitaj vremensku crtu. Stavi svaku karticu ispred njezina datuma.',
    'Točno!',
    'Neke kartice još nisu ispred točnog datuma.',
    'Neke kartice nisu postavljene: vrijedit će 0. Klikni ponovno za završetak.',
    'Završi',
  ],
  hu: [
    'Olvasd el az idővonalat. Tegyél minden kártyát a dátuma elé.',
    'Helyes!',
    'Néhány kártya még nem a megfelelő dátum előtt van.',
    'Néhány kártya nincs a helyén: ezek 0 pontot érnek. Kattints újra a befejezéshez.',
    'Befejezés',
  ],
  ko: [
    '연표를 읽으세요. 각 카드를 알맞은 날짜 앞에 놓으세요.',
    '정답입니다!',
    '아직 알맞은 날짜 앞에 있지 않은 카드가 있습니다.',
    '놓지 않은 카드가 있습니다. 이 카드는 0점입니다. 끝내려면 다시 누르세요.',
    '끝내기',
  ],
  nb: [
    'Les tidslinjen. Legg hvert kort foran datoen sin.',
    'Riktig!',
    'Noen kort ligger ennå ikke foran riktig dato.',
    'Noen kort er ikke plassert: de teller 0. Klikk igjen for å avslutte.',
    'Avslutt',
  ],
  sl: [
    'Preberi časovni trak. Postavi vsako kartico pred njen datum.',
    'Pravilno!',
    'Nekatere kartice še niso pred pravim datumom.',
    'Nekatere kartice niso postavljene: štele bodo 0. Klikni znova, da končaš.',
    'Končaj',
  ],
  sq: [
    'Lexo vijën kohore. Vendos çdo kartelë para datës së saj.',
    'Saktë!',
    'Disa kartela ende nuk janë para datës së saktë.',
    'Disa kartela nuk janë vendosur: do të vlejnë 0. Kliko përsëri për të përfunduar.',
    'Përfundo',
  ],
  sv: [
    'Läs tidslinjen. Lägg varje kort framför sitt datum.',
    'Rätt!',
    'Några kort ligger ännu inte framför rätt datum.',
    'Några kort är inte placerade: de räknas som 0. Klicka igen för att avsluta.',
    'Avsluta',
  ],
  tr: [
    'Zaman çizelgesini oku. Her kartı kendi tarihinin önüne koy.',
    'Doğru!',
    'Bazı kartlar henüz doğru tarihin önünde değil.',
    'Bazı kartlar yerleştirilmedi: 0 sayılacaklar. Bitirmek için tekrar tıkla.',
    'Bitir',
  ],
};

// The English instruction and subtitle each kind starts with.
const ORIGINAUX = {
  jtl: ['Read the timeline. Put each card in front of its date.'],
  jquiz: ['Quiz'],
  jmatch: ['Match the items on the right to the items on the left.', 'Matching exercise'],
  jcloze: [
    'Fill in all the gaps, then press "Check" to check your answers. Use the "Hint" button to get a free letter if an answer is giving you trouble. You can also click on the "[?]" button to get a clue. Note that you will lose points if you ask for hints or clues!',
    'Gap-fill exercise',
  ],
  jmix: [
    'Put the parts in order to form a sentence. When you think your answer is correct, click on "Check" to check your answer. If you get stuck, click on "Hint" to find out the next correct part.',
    'Mixed-up sentence exercise',
  ],
  jcross: [
    'Complete the crossword, then click on "Check" to check your answer. If you are stuck, you can click on "Hint" to get a free letter. Click on a number in the grid to see the clue or clues for that number.',
    'Crossword',
  ],
  jspeak: ['Listen to each word or sentence, then repeat it.'],
};

function filtrer(section) {
  const r = {};
  for (const [k, v] of Object.entries(section || {})) if (estTexte(k, v)) poser(r, k, v);
  return r;
}

function recouvrir(cible, dessus) {
  for (const [k, v] of Object.entries(dessus || {})) poser(cible, k, v);
}

function textesSection(cfg, code, section) {
  const r = filtrer(Object.hasOwn(cfg, section) ? cfg[section] : null);
  if (Object.hasOwn(AJOUTS, code) && Object.hasOwn(AJOUTS[code], section)) recouvrir(r, AJOUTS[code][section]);
  if (section === 'jtl' && Object.hasOwn(FRISE, code)) {
    recouvrir(r, Object.fromEntries(CLES_FRISE.map((k, i) => [k, FRISE[code][i]])));
  }
  // What the language has nowhere else comes from the engine's own texts in that language.
  const secours = Object.hasOwn(SECOURS, code) && Object.hasOwn(SECOURS[code], section) ? SECOURS[code][section] : {};
  for (const [k, v] of Object.entries(secours)) if (!Object.hasOwn(r, k)) poser(r, k, v);
  return r;
}

const connu = (code) => LISTE.some(([c]) => c === code);

// Every stock instruction and subtitle of that kind, in all languages, once each: a
// teacher's own text is never among them.
function originaux(section) {
  const liste = [];
  // From the texts read once: every page made reads every language's.
  for (const { sec } of textesDeToutesLesLangues(section)) for (const k of CONSIGNES) if (sec[k]) liste.push(sec[k]);
  if (Object.hasOwn(ORIGINAUX, section)) liste.push(...ORIGINAUX[section]);
  return [...new Set(liste)];
}

// The program's own texts of a kind in one language: its additions and the timeline's.
function textesDuProgramme(code, section) {
  const r = {};
  if (Object.hasOwn(AJOUTS, code) && Object.hasOwn(AJOUTS[code], section)) recouvrir(r, AJOUTS[code][section]);
  if (section === 'jtl' && Object.hasOwn(FRISE, code)) recouvrir(r, Object.fromEntries(CLES_FRISE.map((k, i) => [k, FRISE[code][i]])));
  return r;
}

// `type`, the exercise kind, when its instruction is not its section's (the map's).
export function textesEleves(code, section, type) {
  if (!connu(code)) throw new Error('langue inconnue : ' + code);
  const cfg = lireCfg(cheminLangue(code));
  const sec = textesSection(cfg, code, section);
  // What the program added and the language lacks comes in the interface language rather
  // than staying in whatever language the exercise had.
  const i = langueInterface();
  if (i && i !== code) for (const [k, v] of Object.entries(textesDuProgramme(i, section))) if (!Object.hasOwn(sec, k)) poser(sec, k, v);
  const defauts = originaux(section);
  if (type === 'jmm') {
    const l = Object.hasOwn(CONSIGNES_CARTE, code) ? code : Object.hasOwn(CONSIGNES_CARTE, i) ? i : 'en';
    sec.instructions = CONSIGNES_CARTE[l];
    defauts.push(...Object.values(CONSIGNES_CARTE));
  }
  return { sec, g: filtrer(cfg.global), defauts };
}

// A language's texts for a kind (its section's, program's own and global), read once for each
// table of engine files installed: the files of one table never change.
const lus = new Map();
let editionLue = -1;
export function textesLangue(code, section) {
  if (editionLue !== editionFichiers()) {
    lus.clear();
    editionLue = editionFichiers();
  }
  const cle = code + ' ' + section;
  if (!lus.has(cle)) {
    const cfg = lireCfg(cheminLangue(code));
    lus.set(cle, { sec: textesSection(cfg, code, section), g: filtrer(cfg.global) });
  }
  return lus.get(cle);
}

// Every language's own pupil texts of one kind, {sec, g} each.
export function textesDeToutesLesLangues(section) {
  const liste = [];
  for (const [code] of LISTE) {
    try {
      liste.push(textesLangue(code, section));
    } catch {
      // A language whose file cannot be read gives no text.
    }
  }
  return liste;
}

export function consigneRemplacable(valeur, originaux) {
  const v = valeur === undefined || valeur === null ? '' : String(valeur).trim();
  return v === '' || (originaux || []).some((o) => typeof o === 'string' && o.trim() === v);
}

// The words of a text, lower case, numeric character references read.
function mots(texte) {
  const clair = String(texte)
    .replace(/&#x([0-9a-f]+);/gi, (t, h) => String.fromCodePoint(parseInt(h, 16)))
    .replace(/&#(\d+);/g, (t, d) => String.fromCodePoint(Number(d)));
  return (clair.toLowerCase().match(/\p{L}{2,}/gu) || []);
}

// The words of every pupil text of each language that has the program's own texts, read once.
let vocabulaires = null;
function vocabulaire() {
  if (vocabulaires) return vocabulaires;
  const lus = {};
  for (const code of Object.keys(AJOUTS)) {
    const v = new Set();
    try {
      const cfg = lireCfg(cheminLangue(code));
      for (const section of Object.values(cfg)) {
        for (const [k, t] of Object.entries(section || {})) if (estTexte(k, t)) for (const m of mots(t)) v.add(m);
      }
    } catch (e) {
      // Files still on their way are waited for; one that cannot be read recognises nothing.
      if (e instanceof FichiersEnAttente) throw e;
    }
    for (const section of Object.values(AJOUTS[code])) for (const t of Object.values(section)) for (const m of mots(t)) v.add(m);
    lus[code] = v;
  }
  vocabulaires = lus;
  return vocabulaires;
}

// The language a file's pupil texts (its kind section and global section) are written in:
// the one whose stock words they use the most; English loses ties, its texts being every
// file's starting point. Null when no word is known.
export function langueDesTextes(dict, global = {}) {
  const lus = [];
  for (const lu of [dict, global]) for (const [k, v] of Object.entries(lu || {})) if (estTexte(k, v)) lus.push(...mots(v));
  // Without a word to weigh, the language files are not read (an editor opening an empty
  // file at start must not wait on them).
  if (lus.length === 0) return null;
  let meilleure = null;
  let score = 0;
  for (const [code, v] of Object.entries(vocabulaire())) {
    const n = lus.filter((m) => v.has(m)).length;
    if (n > score || (n === score && n > 0 && meilleure === 'en')) {
      meilleure = code;
      score = n;
    }
  }
  return meilleure;
}

// The program's own pupil texts that an older file lacks (its Finish caption and warnings):
// in the language of the file's own texts, else in the interface language; never English
// beside texts that are not. Fills `propre` in place.
export function completerAjouts(section, lu, luG, propre) {
  // A file that has every one of these texts needs no language found.
  const cles = new Set(Object.values(AJOUTS).flatMap((a) => Object.keys(a[section] || {})));
  if (![...cles].some((k) => !Object.hasOwn(lu, k))) return propre;
  const code = [langueDesTextes(lu, luG), langueInterface()].find((c) => c && Object.hasOwn(AJOUTS, c));
  if (!code || !Object.hasOwn(AJOUTS[code], section)) return propre;
  for (const [k, v] of Object.entries(AJOUTS[code][section])) if (!Object.hasOwn(lu, k)) poser(propre, k, v);
  return propre;
}

export default { LISTE, textesEleves, estTexte, AJOUTS, consigneRemplacable, CONSIGNES };
