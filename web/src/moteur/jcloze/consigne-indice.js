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
};

// The instructions a page of `format` shows: the stock one-letter sentence, wherever it
// stands, becomes the sentence of what the button does; everything else is kept.
export function consigneDuFormat(format, consigne) {
  if (typeof consigne !== 'string' || !FORMATS_SOLUTION.includes(format)) return consigne;
  let r = consigne;
  for (const [stock, solution] of Object.values(PHRASES)) r = r.split(stock).join(solution);
  return r;
}
