/*
 * Writes ZIP archives whose entries are stored as they are, through a Sortie that can append and
 * rewrite in place. ecrire_archive has refus_zip check the names and sizes, then for each entry
 * appends a local header and the data, patches the CRC into that header and adds a record to the
 * central directory, which goes out last. Offsets are computed from the declared sizes rather than
 * measured, so a source that does not yield exactly its size stops the archive with an exception.
 * fabriquer_zip runs the same path into a string.
 */
#include "zip_store/zip.hpp"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <set>

namespace vm::zip_store {

namespace {

// Built at compile time: entry n is the remainder left by byte n after eight shifts. For n = 128,
// seven shifts bring the 1 down to bit 0 and the eighth gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> TABLE_CRC = [] {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}();

constexpr std::uint64_t MAX_16 = 0xFFFF;
constexpr std::uint64_t MAX_32 = 0xFFFFFFFF;
// Fixed header sizes without the name. Both offsets and limits are computed from them, so they
// must match what is written: 6 bytes then the 24 of entete for LOCAL, and 8 + 24 + 14 for
// CENTRAL.
constexpr std::uint64_t LOCAL = 30;
constexpr std::uint64_t CENTRAL = 46;
constexpr std::uint16_t VERSION = 20;
// Unix host: unzip then reads names as UTF-8 rather than through the DOS code page.
constexpr std::uint16_t VERSION_FAITE_PAR = 0x0314;
// The Unix mode sits in the upper 16 bits: 0x81A4 is octal 100644.
constexpr std::uint32_t ATTRIBUTS_FICHIER = 0x81A40000;  // regular file, mode 0644
constexpr std::uint16_t DRAPEAU_UTF8 = 0x0800;
constexpr std::uint16_t HEURE_DOS = 0;
// Day in bits 0 to 4, month from bit 5, years since 1980 from bit 9: 1 + (1 << 5) = 33.
constexpr std::uint16_t DATE_DOS = 33;  // 1980-01-01

// Low byte first, as ZIP wants on any host: 0x0314 is written 14 03.
void mot16(std::string& s, std::uint64_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void mot32(std::string& s, std::uint64_t v) {
  mot16(s, v & 0xFFFF);
  mot16(s, (v >> 16) & 0xFFFF);
}

bool controle(std::string_view nom, std::size_t i) {
  // Unsigned, because where char is signed the bytes of an accented letter are negative and would
  // pass for controls below 0x20.
  const auto c = static_cast<unsigned char>(nom[i]);
  if (c < 0x20 || c == 0x7F) return true;
  // U+0080 to U+009F in UTF-8.
  return c == 0xC2 && i + 1 < nom.size() && static_cast<unsigned char>(nom[i + 1]) <= 0x9F &&
         static_cast<unsigned char>(nom[i + 1]) >= 0x80;
}

std::string nom_refuse(std::string_view nom) {
  std::string t = TEXTE_NOM_REFUSE_ZIP;
  return t.replace(t.find("{0}"), 3, nom);
}

}  // namespace

// The base is initialised before the member, so the text is built while nom_entree still holds the
// name; the move comes after.
ErreurTailleChangee::ErreurTailleChangee(std::string nom_entree)
    : ErreurZip(std::string(TEXTE_TAILLE_CHANGEE).replace(std::string_view(TEXTE_TAILLE_CHANGEE).find("{0}"), 3, nom_entree)),
      entree(std::move(nom_entree)) {}

std::uint32_t crc32_suite(std::uint32_t crc, std::string_view octets) {
  // Undoes the final XOR of the previous call, so chunks chain: crc32_suite(crc32(a), b) equals
  // the CRC of a followed by b. A start of 0 becomes the usual initial value.
  std::uint32_t c = crc ^ 0xFFFFFFFFu;
  for (unsigned char b : octets) c = TABLE_CRC[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t crc32(std::string_view octets) { return crc32_suite(0, octets); }

bool nom_entree_sur(std::string_view nom) {
  if (nom.empty() || nom.front() == '/') return false;
  for (std::size_t i = 0; i < nom.size(); ++i)
    if (nom[i] == '\\' || controle(nom, i)) return false;
  std::size_t debut = 0;
  while (true) {
    const std::size_t fin = nom.find('/', debut);
    const std::string_view segment = nom.substr(debut, fin == std::string_view::npos ? fin : fin - debut);
    // "a//b" and "a/" both yield an empty segment, so a folder entry ending in "/" is refused too.
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (fin == std::string_view::npos) return true;
    debut = fin + 1;
  }
}

std::optional<std::string> refus_zip(std::span<const DescriptionEntree> entrees) {
  if (entrees.size() > MAX_16) return TEXTE_LIMITES_ZIP;
  std::set<std::string_view> vus;
  std::uint64_t locales = 0;
  std::uint64_t centrale = 0;
  for (const auto& e : entrees) {
    // The set holds views into the entries' names, which must stay in place during the check.
    // Names are compared byte by byte: "A.txt" and "a.txt" are two names.
    if (!nom_entree_sur(e.nom) || !vus.insert(e.nom).second) return nom_refuse(e.nom);
    if (e.nom.size() > MAX_16 || e.taille > MAX_32) return TEXTE_LIMITES_ZIP;
    // Each sum stays far below 2^64: at most 65,535 terms, each below 2^33.
    locales += LOCAL + e.nom.size() + e.taille;
    centrale += CENTRAL + e.nom.size();
  }
  if (locales + centrale > MAX_32) return TEXTE_LIMITES_ZIP;
  return std::nullopt;
}

namespace {

// The entry's local header with a CRC of 0, rewritten once the data is copied.
void entete(std::string& s, std::string_view nom, std::uint64_t taille, std::uint32_t crc) {
  // The fields common to local and central headers, from the flags to the extra field's length.
  // The caller writes the signature and versions before them.
  mot16(s, DRAPEAU_UTF8);
  mot16(s, 0);  // stored
  mot16(s, HEURE_DOS);
  mot16(s, DATE_DOS);
  mot32(s, crc);
  // Compressed size, then uncompressed size: equal, since the data is stored.
  mot32(s, taille);
  mot32(s, taille);
  mot16(s, nom.size());
  mot16(s, 0);  // no extra field
}


constexpr std::size_t MORCEAU = 1 << 20;

// Copies exactly e.taille bytes of the entry's file; answers their CRC.
std::uint32_t copier_fichier(Sortie& sortie, const EntreeFlux& e, std::uint64_t& fait, std::uint64_t total,
                             const Progression& progression) {
  const fichiers::Descripteur source = e.ouvrir();
  struct stat st {};
  // Compared before any data is read, so a file already changed fails without being copied.
  if (::fstat(source.get(), &st) != 0 || static_cast<std::uint64_t>(st.st_size) != e.taille)
    throw ErreurTailleChangee(e.nom);
  std::string tampon(MORCEAU, '\0');
  std::uint32_t crc = 0;
  std::uint64_t reste = e.taille;
  // One byte more than expected is asked for: a file that grew is seen as well.
  while (true) {
    // With 10 bytes left, 11 are asked for; with none left, 1 is still asked for, and the loop
    // ends only on a read of 0.
    const std::size_t voulu = static_cast<std::size_t>(std::min<std::uint64_t>(reste + 1, MORCEAU));
    const ssize_t n = ::read(source.get(), tampon.data(), voulu);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw ErreurZip(std::string(e.nom) + " : " + g_strerror(errno));
    }
    if (n == 0) break;
    // Checked before the bytes are appended, so the surplus never reaches the output.
    if (static_cast<std::uint64_t>(n) > reste) throw ErreurTailleChangee(e.nom);
    const std::string_view lu(tampon.data(), static_cast<std::size_t>(n));
    crc = crc32_suite(crc, lu);
    sortie.ajouter(lu);
    reste -= static_cast<std::uint64_t>(n);
    fait += static_cast<std::uint64_t>(n);
    if (progression) progression(fait, total);
  }
  // The end came early: the file shrank during the copy.
  if (reste != 0) throw ErreurTailleChangee(e.nom);
  return crc;
}

class SortieMemoire final : public Sortie {
 public:
  explicit SortieMemoire(std::string& s) : s_(s) {}
  void ajouter(std::string_view octets) override { s_ += octets; }
  // Positions count from the start of the string, so it must be empty when the archive begins, as
  // in fabriquer_zip.
  void reecrire(std::uint64_t position, std::string_view octets) override {
    s_.replace(static_cast<std::size_t>(position), octets.size(), octets);
  }

 private:
  std::string& s_;
};

}  // namespace

void ecrire_archive(Sortie& sortie, std::span<const EntreeFlux> entrees, const Progression& progression) {
  std::vector<DescriptionEntree> descriptions;
  descriptions.reserve(entrees.size());
  std::uint64_t total = 0;
  for (const auto& e : entrees) {
    descriptions.push_back({e.nom, e.taille});
    total += e.taille;
  }
  if (auto refus = refus_zip(descriptions)) throw ErreurZip(*refus);

  std::string central;
  // Offset of the current entry's local header. The central record stores it, and it must not
  // advance before then.
  std::uint64_t position = 0;
  std::uint64_t fait = 0;
  for (const auto& e : entrees) {
    std::string local;
    mot32(local, 0x04034B50);
    mot16(local, VERSION);
    entete(local, e.nom, e.taille, 0);
    local += e.nom;
    sortie.ajouter(local);
    std::uint32_t crc;
    if (e.ouvrir) {
      crc = copier_fichier(sortie, e, fait, total, progression);
    } else {
      if (e.donnees.size() != e.taille) throw ErreurTailleChangee(e.nom);
      crc = crc32(e.donnees);
      sortie.ajouter(e.donnees);
      fait += e.taille;
      if (progression) progression(fait, total);
    }
    std::string mot_crc;
    mot32(mot_crc, crc);
    // The CRC follows the signature (4 bytes) and five 16-bit fields: 4 + 5 * 2 = 14.
    sortie.reecrire(position + 14, mot_crc);

    mot32(central, 0x02014B50);
    mot16(central, VERSION_FAITE_PAR);
    mot16(central, VERSION);  // needed
    entete(central, e.nom, e.taille, crc);
    mot16(central, 0);  // comment
    mot16(central, 0);  // disk
    mot16(central, 0);  // internal attributes
    mot32(central, ATTRIBUTS_FICHIER);
    mot32(central, position);
    central += e.nom;
    position += LOCAL + e.nom.size() + e.taille;
  }
  // Taken before the end record joins the same string, or its bytes would be counted in the
  // directory's size.
  const std::uint64_t taille_centrale = central.size();
  mot32(central, 0x06054B50);
  mot16(central, 0);
  mot16(central, 0);
  // Entries on this disk, then entries in all: the same number in a single-disk archive.
  mot16(central, entrees.size());
  mot16(central, entrees.size());
  mot32(central, taille_centrale);
  mot32(central, position);
  mot16(central, 0);
  sortie.ajouter(central);
}

std::string fabriquer_zip(std::span<const Fichier> fichiers) {
  std::vector<EntreeFlux> entrees;
  entrees.reserve(fichiers.size());
  // 22 is the end record, and the name counts twice because both headers carry it. One entry "a"
  // of 3 bytes gives 22 + 76 + 2 + 3 = 103.
  std::uint64_t taille = 22;
  for (const auto& f : fichiers) {
    // The name is copied but the data is only viewed, so the caller's entries must live until the
    // archive is written.
    entrees.push_back({.nom = f.nom, .taille = f.donnees.size(), .donnees = f.donnees, .ouvrir = {}});
    taille += LOCAL + CENTRAL + 2 * f.nom.size() + f.donnees.size();
  }
  std::string archive;
  // A refused archive throws before its first byte: nothing to reserve for it.
  if (taille <= MAX_32) archive.reserve(taille);
  SortieMemoire sortie(archive);
  ecrire_archive(sortie, entrees);
  return archive;
}

}  // namespace vm::zip_store
