// The host API members for message boxes, questions and media pickers. `invoquer` sends one
// command to the host (see ../hote/invoquer.js); the members are built on it so that pages
// and tests can supply their own.
import { invoquer as invoquerHote } from '../hote/invoquer.js';

export function membresDialogues(invoquer = invoquerHote) {
  return {
    // Answers true once the box is closed.
    async info(texte) {
      await invoquer('info', { texte: String(texte) });
      return true;
    },
    // Answers true only when the user chose "Oui".
    async confirmer(texte, options) {
      return (await invoquer('confirmer', { texte: String(texte), opts: options === undefined ? null : options })) === true;
    },
    // { nom, source, dataUrl } or null.
    imageChoisir: () => invoquer('choisir_image', { pourJmm: false }),
    jmmChoisirImage: () => invoquer('choisir_image', { pourJmm: true }),
    // { nom, source } or null.
    sonChoisir: () => invoquer('choisir_son', {}),
    videoChoisir: () => invoquer('choisir_video', {}),
  };
}
