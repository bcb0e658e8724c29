#include "reglages/acces_dossier.hpp"

#include "reglages/dossier_cfg.hpp"

#include <glib.h>

#include "fichiers/lecture_ecriture.hpp"

namespace vm::reglages {

Dossier dossier_reglages() {
  std::filesystem::path dossier = dossier_cfg();
  if (dossier.empty()) return std::nullopt;
  return dossier;
}

std::filesystem::path dossier_requis(const Dossier& dossier) {
  if (!dossier) throw ErreurReglages(DOSSIER_INTROUVABLE);
  return *dossier;
}

void creer_dossier(const std::filesystem::path& dossier) {
  std::error_code err;
  std::filesystem::create_directories(dossier, err);
  if (err) throw ErreurReglages(err.message());
}

void remplacer_fichier(const std::filesystem::path& fichier, std::string_view octets) {
  try {
    fichiers::ecrire_sur(fichier, octets);
  } catch (const fichiers::ErreurFichier& e) {
    throw ErreurReglages(e.what());
  }
}

}  // namespace vm::reglages
