#pragma once
// copier_medias: puts an exercise's media and map picture beside the exercise file just saved.
#include <optional>
#include <string>
#include <vector>

#include "fichiers/media.hpp"
#include "hote/etat.hpp"

namespace vm::moteur {

inline constexpr const char* ENTETE_EXERCICE =
    "L'exercice est enregistré, mais certains sons ou images n'ont pas pu être copiés à côté :";

// Throws hote::ErreurCommande: "fichier non choisi dans Velmora" for a file the user did not
// choose here (nothing copied); the failure lines joined by "; " after the one report box.
void copier_medias(const hote::Etat& etat, const std::string& chemin_fichier, const std::vector<fichiers::Media>& medias,
                   const std::optional<fichiers::Media>& image_jmm);

}  // namespace vm::moteur
