/*
 * Builds a SCORM package in two passes over its files. The first opens each medium and cited file
 * to check it and note its size, and collects a line for those it must leave out. From the names
 * and sizes come the manifest and the test that the archive can be written, all before the save
 * dialog. The second pass happens during writing, when each file is opened again in its turn.
 * Skipped files are reported only once the archive exists, while a failure of the archive itself
 * ends the command with an error.
 */
#include "scorm/export_scorm.hpp"

#include <glib.h>
#include <sys/stat.h>

#include <cerrno>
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

namespace {

constexpr std::string_view MANIFESTE = "imsmanifest.xml";

// A file to pack, checked but not read: it is opened again, the same way, when its turn comes.
struct Source {
  std::string chemin;
  OrigineSource origine;
};

// With a `source`, `octets` stays empty and the content is read at writing time; without one,
// `octets` is the content. `taille` is known beforehand in both cases.
struct Entree {
  std::string nom;
  std::string octets;           // the map picture, decoded from the page
  std::optional<Source> source;  // a medium or a cited file
  std::uint64_t taille = 0;
};

// The package's entries after the manifest and the page: one per name, the first kept.
class Entrees {
 public:
  // The manifest and the page hold their names from the start, so no medium can take either of
  // them.
  explicit Entrees(const std::string& page) : noms_{std::string(MANIFESTE), page} {}
  bool deja(const std::string& nom) const { return noms_.count(nom) > 0; }
  // Does not test for a duplicate itself: callers ask `deja` first. The name is recorded before
  // the entry is moved away.
  void ajouter(Entree e) {
    noms_.insert(e.nom);
    liste.push_back(std::move(e));
  }
  std::vector<Entree> liste;

 private:
  std::set<std::string> noms_;
};

// Opens the source as the copy will (regular file, readable, confined) and answers its size.
std::uint64_t verifier_source(const Source& s, const std::optional<fs::path>& dossier) {
  const fichiers::Descripteur fd = fichiers::ouvrir_source_media(s.chemin, s.origine, dossier);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw fichiers::ErreurFichier(fichiers::raison_lecture_media(errno));
  return static_cast<std::uint64_t>(st.st_size);
}

void ajouter_medias(const hote::Etat& etat, const std::vector<fichiers::Media>& medias,
                    const std::optional<fs::path>& dossier, Entrees& entrees, std::vector<std::string>& lignes) {
  for (const auto& media : medias) {
    if (!fichiers::media_sur(media)) {
      lignes.push_back(fichiers::ligne_echec(media.nom, fichiers::RAISON_NOM_REFUSE));
      continue;
    }
    // A medium without a folder goes into "sounds", while an empty folder means the package root:
    // "a.mp3" becomes "sounds/a.mp3" in the first case and stays "a.mp3" in the second.
    const std::string sous_dossier = media.dossier.value_or("sounds");
    std::string nom = sous_dossier.empty() ? media.nom : sous_dossier + "/" + media.nom;
    // A name already taken is passed over without a report line, since the package has an entry
    // for it.
    if (entrees.deja(nom)) continue;
    const OrigineSource origine = fichiers::origine_source_media(etat, media.source, dossier);
    if (origine == OrigineSource::refusee) {
      lignes.push_back(fichiers::ligne_echec(media.nom, fichiers::RAISON_NON_CHOISI));
      continue;
    }
    try {
      Source source{media.source, origine};
      const std::uint64_t taille = verifier_source(source, dossier);
      entrees.ajouter({.nom = std::move(nom), .octets = {}, .source = std::move(source), .taille = taille});
    } catch (const fichiers::ErreurFichier& e) {
      lignes.push_back(fichiers::ligne_echec_texte(media.nom, e.what()));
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
      Source source{cite.source.string(), OrigineSource::sous_dossier};
      const std::uint64_t taille = verifier_source(source, dossier);
      entrees.ajouter({.nom = cite.nom, .octets = {}, .source = std::move(source), .taille = taille});
    } catch (const fichiers::ErreurFichier& e) {
      lignes.push_back(fichiers::ligne_echec_texte(cite.nom, e.what()));
    }
  }
}

// The picture goes to the package root under the last component of its name, which must be an
// accepted media name with an image extension. The report line keeps the name as received.
void ajouter_image_jmm(const fichiers::Media& image, Entrees& entrees, std::vector<std::string>& lignes) {
  const std::string nom = fichiers::extraire_nom(fs::path(image.nom));
  if (!fichiers::nom_media_sur(nom) || !fichiers::a_extension_image(nom)) {
    lignes.push_back(fichiers::ligne_echec(image.nom, fichiers::RAISON_NOM_REFUSE));
    return;
  }
  if (entrees.deja(nom)) return;
  try {
    std::string octets = reglages::decoder_base64(image.source);
    // Taken before the bytes are moved into the entry, because the initialisers run in order and
    // `octets` would be emptied before `taille` is set.
    const std::uint64_t taille = octets.size();
    entrees.ajouter({.nom = nom, .octets = std::move(octets), .source = std::nullopt, .taille = taille});
  } catch (const reglages::ErreurBase64&) {
  }
}

}  // namespace

