#pragma once
// The recent-files list, fichiers-recents.json in the settings folder: newest first, at most
// ten entries after an addition. Nothing is kept in memory; every operation starts from the
// file. Changes are serialised so that two tasks adding at once never lose an entry.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "reglages/acces_dossier.hpp"

namespace vm::reglages {

inline constexpr const char* FICHIER_RECENTS = "fichiers-recents.json";
inline constexpr std::size_t MAX_RECENTS = 10;
inline constexpr const char* ABSENT_DES_RECENTS = "fichier absent de la liste des fichiers récents";

// Entries are kept as the JSON objects they were read as, extra keys included.
using ListeRecents = std::vector<nlohmann::json>;

// The list, or an empty one for any problem; only objects with a text `chemin` are kept.
ListeRecents recents_charger_dans(const Dossier& dossier);
// Writes the list (two-space indent, keys in alphabetical order); failures are ignored.
void recents_enregistrer_dans(const Dossier& dossier, const ListeRecents& liste);
// Puts an existing file of a known kind first under its canonical path; otherwise nothing.
void recents_ajouter_dans(const Dossier& dossier, const std::string& chemin);
// Removes every entry whose `chemin` is exactly `chemin`; the file is rewritten anyway.
void recents_supprimer_dans(const Dossier& dossier, const std::string& chemin);
void recents_vider_dans(const Dossier& dossier);

// The same with the real settings folder, for the other host modules.
ListeRecents recents_charger();
void recents_ajouter(const std::string& chemin);
void recents_supprimer(const std::string& chemin);

// An editor window for a recent file: the kind's page, titled and sized as every editor.
struct FenetreEditeur {
  std::string page;
  std::string titre;
  int largeur;
  int hauteur;
  std::string chemin;
};

// Opens a listed file again. Throws ErreurReglages(ABSENT_DES_RECENTS) when it is not listed;
// false when it has no kind, or no longer exists (its entries are then removed); otherwise
// permits it, moves it first and opens its editor (a failure of `ouvrir` propagates).
bool recents_ouvrir_dans(const Dossier& dossier, const std::string& chemin,
                         const std::function<void(const std::string&)>& permettre,
                         const std::function<void(const FenetreEditeur&)>& ouvrir);

}  // namespace vm::reglages
