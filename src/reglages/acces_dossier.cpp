/*
 * Locates the settings folder, creates it and replaces files in it, turning failures into
 * ErreurReglages. A replacement goes through mettre_de_cote first when the file there is damaged,
 * and gives up if that fails.
 */
#include "reglages/acces_dossier.hpp"

#include "reglages/dossier_cfg.hpp"

#include <glib.h>

#include "fichiers/lecture_bornee.hpp"
#include "reglages/langue.hpp"

namespace vm::reglages {

Dossier dossier_reglages() {
  std::filesystem::path dossier = dossier_cfg();
  // An empty path joined to a file name would become relative to the working directory, so absence
  // is turned into nullopt.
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

std::optional<std::filesystem::path> mettre_de_cote(const std::filesystem::path& fichier) {
  for (int i = 1; i <= 100; ++i) {
    std::filesystem::path garde = fichier;
    garde += i == 1 ? std::string(".illisible") : ".illisible-" + std::to_string(i);
    std::error_code err;
    // symlink_status does not follow links, so even a dangling link counts as taken and the next
    // name is tried.
    if (std::filesystem::exists(std::filesystem::symlink_status(garde, err))) continue;
    std::filesystem::rename(fichier, garde, err);
    if (err) return std::nullopt;
    return garde;
  }
  return std::nullopt;
}

void remplacer_fichier(const std::filesystem::path& fichier, std::string_view octets) {
  if (fichiers::endommage(fichier.string(), fichiers::LIMITE_REGLAGES) && !mettre_de_cote(fichier))
    throw ErreurReglages(tr_avec(TEXTE_NON_MIS_DE_COTE, {fichiers::extraire_nom(fichier)}));
  try {
    fichiers::ecrire_sur(fichier, octets);
  } catch (const fichiers::ErreurFichier& e) {
    throw ErreurReglages(e.what());
  }
}

}  // namespace vm::reglages
