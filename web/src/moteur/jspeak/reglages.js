// The oral page's settings of a new exercise, the `jsk` member of the empty model; the
// editor merges them under a loaded exercise's own.
export function jskVide() {
  return {
    instructions: 'Listen to each word or sentence, then repeat it.',
    niveau: 'normale',
    essais: '3',
    seuil: '85',
    texte: 'visible',
    echecs: '2',
    revelation: 'auto',
    envoi: '0',
    moteur: 'local',
    moteurUrl: '',
  };
}
