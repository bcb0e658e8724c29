// The menu dispatcher: runs the items that act on the edited field or on the application
// (close, manual, About box, update check) and passes every other item to the channel.
import { invoquer } from './invoquer.js';
import { VERSION } from './constantes.js';
import { T, court, dependance } from './dependances.js';

// The accelerators the menu bar answers itself (without "CmdOrCtrl+").
export const RACCOURCIS = ['N', 'S', 'Shift+S', 'O', 'W', 'D', 'Q', 'K', 'B', 'I', 'U', 'F8'];

export function texteAPropos() {
  return [
    `Velmora ${court(VERSION)}`,
    '',
    // The dictionary check reads A_PROPOS from its module, so it needs no aTraduire.
    T(dependance('A_PROPOS')),
    '',
    T('Numéro complet : {0}', VERSION),
    T('Page de téléchargement : {0}', dependance('PAGE')),
  ].join('\n');
}

export function texteMaj(r) {
  const resultat = r || {};
  if (resultat.etat === 'nouvelle') {
    return (
      T('Une nouvelle version est disponible : {0} (vous avez la {1}).', court(resultat.publiee), court(resultat.installee)) +
      '\n' +
      T('Page de téléchargement : {0}', resultat.page)
    );
  }
  if (resultat.etat === 'a-jour') return T('Velmora est à jour (version {0}).', court(resultat.installee));
  // The reason is in the journal: the teacher can only try again later.
  return T('Impossible de vérifier pour le moment (pas de connexion ?).');
}

// Inserts at the caret as typing would (input events and undo included); when the
// browser refuses, replaces the selection directly and puts the caret after it.
function insererTexte(document, champ, texte) {
  let fait = false;
  try {
    fait = typeof document.execCommand === 'function' && document.execCommand('insertText', false, texte);
  } catch {
    fait = false;
  }
  if (!fait) champ.setRangeText(texte, champ.selectionStart, champ.selectionEnd, 'end');
}

async function executerRole(document, role) {
  const champ = dependance('champActif')();
  if (champ) champ.focus();
  if (role === 'selectAll') {
    if (champ) champ.select();
    return;
  }
  if (role === 'paste') {
    // The browser's own paste is not allowed to read the clipboard; the host reads it.
    if (!champ) return;
    let texte;
    try {
      texte = await invoquer('lire_presse_papiers');
    } catch {
      return;
    }
    champ.focus();
    if (texte !== undefined && texte !== null && texte !== '') insererTexte(document, champ, String(texte));
    return;
  }
  document.execCommand(role);
}

// Read by the home page (accueil.html), which keeps its own copy of the name.
export const CLE_ALLER_RECENTS = 'vm-aller-recents';

export function creerDeclencheur({ hp, canal, document }) {
  return async function declencher(item) {
    if (item.role) {
      await executerRole(document, item.role);
      return;
    }
    switch (item.action) {
      case 'fermer':
        await hp.fermer();
        return;
      case 'manuel':
        await hp.manuel();
        return;
      case 'apropos':
        await hp.info(texteAPropos());
        return;
      case 'maj':
        await hp.info(texteMaj(await hp.verifierMaj()));
        return;
      case 'fichiers-recents':
        // The home window lists them: the stored mark tells it to give its list the keyboard
        // once it is brought forward (every window reads the same storage).
        try {
          document.defaultView?.localStorage?.setItem(CLE_ALLER_RECENTS, String(Date.now()));
        } catch {
          // Storage refused: the home window still comes forward.
        }
        await hp.accueil();
        return;
      default:
        canal.diffuser(item.canal, ...(Array.isArray(item.args) ? item.args : []));
    }
  };
}
