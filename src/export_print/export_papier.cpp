#include "export_print/export_papier.hpp"

#include <glib/gstdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <set>

#include "export_print/images_a_cote.hpp"
#include "export_print/rendu.hpp"
#include "fichiers/medias_cites.hpp"
#include "moteur/rapport_copies.hpp"
#include "fichiers/chemins.hpp"
#include "fichiers/dialogues.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "fichiers/nom_propose.hpp"
#include "fichiers/noms_surs.hpp"
#include "hote/dispatcher.hpp"
#include "moteur/adresses.hpp"
#include "reglages/langue.hpp"
#include "zip_store/zip.hpp"

namespace vm::export_print {

namespace fs = std::filesystem;
using hote::ErreurCommande;

namespace {

constexpr std::size_t MAX_VERSIONS = 26;

const char* libelle_filtre(std::string_view ext) {
  if (ext == "txt") return "Texte (*.txt)";
  if (ext == "odt") return "Document LibreOffice (*.odt)";
  if (ext == "odp") return "Diaporama LibreOffice (*.odp)";
  if (ext == "md") return "Markdown (*.md)";
  return "Pages Web (*.htm, *.html)";
}

// Keys of the dialog-text table: {0} is the folder, {1} the system's reason.
constexpr const char* APERCUS_NON_CREE = "Le dossier des aperçus « {0} » n'a pas pu être créé ({1}) : l'aperçu n'est pas créé.";
constexpr const char* APERCUS_ILLISIBLE = "Le dossier des aperçus « {0} » est illisible ({1}) : l'aperçu n'est pas créé.";
constexpr const char* APERCUS_LIEN = "Le dossier des aperçus « {0} » est un lien : l'aperçu n'est pas créé.";
constexpr const char* APERCUS_PAS_DOSSIER = "Le dossier des aperçus « {0} » n'est pas un dossier : l'aperçu n'est pas créé.";
constexpr const char* APERCUS_AUTRE_UTILISATEUR =
    "Le dossier des aperçus « {0} » appartient à un autre utilisateur : l'aperçu n'est pas créé.";
constexpr const char* APERCUS_OUVERT = "Le dossier des aperçus « {0} » est ouvert aux autres utilisateurs : l'aperçu n'est pas créé.";

ErreurCommande refus_dossier(const char* texte, const fs::path& dossier, std::string_view raison = {}) {
  return ErreurCommande(reglages::tr_avec(texte, {dossier.string(), raison}));
}

struct Document {
  std::string chemin;
  std::string octets;
};

// One version's worksheet, when asked its separate key, and the pictures a text or Markdown
// sheet writes beside itself.
struct Version {
  Document feuille;
  std::optional<Document> cle;
  std::vector<ImageACote> images;
};

// Text and Markdown sheets cannot hold pictures: theirs go beside them, named after the sheet.
bool images_a_part(std::string_view ext) { return ext == "md" || ext == "txt"; }

PrintOptions options_de(const PrintOptions& o, const std::string& chemin, std::string_view ext) {
  PrintOptions r = o;
  if (images_a_part(ext)) r.prefixeImages = fs::path(chemin).stem().string() + "-";
  return r;
}

// Writes the version's pictures beside its sheet, each name once for the whole request.
void ecrire_images(const Version& v, std::set<std::string>& ecrites) {
  const fs::path dossier = fs::path(v.feuille.chemin).parent_path();
  for (const auto& i : v.images)
    if (ecrites.insert(i.nom).second) fichiers::ecrire_octets(dossier / i.nom, i.octets);
}

// One report for the whole request of the pictures no sheet could print, in the words the
// page and the SCORM package use for the same files (outside the exercise's folder, missing...);
// a file that is there though the page could not read it is unreadable.
void signaler_manquantes(const std::vector<PrintModel>& modeles, const std::optional<fs::path>& dossier) {
  std::vector<std::string> noms;
  for (const auto& m : modeles)
    for (const auto& nom : images_manquantes(m))
      if (std::find(noms.begin(), noms.end(), nom) == noms.end()) noms.push_back(nom);
  std::vector<std::string> lignes;
  for (const auto& f : fichiers::fichiers_cites(noms, dossier, {}, lignes))
    lignes.push_back(fichiers::ligne_echec(f.nom, fichiers::RAISON_ILLISIBLE));
  moteur::montrer_echecs(ENTETE_FICHE, lignes);
}

void ouvrir(const EnvironnementPapier& env, const std::string& chemin, std::string_view ext) {
  if (moteur::est_adresse_document(chemin)) return;
  try {
    env.ouvrir(ext == "html" ? fichiers::url_de_fichier(chemin) : chemin);
  } catch (const std::exception&) {
    // The worksheet is written; not seeing it open is no failure of the command.
  }
}

// Counts the steps of the work (each document rendered, each written) for the progress.
struct Avancement {
  zip_store::Progression progression;
  std::uint64_t total = 0;
  std::uint64_t fait = 0;
  void pas() {
    if (progression) progression(++fait, total);
  }
};

Avancement avancement(const std::function<zip_store::Progression()>& suivre, std::uint64_t documents) {
  Avancement a{suivre ? suivre() : zip_store::Progression{}, 2 * documents, 0};
  if (a.progression) a.progression(0, a.total);
  return a;
}

// Renders every document before anything is written, so that a refused archive leaves
// nothing behind.
std::vector<Version> versions(const std::vector<PrintModel>& modeles, const PrintOptions& o, const std::string& choisi,
                              std::string_view ext, Avancement& avance) {
  const std::string fin = "." + std::string(ext);
  const bool avec_ext = choisi.size() >= fin.size() && choisi.compare(choisi.size() - fin.size(), fin.size(), fin) == 0;
  const std::string tronc = avec_ext ? choisi.substr(0, choisi.size() - fin.size()) : choisi;
  std::vector<Version> r;
  for (std::size_t i = 0; i < modeles.size(); ++i) {
    // Version A takes the chosen path as typed; the others "-B", "-C"... after its stem.
    const std::string tronc_i = i == 0 ? tronc : tronc + "-" + static_cast<char>('A' + i);
    const std::string chemin = i == 0 ? choisi : tronc_i + fin;
    const PrintOptions oi = options_de(o, chemin, ext);
    Version v{{chemin, rendu_papier_octets(modeles[i], oi, false)}, std::nullopt, {}};
    if (images_a_part(ext)) v.images = images_a_cote(modeles[i], oi);
    avance.pas();
    if (o.answerKey == "separateFile") {
      v.cle = Document{tronc_i + "-corrige" + fin, rendu_papier_octets(modeles[i], oi, true)};
      avance.pas();
    }
    r.push_back(std::move(v));
  }
  return r;
}

}  // namespace

fs::path dossier_apercus(const fs::path& racine) {
  const fs::path dossier = racine / "velmora";
  if (g_mkdir_with_parents(racine.c_str(), 0700) != 0 || (::mkdir(dossier.c_str(), 0700) != 0 && errno != EEXIST))
    throw refus_dossier(APERCUS_NON_CREE, dossier, std::strerror(errno));
  struct stat st {};
  if (::lstat(dossier.c_str(), &st) != 0)
    throw refus_dossier(APERCUS_ILLISIBLE, dossier, std::strerror(errno));
  if (S_ISLNK(st.st_mode)) throw refus_dossier(APERCUS_LIEN, dossier);
  if (!S_ISDIR(st.st_mode)) throw refus_dossier(APERCUS_PAS_DOSSIER, dossier);
  if (st.st_uid != ::geteuid()) throw refus_dossier(APERCUS_AUTRE_UTILISATEUR, dossier);
  if ((st.st_mode & 077) != 0 && ::chmod(dossier.c_str(), 0700) != 0)
    throw refus_dossier(APERCUS_OUVERT, dossier);
  return dossier;
}

std::optional<std::string> export_papier(const std::vector<PrintModel>& modeles, const PrintOptions& o,
                                         const EnvironnementPapier& env,
                                         const std::function<zip_store::Progression()>& suivre) {
  if (modeles.empty()) return std::nullopt;
  if (modeles.size() > MAX_VERSIONS) throw ErreurCommande(TROP_DE_VERSIONS);
  const std::string ext(extension_papier(o.format));

  try {
    if (o.apercu) {
      Avancement avance = avancement(suivre, 1);
      const fs::path chemin = dossier_apercus(env.racine_apercus()) / ("Velmora-fiche." + ext);
      const PrintOptions oa = options_de(o, chemin.string(), ext);
      const std::string octets = rendu_papier_octets(modeles.front(), oa, false);
      avance.pas();
      fichiers::ecrire_sur(chemin, octets);
      if (images_a_part(ext))
        for (const auto& i : images_a_cote(modeles.front(), oa)) fichiers::ecrire_sur(chemin.parent_path() / i.nom, i.octets);
      avance.pas();
      ouvrir(env, chemin.string(), ext);
      signaler_manquantes({modeles.front()}, o.dossier);
      return chemin.string();
    }

    fichiers::DemandeFichier dialogue;
    dialogue.filtres.push_back({reglages::tr(libelle_filtre(ext)), {ext}});
    dialogue.nom = fichiers::titre_sur(modeles.front().title) + "-papier" + (modeles.size() > 1 ? "-A" : "") + "." + ext;
    dialogue.dossier = o.dossier;
    const std::optional<std::string> choisi = fichiers::save_file_str(dialogue);
    if (!choisi) return std::nullopt;

    // The time in the dialog is the teacher's: the work is timed from here.
    const bool cles = o.answerKey == "separateFile";
    Avancement avance = avancement(suivre, modeles.size() * (cles ? 2 : 1));
    std::string dernier;
    std::set<std::string> images_ecrites;
    for (const Version& v : versions(modeles, o, *choisi, ext, avance)) {
      ecrire_images(v, images_ecrites);
      fichiers::ecrire_octets(v.feuille.chemin, v.feuille.octets);
      avance.pas();
      if (v.cle) {
        fichiers::ecrire_octets(v.cle->chemin, v.cle->octets);
        avance.pas();
      }
      ouvrir(env, v.feuille.chemin, ext);
      dernier = v.feuille.chemin;
    }
    signaler_manquantes(modeles, o.dossier);
    return dernier;
  } catch (const fichiers::ErreurFichier& e) {
    throw ErreurCommande(e.what());
  } catch (const zip_store::ErreurZip& e) {
    throw ErreurCommande(reglages::tr(e.what()));
  }
}

}  // namespace vm::export_print
