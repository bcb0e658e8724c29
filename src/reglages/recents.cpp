/*
 * Keeps the recent-files list by reloading the settings file for each operation. A change takes
 * the lock, loads the list, edits a copy and rewrites the whole file, so what another instance
 * added in the meantime is kept. The load also tells whether the file was damaged, and the write
 * needs that answer to set the old file aside first. Plain reading takes no lock. Reopening a file
 * joins these steps: it checks the list, then permits the path, moves it first and opens the
 * editor.
 */
#include "reglages/recents.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/file.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "fichiers/descripteur.hpp"
#include "fichiers/lecture_bornee.hpp"
#include "hote/json_borne.hpp"
#include "hote/noms_octets.hpp"
#include "types/types_exercices.hpp"

namespace vm::reglages {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// One change of the list at a time: load, change and rewrite happen under this lock, and
// under a lock on the settings folder that another running instance also takes.
std::mutex& verrou_recents() {
  // Built at the first call, which the language makes safe even when two threads arrive together.
  static std::mutex m;
  return m;
}

// The process mutex is taken first and, by the order of the fields, released last, so threads of
// one process do not compete for the folder's lock.
class VerrouRecents {
 public:
  explicit VerrouRecents(const Dossier& dossier) : local_(verrou_recents()) {
    // Without a settings folder, or with one that cannot be opened, only the process mutex
    // protects the change.
    if (!dossier) return;
    std::error_code err;
    fs::create_directories(*dossier, err);
    dossier_ = fichiers::Descripteur(::open(dossier->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dossier_.valide()) return;
    // A stuck instance never holds this one for long: after two seconds it goes on alone.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The lock is polled every 5 ms because a blocking flock takes no time limit.
    while (::flock(dossier_.get(), LOCK_EX | LOCK_NB) != 0 && std::chrono::steady_clock::now() < limite)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

 private:
  std::lock_guard<std::mutex> local_;
  fichiers::Descripteur dossier_;  // closing it releases the folder's lock
};

// A clock set before 1970 gives a negative count; it becomes 0, since the unsigned conversion
// would make it a huge date.
std::uint64_t maintenant_ms() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  return ms < 0 ? 0 : static_cast<std::uint64_t>(ms);
}

// The error_code form answers false for a missing or unreachable path where the other form would
// throw. Links are followed, so a link to a regular file counts.
bool fichier_ordinaire(const std::string& chemin) {
  std::error_code err;
  return fs::is_regular_file(chemin, err);
}

// Paths are kept as bytes; only their display name is made valid UTF-8.
std::string forme_canonique(const std::string& chemin) {
  // Resolving needs every component to exist; when it fails the path is kept as it was given.
  std::error_code err;
  fs::path c = fs::canonical(chemin, err);
  if (err) return chemin;
  return c.native();
}

std::string nom_affiche(const std::string& chemin) {
  const std::string nom = fs::path(chemin).filename().native();
  // GLib allocates the repaired name, so it is copied into a string and then freed.
  gchar* valide = g_utf8_make_valid(nom.c_str(), static_cast<gssize>(nom.size()));
  std::string r = valide;
  g_free(valide);
  return r;
}

struct Chargement {
  ListeRecents liste;
  bool endommage = false;  // something is there that is no readable list
};

Chargement charger(const Dossier& dossier) {
  if (!dossier) return {};
  const fs::path fichier = *dossier / FICHIER_RECENTS;
  std::string texte;
  try {
    texte = fichiers::lire_octets_bornes(fichier.string(), fichiers::LIMITE_REGLAGES);
  } catch (const fichiers::ErreurFichier&) {
    std::error_code err;
    // An absent file is merely an empty list, but an unreadable one is damage. The link itself is
    // examined, so a dangling link also counts as something there.
    return {{}, fs::exists(fs::symlink_status(fichier, err))};
  }
  json valeur = hote::analyser_json(texte);
  if (valeur.is_discarded() || !valeur.is_array()) return {{}, true};
  ListeRecents liste;
  for (auto& e : valeur) {
    // Only kept entries count towards the limit: of twelve entries whose first two have no text
    // path, the ten others are all kept.
    if (liste.size() == MAX_RECENTS) break;
    if (!e.is_object()) continue;
    auto it = e.find("chemin");
    if (it == e.end() || !it->is_string()) continue;
    // Stored in the bridge's text form (valid UTF-8); kept in memory as the path's bytes.
    *it = hote::nom_de_texte(it->get_ref<const std::string&>());
    liste.push_back(std::move(e));
  }
  return {std::move(liste), false};
}

// A damaged list is kept aside before it is first replaced.
void enregistrer(const Dossier& dossier, const Chargement& avant, const ListeRecents& liste) {
  // When the damaged file cannot be set aside nothing is written, so its content is not
  // overwritten.
  if (dossier && avant.endommage && !mettre_de_cote(*dossier / FICHIER_RECENTS)) return;
  recents_enregistrer_dans(dossier, liste);
}

// Reading `chemin` without a test relies on charger, which keeps only entries where it is a
// string. Duplicates all go at once.
void retirer(ListeRecents& liste, const std::string& chemin) {
  std::erase_if(liste, [&](const json& e) { return e.at("chemin").get_ref<const std::string&>() == chemin; });
}

bool liste_contient(const ListeRecents& liste, const std::string& chemin) {
  for (const auto& e : liste)
    if (e.at("chemin").get_ref<const std::string&>() == chemin) return true;
  return false;
}

}  // namespace

ListeRecents recents_charger_dans(const Dossier& dossier) { return charger(dossier).liste; }

void recents_enregistrer_dans(const Dossier& dossier, const ListeRecents& liste) {
  if (!dossier) return;
  std::error_code err;
  fs::create_directories(*dossier, err);
  // Works on a JSON copy, so the caller's entries keep their paths as bytes while the file
  // receives the text form.
  json fichier(liste);
  for (auto& e : fichier)
    if (auto it = e.find("chemin"); it != e.end() && it->is_string())
      *it = hote::texte_de_nom(it->get_ref<const std::string&>());
  // Invalid UTF-8 left in any other string is replaced; the default handler would throw.
  const std::string texte = fichier.dump(2, ' ', false, json::error_handler_t::replace);
  try {
    remplacer_fichier(*dossier / FICHIER_RECENTS, texte);
  } catch (const ErreurReglages&) {
    // A list that cannot be written simply stays as it was.
  }
}

void recents_ajouter_dans(const Dossier& dossier, const std::string& chemin) {
  if (!fichier_ordinaire(chemin)) return;
  const auto type = types::type_du_chemin(chemin);
  if (!type) return;
  const std::string canonique = forme_canonique(chemin);
  json entree = {{"chemin", canonique}, {"date", maintenant_ms()}, {"nom", nom_affiche(canonique)}, {"type", *type}};
  VerrouRecents verrou(dossier);
  Chargement avant = charger(dossier);
  ListeRecents liste = avant.liste;
  // Removing before inserting makes a repeated addition a move to the front. With ten entries, a
  // new path makes eleven and the last is dropped; a path already listed goes through nine back to
  // ten.
  retirer(liste, canonique);
  liste.insert(liste.begin(), std::move(entree));
  if (liste.size() > MAX_RECENTS) liste.resize(MAX_RECENTS);
  enregistrer(dossier, avant, liste);
}

// The path is compared as given, not made canonical, because the file may no longer exist.
void recents_supprimer_dans(const Dossier& dossier, const std::string& chemin) {
  VerrouRecents verrou(dossier);
  Chargement avant = charger(dossier);
  ListeRecents liste = avant.liste;
  retirer(liste, chemin);
  enregistrer(dossier, avant, liste);
}

void recents_vider_dans(const Dossier& dossier) {
  VerrouRecents verrou(dossier);
  // The old list is still loaded, because only that load tells whether a damaged file must be set
  // aside first.
  enregistrer(dossier, charger(dossier), {});
}

ListeRecents recents_charger() { return recents_charger_dans(dossier_reglages()); }
void recents_ajouter(const std::string& chemin) { recents_ajouter_dans(dossier_reglages(), chemin); }
void recents_supprimer(const std::string& chemin) { recents_supprimer_dans(dossier_reglages(), chemin); }

bool recents_ouvrir_dans(const Dossier& dossier, const std::string& chemin,
                         const std::function<void(const std::string&)>& permettre,
                         const std::function<void(const FenetreEditeur&)>& ouvrir) {
  // This test comes first so that `permettre` is reached only for a path the list holds.
  if (!liste_contient(recents_charger_dans(dossier), chemin)) throw ErreurReglages(ABSENT_DES_RECENTS);
  const auto type = types::type_du_chemin(chemin);
  if (!type) return false;
  const auto page = types::page_de(*type);
  if (!page) return false;
  if (!fichier_ordinaire(chemin)) {
    recents_supprimer_dans(dossier, chemin);
    return false;
  }
  // No lock may be held here: the addition takes the same mutex, which is not recursive. If
  // `ouvrir` throws, the path is already permitted and first in the list.
  permettre(chemin);
  recents_ajouter_dans(dossier, chemin);
  ouvrir(FenetreEditeur{*page, "Velmora", 1200, 760, chemin});
  return true;
}

}  // namespace vm::reglages
