#include "scorm/export_scorm.hpp"

#include <filesystem>
#include <set>

#include "fichiers/chemins.hpp"
#include "fichiers/copie_media.hpp"
#include "fichiers/dialogues.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "fichiers/medias_cites.hpp"
#include "fichiers/noms_surs.hpp"
#include "fichiers/permis.hpp"
#include "hote/dispatcher.hpp"
#include "moteur/rapport_copies.hpp"
#include "reglages/base64.hpp"
#include "reglages/langue.hpp"
#include "scorm/manifeste.hpp"
#include "scorm/pont_2004.hpp"
#include "zip_store/zip.hpp"

namespace vm::scorm {

namespace fs = std::filesystem;
using fichiers::OrigineSource;
using zip_store::Fichier;

namespace {

constexpr std::string_view MANIFESTE = "imsmanifest.xml";

// The package's entries after the manifest and the page: one per name, the first kept.
class Entrees {
 public:
  explicit Entrees(const std::string& page) : noms_{std::string(MANIFESTE), page} {}
  bool deja(const std::string& nom) const { return noms_.count(nom) > 0; }
  void ajouter(std::string nom, std::string octets) {
    noms_.insert(nom);
    liste.push_back({std::move(nom), std::move(octets)});
  }
  std::vector<Fichier> liste;

 private:
  std::set<std::string> noms_;
};

void ajouter_medias(const hote::Etat& etat, const std::vector<fichiers::Media>& medias,
                    const std::optional<fs::path>& dossier, Entrees& entrees, std::vector<std::string>& lignes) {
  for (const auto& media : medias) {
    if (!fichiers::media_sur(media)) {
      lignes.push_back(fichiers::ligne_echec(media.nom, fichiers::RAISON_NOM_REFUSE));
      continue;
    }
    const std::string sous_dossier = media.dossier.value_or("sounds");
    std::string nom = sous_dossier.empty() ? media.nom : sous_dossier + "/" + media.nom;
    if (entrees.deja(nom)) continue;
    const OrigineSource origine = fichiers::origine_source_media(etat, media.source, dossier);
    if (origine == OrigineSource::refusee) {
      lignes.push_back(fichiers::ligne_echec(media.nom, fichiers::RAISON_NON_CHOISI));
      continue;
    }
    try {
      entrees.ajouter(std::move(nom), fichiers::lire_source_media(media.source, origine, dossier));
    } catch (const fichiers::ErreurFichier& e) {
      lignes.push_back(media.nom + " : " + e.what());
    }
  }
}

// Cited files are media taken from the document: read inside the exercise folder only.
void ajouter_cites(const std::vector<fichiers::FichierCite>& cites, const fs::path& dossier, Entrees& entrees,
                   std::vector<std::string>& lignes) {
  for (const auto& cite : cites) {
    if (!zip_store::nom_entree_sur(cite.nom)) {
      lignes.push_back(fichiers::ligne_echec(cite.nom, fichiers::RAISON_NOM_REFUSE));
      continue;
    }
    if (entrees.deja(cite.nom)) continue;
    try {
      entrees.ajouter(cite.nom, fichiers::lire_source_media(cite.source.string(), OrigineSource::sous_dossier, dossier));
    } catch (const fichiers::ErreurFichier& e) {
      lignes.push_back(fichiers::ligne_echec(cite.nom, fichiers::RAISON_ILLISIBLE, e.what()));
    }
  }
}

void ajouter_image_jmm(const fichiers::Media& image, Entrees& entrees, std::vector<std::string>& lignes) {
  const std::string nom = fichiers::extraire_nom(fs::path(image.nom));
  if (!fichiers::nom_media_sur(nom) || !fichiers::a_extension_image(nom)) {
    lignes.push_back(fichiers::ligne_echec(image.nom, fichiers::RAISON_NOM_REFUSE));
    return;
  }
  if (entrees.deja(nom)) return;
  try {
    entrees.ajouter(nom, reglages::decoder_base64(image.source));
  } catch (const reglages::ErreurBase64&) {
  }
}

}  // namespace

std::string nom_page_package(std::string_view defaut_nom) {
  constexpr std::string_view ZIP = ".zip";
  if (defaut_nom.size() < ZIP.size() || defaut_nom.substr(defaut_nom.size() - ZIP.size()) != ZIP) return "index.htm";
  std::string_view base = defaut_nom.substr(0, defaut_nom.size() - ZIP.size());
  const std::size_t sep = base.find_last_of("/\\");
  if (sep != std::string_view::npos) base.remove_prefix(sep + 1);
  if (base.empty()) return "index.htm";
  std::string nom(base);
  for (char& c : nom)
    if (c == '#' || c == '?' || c == '%') c = '_';
  return nom + ".htm";
}

std::optional<std::string> exporter_scorm(const hote::Etat& etat, const DemandeScorm& demande) {
  const moteur::DemandePage& d = demande.page;
  const std::optional<fs::path> dossier = moteur::dossier_exercice(etat, d.chemin_exercice);
  const std::string page = nom_page_package(d.defaut_nom);
  Entrees entrees(page);
  std::vector<std::string> lignes;
  ajouter_medias(etat, d.medias, dossier, entrees, lignes);
  if (d.relatifs) {
    std::set<std::string> fournis = fichiers::noms_fournis(d.medias);
    if (d.image_jmm) fournis.insert(fichiers::extraire_nom(fs::path(d.image_jmm->nom)));
    const auto cites = fichiers::fichiers_cites(*d.relatifs, dossier, fournis, lignes);
    if (dossier) ajouter_cites(cites, *dossier, entrees, lignes);
  }
  if (d.image_jmm) ajouter_image_jmm(*d.image_jmm, entrees, lignes);

  std::vector<std::string> autres;
  for (const auto& e : entrees.liste) autres.push_back(e.nom);
  const VersionScorm version = version_de(demande.version.value_or("1.2"));
  std::vector<Fichier> paquet;
  paquet.reserve(entrees.liste.size() + 2);
  paquet.push_back({std::string(MANIFESTE), manifeste_scorm(version, demande.titre, page, autres)});
  paquet.push_back({page, version == VersionScorm::v2004 ? injecter_pont_2004(d.html) : d.html});
  for (auto& e : entrees.liste) paquet.push_back(std::move(e));
  std::string archive;
  try {
    archive = zip_store::fabriquer_zip(paquet);
  } catch (const zip_store::ErreurZip& e) {
    throw hote::ErreurCommande(e.what());
  }
  // The archive holds every byte now; the entries' copies go before the dialog waits.
  std::vector<Fichier>().swap(paquet);

  fichiers::DemandeFichier dialogue;
  dialogue.filtres.push_back({reglages::tr("Package SCORM (*.zip)"), {"zip"}});
  dialogue.nom = d.defaut_nom;
  dialogue.dossier = dossier;
  const std::optional<std::string> choisi = fichiers::save_file_str(dialogue);
  if (!choisi) return std::nullopt;
  try {
    fichiers::ecrire_octets(*choisi, archive);
  } catch (const fichiers::ErreurFichier& e) {
    throw hote::ErreurCommande(e.what());
  }
  moteur::montrer_echecs(ENTETE_SCORM, lignes);
  return moteur::texte_valide(*choisi);
}

}  // namespace vm::scorm
