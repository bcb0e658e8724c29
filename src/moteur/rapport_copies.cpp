/*
 * Puts failure lines into one message box and lends its joining helper to callers that need them
 * as one text. Callers need not test for an empty list first.
 */
#include "moteur/rapport_copies.hpp"

#include "fichiers/dialogues.hpp"
#include "reglages/langue.hpp"

namespace vm::moteur {

std::string joindre(const std::vector<std::string>& lignes, std::string_view separateur) {
  std::string r;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    // {"a", "b"} with "; " gives "a; b"; an empty list gives "".
    if (i > 0) r += separateur;
    r += lignes[i];
  }
  return r;
}

void montrer_echecs(std::string_view entete, const std::vector<std::string>& lignes) {
  if (lignes.empty()) return;
  fichiers::DemandeMessage boite;
  boite.titre = "Velmora";
  boite.message = reglages::tr(entete) + "\n\n" + joindre(lignes, "\n");
  boite.genre = fichiers::GenreMessage::information;
  boite.boutons = fichiers::Boutons::ok;
  fichiers::show_bool(boite);
}

}  // namespace vm::moteur
