/*
 * Sorts the files a page cites into those to take and those to report, and builds the report
 * lines. Each reference is filtered by extension, normalised to a "/"-separated relative name and
 * checked for duplicates. It is then compared with the names already provided, and finally
 * resolved on disk with links followed. A reference that fails on the way adds one line to the
 * caller's list, and the loop goes on with the next.
 */
#include "fichiers/medias_cites.hpp"

#include <glib.h>
#include <unistd.h>

#include <cerrno>

#include "fichiers/chemins.hpp"
#include "fichiers/noms_surs.hpp"
#include "fichiers/permis.hpp"
#include "reglages/langue.hpp"

namespace vm::fichiers {

namespace fs = std::filesystem;

std::string nom_sur_une_ligne(const std::string& nom) {
  std::string r;
  for (char c : nom) {
    // Compared as unsigned: where char is signed, the bytes of an accented letter would be
    // negative, fall under 0x20 and turn into "?".
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n' || c == '\r') r += "↵";
    else if (u < 0x20 || u == 0x7f) r += '?';
    else r += c;
  }
  return r;
}

std::string ligne_echec_texte(const std::string& nom, const std::string& raison) {
  return nom_sur_une_ligne(nom) + " : " + nom_sur_une_ligne(raison);
}

std::string ligne_echec(const std::string& nom, const char* raison, const std::string& detail) {
  std::string texte = reglages::tr(raison);
  if (!detail.empty()) texte += " (" + detail + ")";
  return ligne_echec_texte(nom, texte);
}

std::string raison_lecture_media(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return reglages::tr(RAISON_INTROUVABLE);
    case EISDIR: return reglages::tr(RAISON_DOSSIER);
    // These are errors that opening something other than a regular file can give, such as ENXIO
    // for a socket.
    case EINVAL:
    case ENXIO:
    case ENODEV: return reglages::tr(RAISON_PAS_ORDINAIRE);
    case EACCES:
    case EPERM: return reglages::tr(RAISON_LECTURE_REFUSEE);
    default: return reglages::tr(RAISON_ILLISIBLE) + " (" + g_strerror(err) + ")";
  }
}

namespace {

// The reference with "/" separators and its "." and ".." resolved; none when it is absolute
// or climbs above its folder.
std::optional<std::string> normaliser(std::string ref) {
  // Done before the tests below, so "\a.png" is refused as absolute just like "/a.png".
  for (char& c : ref)
    if (c == '\\') c = '/';
  if (ref.empty() || ref[0] == '/' || ref.find(':') != std::string::npos) return std::nullopt;
  std::vector<std::string> morceaux;
  std::size_t i = 0;
  while (i <= ref.size()) {
    std::size_t fin = ref.find('/', i);
    if (fin == std::string::npos) fin = ref.size();
    std::string m = ref.substr(i, fin - i);
    i = fin + 1;
    if (m.empty() || m == ".") continue;
    if (m == "..") {
      // Checked at each step: "images/../a.png" becomes "a.png", but "a/../../b.png" is refused
      // when its second ".." finds nothing left to remove.
      if (morceaux.empty()) return std::nullopt;
      morceaux.pop_back();
      continue;
    }
    morceaux.push_back(std::move(m));
  }
  if (morceaux.empty()) return std::nullopt;
  std::string r;
  for (const auto& m : morceaux) r += (r.empty() ? "" : "/") + m;
  return r;
}

}  // namespace

// The keys must have the form normaliser produces, since fichiers_cites compares exact strings:
// "a.mp3" without a folder gives "sounds/a.mp3".
std::set<std::string> noms_fournis(const std::vector<Media>& medias) {
  std::set<std::string> r;
  for (const auto& m : medias) {
    const std::string dossier = m.dossier.value_or("sounds");
    r.insert(dossier.empty() ? m.nom : dossier + "/" + m.nom);
  }
  return r;
}

std::vector<FichierCite> fichiers_cites(const std::vector<std::string>& relatifs,
                                        const std::optional<fs::path>& dossier_exercice,
                                        const std::set<std::string>& fournis, std::vector<std::string>& lignes) {
  std::vector<FichierCite> r;
  std::set<std::string> vus;
  std::optional<fs::path> racine;
  if (dossier_exercice) {
    std::error_code ec;
    fs::path c = fs::canonical(*dossier_exercice, ec);
    if (!ec) racine = c;
  }
  for (const auto& ref : relatifs) {
    if (!a_extension_media(ref)) continue;
    const std::optional<std::string> nom = normaliser(ref);
    // Marked as seen before the other checks, so "a.png" and "./a.png" yield one result or one
    // failure line, not two. A reference that cannot be normalised is remembered by its raw text.
    if (!vus.insert(nom.value_or(ref)).second) continue;
    if (!nom) {
      lignes.push_back(ligne_echec(ref, RAISON_HORS_DOSSIER));
      continue;
    }
    if (fournis.count(*nom)) continue;
    if (!racine) {
      lignes.push_back(ligne_echec(*nom, RAISON_INTROUVABLE));
      continue;
    }
    const fs::path source = *racine / *nom;
    std::error_code ec;
    // canonical follows links and fails when nothing is there. The folder test below therefore
    // compares real locations; on the unresolved path, a link inside the folder pointing elsewhere
    // would pass.
    const fs::path canonique = fs::canonical(source, ec);
    if (ec) {
      lignes.push_back(ligne_echec(*nom, RAISON_INTROUVABLE));
      continue;
    }
    if (!est_sous(canonique, *racine)) {
      lignes.push_back(ligne_echec(*nom, RAISON_HORS_DOSSIER));
      continue;
    }
    if (!fs::is_regular_file(canonique, ec) || ::access(canonique.c_str(), R_OK) != 0) {
      lignes.push_back(ligne_echec(*nom, RAISON_ILLISIBLE));
      continue;
    }
    r.push_back({*nom, source});
  }
  return r;
}

}  // namespace vm::fichiers
