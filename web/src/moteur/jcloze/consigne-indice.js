// The stock gap-fill instructions promise one letter from the hint button; in the formats
// whose button shows the whole solution instead, the page says so in the same language.

// Formats whose hint button fills every gap left, ends the exercise and scores them 0.
export const FORMATS_SOLUTION = ['glisser', 'choix', 'jcdd'];

// By language: the stock sentence, then what the button does in those formats.
export const PHRASES = {
  en: ['Use the "Hint" button to get a free letter if an answer is giving you trouble.',
    'The "Hint" button shows the whole solution and ends the exercise: the gaps not found yet count 0.'],
  fr: ['Si une réponse vous pose problème, le bouton « Indice » vous donne une lettre.',
    'Le bouton « Indice » montre toute la solution et termine l’exercice : les trous pas encore trouvés comptent 0.'],
  de: ['Wenn du bei einer Antwort nicht weiterkommst, bekommst du mit „Tipp“ einen Buchstaben geschenkt.',
    '„Tipp“ zeigt die ganze Lösung und beendet die Übung: Noch nicht gefundene Lücken zählen 0 Punkte.'],
  es: ['Si una respuesta se te resiste, usa el botón «Pista» para obtener una letra gratis.',
    'El botón «Pista» muestra toda la solución y termina el ejercicio: los huecos aún no encontrados cuentan 0.'],
  it: ['Se una risposta ti mette in difficoltà, usa il pulsante «Aiuto» per ottenere una lettera.',
    'Il pulsante «Aiuto» mostra tutta la soluzione e chiude l’esercizio: gli spazi non ancora trovati valgono 0.'],
  nl: ['Kom je bij een antwoord niet verder, klik dan op ‘Hint’ voor een gratis letter.',
    '‘Hint’ toont de hele oplossing en beëindigt de oefening: gaten die je nog niet had gevonden, tellen voor 0.'],
  pt: ['Se uma resposta te estiver a custar, usa o botão «Ajuda» para receberes uma letra.',
    'O botão «Ajuda» mostra toda a solução e termina o exercício: os espaços ainda não encontrados contam 0.'],
  'pt-BR': ['Se uma resposta estiver difícil, use o botão “Dica” para ganhar uma letra.',
    'O botão “Dica” mostra toda a solução e termina o exercício: as lacunas ainda não encontradas valem 0.'],
  ar: ['استخدم زر «تلميح» للحصول على حرف مجاني إذا صعبت عليك إجابة.',
    'زر «تلميح» يعرض الحل كاملًا وينهي التمرين: الفراغات التي لم تجدها بعد تُحسب 0.'],
  af: [`As jy met 'n antwoord sukkel, klik op "Wenk" om 'n gratis letter te kry.`,
    'Die "Wenk"-knoppie wys die hele oplossing en beëindig die oefening: die spasies wat nog nie gevind is nie, tel 0.'],
  ca: ["Si una resposta se't resisteix, fes servir el botó «Pista» per obtenir una lletra gratis.",
    "El botó «Pista» mostra tota la solució i acaba l'exercici: els buits que encara no has trobat compten 0."],
  da: ['Hvis et svar driller, kan du klikke på »Tip« for at få et gratis bogstav.',
    'Knappen »Tip« viser hele løsningen og afslutter opgaven: de huller, du ikke har fundet endnu, tæller 0.'],
  el: ['Αν δυσκολεύεσαι με μια απάντηση, πάτησε το κουμπί «Βοήθεια» για να πάρεις ένα γράμμα δωρεάν.',
    'Το κουμπί «Βοήθεια» δείχνει όλη τη λύση και τελειώνει την άσκηση: τα κενά που δεν έχεις βρει ακόμη μετράνε 0.'],
  et: ['Kui mõni vastus ei tule meelde, saad nupuga „Vihje“ ühe tähe tasuta.',
    'Nupp „Vihje“ näitab kogu lahendust ja lõpetab harjutuse: veel leidmata lüngad annavad 0 punkti.'],
  eu: ['Erantzunen batek zailtasunak ematen badizkizu, erabili «Laguntza» botoia letra bat doan lortzeko.',
    '«Laguntza» botoiak soluzio osoa erakusten du eta ariketa amaitzen du: oraindik aurkitu ez dituzun hutsuneek 0 balio dute.'],
  fi: ['Jos jokin vastaus tuottaa vaikeuksia, saat ”Vihje”-painikkeella yhden kirjaimen ilmaiseksi.',
    '”Vihje”-painike näyttää koko ratkaisun ja päättää tehtävän: vielä löytämättömistä aukoista saa 0 pistettä.'],
  ga: ['Má tá deacracht agat le freagra, úsáid an cnaipe "Leid" chun litir saor in aisce a fháil.',
    'Taispeánann an cnaipe "Leid" an réiteach ar fad agus críochnaíonn sé an cleachtadh: is fiú 0 iad na bearnaí nach bhfuil aimsithe fós.'],
  hr: ['Ako ti neki odgovor zadaje muke, klikni na gumb „Pomoć” i dobit ćeš jedno slovo.',
    'Gumb „Pomoć” pokazuje cijelo rješenje i završava vježbu: praznine koje još nisu pronađene vrijede 0.'],
  hu: ['Ha egy válasz nem megy, a „Segítség” gombbal ingyen kapsz egy betűt.',
    'A „Segítség” gomb megmutatja a teljes megoldást, és befejezi a feladatot: a még meg nem talált hiányok 0 pontot érnek.'],
  ko: ["답이 잘 떠오르지 않으면 '힌트' 버튼을 눌러 글자 하나를 받을 수 있습니다.",
    "'힌트' 버튼은 정답 전체를 보여 주고 연습을 끝냅니다. 아직 찾지 못한 빈칸은 0점입니다."],
  nb: ['Står du fast på et svar, kan du bruke knappen «Tips» for å få en gratis bokstav.',
    'Knappen «Tips» viser hele løsningen og avslutter oppgaven: hullene du ikke har funnet ennå, teller 0.'],
  sl: ['Če ti kakšen odgovor dela težave, z gumbom »Namig« dobiš eno črko.',
    'Gumb »Namig« pokaže celotno rešitev in konča vajo: vrzeli, ki še niso najdene, štejejo 0.'],
  sq: ['Nëse një përgjigje të duket e vështirë, përdor butonin «Ndihmë» për të marrë një shkronjë falas.',
    'Butoni «Ndihmë» tregon gjithë zgjidhjen dhe e mbyll ushtrimin: vendet bosh që ende nuk janë gjetur vlejnë 0.'],
  sv: ['Om ett svar är svårt kan du använda knappen ”Tips” för att få en bokstav gratis.',
    'Knappen ”Tips” visar hela lösningen och avslutar övningen: luckor som du inte har hittat ännu räknas som 0.'],
  tr: ['Bir cevapta zorlanırsan, "İpucu" düğmesiyle bir harfi bedava alabilirsin.',
    '"İpucu" düğmesi bütün çözümü gösterir ve alıştırmayı bitirir: henüz bulunmamış boşluklar 0 sayılır.'],
};

// The instructions a page of `format` shows: the stock one-letter sentence, wherever it
// stands, becomes the sentence of what the button does; everything else is kept.
export function consigneDuFormat(format, consigne) {
  if (typeof consigne !== 'string' || !FORMATS_SOLUTION.includes(format)) return consigne;
  let r = consigne;
  for (const [stock, solution] of Object.values(PHRASES)) r = r.split(stock).join(solution);
  return r;
}
