// A map's own stock instruction by language (the matching section's would ask for pairs).
export const CONSIGNES_CARTE = {
  en: 'Place the labels on the correct areas.',
  fr: 'Place les étiquettes sur les bonnes zones.',
  de: 'Lege die Etiketten auf die richtigen Bereiche.',
  es: 'Coloca las etiquetas en las zonas correctas.',
  it: 'Metti le etichette sulle aree giuste.',
  nl: 'Zet de labels op de juiste gebieden.',
  pt: 'Coloca as etiquetas nas áreas certas.',
  ar: 'ضع البطاقات على المناطق الصحيحة.',
  'pt-BR': 'Coloque as etiquetas nas áreas certas.',
};
