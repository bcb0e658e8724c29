// A filled model of the test kind, as a teacher would make it: every piece shows.
const IMAGE =
  'data:image/svg+xml;base64,' +
  Buffer.from(
    '<svg xmlns="http://www.w3.org/2000/svg" width="320" height="120" viewBox="0 0 320 120">' +
      '<rect width="320" height="120" rx="10" fill="#0f172a"/>' +
      '<circle cx="60" cy="60" r="34" fill="#f59e0b"/><circle cx="150" cy="60" r="14" fill="#60a5fa"/>' +
      '<circle cx="215" cy="60" r="22" fill="#f87171"/><circle cx="285" cy="60" r="10" fill="#a3e635"/></svg>',
  ).toString('base64');

export const LIEN_SON = `<a href="javascript:void(0);" onclick="play('sounds/planetes.wav');">&#9658;</a>`;

export function modeleDemonstration(g = {}, jq = {}) {
  return {
    titre: 'Le système solaire',
    questions: [
      { texte: 'Quelle planète est la plus grande ?', reponses: ['Mars', 'Jupiter', 'Vénus', 'La Terre'], bonne: 1 },
      { texte: `Écoutez puis répondez : combien de planètes compte le système solaire ? ${LIEN_SON}`, reponses: ['Sept', 'Huit', 'Neuf', 'Dix'], bonne: 1 },
      { texte: 'Quelle étoile éclaire la Terre ?', reponse: 'le Soleil' },
    ],
    minuteur: { actif: true, secondes: '75' },
    lecture: {
      actif: true,
      titre: 'À lire',
      texte: `<img src="${IMAGE}" alt="Planètes" />\nLe Soleil est une étoile. Huit planètes tournent autour de lui ; Jupiter est la plus grande.`,
    },
    medias: [{ source: '/tmp/planetes.wav', nom: 'planetes.wav' }],
    jq: {
      'exercise-subtitle': 'Quiz de sciences',
      instructions: 'Lisez le texte, puis choisissez la bonne réponse.',
      ...jq,
    },
    g: { 'include-contents': '1', 'include-next-ex': '1', 'contents-url': 'index.htm', ...g },
  };
}
