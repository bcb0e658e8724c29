#pragma once
// The pupil pages written by ecrire_page in this run: commands that put files beside a page
// (the oral recogniser) act only beside one of these.
#include <filesystem>

#include "hote/etat.hpp"

namespace vm::moteur {

void noter_page_ecrite(hote::Etat& etat, const std::filesystem::path& chemin);
bool est_page_ecrite(const hote::Etat& etat, const std::filesystem::path& chemin);

}  // namespace vm::moteur
