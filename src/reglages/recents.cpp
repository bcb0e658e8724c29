#include "reglages/recents.hpp"

#include <glib.h>

#include <chrono>
#include <filesystem>
#include <mutex>

#include "fichiers/lecture_ecriture.hpp"
#include "types/types_exercices.hpp"

namespace vm::reglages {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// One change of the list at a time: load, change and rewrite happen under this lock.
std::mutex& verrou_recents() {
  static std::mutex m;
  return m;
}

std::string utf8_valide(const std::string& texte) {
  gchar* valide = g_utf8_make_valid(texte.c_str(), static_cast<gssize>(texte.size()));
  std::string r = valide;
  g_free(valide);
  return r;
}

std::uint64_t maintenant_ms() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  return ms < 0 ? 0 : static_cast<std::uint64_t>(ms);
}

bool fichier_ordinaire(const std::string& chemin) {
  std::error_code err;
  return fs::is_regular_file(chemin, err);
}

std::string forme_canonique(const std::string& chemin) {
  std::error_code err;
  fs::path c = fs::canonical(chemin, err);
  if (err) return chemin;
  return utf8_valide(c.string());
}

void retirer(ListeRecents& liste, const std::string& chemin) {
  std::erase_if(liste, [&](const json& e) { return e.at("chemin").get_ref<const std::string&>() == chemin; });
}

bool liste_contient(const ListeRecents& liste, const std::string& chemin) {
  for (const auto& e : liste)
    if (e.at("chemin").get_ref<const std::string&>() == chemin) return true;
  return false;
}

}  // namespace

ListeRecents recents_charger_dans(const Dossier& dossier) {
  if (!dossier) return {};
  std::string texte;
  try {
    texte = fichiers::lire_octets((*dossier / FICHIER_RECENTS).string());
  } catch (const fichiers::ErreurFichier&) {
    return {};
  }
  json valeur = json::parse(texte, nullptr, false);
  if (valeur.is_discarded() || !valeur.is_array()) return {};
  ListeRecents liste;
  for (auto& e : valeur) {
    if (!e.is_object()) continue;
    auto it = e.find("chemin");
    if (it == e.end() || !it->is_string()) continue;
    liste.push_back(std::move(e));
  }
  return liste;
}

void recents_enregistrer_dans(const Dossier& dossier, const ListeRecents& liste) {
  if (!dossier) return;
  std::error_code err;
  fs::create_directories(*dossier, err);
  const std::string texte = json(liste).dump(2, ' ', false, json::error_handler_t::replace);
  try {
    remplacer_fichier(*dossier / FICHIER_RECENTS, texte);
  } catch (const ErreurReglages&) {
    // A list that cannot be written simply stays as it was.
  }
}

void recents_ajouter_dans(const Dossier& dossier, const std::string& chemin) {
  const auto type = types::type_du_chemin(chemin);
  if (!type) return;
  if (!fichier_ordinaire(chemin)) return;
  const std::string canonique = forme_canonique(chemin);
  json entree = {{"chemin", canonique},
                 {"date", maintenant_ms()},
                 {"nom", fs::path(canonique).filename().string()},
                 {"type", *type}};
  std::lock_guard verrou(verrou_recents());
  ListeRecents liste = recents_charger_dans(dossier);
  retirer(liste, canonique);
  liste.insert(liste.begin(), std::move(entree));
  if (liste.size() > MAX_RECENTS) liste.resize(MAX_RECENTS);
  recents_enregistrer_dans(dossier, liste);
}

void recents_supprimer_dans(const Dossier& dossier, const std::string& chemin) {
  std::lock_guard verrou(verrou_recents());
  ListeRecents liste = recents_charger_dans(dossier);
  retirer(liste, chemin);
  recents_enregistrer_dans(dossier, liste);
}

void recents_vider_dans(const Dossier& dossier) {
  std::lock_guard verrou(verrou_recents());
  recents_enregistrer_dans(dossier, {});
}

ListeRecents recents_charger() { return recents_charger_dans(dossier_reglages()); }
void recents_ajouter(const std::string& chemin) { recents_ajouter_dans(dossier_reglages(), chemin); }
void recents_supprimer(const std::string& chemin) { recents_supprimer_dans(dossier_reglages(), chemin); }

bool recents_ouvrir_dans(const Dossier& dossier, const std::string& chemin,
                         const std::function<void(const std::string&)>& permettre,
                         const std::function<void(const FenetreEditeur&)>& ouvrir) {
  if (!liste_contient(recents_charger_dans(dossier), chemin)) throw ErreurReglages(ABSENT_DES_RECENTS);
  const auto type = types::type_du_chemin(chemin);
  if (!type) return false;
  const auto page = types::page_de(*type);
  if (!page) return false;
  if (!fichier_ordinaire(chemin)) {
    recents_supprimer_dans(dossier, chemin);
    return false;
  }
  permettre(chemin);
  recents_ajouter_dans(dossier, chemin);
  ouvrir(FenetreEditeur{*page, "Velmora", 1200, 760, chemin});
  return true;
}

}  // namespace vm::reglages
