/*
 * Stores, takes over, exports and imports the user's configuration as raw bytes. Storing and
 * taking over both end in remplacer_fichier on FICHIER_CFG; the export writes to a path chosen in
 * a dialog, and the import only passes the chosen path to permettre. Storing and exporting report
 * failures as ErreurReglages, while the start-up takeover swallows them.
 */
#include "reglages/configuration.hpp"

#include <glib.h>

#include "fichiers/lecture_bornee.hpp"
#include "config_application.hpp"
#include "reglages/base64.hpp"
#include "reglages/langue.hpp"

namespace vm::reglages {

namespace fs = std::filesystem;

namespace {

// Something is there, be it a file, a folder or even a dangling link.
bool quelque_chose_a(const fs::path& chemin) {
  std::error_code err;
  return fs::exists(fs::symlink_status(chemin, err));
}

Dossier dossier_glib(const char* d) {
  // A null or empty string becomes an absent folder, so no relative path is built from it.
  if (!d || !*d) return std::nullopt;
  return fs::path(d);
}

std::string decoder(const std::string& contenu_b64) {
  try {
    return decoder_base64(contenu_b64);
  } catch (const ErreurBase64& e) {
    throw ErreurReglages(e.what());
  }
}

}  // namespace

void cfg_ecrire_dans(const Dossier& dossier, const std::string& contenu_b64) {
  // Decoding comes before anything touches the disk, so a malformed text leaves the folder and the
  // current file as they were.
  const std::string octets = decoder(contenu_b64);
  const fs::path d = dossier_requis(dossier);
  creer_dossier(d);
  remplacer_fichier(d / FICHIER_CFG, octets);
}

std::vector<fs::path> anciens_cfg(const Dossier& donnees_application, const Dossier& config_utilisateur) {
  std::vector<fs::path> liste;
  if (donnees_application) liste.push_back(*donnees_application / FICHIER_CFG);
  if (config_utilisateur) {
    liste.push_back(*config_utilisateur / "Parvelin-8" / FICHIER_CFG);
    // On a case-sensitive file system this is another folder than the one above.
    liste.push_back(*config_utilisateur / "parvelin-8" / FICHIER_CFG);
  }
  return liste;
}

void reprendre_cfg_depuis(const Dossier& dossier, const std::vector<fs::path>& anciens) {
  if (!dossier) return;
  const fs::path cible = *dossier / FICHIER_CFG;
  // An existing configuration is never replaced, whatever stands there.
  if (quelque_chose_a(cible)) return;
  for (const auto& ancien : anciens) {
    // Only a missing entry leads to the next one; the first that exists ends the search, even when
    // it cannot be read.
    if (!quelque_chose_a(ancien)) continue;
    try {
      // Read first: an older copy that is a pipe or a huge file creates nothing.
      const std::string octets = fichiers::lire_octets_bornes(ancien.string(), fichiers::LIMITE_REGLAGES);
      std::error_code err;
      fs::create_directories(*dossier, err);
      remplacer_fichier(cible, octets);
    } catch (const std::exception&) {
      // The program simply starts without a user configuration.
    }
    return;
  }
}

void reprendre_cfg() {
  Dossier donnees = dossier_glib(g_get_user_data_dir());
  // The user data folder is shared between programs, so the application's identifier picks the
  // subfolder here; the configuration folder is passed bare because anciens_cfg adds its
  // subfolders itself.
  if (donnees) donnees = *donnees / std::string(manifest::config_application().identifiant);
  reprendre_cfg_depuis(dossier_reglages(), anciens_cfg(donnees, dossier_glib(g_get_user_config_dir())));
}

std::optional<std::string> enregistrer_texte(const std::string& contenu_b64, const std::string& defaut_nom,
                                             const DialogueFichier& enregistrer_sous,
                                             const Dossier& dossier) {
  const std::string octets = decoder(contenu_b64);
  DemandeFichier demande{{{tr_dans(dossier, "Fichier de configuration (*.cfg)"), {"cfg"}}}, defaut_nom};
  std::optional<std::string> chemin = enregistrer_sous(demande);
  if (!chemin) return std::nullopt;
  try {
    fichiers::ecrire_octets(*chemin, octets);
  } catch (const fichiers::ErreurFichier& e) {
    throw ErreurReglages(e.what());
  }
  return chemin;
}

std::optional<std::string> choisir_fichier_cfg(const DialogueFichier& ouvrir,
                                               const std::function<void(const std::string&)>& permettre,
                                               const Dossier& dossier) {
  DemandeFichier demande{{{tr_dans(dossier, "Fichiers de configuration (*.cfg)"), {"cfg"}}}, std::nullopt};
  std::optional<std::string> chemin = ouvrir(demande);
  // permettre runs before the path is returned, so the page learns the path only after that call;
  // a cancelled dialog grants nothing.
  if (chemin) permettre(*chemin);
  return chemin;
}

}  // namespace vm::reglages
