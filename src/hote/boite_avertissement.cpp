#include "hote/boite_avertissement.hpp"

namespace vm::hote {

using fichiers::ResultatDialogue;

bool confirmer_avertissement(const ServicesFermeture& services, std::string_view message, std::string_view bouton_oui,
                             std::string_view bouton_non) {
  const std::string oui = services.tr(bouton_oui);
  fichiers::DemandeMessage demande{.titre = "Velmora",
                                   .message = services.tr(message),
                                   .genre = fichiers::GenreMessage::avertissement,
                                   .boutons = fichiers::Boutons::ok_annuler_perso,
                                   .libelles = {oui, services.tr(bouton_non)},
                                   // The confirming button loses work: Return keeps it.
                                   .defaut = 1};
  const auto r = services.question(demande);
  // The box reports a role or the text of the clicked button: both forms are understood.
  return r.role == ResultatDialogue::Role::ok || (r.role == ResultatDialogue::Role::libelle && r.libelle == oui);
}

}  // namespace vm::hote
