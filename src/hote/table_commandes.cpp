/*
 * Holds the fixed list of page commands and gives out either the whole list or the row for one
 * name. A row only describes its command; the code that runs it is registered elsewhere under the
 * same name, as enregistrer_commandes_ouvreur does for ouvrir_url, so a renamed command has to
 * change in both places. The table is constant data, so the span and pointers handed out stay
 * valid for the whole run and may be read from several threads.
 */
#include "hote/table_commandes.hpp"

#include <array>

namespace vm::hote {

namespace {

using enum Execution;

// The size is written out: an extra row without raising 70 does not compile, while a missing one
// leaves a last entry with an empty name, which decrire_commande would return for an empty query.
// Reading a row: ecrire_fichier runs as a Tache, receives the window's label and belongs to
// documents, whereas exo_existe runs in the Boucle without a label. Rows of one area need not be
// adjacent, since lookup goes by name alone.
constexpr std::array<DescriptionCommande, 70> TABLE{{
    {"ouvrir_editeur", Tache, false, "fenetres"},
    {"ouvrir_editeur_fichier", Tache, false, "fenetres"},
    {"ouvrir_manuel", Tache, false, "accueil"},
    {"montrer_accueil", Tache, false, "accueil"},
    {"choisir_fichier_exercice", Tache, false, "documents"},
    {"ouvrir_dialogue", Tache, false, "documents"},
    {"choisir_image", Tache, false, "fichiers"},
    {"choisir_son", Tache, false, "fichiers"},
    {"choisir_video", Tache, false, "fichiers"},
    {"parcourir_page", Tache, false, "documents"},
    {"lire_base64", Tache, true, "documents"},
    {"remettre_fichier", Tache, true, "documents"},
    {"lire_image_exercice", Tache, false, "documents"},
    {"exo_existe", Boucle, false, "documents"},
    {"lire_presse_papiers", Tache, false, "accueil"},
    {"ecrire_fichier", Tache, true, "documents"},
    {"secours_ecrire", Boucle, true, "documents"},
    {"secours_effacer", Boucle, false, "documents"},
    {"secours_info", Boucle, false, "documents"},
    {"secours_sans_fichier_ecrire", Boucle, true, "documents"},
    {"secours_sans_fichier_effacer", Boucle, true, "documents"},
    {"secours_sans_fichier_liste", Tache, false, "documents"},
    {"secours_sans_fichier_prendre", Boucle, true, "documents"},
    {"secours_sans_fichier_supprimer", Boucle, false, "documents"},
    {"secours_sans_fichier_ouvrir", Tache, false, "fenetres"},
    {"ecrire_page", Tache, false, "moteur"},
    {"exporter_scorm", Tache, true, "scorm"},
    {"titre", Boucle, true, "fenetres"},
    {"veille_occupee", Boucle, true, "fenetres"},
    {"etat_modifie", Boucle, true, "fermeture"},
    {"document_ouvert", Boucle, true, "fermeture"},
    {"fermer_fenetre", Boucle, true, "fermeture"},
    {"essai_demander_fermeture", Boucle, true, "fermeture"},
    {"cfg_ecrire", Boucle, false, "reglages"},
    {"enregistrer_texte", Tache, false, "reglages"},
    {"choisir_fichier_cfg", Tache, false, "reglages"},
    {"copier_medias", Tache, false, "moteur"},
    {"copier_moteur_oral", Tache, false, "oral"},
    {"export_papier", Tache, true, "export_print"},
    {"ia_lire", Tache, false, "ia"},
    {"ia_ecrire", Tache, false, "ia"},
    {"ia_appeler", Tache, false, "ia"},
    {"ia_ollama_modeles", Tache, false, "ia"},
    {"ouvrir_url", Boucle, false, "ouvreur"},
    {"log_erreur", Boucle, false, "journal"},
    {"lire_version_maj", Tache, false, "mises_a_jour"},
    {"installer_maj", Tache, false, "mises_a_jour"},
    {"info", Tache, false, "fichiers"},
    {"confirmer", Tache, false, "fichiers"},
    {"choisir_langue", Boucle, false, "reglages"},
    {"recents_lire", Tache, false, "reglages"},
    {"recents_supprimer", Tache, false, "reglages"},
    {"recents_vider", Tache, false, "reglages"},
    {"recents_ouvrir", Tache, false, "reglages"},
    {"quellan_ecrire", Tache, false, "quellan"},
    {"quellan_copier", Tache, false, "quellan"},
    {"quellan_tailles", Tache, false, "quellan"},
    {"quellan_paquet_scorm", Tache, true, "quellan"},
    {"quellan_medias_cites", Tache, false, "quellan"},
    {"quellan_ouvrir_page", Boucle, false, "quellan"},
    {"quellan_autoriser", Boucle, false, "quellan"},
    {"quellan_lire", Tache, false, "quellan"},
    {"quellan_verifier", Boucle, false, "quellan"},
    {"quellan_choisir_dossier", Tache, false, "quellan"},
    {"quellan_choisir_sortie", Tache, false, "quellan"},
    {"quellan_choisir_exercices", Tache, false, "quellan"},
    {"quellan_choisir_unite", Tache, false, "quellan"},
    {"apercu_deposer", Boucle, true, "documents"},
    {"apercu_jeton", Boucle, true, "documents"},
    {"apercu_vue", Boucle, true, "documents"},
}};

}  // namespace

std::span<const DescriptionCommande> table_commandes() { return TABLE; }

// Linear search with an exact, case-sensitive match; null for an unknown name, which the caller
// has to test. If a name appeared twice, the first row would win and the second would never be
// found.
const DescriptionCommande* decrire_commande(std::string_view nom) {
  for (const auto& d : TABLE)
    if (d.nom == nom) return &d;
  return nullptr;
}

}  // namespace vm::hote
