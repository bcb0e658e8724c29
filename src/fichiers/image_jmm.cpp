#include "fichiers/image_jmm.hpp"

#include <sys/stat.h>

#include "fichiers/chemins.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "fichiers/medias_cites.hpp"
#include "reglages/base64.hpp"
#include "reglages/langue.hpp"

namespace vm::fichiers {

namespace fs = std::filesystem;

namespace {

// Keys of the dialog-text table: the teacher reads them in the interface language.
constexpr const char* RAISON_PAS_IMAGE = "ce n'est pas un nom d'image";
constexpr const char* RAISON_CONTENU_ILLISIBLE = "le contenu de l'image est illisible";

// True when `cible` is a regular file holding exactly `octets`. Only a file of the same
// length is read, so a large stray file is never loaded.
bool tient_deja(const fs::path& cible, const std::string& octets) {
  struct stat st {};
  if (::stat(cible.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (static_cast<std::size_t>(st.st_size) != octets.size()) return false;
  try {
    return lire_octets(cible) == octets;
  } catch (const ErreurFichier&) {
    return false;
  }
}

}  // namespace

void ecrire_image_jmm(const Media& image, const fs::path& dossier, std::vector<std::string>& lignes) {
  const std::string nom = extraire_nom(fs::path(image.nom));
  const fs::path cible = dossier / nom;
  auto echec = [&](const std::string& raison) { lignes.push_back(nom + " : " + raison); };
  if (!est_image(cible)) return echec(reglages::tr(RAISON_PAS_IMAGE));
  std::string octets;
  try {
    octets = reglages::decoder_base64(image.source);
  } catch (const reglages::ErreurBase64&) {
    return echec(reglages::tr(RAISON_CONTENU_ILLISIBLE));
  }
  if (tient_deja(cible, octets)) return;
  // Like a medium put into the folder itself: a teacher's own file is never overwritten.
  struct stat st {};
  if (::lstat(cible.c_str(), &st) == 0) return echec(reglages::tr(RAISON_NOM_PRIS));
  try {
    ecrire_sur(cible, octets);
  } catch (const ErreurFichier& e) {
    echec(reglages::tr(RAISON_ECRITURE) + " (" + e.what() + ")");
  }
}

bool image_jmm_differente(const Media& image, const fs::path& dossier) {
  const fs::path cible = dossier / extraire_nom(fs::path(image.nom));
  struct stat st {};
  if (!est_image(cible) || ::lstat(cible.c_str(), &st) != 0) return false;
  try {
    return !tient_deja(cible, reglages::decoder_base64(image.source));
  } catch (const reglages::ErreurBase64&) {
    return false;  // nothing could be written over it anyway
  }
}

void remplacer_image_jmm(const Media& image, const fs::path& dossier) {
  const std::string nom = extraire_nom(fs::path(image.nom));
  const fs::path cible = dossier / nom;
  if (!est_image(cible)) throw ErreurFichier(nom + " : " + reglages::tr(RAISON_PAS_IMAGE));
  std::string octets;
  try {
    octets = reglages::decoder_base64(image.source);
  } catch (const reglages::ErreurBase64&) {
    throw ErreurFichier(nom + " : " + reglages::tr(RAISON_CONTENU_ILLISIBLE));
  }
  struct stat st {};
  // A link or a folder of that name is no picture to replace.
  if (::lstat(cible.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) throw ErreurFichier(nom + " : " + reglages::tr(RAISON_NOM_PRIS));
  ecrire_sur(cible, octets);
}

}  // namespace vm::fichiers
