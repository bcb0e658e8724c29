#include "documents/secours_sans_fichier.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <regex>

#include "config_application.hpp"
#include "fichiers/lecture_bornee.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "hote/dispatcher.hpp"
#include "hote/json_borne.hpp"
#include "types/types_exercices.hpp"

namespace vm::documents {

namespace fs = std::filesystem;

namespace {

constexpr const char* EXT_COPIE = ".copie";
constexpr const char* EXT_DESCRIPTION = ".json";
constexpr const char* EXT_VERROU = ".verrou";
// A description holds a kind and a title: anything larger is not one of ours.
constexpr std::size_t LIMITE_DESCRIPTION = 64 * 1024;

// "<run>-<window>": sixteen hexadecimal digits, then a window label. Names from a page are
// checked against it, so no path may be built from them.
const std::regex& motif_nom() {
  static const std::regex m("^[0-9a-f]{16}-vm-[0-9]{1,9}$");
  return m;
}

struct Registre {
  std::mutex verrou;
  std::string marque;  // this run's mark, once its lock is held
  int fd_verrou = -1;
};

// Kept to the very end of the process: a worker may still write a copy while it exits.
Registre& registre() {
  static Registre* r = std::make_unique<Registre>().release();
  return *r;
}

std::string nouvelle_marque() {
  std::string m;
  for (int i = 0; i < 4; ++i) {
    char bloc[9];
    std::snprintf(bloc, sizeof bloc, "%08x", g_random_int());
    m += bloc;
  }
  return m.substr(0, 16);
}

// This run's mark, its lock taken the first time. Called with the registry's lock held.
const std::string& marque_du_programme(Registre& r, const fs::path& dossier) {
  if (!r.marque.empty()) return r.marque;
  for (int essai = 0; essai < 8; ++essai) {
    std::string m = nouvelle_marque();
    const fs::path verrou = dossier / (m + EXT_VERROU);
    int fd = ::open(verrou.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      continue;
    }
    // Held open and locked for as long as the program runs; the system lets go of it at
    // the end, however the program ends.
    r.fd_verrou = fd;
    r.marque = m;
    return r.marque;
  }
  throw hote::ErreurCommande("impossible de réserver les copies de secours");
}

std::string nom_de_fenetre(Registre& r, const fs::path& dossier, const std::string& fenetre) {
  return marque_du_programme(r, dossier) + "-" + fenetre;
}

// True when no running program holds the mark of `nom` (its own run included).
bool abandonnee(const fs::path& dossier, const std::string& nom, const Registre& r) {
  const std::string marque = nom.substr(0, 16);
  if (marque == r.marque) return false;
  const fs::path verrou = dossier / (marque + EXT_VERROU);
  int fd = ::open(verrou.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return true;
  const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return libre;
}

struct Description {
  std::string type;
  std::string titre;
};

std::optional<Description> lire_description(const fs::path& chemin) {
  std::string texte;
  try {
    texte = fichiers::lire_octets_bornes(chemin.string(), LIMITE_DESCRIPTION);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  auto v = hote::analyser_json(texte);
  if (v.is_discarded() || !v.is_object() || !v.contains("type") || !v["type"].is_string()) return std::nullopt;
  Description d{v["type"].get<std::string>(), ""};
  if (!types::page_de(d.type)) return std::nullopt;
  if (v.contains("titre") && v["titre"].is_string()) d.titre = v["titre"].get<std::string>();
  return d;
}

// The copy's modification time when it is a regular file of ours (never a link).
std::optional<std::uint64_t> date_copie(const fs::path& chemin) {
  struct stat s {};
  if (::lstat(chemin.c_str(), &s) != 0 || !S_ISREG(s.st_mode) || s.st_mtim.tv_sec < 0) return std::nullopt;
  return static_cast<std::uint64_t>(s.st_mtim.tv_sec) * 1000u + static_cast<std::uint64_t>(s.st_mtim.tv_nsec) / 1000000u;
}

// A copy the home window may offer and hand over: its run has ended and its copy is there.
bool offerte(const fs::path& dossier, const std::string& nom, const Registre& r) {
  return abandonnee(dossier, nom, r) && date_copie(dossier / (nom + EXT_COPIE));
}

void effacer_nom(const fs::path& dossier, const std::string& nom) {
  ::unlink((dossier / (nom + EXT_COPIE)).c_str());
  ::unlink((dossier / (nom + EXT_DESCRIPTION)).c_str());
}

// Lock files of runs that ended and left no copy behind go.
void ranger_verrous(const fs::path& dossier, const Registre& r, const std::vector<std::string>& noms) {
  std::error_code err;
  for (const auto& e : fs::directory_iterator(dossier, err)) {
    const std::string f = e.path().filename().string();
    if (!f.ends_with(EXT_VERROU) || f.size() != 16 + std::string_view(EXT_VERROU).size()) continue;
    const std::string marque = f.substr(0, 16);
    if (marque == r.marque) continue;
    if (std::any_of(noms.begin(), noms.end(), [&](const std::string& n) { return n.starts_with(marque); })) continue;
    int fd = ::open(e.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(e.path().c_str());
    ::close(fd);
  }
}

}  // namespace

fs::path dossier_secours_sans_fichier() {
  const fs::path dossier = fs::path(g_get_user_data_dir()) / std::string(manifest::config_application().identifiant) / "secours";
  if (g_mkdir_with_parents(dossier.c_str(), 0700) != 0)
    throw hote::ErreurCommande("impossible de créer le dossier des copies de secours");
  // The copies hold answer keys: the folder is the teacher's alone, even if made otherwise.
  ::chmod(dossier.c_str(), 0700);
  return dossier;
}

void secours_sans_fichier_ecrire(const std::string& fenetre, const std::string& type, const std::string& titre,
                                 const Contenu& contenu) {
  if (!types::page_de(type)) throw hote::ErreurCommande("type inconnu : " + type);
  const std::string octets = octets_de(contenu);
  const fs::path dossier = dossier_secours_sans_fichier();
  auto& r = registre();
  std::lock_guard garde(r.verrou);
  const std::string nom = nom_de_fenetre(r, dossier, fenetre);
  const std::string description = nlohmann::json{{"type", type}, {"titre", titre}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
  try {
    // The description first: a copy is never listed with another exercise's title.
    fichiers::ecrire_sur(dossier / (nom + EXT_DESCRIPTION), description, 0600);
    fichiers::ecrire_sur(dossier / (nom + EXT_COPIE), octets, 0600);
  } catch (const fichiers::ErreurFichier& e) {
    throw hote::ErreurCommande(e.what());
  }
}

void secours_sans_fichier_effacer(const std::string& fenetre) {
  auto& r = registre();
  std::lock_guard garde(r.verrou);
  // No copy was ever written by this run: nothing of its own to remove.
  if (r.marque.empty()) return;
  fs::path dossier;
  try {
    dossier = dossier_secours_sans_fichier();
  } catch (const std::exception&) {
    return;
  }
  effacer_nom(dossier, nom_de_fenetre(r, dossier, fenetre));
}

std::vector<CopieSansFichier> secours_sans_fichier_liste() {
  const fs::path dossier = dossier_secours_sans_fichier();
  auto& r = registre();
  std::lock_guard garde(r.verrou);
  std::vector<CopieSansFichier> liste;
  std::vector<std::string> noms;
  std::error_code err;
  for (const auto& e : fs::directory_iterator(dossier, err)) {
    const std::string f = e.path().filename().string();
    if (!f.ends_with(EXT_COPIE)) continue;
    const std::string nom = f.substr(0, f.size() - std::string_view(EXT_COPIE).size());
    if (!std::regex_match(nom, motif_nom())) continue;
    noms.push_back(nom);
    if (!abandonnee(dossier, nom, r)) continue;
    auto ms = date_copie(e.path());
    auto d = lire_description(dossier / (nom + EXT_DESCRIPTION));
    if (!ms || !d) continue;
    liste.push_back({nom, d->type, d->titre, *ms});
  }
  ranger_verrous(dossier, r, noms);
  std::sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) { return a.ms > b.ms; });
  return liste;
}

std::optional<std::string> secours_sans_fichier_type(const std::string& nom) {
  if (!std::regex_match(nom, motif_nom())) return std::nullopt;
  const fs::path dossier = dossier_secours_sans_fichier();
  auto& r = registre();
  std::lock_guard garde(r.verrou);
  if (!offerte(dossier, nom, r)) return std::nullopt;
  auto d = lire_description(dossier / (nom + EXT_DESCRIPTION));
  if (!d) return std::nullopt;
  return d->type;
}

std::optional<CopiePrise> secours_sans_fichier_prendre(const std::string& fenetre, const std::string& nom) {
  if (!std::regex_match(nom, motif_nom())) return std::nullopt;
  const fs::path dossier = dossier_secours_sans_fichier();
  auto& r = registre();
  std::lock_guard garde(r.verrou);
  if (!offerte(dossier, nom, r)) return std::nullopt;
  auto d = lire_description(dossier / (nom + EXT_DESCRIPTION));
  if (!d) return std::nullopt;
  // Renamed under this run's mark: no other program offers it from now on, and the window's
  // next copies replace it.
  const std::string sien = marque_du_programme(r, dossier) + "-" + fenetre;
  if (::rename((dossier / (nom + EXT_DESCRIPTION)).c_str(), (dossier / (sien + EXT_DESCRIPTION)).c_str()) != 0 ||
      ::rename((dossier / (nom + EXT_COPIE)).c_str(), (dossier / (sien + EXT_COPIE)).c_str()) != 0)
    return std::nullopt;
  return CopiePrise{dossier / (sien + EXT_COPIE), d->type};
}

bool secours_sans_fichier_supprimer(const std::string& nom) {
  if (!std::regex_match(nom, motif_nom())) return false;
  const fs::path dossier = dossier_secours_sans_fichier();
  auto& r = registre();
  std::lock_guard garde(r.verrou);
  if (!offerte(dossier, nom, r)) return false;
  effacer_nom(dossier, nom);
  return true;
}

}  // namespace vm::documents
