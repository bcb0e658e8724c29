/*
 * Binds the page's document commands to the functions that read, write, rescue and preview
 * documents. Handlers take their arguments from the call, run one of those functions and answer
 * JSON, with null for a cancelled dialog or a missing result; refusals leave as exceptions.
 * Reading and saving are tied by the version noted for a window and a path: reads record it, and a
 * later save checks the disk against what that window saw. Bytes can skip the bridge both ways,
 * through one-time addresses for reads and tickets for writes.
 */
#include "documents/commandes_documents.hpp"

#include <filesystem>
#include <system_error>

#include "cadre/application.hpp"
#include "cadre/vue_apercu.hpp"
#include "documents/choix_documents.hpp"
#include "documents/ecriture_documents.hpp"
#include "documents/lecture_documents.hpp"
#include "documents/secours.hpp"
#include "documents/secours_sans_fichier.hpp"
#include "fichiers/media.hpp"
#include "documents/versions_disque.hpp"
#include "fichiers/permis.hpp"
#include "hote/fenetres.hpp"

namespace vm::documents {

using hote::Appel;
using hote::json;

namespace {

// Keeps "no answer" apart from an empty text: the page receives null for the first and "" for the
// second.
json ou_null(const std::optional<std::string>& texte) { return texte ? json(*texte) : json(nullptr); }

// The bytes to write: those the window sent past the bridge under the ticket `envoi`
// (depot_envoi.hpp), else the base64 text `contenuB64`, decoded by the writer.
Contenu lire_contenu(Appel& a) {
  auto ticket = a.args.texte_opt("envoi");
  if (!ticket) return Contenu{.base64 = a.args.texte("contenuB64")};
  std::optional<std::string> octets;
  // Tickets are looked up under the calling window's name, so a call without an application or a
  // window ends in the refusal below.
  if (a.app && a.fenetre) octets = a.app->envois().prendre(*a.fenetre, *ticket);
  // A ticket that yields nothing is an error even if contenuB64 was sent too: falling back could
  // write other content than the page meant.
  if (!octets) throw hote::ErreurCommande("contenu envoyé introuvable (expiré ou déjà écrit)");
  return Contenu{.octets = std::move(octets)};
}

// All four members must be present and numeric, integers included; the first one missing is named
// in the error. Signs and ranges are not checked here.
cadre::ZoneApercu lire_zone(const json& v) {
  auto nombre = [&](const char* cle) {
    if (!v.is_object() || !v.contains(cle) || !v[cle].is_number()) throw hote::ErreurType(std::string("nombre attendu : ") + cle);
    return v[cle].get<double>();
  };
  return {nombre("x"), nombre("y"), nombre("largeur"), nombre("hauteur")};
}

}  // namespace

std::string remettre_fichier(cadre::Application& app, hote::Etat& etat, const std::string& fenetre,
                             const std::string& chemin) {
  // Checked before the disk is touched, so a refused window name causes no read and leaves no
  // bytes waiting.
  if (!cadre::nom_apercu_valide(fenetre)) throw hote::ErreurCommande("lecture impossible hors d'une fenêtre de Velmora");
  // Must stay ahead of the read: a version taken afterwards could belong to newer bytes than those
  // handed over, and the next save would overwrite them without asking.
  auto version = version_sur_disque(chemin);
  std::string adresse = app.remises().deposer(fenetre, lire_document(etat, chemin));
  // The read also succeeds for a picture lying beside a permitted file without being permitted
  // itself; no version is kept for such a picture.
  if (fichiers::est_permis(etat, chemin)) noter_version(etat, fenetre, chemin, version);
  return adresse;
}

std::optional<std::string> preparer_remise(cadre::Application& app, hote::Etat& etat, const std::string& fenetre,
                                           const std::string& chemin) {
  // Never a wait on a pipe or a device here: the window waits for this.
  std::error_code ec;
  // A missing path or a failed status query also answers false here, through the error code rather
  // than an exception.
  if (!std::filesystem::is_regular_file(chemin, ec)) return std::nullopt;
  auto taille = std::filesystem::file_size(chemin, ec);
  // The error is tested along with the size, since the file can vanish between the two calls. The
  // limit is 8 << 20 = 8388608 bytes, and a file of exactly that size is still prepared.
  if (ec || taille > TAILLE_PREPAREE_MAX) return std::nullopt;
  try {
    // The refusals thrown by the read stop at this function, so that a file that cannot be read
    // does not prevent its window from being built.
    return remettre_fichier(app, etat, fenetre, chemin);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void enregistrer_commandes_documents(hote::Dispatcher& d) {
  // Hands the function to the window code as a hook, so it has to be set before the first editor
  // window that should find its file ready.
  hote::definir_preparer_remise(preparer_remise);
  d.enregistrer("choisir_fichier_exercice", [](Appel& a) -> json { return ou_null(choisir_fichier_exercice(a.etat)); });
  d.enregistrer("ouvrir_dialogue", [](Appel& a) -> json {
    std::string type = a.args.texte("typeExo");
    return ou_null(ouvrir_dialogue(a.etat, type));
  });
  d.enregistrer("parcourir_page", [](Appel& a) -> json {
    return ou_null(parcourir_page(a.args.texte_opt("cheminExercice")));
  });
  d.enregistrer("lire_base64", [](Appel& a) -> json {
    const std::string chemin = a.args.texte("chemin");
    // Taken before the read: a change made during it is caught at the next save.
    auto version = version_sur_disque(chemin);
    json lu = lire_base64(a.etat, chemin);
    // Only a permitted file gets a version, as in remettre_fichier; a call without a window still
    // gets its bytes, but there is nobody to note a version for.
    if (a.fenetre && fichiers::est_permis(a.etat, chemin)) noter_version(a.etat, *a.fenetre, chemin, version);
    return lu;
  });
  // The same read, its bytes fetched by the page at the one-time address answered: no base64
  // text of megabytes through the bridge.
  d.enregistrer("remettre_fichier", [](Appel& a) -> json {
    const std::string chemin = a.args.texte("chemin");
    // Both pointers are dereferenced just below, and the bytes are deposited for one given window,
    // unlike lire_base64, which can answer without either.
    if (!a.app || !a.fenetre) throw hote::ErreurCommande("lecture impossible hors d'une fenêtre de Velmora");
    return remettre_fichier(*a.app, a.etat, *a.fenetre, chemin);
  });
  d.enregistrer("lire_image_exercice", [](Appel& a) -> json {
    return lire_image_exercice(a.etat, a.args.texte("exercice"), a.args.texte("nom"));
  });
  d.enregistrer("exo_existe", [](Appel& a) -> json {
    // Three answers: true, false, or null when the path lies where the page may not ask. Null must
    // not be read as "does not exist".
    auto existe = exo_existe(a.etat, a.args.texte("chemin"));
    return existe ? json(*existe) : json(nullptr);
  });
  d.enregistrer("ecrire_fichier", [](Appel& a) -> json {
    // Braced members are initialised in the order written, so the content is fetched before the
    // name, filter and extension are read, and the extension is judged only later, in
    // ecrire_fichier.
    DemandeEcriture demande{.chemin = a.args.texte_opt("chemin"),
                            .contenu = lire_contenu(a),
                            .defaut_nom = a.args.texte("defautNom"),
                            .filtre = a.args.texte("filtre"),
                            .ext = a.args.texte("ext"),
                            .sous = a.args.booleen("sous"),
                            .image_jmm = a.args.lire_opt<fichiers::Media>("imageJmm", fichiers::lire_media),
                            .fenetre = a.fenetre.value_or("")};
    return ou_null(ecrire_fichier(a.etat, demande));
  });
  d.enregistrer("secours_ecrire", [](Appel& a) -> json {
    // Read into a local first: the order in which a call's arguments are evaluated is unspecified,
    // and this way the path is read before the content is fetched.
    std::string chemin = a.args.texte("chemin");
    return secours_ecrire(a.etat, chemin, lire_contenu(a));
  });
  d.enregistrer("secours_info", [](Appel& a) -> json {
    auto info = secours_info(a.etat, a.args.texte("chemin"));
    if (!info) return nullptr;
    return json{{"chemin", info->chemin}, {"ms", info->ms}};
  });
  d.enregistrer("secours_effacer", [](Appel& a) -> json { return secours_effacer(a.etat, a.args.texte("chemin")); });

  // The copies of exercises without a file, in the program's own data folder: each editor
  // window writes and removes its own; the home window lists those of ended runs, and an
  // editor opened on one of them takes it over.
  d.enregistrer("secours_sans_fichier_ecrire", [](Appel& a) -> json {
    // The copy is filed under the window's name, so writing without one is refused, whereas
    // erasing without one below simply does nothing.
    if (!a.fenetre) throw hote::ErreurCommande("copie impossible hors d'une fenêtre de Velmora");
    secours_sans_fichier_ecrire(*a.fenetre, a.args.texte("type"), a.args.texte("titre"), lire_contenu(a));
    return true;
  });
  d.enregistrer("secours_sans_fichier_effacer", [](Appel& a) -> json {
    if (a.fenetre) secours_sans_fichier_effacer(*a.fenetre);
    return nullptr;
  });
  d.enregistrer("secours_sans_fichier_liste", [](Appel&) -> json {
    // Made an array explicitly: a default json value is null, and the page would get null instead
    // of [] when there are no copies.
    json liste = json::array();
    for (const auto& c : secours_sans_fichier_liste())
      liste.push_back({{"nom", c.nom}, {"type", c.type}, {"titre", c.titre}, {"ms", c.ms}});
    return liste;
  });
  d.enregistrer("secours_sans_fichier_prendre", [](Appel& a) -> json {
    if (!a.fenetre) return nullptr;
    auto prise = secours_sans_fichier_prendre(*a.fenetre, a.args.texte("nom"));
    // Null covers both a call without a window and a copy that could not be taken; nothing is
    // permitted in either case.
    if (!prise) return nullptr;
    // The page reads it as any exercise file.
    fichiers::permettre(a.etat, prise->chemin);
    return json{{"chemin", prise->chemin.string()}, {"type", prise->type}};
  });
  d.enregistrer("secours_sans_fichier_supprimer",
                [](Appel& a) -> json { return secours_sans_fichier_supprimer(a.args.texte("nom")); });

  d.enregistrer("apercu_deposer", [](Appel& a) -> json {
    std::string cadre = a.args.texte("cadre");
    std::string html = a.args.texte("html");
    if (!cadre::nom_apercu_valide(cadre)) throw hote::ErreurCommande("nom de cadre d'aperçu refusé : " + cadre);
    // The frame's name comes from the page and the window's from the call; both must pass the same
    // test, since together they designate the preview.
    if (!a.app || !a.fenetre || !cadre::nom_apercu_valide(*a.fenetre))
      throw hote::ErreurCommande("aperçu impossible hors d'une fenêtre de Velmora");
    return ou_null(a.app->apercus().deposer(*a.fenetre, cadre, std::move(html)));
  });
  // A preview's own view, one per frame of the window (the live panel when none is named): the
  // page it shows (null keeps the one shown), where, or hidden.
  d.enregistrer("apercu_vue", [](Appel& a) -> json {
    // The window is looked up again at each call, and one whose native window is absent is refused
    // like an unknown one.
    cadre::Fenetre* f = a.app && a.fenetre ? a.app->fenetre(*a.fenetre) : nullptr;
    if (!f || !f->fenetre()) throw hote::ErreurCommande("aperçu impossible hors d'une fenêtre de Velmora");
    std::string cadre = a.args.texte_opt("cadre").value_or("apercu-live-cadre");
    // Runs on the default name too, and before vue_apercu is asked for a view, so a refused name
    // never reaches it.
    if (!cadre::nom_apercu_valide(cadre)) throw hote::ErreurCommande("nom de cadre d'aperçu refusé : " + cadre);
    // The page sends the whole state each time: zone and visibility are needed even when only the
    // address changes.
    cadre::EtatVueApercu etat{.adresse = a.args.texte_opt("adresse"),
                              .zone = a.args.lire<cadre::ZoneApercu>("zone", lire_zone),
                              .visible = a.args.booleen("visible")};
    cadre::VueApercu* vue = f->vue_apercu(cadre);
    if (!vue) throw hote::ErreurCommande("trop de vues d'aperçu dans cette fenêtre");
    if (!vue->placer(etat)) throw hote::ErreurCommande("adresse d'aperçu refusée");
    return nullptr;
  });
  d.enregistrer("apercu_jeton", [](Appel& a) -> json {
    if (!a.app || !a.fenetre || !cadre::nom_apercu_valide(*a.fenetre))
      throw hote::ErreurCommande("aperçu impossible hors d'une fenêtre de Velmora");
    // The token is requested for the calling window itself; the page has no argument with which to
    // name another.
    return a.app->apercus().jeton_depot(*a.fenetre);
  });
}

}  // namespace vm::documents
