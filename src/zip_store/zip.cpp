#include "zip_store/zip.hpp"

#include <array>
#include <set>

namespace vm::zip_store {

namespace {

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
constexpr std::uint64_t LOCAL = 30;
constexpr std::uint64_t CENTRAL = 46;
constexpr std::uint16_t VERSION = 20;
// Unix host: unzip then reads names as UTF-8 rather than through the DOS code page.
constexpr std::uint16_t VERSION_FAITE_PAR = 0x0314;
constexpr std::uint32_t ATTRIBUTS_FICHIER = 0x81A40000;  // regular file, mode 0644
constexpr std::uint16_t DRAPEAU_UTF8 = 0x0800;
constexpr std::uint16_t HEURE_DOS = 0;
constexpr std::uint16_t DATE_DOS = 33;  // 1980-01-01

void mot16(std::string& s, std::uint64_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void mot32(std::string& s, std::uint64_t v) {
  mot16(s, v & 0xFFFF);
  mot16(s, (v >> 16) & 0xFFFF);
}

bool controle(std::string_view nom, std::size_t i) {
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

std::uint32_t crc32(std::string_view octets) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : octets) c = TABLE_CRC[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

bool nom_entree_sur(std::string_view nom) {
  if (nom.empty() || nom.front() == '/') return false;
  for (std::size_t i = 0; i < nom.size(); ++i)
    if (nom[i] == '\\' || controle(nom, i)) return false;
  std::size_t debut = 0;
  while (true) {
    const std::size_t fin = nom.find('/', debut);
    const std::string_view segment = nom.substr(debut, fin == std::string_view::npos ? fin : fin - debut);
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
    if (!nom_entree_sur(e.nom) || !vus.insert(e.nom).second) return nom_refuse(e.nom);
    if (e.nom.size() > MAX_16 || e.taille > MAX_32) return TEXTE_LIMITES_ZIP;
    // Each sum stays far below 2^64: at most 65,535 terms, each below 2^33.
    locales += LOCAL + e.nom.size() + e.taille;
    centrale += CENTRAL + e.nom.size();
  }
  if (locales + centrale > MAX_32) return TEXTE_LIMITES_ZIP;
  return std::nullopt;
}

std::string fabriquer_zip(std::span<const Fichier> fichiers) {
  std::vector<DescriptionEntree> descriptions;
  descriptions.reserve(fichiers.size());
  std::uint64_t taille = 22;
  for (const auto& f : fichiers) {
    descriptions.push_back({f.nom, f.donnees.size()});
    taille += LOCAL + CENTRAL + 2 * f.nom.size() + f.donnees.size();
  }
  if (auto refus = refus_zip(descriptions)) throw ErreurZip(*refus);

  std::string sortie;
  sortie.reserve(taille);
  std::string central;
  std::uint64_t position = 0;
  for (const auto& f : fichiers) {
    const std::uint32_t crc = crc32(f.donnees);
    const auto entete = [&](std::string& s) {
      mot16(s, DRAPEAU_UTF8);
      mot16(s, 0);  // stored
      mot16(s, HEURE_DOS);
      mot16(s, DATE_DOS);
      mot32(s, crc);
      mot32(s, f.donnees.size());
      mot32(s, f.donnees.size());
      mot16(s, f.nom.size());
      mot16(s, 0);  // no extra field
    };
    mot32(sortie, 0x04034B50);
    mot16(sortie, VERSION);
    entete(sortie);
    sortie += f.nom;
    sortie += f.donnees;

    mot32(central, 0x02014B50);
    mot16(central, VERSION_FAITE_PAR);
    mot16(central, VERSION);  // needed
    entete(central);
    mot16(central, 0);  // comment
    mot16(central, 0);  // disk
    mot16(central, 0);  // internal attributes
    mot32(central, ATTRIBUTS_FICHIER);
    mot32(central, position);
    central += f.nom;
    position += LOCAL + f.nom.size() + f.donnees.size();
  }
  sortie += central;
  mot32(sortie, 0x06054B50);
  mot16(sortie, 0);
  mot16(sortie, 0);
  mot16(sortie, fichiers.size());
  mot16(sortie, fichiers.size());
  mot32(sortie, central.size());
  mot32(sortie, position);
  mot16(sortie, 0);
  return sortie;
}

}  // namespace vm::zip_store
