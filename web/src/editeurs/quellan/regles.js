// The unit editor's rules that need no page: which settings fields are enabled, what a
// tracking or language choice changes in the unit, and the texts of its checks and reports.
import { aTraduire } from '../../langue/marque.js';

export const TYPES_NOMS = Object.freeze({
  jquiz: 'VQuiz', jmatch: 'VMatch', jcloze: 'VCloze', jmix: 'VMix', jcross: 'VCross', jmm: 'VMap', jtl: 'VLine',
});
export const COULEURS = Object.freeze({
  jquiz: '#b58a00', jmatch: '#2f7d38', jcloze: '#2f4fa3', jmix: '#1d7c8a', jcross: '#b0341f', jmm: '#6e3fa0', jtl: '#5d3a0e',
});
export const COULEUR_ERREUR = '#a3231a';
export const COULEUR_INCONNU = '#7a7a7a';

export const MESSAGES = Object.freeze([
  ['retour', aTraduire('Retour au sommaire')],
  ['nonTermine', aTraduire('Exercice pas terminé')],
  ['dejaFait', aTraduire('Exercice déjà fait')],
  ['dejaCommence', aTraduire('Exercice déjà commencé (un seul essai)')],
  ['unSeulEssai', aTraduire('Avertissement « un seul essai »')],
  ['code', aTraduire('Libellé du code enseignant')],
  ['raz', aTraduire('Bouton d’effacement (enseignant)')],
  ['envoyer', aTraduire('Bouton « envoyer mes résultats »')],
  ['envoye', aTraduire('Résultats envoyés')],
  ['nonEnvoye', aTraduire('Résultats non envoyés')],
]);

const nomDe = (p) => String(p ?? '').split(/[\\/]/).pop();

// Enabled state of each settings field for the unit's options.
export function champsActifs(options) {
  const o = options || {};
  const sommaire = o.sommaire !== false;
  const suivi = sommaire && (o.suivi === 'notes' || o.suivi === 'fait');
  const envoi = suivi && o.envoiNotes === true;
  return {
    nomSommaire: sommaire,
    suivi: sommaire,
    codeEnseignant: suivi,
    essais: sommaire && o.suivi === 'notes',
    commencer: sommaire,
    envoiNotes: suivi,
    adresse: envoi,
  };
}

// A tracking choice: no tracking also stops sending; only scores allow a single attempt.
export function choisirSuivi(options, suivi) {
  options.suivi = suivi;
  if (suivi === '') options.envoiNotes = false;
  if (suivi !== 'notes') options.essais = 'illimites';
}

// A pupil language overwrites the ten messages and the start caption.
export function choisirLangue(options, code, textesEleves) {
  const l = textesEleves && textesEleves[code];
  if (!l) return false;
  options.textes = { ...l.textes };
  options.commencer = l.commencer;
  options.langue = code;
  return true;
}

// The entry the pupil-language list shows for the unit: its language when the list has it,
// else the "choose" entry.
export function langueAffichee(options, textesEleves) {
  const code = options && typeof options.langue === 'string' ? options.langue : '';
  return code && textesEleves && Object.hasOwn(textesEleves, code) ? code : '';
}

// What stops a build before anything is asked of the host, as one text; empty when nothing.
export function problemes(unite, infos, T) {
  const exercices = (unite && unite.exercices) || [];
  if (!exercices.length) return T('L’unité est vide : ajoutez au moins un exercice.');
  const manquants = (infos || []).filter((i) => i && i.existe === false).map((i) => nomDe(i.fichier));
  if (manquants.length) return T('Exercice(s) introuvable(s) : {0}. Retirez-les ou remettez les fichiers à leur place.', manquants.join(', '));
  return '';
}

// The reason shown after a file's name in the list and the reports.
export function texteRaison(raison, detail, T) {
  switch (raison) {
    case 'autre-disque': return T('sur un autre disque');
    case 'hors-dossier': return T('hors du dossier de l’unité');
    case 'introuvable': return T('introuvable');
    case 'type': return T('type d’exercice non reconnu');
    case 'illisible': return T('illisible : ') + String(detail ?? '');
    case 'non-autorise': return T('choisissez-le de nouveau (« + Ajouter des exercices… »)');
    default: return String(raison ?? '');
  }
}

// One report line per warning: the file's name, " — " and why.
export function ligneAvertissement(a, T) {
  if (a && a.raison === 'adresse-envoi') {
    return T('L’adresse du script d’envoi est vide ou n’est que l’exemple.');
  }
  // The host's own line, already naming the file and why in the interface language, after
  // the exercise that cites it.
  if (a && a.raison === 'media-non-copie') return (a.fichier ? nomDe(a.fichier) + ' — ' : '') + String(a.detail ?? '');
  return nomDe(a && a.fichier) + ' — ' + texteRaison(a && a.raison, a && a.detail, T);
}

// The dry run's warnings, sorted: those that stop the build, the question about the
// sending address, and those only reported.
export function trierAvertissements(liste) {
  const bloquants = [];
  const autres = [];
  let adresse = false;
  for (const a of liste || []) {
    if (a.raison === 'hors-dossier' || a.raison === 'autre-disque') bloquants.push(a);
    else if (a.raison === 'adresse-envoi') adresse = true;
    else autres.push(a);
  }
  return { bloquants, adresse, autres };
}

// The report after a build.
export function texteRapport(r, T) {
  let t = T('Unité créée : {0} fichier(s) écrit(s).', (r.ecrits || []).length);
  if ((r.ecrases || []).length) t += T(' {0} page(s) remplacée(s).', r.ecrases.length);
  if (r.medias) t += T(' {0} image(s) ou son(s) copié(s).', r.medias);
  return t;
}
