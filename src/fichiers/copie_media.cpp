/*
 * Copies media files next to a page or exercise and turns failures into lines the user can read.
 * copier_media and copier_cites work out how far a copy is confined and pass that to copier_garde,
 * which skips needless copies, checks the destination and writes from an open descriptor. Sources
 * are opened through ouvrir_source, also when a caller only wants to read one. System errors
 * travel as ErreurSysteme inside the file and become a reason text or an ErreurFichier before
 * leaving it.
 */
#include "fichiers/copie_media.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "fichiers/chemins.hpp"
#include "fichiers/descripteur.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "fichiers/medias_cites.hpp"
#include "fichiers/noms_surs.hpp"
#include "reglages/langue.hpp"

namespace vm::fichiers {

namespace fs = std::filesystem;

namespace {

// Carries an errno value, so that the caller can choose between ignoring it and wording it.
struct ErreurSysteme {
  int err;
};

// How one copy is confined.
struct Garde {
  std::optional<fs::path> confinement;  // canonical folder the source must stay in
  std::optional<fs::path> destination;  // folder the target must stay in
  bool remplacer = true;                // may an existing different target be replaced
};

// Opens the source for reading, regular files only (a pipe would block the task forever).
// Confined: the canonical path is opened without following a final link, then the file
// actually opened is checked to lie inside the folder.
Descripteur ouvrir_source(const fs::path& source, const std::optional<fs::path>& confinement) {
  fs::path chemin = source;
  // O_NONBLOCK keeps the open itself from waiting on a pipe with no writer; the flag is removed
  // once the file is known to be regular.
  int options = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
  if (confinement) {
    std::error_code ec;
    chemin = fs::canonical(source, ec);
    if (ec) throw ErreurSysteme{ENOENT};
    // The folder itself is refused as well as anything outside it.
    if (chemin == *confinement || !est_sous(chemin, *confinement)) throw ErreurSysteme{EACCES};
    options |= O_NOFOLLOW;
  }
  Descripteur fd(::open(chemin.c_str(), options));
  if (!fd.valide()) throw ErreurSysteme{errno};
  struct stat st {};
  // The type is read from the descriptor, not the path, so it describes the file really opened
  // even if the name has since changed.
  if (::fstat(fd.get(), &st) != 0) throw ErreurSysteme{errno};
  if (S_ISDIR(st.st_mode)) throw ErreurSysteme{EISDIR};
  if (!S_ISREG(st.st_mode)) throw ErreurSysteme{EINVAL};
  if (confinement) {
    std::error_code ec;
    // O_NOFOLLOW protects the last component only. A parent folder replaced by a link between
    // canonical and open would go unnoticed without asking the kernel where the descriptor leads.
    fs::path ouvert = fs::read_symlink("/proc/self/fd/" + std::to_string(fd.get()), ec);
    if (ec || !est_sous(ouvert, *confinement)) throw ErreurSysteme{EACCES};
  }
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Compares two open files to their end; false on any read failure.
bool memes_octets(int a, int b) {
  char ta[65536], tb[65536];
  while (true) {
    ssize_t na = ::read(a, ta, sizeof ta);
    if (na < 0) return false;
    std::size_t lu = 0;
    // A read may return fewer bytes than asked, so `b` is read until it has supplied as many as
    // `a` just did; ending earlier means it is shorter.
    while (lu < static_cast<std::size_t>(na)) {
      ssize_t nb = ::read(b, tb + lu, static_cast<std::size_t>(na) - lu);
      if (nb <= 0) return false;
      lu += static_cast<std::size_t>(nb);
    }
    // `a` is finished, and one more byte from `b` would mean it is longer.
    if (na == 0) return ::read(b, tb, 1) == 0;
    if (std::memcmp(ta, tb, static_cast<std::size_t>(na)) != 0) return false;
  }
}

ResultatCopie copier_garde(const fs::path& source, const fs::path& cible, const Garde& garde) {
  std::error_code ec;
  struct stat ss {};
  if (::stat(source.c_str(), &ss) != 0) return {ResultatCopie::Issue::source_manquante, ""};
  fs::path cs = fs::canonical(source, ec);
  // The outcome is saved because the next call overwrites `ec`.
  bool source_canonique = !ec;
  fs::path cc = fs::canonical(cible, ec);
  // Source and target are one file, perhaps through a link, so there is nothing to write.
  if (source_canonique && !ec && cs == cc) return {ResultatCopie::Issue::fait, ""};
  struct stat sc {};
  // lstat also counts a link that leads nowhere as existing, so the name is considered taken by
  // the replacement rule below.
  bool cible_existe = ::lstat(cible.c_str(), &sc) == 0;
  // Equal sizes are required before comparing contents, which spares reading files that must
  // differ.
  if (cible_existe && ::stat(cible.c_str(), &sc) == 0 && sc.st_size == ss.st_size) {
    try {
      Descripteur a = ouvrir_source(source, garde.confinement);
      Descripteur b(::open(cible.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
      struct stat sb {};
      // When either cannot be read the copy is attempted, and reports its own failure.
      if (b.valide() && ::fstat(b.get(), &sb) == 0 && S_ISREG(sb.st_mode) && memes_octets(a.get(), b.get()))
        return {ResultatCopie::Issue::fait, ""};
    } catch (const ErreurSysteme&) {
    }
  }
  // The folder has to exist before its canonical form can be compared with the allowed
  // destination.
  fs::create_directories(cible.parent_path(), ec);
  if (garde.destination) {
    // Resolving the parent reveals a sub-folder that is a link leading out of the destination,
    // which the path as text would hide.
    fs::path dossier = fs::canonical(cible.parent_path(), ec);
    if (ec) return {ResultatCopie::Issue::erreur, reglages::tr(RAISON_ECRITURE) + " (" + g_strerror(ec.value()) + ")"};
    if (!est_sous(dossier, *garde.destination))
      return {ResultatCopie::Issue::erreur, reglages::tr(RAISON_DESTINATION_HORS)};
  }
  // This comes after the comparison, so an identical file already in place counts as done and not
  // as a name conflict.
  if (cible_existe && !garde.remplacer) return {ResultatCopie::Issue::erreur, reglages::tr(RAISON_NOM_PRIS)};
  Descripteur fd;
  try {
    // The source is opened afresh because the comparison has moved the first descriptor's read
    // position.
    fd = ouvrir_source(source, garde.confinement);
  } catch (const ErreurSysteme& e) {
    return {ResultatCopie::Issue::erreur, raison_lecture_media(e.err)};
  }
  try {
    ecrire_sur_depuis(cible, fd.get());
  } catch (const ErreurFichier& e) {
    return {ResultatCopie::Issue::erreur, reglages::tr(RAISON_ECRITURE) + " (" + e.what() + ")"};
  }
  return {ResultatCopie::Issue::fait, ""};
}

std::optional<fs::path> canonique(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::canonical(p, ec);
  if (ec) return std::nullopt;
  return c;
}

}  // namespace

ResultatCopie copier_si(const fs::path& source, const fs::path& cible) { return copier_garde(source, cible, Garde{}); }

Descripteur ouvrir_source_media(const std::string& source, OrigineSource origine,
                                const std::optional<fs::path>& dossier_exercice) {
  if (origine == OrigineSource::refusee) throw ErreurFichier(reglages::tr(RAISON_NON_CHOISI));
  std::optional<fs::path> confinement;
  if (origine == OrigineSource::sous_dossier) {
    // An empty confinement means "unconfined" to ouvrir_source, so a folder that is unknown or
    // cannot be resolved must end in an error here and not be passed on.
    confinement = dossier_exercice ? canonique(*dossier_exercice) : std::nullopt;
    if (!confinement) throw ErreurFichier(reglages::tr(RAISON_INTROUVABLE));
  }
  try {
    return ouvrir_source(source, confinement);
  } catch (const ErreurSysteme& e) {
    throw ErreurFichier(raison_lecture_media(e.err));
  }
}

std::string lire_source_media(const std::string& source, OrigineSource origine,
                              const std::optional<fs::path>& dossier_exercice) {
  // The descriptor closes itself when a read failure throws below.
  Descripteur fd = ouvrir_source_media(source, origine, dossier_exercice);
  std::string octets;
  char tampon[65536];
  while (true) {
    ssize_t n = ::read(fd.get(), tampon, sizeof tampon);
    if (n < 0) {
      // A read interrupted by a signal has failed in no lasting way and is repeated.
      if (errno == EINTR) continue;
      throw ErreurFichier(raison_lecture_media(errno));
    }
    if (n == 0) return octets;
    octets.append(tampon, static_cast<std::size_t>(n));
  }
}

void copier_media(const Media& media, const fs::path& dossier_cible, std::vector<std::string>& lignes,
                  const hote::Etat& etat, const std::optional<fs::path>& dossier_exercice) {
  if (!media_sur(media)) {
    lignes.push_back(ligne_echec(media.nom, RAISON_NOM_REFUSE));
    return;
  }
  // No folder given means "sounds", whereas an empty one means directly in the target: "a.mp3"
  // goes to sounds/a.mp3 in the first case and to a.mp3 in the second.
  const std::string sous_dossier = media.dossier.value_or("sounds");
  const fs::path cible = sous_dossier.empty() ? dossier_cible / media.nom : dossier_cible / sous_dossier / media.nom;
  std::error_code ec;
  OrigineSource origine = origine_source_media(etat, media.source, dossier_exercice);
  if (origine == OrigineSource::refusee) {
    // A medium already in place is no failure for the user, so a refused source is reported only
    // when the target is absent.
    if (!fs::exists(cible, ec))
      lignes.push_back(ligne_echec(media.nom, RAISON_NON_CHOISI));
    return;
  }
  Garde garde;
  garde.destination = canonique(dossier_cible);
  // Directly in the target folder a medium could collide with a file of another kind, so a
  // different file there is kept and the copy is reported as failed.
  garde.remplacer = !sous_dossier.empty();
  if (origine == OrigineSource::sous_dossier) {
    garde.confinement = canonique(*dossier_exercice);
    if (!garde.confinement) {
      if (!fs::exists(cible, ec)) lignes.push_back(ligne_echec(media.nom, RAISON_INTROUVABLE, media.source));
      return;
    }
  }
  // canonique gives nothing for a folder that does not exist, so the target folder must have been
  // created before this call.
  if (!garde.destination) {
    lignes.push_back(ligne_echec(media.nom, RAISON_ECRITURE, g_strerror(ENOENT)));
    return;
  }
  ResultatCopie r = copier_garde(media.source, cible, garde);
  switch (r.issue) {
    case ResultatCopie::Issue::fait:
      break;
    case ResultatCopie::Issue::erreur:
      lignes.push_back(ligne_echec_texte(media.nom, r.erreur));
      break;
    case ResultatCopie::Issue::source_manquante:
      // As with a refused source, a target left by an earlier copy makes the missing source
      // harmless.
      if (!fs::exists(cible, ec)) lignes.push_back(ligne_echec(media.nom, RAISON_INTROUVABLE, media.source));
      break;
  }
}

void copier_cites(const std::vector<FichierCite>& cites, const fs::path& dossier_source, const fs::path& dossier_cible,
                  std::vector<std::string>& lignes) {
  // Both folders are resolved once for the whole list. If either fails, the loop still runs, so
  // that each cited file gets its own line.
  auto source = canonique(dossier_source);
  auto destination = canonique(dossier_cible);
  for (const auto& cite : cites) {
    if (!source || !destination) {
      lignes.push_back(ligne_echec(cite.nom, RAISON_INTROUVABLE));
      continue;
    }
    // Only the media sub-folders may see an existing different file replaced.
    const std::string premier = cite.nom.substr(0, cite.nom.find('/'));
    // The slash is required: for a file named just "sounds", `premier` is the whole name, yet it
    // lies directly in the target. "images/a.png" qualifies, "images2/a.png" does not.
    const bool dans_sous_dossier = cite.nom.find('/') != std::string::npos &&
                                   (premier == "sounds" || premier == "images" || premier == "videos");
    // One failed copy adds its line and the loop goes on with the next file.
    const ResultatCopie r = copier_garde(cite.source, dossier_cible / cite.nom, Garde{source, destination, dans_sous_dossier});
    if (r.issue == ResultatCopie::Issue::source_manquante)
      lignes.push_back(ligne_echec(cite.nom, RAISON_INTROUVABLE));
    else if (r.issue == ResultatCopie::Issue::erreur)
      lignes.push_back(ligne_echec_texte(cite.nom, r.erreur));
  }
}

}  // namespace vm::fichiers
