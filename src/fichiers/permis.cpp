/*
 * Keeps the two path sets of Etat that decide which files a page may reach: fichiers_permis grants
 * access, permis_hors_dialogue marks granted paths that no dialog chose. Paths go through
 * cle_chemin before they are stored or looked up, so that two spellings of one file meet on one
 * key. Media sources have a second way in: origine_source_media also accepts an unlisted media
 * file below the exercise folder.
 */
#include "fichiers/permis.hpp"

#include "fichiers/noms_surs.hpp"

namespace vm::fichiers {

namespace fs = std::filesystem;

namespace {

bool adresse_document(const std::string& texte) { return texte.size() >= 10 && texte.compare(0, 10, "content://") == 0; }

// The final name component, ignoring trailing separators; none for "", a root, "." or "..".
std::optional<fs::path> nom_final(const fs::path& p) {
  // "/a/b//" is cut to "/a/b" and gives "b"; the size test keeps a lone "/" whole.
  std::string t = p.native();
  while (t.size() > 1 && t.back() == '/') t.pop_back();
  fs::path n = fs::path(t).filename();
  if (n.empty() || n == "." || n == ".." || n == "/") return std::nullopt;
  return n;
}

std::optional<fs::path> parent_de(const fs::path& p) {
  if (!nom_final(p)) return std::nullopt;
  std::string t = p.native();
  while (t.size() > 1 && t.back() == '/') t.pop_back();
  fs::path parent = fs::path(t).parent_path();
  if (parent.empty()) return std::nullopt;
  return parent;
}

}  // namespace

// A file permitted before it exists keeps its key once written as a regular file: with /lien
// leading to /data, /lien/a.txt gives /data/a.txt both times. A bare relative name has no parent
// component, so it stays unchanged until the file exists.
fs::path cle_chemin(const fs::path& chemin) {
  if (chemin.empty() || adresse_document(chemin.native())) return chemin;
  std::error_code ec;
  fs::path canonique = fs::canonical(chemin, ec);
  if (!ec) return canonique;
  auto nom = nom_final(chemin);
  auto parent = parent_de(chemin);
  if (nom && parent) {
    fs::path dossier = fs::canonical(*parent, ec);
    if (!ec) return dossier / *nom;
  }
  return chemin;
}

// Neither links nor ".." are resolved here, so origine_source_media passes canonical paths. /a/bc
// is not under /a/b, because the component "bc" differs from "b".
bool est_sous(const fs::path& chemin, const fs::path& dossier) {
  auto c = chemin.begin();
  for (auto d = dossier.begin(); d != dossier.end(); ++d, ++c) {
    if (d->empty()) continue;  // trailing separator of the folder
    if (c == chemin.end() || *c != *d) return false;
  }
  return true;
}

void permettre(hote::Etat& etat, const fs::path& chemin) {
  etat.fichiers_permis.avec([&](auto& ensemble) { ensemble.insert(cle_chemin(chemin)); });
  // Chosen now: whatever way it was permitted before.
  etat.permis_hors_dialogue.avec([&](auto& ensemble) { ensemble.erase(cle_chemin(chemin)); });
}

void permettre_hors_dialogue(hote::Etat& etat, const fs::path& chemin) {
  // Without this return, a file already chosen in a dialog would lose that standing.
  if (est_permis(etat, chemin)) return;
  // Marked before it is permitted: choisi_dans_dialogue reads the permission first, so between the
  // two insertions it does not take the file for a chosen one.
  etat.permis_hors_dialogue.avec([&](auto& ensemble) { ensemble.insert(cle_chemin(chemin)); });
  etat.fichiers_permis.avec([&](auto& ensemble) { ensemble.insert(cle_chemin(chemin)); });
}

bool choisi_dans_dialogue(const hote::Etat& etat, const fs::path& chemin) {
  return est_permis(etat, chemin) &&
         etat.permis_hors_dialogue.avec([&](const auto& ensemble) { return ensemble.count(cle_chemin(chemin)) == 0; });
}

bool est_permis(const hote::Etat& etat, const fs::path& chemin) {
  return etat.fichiers_permis.avec([&](const auto& ensemble) { return ensemble.count(cle_chemin(chemin)) > 0; });
}

bool dans_dossier_permis(const hote::Etat& etat, const fs::path& chemin) {
  auto dossier = parent_de(cle_chemin(chemin));
  if (!dossier) return false;
  // Parents must be equal: a permitted /c/a.txt admits /c/b.png but not /c/img/b.png.
  return etat.fichiers_permis.avec([&](const auto& ensemble) {
    for (const auto& cle : ensemble) {
      auto d = parent_de(cle);
      if (d && *d == *dossier) return true;
    }
    return false;
  });
}

OrigineSource origine_source_media(const hote::Etat& etat, const std::string& source,
                                   const std::optional<fs::path>& dossier_exercice) {
  if (est_permis(etat, source)) return OrigineSource::choisie;
  if (!dossier_exercice || adresse_document(source) || !a_extension_media(source)) return OrigineSource::refusee;
  std::error_code ec;
  fs::path s = fs::canonical(source, ec);
  // The extension is tested again on the resolved target: a link photo.png leading to notes.txt is
  // refused.
  if (ec || !a_extension_media(s.native())) return OrigineSource::refusee;
  fs::path d = fs::canonical(*dossier_exercice, ec);
  if (ec) return OrigineSource::refusee;
  // The folder itself is no source: the source must be strictly below it.
  if (s == d || !est_sous(s, d)) return OrigineSource::refusee;
  return OrigineSource::sous_dossier;
}

bool source_media_permise(const hote::Etat& etat, const std::string& source,
                          const std::optional<fs::path>& dossier_exercice) {
  return origine_source_media(etat, source, dossier_exercice) != OrigineSource::refusee;
}

}  // namespace vm::fichiers