std::string nom_page_package(std::string_view defaut_nom) {
  constexpr std::string_view ZIP = ".zip";
  // The ending is compared exactly, so "exo.ZIP" gives "index.htm".
  if (defaut_nom.size() < ZIP.size() || defaut_nom.substr(defaut_nom.size() - ZIP.size()) != ZIP) return "index.htm";
  // For "cours/Exo #1.zip" the ending goes first, then the folder, leaving "Exo #1" and finally
  // "Exo _1.htm".
  std::string_view base = defaut_nom.substr(0, defaut_nom.size() - ZIP.size());
  const std::size_t sep = base.find_last_of("/\\");
  if (sep != std::string_view::npos) base.remove_prefix(sep + 1);
  if (base.empty()) return "index.htm";
  std::string nom(base);
  for (char& c : nom)
    if (c == '#' || c == '?' || c == '%') c = '_';
  return nom + ".htm";
}

std::optional<std::string> exporter_scorm(const hote::Etat& etat, const DemandeScorm& demande,
                                          const zip_store::Progression& progression) {
  const moteur::DemandePage& d = demande.page;
  const std::optional<fs::path> dossier = moteur::dossier_exercice(etat, d.chemin_exercice);
  const std::string page = nom_page_package(d.defaut_nom);
  Entrees entrees(page);
  std::vector<std::string> lignes;
  // The order of these calls decides who keeps a shared name: media first, then cited files, then
  // the map picture.
  ajouter_medias(etat, d.medias, dossier, entrees, lignes);
  if (d.relatifs) {
    std::set<std::string> fournis = fichiers::noms_fournis(d.medias);
    // The picture is added to the package later, but its name must already count as provided when
    // the cited files are looked for.
    if (d.image_jmm) fournis.insert(fichiers::extraire_nom(fs::path(d.image_jmm->nom)));
    const auto cites = fichiers::fichiers_cites(*d.relatifs, dossier, fournis, lignes);
    // Without an exercise folder there is nothing to confine the cited files to, so none is
    // packed.
    if (dossier) ajouter_cites(cites, *dossier, entrees, lignes);
  }
  if (d.image_jmm) ajouter_image_jmm(*d.image_jmm, entrees, lignes);

  std::vector<std::string> autres;
  for (const auto& e : entrees.liste) autres.push_back(e.nom);
  const VersionScorm version = version_de(demande.version.value_or("1.2"));
  const std::string manifeste = manifeste_scorm(version, demande.titre, page, autres);
  // Only the 2004 page gets the bridge, and it must be in place before the page's size is taken
  // below.
  const std::string html = version == VersionScorm::v2004 ? injecter_pont_2004(d.html) : d.html;
  std::vector<zip_store::EntreeFlux> paquet;
  paquet.reserve(entrees.liste.size() + 2);
  paquet.push_back({.nom = std::string(MANIFESTE), .taille = manifeste.size(), .donnees = manifeste, .ouvrir = {}});
  paquet.push_back({.nom = page, .taille = html.size(), .donnees = html, .ouvrir = {}});
  for (const auto& e : entrees.liste) {
    zip_store::EntreeFlux f{.nom = e.nom, .taille = e.taille, .donnees = e.octets, .ouvrir = {}};
    // The function runs during writing, after this loop, so it captures its own copies of the
    // source, the folder and the name.
    if (e.source)
      // Checked before the dialog: a file that cannot be opened now has changed since.
      f.ouvrir = [source = *e.source, dossier, nom = e.nom] {
        try {
          return fichiers::ouvrir_source_media(source.chemin, source.origine, dossier);
        } catch (const fichiers::ErreurFichier&) {
          // Carries the entry's name up to the handler below, which puts it in the message shown
          // to the user.
          throw zip_store::ErreurTailleChangee(nom);
        }
      };
    paquet.push_back(std::move(f));
  }
  // Refused from the sizes alone, before the dialog and before any medium is read.
  std::vector<zip_store::DescriptionEntree> descriptions;
  for (const auto& f : paquet) descriptions.push_back({f.nom, f.taille});
  if (auto refus = zip_store::refus_zip(descriptions)) throw hote::ErreurCommande(reglages::tr(*refus));

  fichiers::DemandeFichier dialogue;
  dialogue.filtres.push_back({reglages::tr("Package SCORM (*.zip)"), {"zip"}});
  dialogue.nom = d.defaut_nom;
  dialogue.dossier = dossier;
  const std::optional<std::string> choisi = fichiers::save_file_str(dialogue);
  // Cancelling ends here with nothing written, and the files left out are not reported either.
  if (!choisi) return std::nullopt;
  try {
    zip_store::ecrire_zip(fs::path(*choisi), paquet, progression);
  } catch (const zip_store::ErreurTailleChangee& e) {
    throw hote::ErreurCommande(reglages::tr_avec(zip_store::TEXTE_TAILLE_CHANGEE, {e.entree}));
  } catch (const zip_store::ErreurZip& e) {
    throw hote::ErreurCommande(reglages::tr(e.what()));
  } catch (const fichiers::ErreurFichier& e) {
    // This text is passed on as it is, whereas the two archive errors are translated here.
    throw hote::ErreurCommande(e.what());
  }
  moteur::montrer_echecs(ENTETE_SCORM, lignes);
  return moteur::texte_valide(*choisi);
}

}  // namespace vm::scorm
