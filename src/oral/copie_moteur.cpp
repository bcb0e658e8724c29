#include "oral/copie_moteur.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "cadre/gobjet.hpp"
#include "fichiers/descripteur.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "hote/dispatcher.hpp"
#include "moteur/pages_ecrites.hpp"
#include "reglages/langue.hpp"

namespace vm::oral {

namespace fs = std::filesystem;
using fichiers::Descripteur;
using hote::ErreurCommande;

namespace {

// Every oral pupil page carries its configuration under this global.
constexpr std::string_view MARQUE_PAGE = "EXERCICE_ORAL";
constexpr const char* DOSSIER_ORAL = "oral";
// The speech model's files: listed for every build, embedded only in a build given the model.
constexpr std::string_view DOSSIER_MODELES = "modeles/";

ErreurCommande erreur_systeme(int err) { return ErreurCommande(g_strerror(err)); }

// The teacher reads the refusal after the page's lead-in, in the interface language.
ErreurCommande refus(std::string_view texte, std::string_view suite = {}) {
  return ErreurCommande(reglages::tr(texte) + std::string(suite));
}

bool extension_page(const fs::path& page) {
  const std::string ext = page.extension().string();
  cadre::ChaineG valide(g_utf8_make_valid(ext.c_str(), static_cast<gssize>(ext.size())));
  std::string bas = valide.get();
  std::transform(bas.begin(), bas.end(), bas.begin(), [](unsigned char c) { return g_ascii_tolower(c); });
  return bas == ".htm" || bas == ".html";
}

std::vector<std::string> parties(std::string_view chemin) {
  std::vector<std::string> r;
  std::size_t debut = 0;
  while (true) {
    const std::size_t fin = chemin.find('/', debut);
    r.emplace_back(chemin.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut));
    if (fin == std::string_view::npos) return r;
    debut = fin + 1;
  }
}

// The folder `nom` inside the folder `parent`, made when missing. A link planted in its place
// fails the copy: nothing is ever written through one.
Descripteur sous_dossier(int parent, const std::string& nom, const std::string& relatif) {
  if (::mkdirat(parent, nom.c_str(), 0777) != 0 && errno != EEXIST) throw erreur_systeme(errno);
  struct stat st {};
  if (::fstatat(parent, nom.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
    throw refus(LIEN_REFUSE, relatif);
  Descripteur d(::openat(parent, nom.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!d.valide()) throw erreur_systeme(errno);
  return d;
}

// True when the regular file `nom` of the folder already holds exactly `octets`.
bool meme_contenu(int dossier, const std::string& nom, const std::string& octets) {
  Descripteur fd(::openat(dossier, nom.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valide()) return false;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) != octets.size())
    return false;
  std::string lu;
  lu.reserve(octets.size());
  char tampon[65536];
  while (true) {
    ssize_t n = ::read(fd.get(), tampon, sizeof tampon);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    lu.append(tampon, static_cast<std::size_t>(n));
    if (lu.size() > octets.size()) return false;
  }
  return lu == octets;
}

// Writes through a temporary file of the same folder renamed over the target, so that a page
// never meets a half-written library.
void ecrire_atomique(int dossier, const std::string& nom, const std::string& octets) {
  char suffixe[40];
  std::snprintf(suffixe, sizeof suffixe, ".vm-tmp-%x-%08x", static_cast<unsigned>(::getpid()), g_random_int());
  const std::string temporaire = nom + suffixe;
  Descripteur fd(::openat(dossier, temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!fd.valide()) throw erreur_systeme(errno);
  auto echec = [&](int err) {
    ::unlinkat(dossier, temporaire.c_str(), 0);
    return erreur_systeme(err);
  };
  std::size_t ecrit = 0;
  while (ecrit < octets.size()) {
    ssize_t n = ::write(fd.get(), octets.data() + ecrit, octets.size() - ecrit);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw echec(errno);
    }
    ecrit += static_cast<std::size_t>(n);
  }
  if (::fsync(fd.get()) != 0) throw echec(errno);
  if (fd.fermer() != 0) throw echec(errno);
  if (::renameat(dossier, temporaire.c_str(), dossier, nom.c_str()) != 0) throw echec(errno);
}

// One listed file into the recogniser folder: answers true when it was written.
bool copier_fichier(int dossier_page, const std::string& chemin, const std::string& octets) {
  const std::vector<std::string> noms = parties(chemin);
  std::string relatif = DOSSIER_ORAL;
  Descripteur dossier = sous_dossier(dossier_page, DOSSIER_ORAL, relatif);
  for (std::size_t i = 0; i + 1 < noms.size(); ++i) {
    relatif += "/" + noms[i];
    dossier = sous_dossier(dossier.get(), noms[i], relatif);
  }
  const std::string& nom = noms.back();
  struct stat st {};
  if (::fstatat(dossier.get(), nom.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(st.st_mode)) throw refus(LIEN_REFUSE, relatif + "/" + nom);
    // Compared by content: a file of the same size may still be another version.
    if (S_ISREG(st.st_mode) && meme_contenu(dossier.get(), nom, octets)) return false;
  }
  ecrire_atomique(dossier.get(), nom, octets);
  return true;
}

}  // namespace

bool chemin_manifeste_sur(std::string_view chemin) {
  if (chemin.find('\\') != std::string_view::npos || chemin.find(':') != std::string_view::npos) return false;
  for (const auto& p : parties(chemin))
    if (p.empty() || p == "..") return false;
  return true;
}

std::uint32_t copier_moteur_oral(const hote::Etat& etat, const std::string& chemin_page, const Embarques& embarques) {
  const fs::path page(chemin_page);
  if (!extension_page(page)) throw refus(PAGE_INTROUVABLE);
  struct stat st {};
  if (::stat(page.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) throw refus(PAGE_INTROUVABLE);
  // Only beside a page this run has written: a page cannot have files put anywhere else.
  if (!moteur::est_page_ecrite(etat, page)) throw refus(PAGE_INTROUVABLE);
  std::string texte;
  try {
    texte = fichiers::lire_octets(chemin_page);
  } catch (const fichiers::ErreurFichier& e) {
    throw ErreurCommande(e.what());
  }
  if (!g_utf8_validate(texte.data(), static_cast<gssize>(texte.size()), nullptr))
    throw refus(PAGE_NON_UTF8);
  if (texte.find(MARQUE_PAGE) == std::string::npos) throw refus(PAGE_INTROUVABLE);
  const fs::path dossier = page.parent_path();
  if (dossier.empty()) throw refus(DOSSIER_INTROUVABLE);

  const std::optional<std::string> manifeste = embarques(MANIFESTE);
  if (!manifeste) throw refus(MOTEUR_ABSENT);
  std::vector<std::string> liste;
  try {
    liste = nlohmann::json::parse(*manifeste).get<std::vector<std::string>>();
  } catch (const nlohmann::json::exception& e) {
    throw ErreurCommande(e.what());
  }

  Descripteur dossier_page(::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dossier_page.valide()) throw erreur_systeme(errno);
  std::uint32_t ecrits = 0;
  for (const auto& chemin : liste) {
    if (!chemin_manifeste_sur(chemin)) continue;
    const std::optional<std::string> octets = embarques(std::string(DOSSIER_ORAL) + "/" + chemin);
    // A build without the speech model copies the runtime alone: the editor already tells
    // the teacher so at its top, and a second message would only repeat it.
    if (!octets && chemin.starts_with(DOSSIER_MODELES)) continue;
    if (!octets) throw refus(FICHIER_ABSENT, chemin);
    if (copier_fichier(dossier_page.get(), chemin, *octets)) ++ecrits;
  }
  return ecrits;
}

}  // namespace vm::oral
