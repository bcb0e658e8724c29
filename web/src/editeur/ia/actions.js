// The assistant dialog's actions: making the prompt, calling the service, inserting the
// answer into the open exercise, and a series of exercises saved as new files.
import {
  w, trad, hp, membre, typePage, crochet, texteErreur, informer, afficherEtat, langueInterface, demander,
} from '../page.js';
import { marquer } from '../document.js';
import {
  ia, SEP_PROMPT, lireDemande, memoriser, nombreSerie, promptEnvoye, nomDeBase, cibleDe, estimation,
} from './demande.js';
import { enregistrerCfg } from './reglages.js';
import { fermerIa } from './dialogue.js';

const $id = (id) => w.document.getElementById(id);

function demande() {
  return lireDemande({
    module: typePage(),
    niveau: $id('ia-niveau').value,
    theme: $id('ia-theme').value,
    texte: $id('ia-texte').value,
    nombre: $id('ia-nombre').value,
    langue: langueInterface(),
  });
}

// Theme and source both empty: the theme field asks to be filled.
function sansSujet(d) {
  if (d.theme || d.texte) return false;
  $id('ia-theme').focus();
  return true;
}

async function retenir(d) {
  ia.cfg.historique = memoriser(ia.cfg.historique, d);
  await enregistrerCfg();
}

export async function fabriquerPrompt() {
  const d = demande();
  if (sansSujet(d)) return;
  try {
    const p = await hp('iaFabriquer', typePage(), d);
    const champ = $id('ia-prompt');
    champ.value = p.systeme + SEP_PROMPT + p.utilisateur;
    ia.promptModifie = false;
    champ.focus();
    champ.select();
    try {
      w.document.execCommand('copy');
    } catch {
      // The prompt stays shown to copy by hand.
    }
  } catch (e) {
    await informer(trad('Impossible de fabriquer le prompt : {0}', texteErreur(e)));
  }
}

function bouton(actif, texte) {
  const b = $id('ia-appeler');
  b.disabled = !actif;
  b.textContent = texte;
}

export async function appeler() {
  const d = demande();
  if (sansSujet(d)) return;
  const n = nombreSerie($id('ia-serie').value);
  if (n > 1) {
    if (ia.promptModifie) {
      await informer(trad('Pour une série, chaque exercice a son propre prompt : votre prompt modifié ne peut pas être utilisé. Mettez « Nombre d’exercices » à 1, ou videz le champ Prompt et précisez vos exigences dans « Thème / consigne ».'));
      return;
    }
    await serie(d, n);
    return;
  }
  bouton(false, trad('Appel en cours…'));
  try {
    const fait = await hp('iaFabriquer', typePage(), d);
    const p = promptEnvoye(fait, $id('ia-prompt').value, ia.promptModifie);
    $id('ia-reponse').value = await hp('iaAppeler', p.systeme, p.utilisateur);
    $id('ia-inserer').focus();
  } catch (e) {
    await informer(trad('L’appel a échoué : {0}', texteErreur(e)));
  } finally {
    bouton(true, trad('Appeler l’IA'));
  }
}

export async function inserer() {
  const champ = $id('ia-reponse');
  const reponse = champ.value.trim();
  if (!reponse) {
    champ.focus();
    return;
  }
  const type = typePage();
  let r;
  try {
    let remplacer = false;
    if (await hp('iaPlein', type, w.M)) {
      remplacer = !!(await demander(
        trad('L’exercice contient déjà du contenu. Le remplacer par le résultat de l’IA ?'), { defautOui: false }));
    }
    r = await hp('iaInserer', type, w.M, reponse, remplacer);
  } catch (e) {
    await informer(trad('Réponse refusée : {0}', texteErreur(e)));
    return;
  }
  w.M = r.m;
  await retenir(demande());
  try {
    crochet('avantSauvegarde');
  } catch {
    // The page's own hook may not hold up an insertion already made.
  }
  crochet('dessiner');
  marquer();
  afficherEtat(trad('{0} élément(s) inséré(s){1}', r.ajoutes, r.remplace ? trad(' (contenu remplacé)') : ''));
  fermerIa();
}

// The first free name beside the others; an answer other than true ends the search.
async function cheminLibre(cible, base) {
  const existe = membre('existe');
  for (let k = 1; ; k++) {
    const chemin = `${cible.dossier}${cible.sep}${base}${k > 1 ? `-${k}` : ''}.${cible.ext}`;
    if (!existe || (await existe(chemin)) !== true) return chemin;
  }
}

async function serie(d, n) {
  const type = typePage();
  const premier = await hp('iaFabriquer', type, { ...d, serie: [1, n] });
  const { envoyes, recus } = estimation(premier, d.nombre, n);
  const oui = await demander(trad('Fabriquer {0} exercices ? Cela fait {0} appels à l’IA : environ {1} « tokens » envoyés et {2} reçus au total (estimation). Si votre service est payant, c’est facturé sur votre compte. Chaque exercice sera enregistré dans un fichier à part.',
    n, envoyes, recus), { defautOui: false });
  if (!oui) return;
  $id('ia-appeler').disabled = true;
  let cible = cibleDe(w.chemin);
  const faits = [];
  try {
    for (let k = 1; k <= n; k++) {
      bouton(false, trad('Exercice {0} sur {1}…', k, n));
      const p = await hp('iaFabriquer', type, { ...d, serie: [k, n] });
      const reponse = await hp('iaAppeler', p.systeme, p.utilisateur);
      const { m } = await hp('iaInserer', type, await hp('modeleVide', type), reponse, false);
      m.titre = `${(d.theme || trad('Exercice d’après un texte')).slice(0, 60)} (${k}/${n})`;
      const chemin = cible ? await cheminLibre(cible, nomDeBase(m.titre)) : null;
      const sauve = await hp('enregistrer', type, m, chemin, false);
      // A cancelled save dialog ends the series quietly.
      if (!sauve) break;
      if (!cible) cible = cibleDe(sauve);
      faits.push(sauve);
    }
  } catch (e) {
    await informer(trad('La série s’est arrêtée à l’exercice {0} : {1}', faits.length + 1, texteErreur(e)));
  } finally {
    bouton(true, trad('Appeler l’IA'));
  }
  if (!faits.length) return;
  await retenir(demande());
  await informer(trad('{0} exercice(s) enregistré(s) dans {1}. L’exercice ouvert n’a pas été modifié.', faits.length, cible.dossier));
}
