// Pupil-facing texts in another language: the list in the configuration dialog and the
// "Langue des élèves" list of the tool bar.
import {
  w, $, trad, membre, element, typePage, texteErreur, informer, afficherEtat,
} from '../page.js';
import { marquer } from '../document.js';
import { section } from './champs.js';
import { configOuverte, prendreSaisies, rafraichirConfig } from './dialogue.js';

const CONSIGNES = ['instructions', 'exercise-subtitle'];

// A teacher's own instruction is kept; an empty one or a stock text is replaced.
function remplacable(valeur, defauts) {
  const v = valeur === undefined || valeur === null ? '' : String(valeur).trim();
  return v === '' || (defauts || []).some((d) => typeof d === 'string' && d.trim() === v);
}

export function appliquerTextes(M, textes) {
  const s = section();
  if (s && textes.sec) {
    if (!M[s] || typeof M[s] !== 'object') M[s] = {};
    for (const [k, v] of Object.entries(textes.sec)) {
      if (CONSIGNES.includes(k) && !remplacable(M[s][k], textes.defauts)) continue;
      M[s][k] = v;
    }
  }
  if (!M.g || typeof M.g !== 'object') M.g = {};
  for (const [k, v] of Object.entries(textes.g || {})) M.g[k] = v;
}

// Steps shared by both lists: the list goes back to "— choisir —", the texts are read and
// applied. Answers the language's name, or null when nothing changed.
async function changerLangue(liste) {
  const code = liste.value;
  if (!code || !w.M) return null;
  const option = liste.options[liste.selectedIndex];
  const nom = option ? option.textContent : code;
  liste.value = '';
  let textes;
  try {
    textes = await membre('cfgLangue')(typePage(), code);
  } catch (e) {
    await informer(trad('Impossible de lire les textes de cette langue : {0}', texteErreur(e)));
    return null;
  }
  if (!textes || !w.M) return null;
  prendreSaisies();
  appliquerTextes(w.M, textes);
  if (configOuverte()) rafraichirConfig();
  marquer();
  return nom;
}

export async function configLangue() {
  const nom = await changerLangue(w.document.getElementById('c-langue'));
  if (nom === null) return;
  await informer(trad('Les textes des élèves sont maintenant en {0} (boutons, messages, consignes). Vérifiez-les dans les onglets, puis cliquez sur « OK ». Pour les garder pour vos prochains exercices, cliquez aussi sur « Enregistrer ».', nom));
}

export async function changerLangueBarre() {
  const nom = await changerLangue(w.document.getElementById('b-langue-eleves-liste'));
  if (nom !== null) afficherEtat(trad('Textes en {0}', nom));
}

function remplir(liste, langues) {
  liste.textContent = '';
  liste.append(element('option', { value: '' }, trad('— choisir —')));
  for (const [code, nom] of langues) liste.append(element('option', { value: code }, nom));
}

// The tool-bar list is there as soon as the host API offers the languages; both lists are
// filled when the list of languages arrives.
export async function installerLangues() {
  const cfgLangues = membre('cfgLangues');
  const barre = $('.barre');
  let listeBarre = null;
  if (barre && cfgLangues && membre('cfgLangue') && typePage() !== 'quellan') {
    const l = element('label', { id: 'b-langue-eleves', class: 'langue-eleves' });
    listeBarre = element('select', { id: 'b-langue-eleves-liste' });
    l.append(w.document.createTextNode(trad('Langue des élèves')), listeBarre);
    barre.append(l);
    listeBarre.addEventListener('change', changerLangueBarre);
  }
  const listeDialogue = w.document.getElementById('c-langue');
  if (listeDialogue) listeDialogue.addEventListener('change', configLangue);
  if (!cfgLangues) return;
  let langues;
  try {
    langues = await cfgLangues();
  } catch {
    return;
  }
  if (!Array.isArray(langues)) return;
  if (listeBarre) remplir(listeBarre, langues);
  if (listeDialogue && membre('cfgLangue')) {
    remplir(listeDialogue, langues);
    w.document.getElementById('c-langue-etiquette').hidden = false;
  }
}
