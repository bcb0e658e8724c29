/*
 * Keeps a spare copy of an exercise under the neighbouring path built by chemin_bak. Writing and
 * offering for reading go through exercice_permis, so document addresses and paths that were not
 * permitted stop there. One helper, copie_offerte, decides whether a copy counts, both for
 * secours_info and for the plain yes or no of copie_plus_recente. Only secours_info then permits
 * the copy's own path.
 */
#include "documents/secours.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include "documents/chemins_documents.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "fichiers/permis.hpp"
#include "hote/dispatcher.hpp"
#include "documents/ecriture_documents.hpp"

namespace vm::documents {

namespace {

bool exercice_permis(const hote::Etat& etat, const std::string& chemin) {
  return !est_adresse_document(chemin) && fichiers::est_permis(etat, chemin);
}

// Strict order: equal times give false, so a copy stamped at the same nanosecond as the exercise
// is not offered.
bool plus_ancien(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

std::filesystem::path chemin_bak(const std::string& chemin) { return chemin + ".bak"; }

bool secours_ecrire(const hote::Etat& etat, const std::string& chemin, const Contenu& contenu) {
  if (!exercice_permis(etat, chemin)) return false;
  // Decoded before the disk is touched, so contents that fail to decode leave an earlier copy as
  // it was.
  std::string octets = octets_de(contenu);
  // The copy holds what the exercise holds (an answer key): no one may read it who may not
  // read the exercise.
  struct stat exercice {};
  // An exercise with mode 0640 gives a copy with 0640; one that is missing or not a regular file
  // gives 0600.
  const unsigned mode = ::stat(chemin.c_str(), &exercice) == 0 && S_ISREG(exercice.st_mode)
                            ? exercice.st_mode & 0777
                            : 0600;
  try {
    fichiers::ecrire_sur(chemin_bak(chemin), octets, mode);
  } catch (const fichiers::ErreurFichier& e) {
    throw hote::ErreurCommande(e.what());
  }
  return true;
}

namespace {

std::optional<struct stat> copie_offerte(const std::string& chemin) {
  const auto bak = chemin_bak(chemin);
  struct stat copie {}, fichier {};
  // The copy is about to become readable by the page: a link planted under its name (to
  // any file of the user's) is never offered.
  if (::lstat(bak.c_str(), &copie) != 0 || !S_ISREG(copie.st_mode)) return std::nullopt;
  // Unlike the lstat above, stat follows links: an exercise reached through a link is dated by its
  // target.
  if (::stat(chemin.c_str(), &fichier) != 0) return std::nullopt;
  if (!plus_ancien(fichier.st_mtim, copie.st_mtim)) return std::nullopt;
  // secours_info turns the seconds into an unsigned number, where a date before 1970 would become
  // a huge one.
  if (copie.st_mtim.tv_sec < 0) return std::nullopt;
  return copie;
}

}  // namespace

bool copie_plus_recente(const std::string& chemin) {
  return !est_adresse_document(chemin) && copie_offerte(chemin).has_value();
}

std::optional<SecoursInfo> secours_info(hote::Etat& etat, const std::string& chemin) {
  if (!exercice_permis(etat, chemin)) return std::nullopt;
  const auto bak = chemin_bak(chemin);
  const auto offerte = copie_offerte(chemin);
  if (!offerte) return std::nullopt;
  const struct stat& copie = *offerte;
  fichiers::permettre(etat, bak);
  // 12 s and 345678901 ns give 12000 + 345 = 12345 ms.
  return SecoursInfo{bak.native(), static_cast<std::uint64_t>(copie.st_mtim.tv_sec) * 1000u +
                                               static_cast<std::uint64_t>(copie.st_mtim.tv_nsec) / 1000000u};
}

bool secours_effacer(const hote::Etat& etat, const std::string& chemin) {
  if (!fichiers::est_permis(etat, chemin)) return false;
  if (!est_adresse_document(chemin)) ::unlink(chemin_bak(chemin).c_str());
  return true;
}

}  // namespace vm::documents
