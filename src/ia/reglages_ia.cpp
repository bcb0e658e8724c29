#include "ia/reglages_ia.hpp"

#include <mutex>

#include "fichiers/lecture_bornee.hpp"
#include "reglages/langue.hpp"

namespace vm::ia {

namespace {

// The keyring item and the file change together: one write at a time in this process.
std::mutex& verrou_ecriture() {
  static std::mutex m;
  return m;
}

// The modes whose calls carry the key (Ollama never reads it; unknown modes make no call).
bool envoie_cle(const std::string& mode) {
  return mode == "albert" || mode == "openai" || mode == "gemini" || mode == "mistral" || mode == "autre" ||
         mode == "claude";
}

// Something stands at `fichier` that is not a settings record this version reads (a
// truncated or older file, a pipe, a folder...). Nothing there is not damage.
bool illisible(const std::filesystem::path& fichier) {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(fichier, ec))) return false;
  try {
    return !analyser_ia_json(fichiers::lire_octets_bornes(fichier.string(), fichiers::LIMITE_REGLAGES));
  } catch (const fichiers::ErreurFichier&) {
    return true;
  }
}

// Keeps a damaged file aside under "ia.json.illisible"; its name, or none when nothing
// needed keeping. Throws when it could not be done: the file must then not be replaced.
std::optional<std::string> garder_si_illisible(const std::filesystem::path& fichier) {
  if (!illisible(fichier)) return std::nullopt;
  auto garde = reglages::mettre_de_cote(fichier);
  if (!garde)
    throw reglages::ErreurReglages(
        reglages::tr_avec(reglages::TEXTE_NON_MIS_DE_COTE, {fichiers::extraire_nom(fichier)}));
  return fichiers::extraire_nom(*garde);
}

}  // namespace

IaConfig lire_fichier_ia(const reglages::Dossier& dossier) {
  if (!dossier) return {};
  try {
    const std::string texte =
        fichiers::lire_octets_bornes((*dossier / FICHIER_IA).string(), fichiers::LIMITE_REGLAGES);
    if (auto c = analyser_ia_json(texte)) return *c;
  } catch (const fichiers::ErreurFichier&) {
  }
  return {};
}

LectureIa lire_reglages_ia(const reglages::Dossier& dossier, Trousseau& trousseau) {
  LectureIa r{lire_fichier_ia(dossier), false, std::nullopt};
  if (dossier) {
    std::lock_guard verrou(verrou_ecriture());
    try {
      r.mis_de_cote = garder_si_illisible(*dossier / FICHIER_IA);
    } catch (const reglages::ErreurReglages&) {
      // Left where it is; the next write refuses to replace it and says so.
    }
  }
  const std::optional<std::string> gardee = trousseau.lire();
  r.trousseau = gardee.has_value();
  // A key still in the file is newer than the keyring's: it was written when no keyring
  // answered, and moves there at the next write.
  if (r.config.cle.empty() && gardee) r.config.cle = *gardee;
  return r;
}

IaConfig reglages_pour_appel(const reglages::Dossier& dossier, Trousseau& trousseau) {
  IaConfig c = lire_fichier_ia(dossier);
  if (c.cle.empty() && envoie_cle(c.mode)) c.cle = trousseau.lire().value_or("");
  return c;
}

void ecrire_reglages_ia(const reglages::Dossier& dossier, const IaConfig& config, Trousseau& trousseau) {
  const std::filesystem::path d = reglages::dossier_requis(dossier);
  std::lock_guard verrou(verrou_ecriture());
  reglages::creer_dossier(d);
  // Whatever the teacher's old file still holds (a key, a history) is kept before the write.
  garder_si_illisible(d / FICHIER_IA);
  IaConfig fichier = config;
  // A key the keyring cannot hold whole (a NUL byte) stays in the file as it was given.
  const bool representable = config.cle.find('\0') == std::string::npos;
  if (config.cle.empty()) {
    trousseau.effacer();
  } else if (representable && trousseau.ecrire(config.cle)) {
    fichier.cle.clear();
  }
  try {
    fichiers::ecrire_sur(d / FICHIER_IA, texte_ia_json(fichier), MODE_FICHIER_IA);
  } catch (const fichiers::ErreurFichier& e) {
    throw reglages::ErreurReglages(e.what());
  }
}

}  // namespace vm::ia
