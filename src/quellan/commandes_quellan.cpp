/*
 * Carries out the unit tool's file commands and registers them, with those of the copy, package,
 * media and dialog modules, on one dispatcher. Each command turns its path into a key or hands it
 * to the exiger_ checks, and touches contents only once the rights agree. Rights build on each
 * other: a permitted unit file lets quellan_verifier note the exercises beside it, noted exercises
 * can let quellan_autoriser grant their folder, and that grant opens the way to quellan_ecrire.
 * Refusals and file errors leave as ErreurCommande.
 */
#include "quellan/commandes_quellan.hpp"

#include <glib.h>

#include "cadre/fil_principal.hpp"
#include "cadre/gobjet.hpp"
#include "cadre/ouvreur.hpp"
#include "fichiers/chemins.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "fichiers/permis.hpp"
#include "hote/noms_octets.hpp"
#include "quellan/autorisations.hpp"
#include "quellan/cles.hpp"
#include "quellan/controles.hpp"
#include "quellan/copie_quellan.hpp"
#include "quellan/dialogues_quellan.hpp"
#include "quellan/medias_quellan.hpp"
#include "quellan/paquet_quellan.hpp"
#include "reglages/base64.hpp"

namespace vm::quellan {

namespace fs = std::filesystem;
using hote::Appel;
using hote::ErreurCommande;
using hote::json;

namespace {

bool adresse_document(const std::string& t) { return t.rfind("content://", 0) == 0; }

// Follows links, so a link whose target is missing counts as absent.
bool existe(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::status(p, ec));
}

bool fichier_regulier(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::string en_base64(const std::string& octets) {
  cadre::ChaineG b64(g_base64_encode(reinterpret_cast<const guchar*>(octets.data()), octets.size()));
  return b64.get();
}

}  // namespace

// Grants racine for writing on either of two proofs: a permitted unit file standing directly in
// it, or noted exercises whose deepest common folder is exactly racine. Neither proof reaches a
// parent folder.
bool quellan_autoriser(hote::Etat& etat, const std::string& racine, const std::optional<std::string>& chemin_unite,
                       const std::vector<std::string>& exercices) {
  std::error_code ec;
  if (racine.empty() || adresse_document(racine) || !fs::is_directory(racine, ec))
    throw ErreurCommande("dossier d'unité inconnu");

  bool par_fichier = false, unite_choisie = false;
  if (chemin_unite && fichiers::est_permis(etat, *chemin_unite)) {
    unite_choisie = fichiers::choisi_dans_dialogue(etat, *chemin_unite);
    fs::path parent = fs::path(*chemin_unite).parent_path();
    // Two folders that each hold the other have the same key, so this is an equality test that
    // sees through links and trailing slashes.
    par_fichier = !parent.empty() && ancetre_ou_egal(parent, racine) && ancetre_ou_egal(racine, parent);
  }

  // An empty list proves nothing, and a single exercise that is not noted spoils the whole proof.
  bool par_exercices = !exercices.empty();
  for (const auto& e : exercices) {
    if (!par_exercices) break;
    auto cle = cle_profonde(e);
    par_exercices = cle && exercice_note(etat, *cle);
  }
  if (par_exercices) {
    // For /u/t/a.jqz and /u/t/x/b.jqz the common folder is /u/t: racine "/u/t" passes, "/u" and
    // "/u/t/x" do not.
    auto commun = dossier_commun(std::vector<fs::path>(exercices.begin(), exercices.end()));
    auto cle_racine = cle_profonde(racine);
    par_exercices = commun && cle_racine && *commun == *cle_racine;
  }

  if (!par_fichier && !par_exercices) throw ErreurCommande("dossier d'unité non autorisé");
  // A unit file the teacher chose in a dialog may stand in their home folder itself; one
  // named on the command line grants only a folder that is neither the home nor the root.
  accorder_dossier(etat, racine, par_fichier && unite_choisie);
  return true;
}

std::string quellan_lire(hote::Etat& etat, const std::string& chemin) {
  exiger_lecture(etat, chemin);
  try {
    // The result travels in a JSON string, which cannot hold arbitrary bytes, hence the base64.
    return en_base64(fichiers::lire_octets(chemin));
  } catch (const fichiers::ErreurFichier& e) {
    throw ErreurCommande(e.what());
  }
}

json quellan_verifier(hote::Etat& etat, const std::vector<std::string>& chemins) {
  // Taken once before the loop: noting exercises along the way does not change which unit files
  // are permitted.
  const auto dossiers_unites = dossiers_unites_permises(etat);
  json r = json::object();
  for (const auto& c : chemins) {
    // Mere existence is asked, so a folder counts as present too.
    bool present = !adresse_document(c) && existe(c);
    // An exercise is noted only beside a unit file the teacher chose: a unit file written by
    // someone else cannot make the host read whatever it names.
    if (present && est_ext_exercice(ext_min(c))) {
      // A unit file in /u/t allows /u/t/x/a.jqz to be noted but not /u/t2/a.jqz. An exercise
      // elsewhere is still reported as present, without gaining any right.
      auto cle = cle_profonde(c);
      if (cle && std::any_of(dossiers_unites.begin(), dossiers_unites.end(),
                             [&](const fs::path& d) { return prefixe_de(d, *cle); }))
        noter_exercice(etat, c);
    }
    r[hote::texte_de_nom(c)] = present;
  }
  return r;
}

// Returns false, without an error, when a medium already exists; a page is written again over the
// former one. The rights are asked first, so a refused path throws whether or not something stands
// there.
bool quellan_ecrire(hote::Etat& etat, const std::string& chemin, const std::string& contenu_b64, bool media) {
  exiger_ecriture(etat, chemin, media);
  if (media && existe(chemin)) return false;
  std::string octets;
  try {
    // Decoded before any folder is created, so malformed base64 leaves nothing on disk.
    octets = reglages::decoder_base64(contenu_b64);
  } catch (const reglages::ErreurBase64& e) {
    throw ErreurCommande(e.what());
  }
  std::error_code ec;
  // A granted folder may not exist yet; the first write creates it, with the missing folders
  // between. Folders already there are no error.
  fs::create_directories(fs::path(chemin).parent_path(), ec);
  if (ec) throw ErreurCommande(ec.message());
  try {
    fichiers::ecrire_sur(chemin, octets);
  } catch (const fichiers::ErreurFichier& e) {
    throw ErreurCommande(e.what());
  }
  return true;
}

void quellan_ouvrir_page(hote::Etat& etat, const std::string& chemin,
                         const std::function<void(const std::string&)>& ouvrir) {
  auto cle = cle_profonde(chemin);
  if (!cle) throw ErreurCommande("chemin refusé");
  // The three conditions share one message, so the page cannot tell a missing file from a
  // forbidden one.
  if (!est_ext_page(ext_min(chemin)) || !page_permise(etat, *cle) || !fichier_regulier(chemin))
    throw ErreurCommande("page non autorisée");
  ouvrir(fichiers::url_de_fichier(chemin));
}

// Takes the opener as a parameter so that the desktop can be replaced by another receiver; the
// callable is kept inside the quellan_ouvrir_page handler.
void enregistrer_commandes_quellan(hote::Dispatcher& d, std::function<void(const std::string&)> ouvrir) {
  d.enregistrer("quellan_autoriser", [](Appel& a) -> json {
    auto racine = a.args.texte("racine");
    auto unite = a.args.texte_opt("cheminUnite");
    auto exercices = a.args.liste_textes("exercices");
    return quellan_autoriser(a.etat, racine, unite, exercices);
  });
  d.enregistrer("quellan_lire", [](Appel& a) -> json { return quellan_lire(a.etat, a.args.texte("chemin")); });
  d.enregistrer("quellan_verifier",
                [](Appel& a) -> json { return quellan_verifier(a.etat, a.args.liste_textes("chemins")); });
  d.enregistrer("quellan_ecrire", [](Appel& a) -> json {
    auto chemin = a.args.texte("chemin");
    auto contenu = a.args.texte("contenuB64");
    bool media = a.args.booleen("media");
    return quellan_ecrire(a.etat, chemin, contenu, media);
  });
  d.enregistrer("quellan_ouvrir_page", [ouvrir = std::move(ouvrir)](Appel& a) -> json {
    quellan_ouvrir_page(a.etat, a.args.texte("chemin"), ouvrir);
    return nullptr;
  });
  enregistrer_copie_quellan(d);
  enregistrer_paquet_quellan(d);
  enregistrer_medias_quellan(d);
  enregistrer_dialogues_quellan(d);
}

void enregistrer_commandes_quellan(hote::Dispatcher& d) {
  // The desktop opener belongs to the event loop; the command does not wait for it.
  enregistrer_commandes_quellan(d, [](const std::string& adresse) {
    // The address is captured by value because the posted task may run after this function has
    // returned. By then no caller is left to receive a failure, so ErreurOuvreur is dropped there.
    cadre::poster([adresse] {
      try {
        cadre::ouvrir_adresse(adresse);
      } catch (const cadre::ErreurOuvreur&) {
      }
    });
  });
}

}  // namespace vm::quellan
