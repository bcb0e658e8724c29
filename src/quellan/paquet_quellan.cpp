/*
 * Measures a unit's files and writes its package as a zip. The page first asks quellan_tailles for
 * the sizes, then passes them back with the media to quellan_paquet_scorm, which announces them to
 * the zip writer. Media are opened only when the writer asks for them, whereas texts are supplied
 * directly. Both commands open files through ouvrir, so the reading right is asked again at each
 * opening.
 */
#include "quellan/paquet_quellan.hpp"

#include <glib.h>
#include <sys/stat.h>

#include <cerrno>

#include "fichiers/copie_media.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "fichiers/permis.hpp"
#include "hote/progression.hpp"
#include "quellan/controles.hpp"
#include "reglages/langue.hpp"

namespace vm::quellan {

using hote::ErreurCommande;
using hote::json;

namespace {

// The unit's rights were asked first; the file is then opened as any chosen medium is.
fichiers::Descripteur ouvrir(hote::Etat& etat, const std::string& chemin) {
  exiger_lecture(etat, chemin);
  return fichiers::ouvrir_source_media(chemin, fichiers::OrigineSource::choisie, std::nullopt);
}

TexteDuPaquet lire_texte_paquet(const json& v) {
  if (!v.is_object()) throw hote::ErreurType(hote::detail_type(v, "an object"));
  // A missing member is read as null, which leaves lire_texte to judge it like any other value of
  // the wrong type.
  return {hote::lire_texte(v.value("nom", json())), hote::lire_texte(v.value("texte", json()))};
}

MediaDuPaquet lire_media_paquet(const json& v) {
  if (!v.is_object()) throw hote::ErreurType(hote::detail_type(v, "an object"));
  const json taille = v.value("taille", json());
  // A size that is negative, fractional, quoted or missing is refused here, before the conversion
  // to an unsigned integer.
  if (!taille.is_number_unsigned()) throw hote::ErreurType(hote::detail_type(taille, "a size"));
  return {hote::lire_texte(v.value("nom", json())), hote::lire_texte(v.value("source", json())),
          taille.get<std::uint64_t>()};
}

// Makes a list reader from the reader of one element. A single bad element throws and so rejects
// the whole list.
template <typename T>
std::function<std::vector<T>(const json&)> liste_de(T (*lire)(const json&)) {
  return [lire](const json& v) {
    if (!v.is_array()) throw hote::ErreurType(hote::detail_type(v, "a list"));
    std::vector<T> r;
    for (const auto& e : v) r.push_back(lire(e));
    return r;
  };
}

}  // namespace

// Answers one entry per path, in the same order. A file that fails gets "erreur" instead of
// "taille", so the positions still match the request and the other sizes are not lost.
json quellan_tailles(hote::Etat& etat, const std::vector<std::string>& chemins) {
  json r = json::array();
  for (const auto& c : chemins) {
    try {
      const fichiers::Descripteur fd = ouvrir(etat, c);
      struct stat st {};
      if (::fstat(fd.get(), &st) != 0) throw fichiers::ErreurFichier(fichiers::extraire_nom(c) + " : " + g_strerror(errno));
      r.push_back({{"taille", static_cast<std::uint64_t>(st.st_size)}});
    } catch (const ErreurCommande& e) {
      r.push_back({{"erreur", e.what()}});
    } catch (const fichiers::ErreurFichier& e) {
      r.push_back({{"erreur", e.what()}});
    }
  }
  return r;
}

void quellan_paquet_scorm(hote::Etat& etat, const std::string& chemin, const std::vector<TexteDuPaquet>& textes,
                          const std::vector<MediaDuPaquet>& medias, const zip_store::Progression& progression) {
  // The package path must itself be a permitted file, as quellan_choisir_sortie makes it; a
  // granted folder is not enough.
  if (!fichiers::est_permis(etat, chemin)) throw ErreurCommande("écriture non autorisée : " + fichiers::extraire_nom(chemin));
  std::vector<zip_store::EntreeFlux> entrees;
  entrees.reserve(textes.size() + medias.size());
  for (const auto& t : textes) entrees.push_back({.nom = t.nom, .taille = t.texte.size(), .donnees = t.texte, .ouvrir = {}});
  for (const auto& m : medias) {
    // Every medium's right is checked before writing starts, so a forbidden source stops the
    // command before the package is touched.
    exiger_lecture(etat, m.source);
    entrees.push_back({.nom = m.nom,
                       .taille = m.taille,
                       .donnees = {},
                       .ouvrir = [&etat, m] {
                         try {
                           return ouvrir(etat, m.source);
                         } catch (const std::exception&) {
                           // A file that can no longer be opened at this point is reported as one
                           // whose size changed, under its entry name.
                           throw zip_store::ErreurTailleChangee(m.nom);
                         }
                       }});
  }
  try {
    zip_store::ecrire_zip(chemin, entrees, progression);
  } catch (const zip_store::ErreurTailleChangee& e) {
    // This error carries the entry's name, which is put into the translated sentence; the other
    // zip errors have a fixed text to translate.
    throw ErreurCommande(reglages::tr_avec(zip_store::TEXTE_TAILLE_CHANGEE, {e.entree}));
  } catch (const zip_store::ErreurZip& e) {
    throw ErreurCommande(reglages::tr(e.what()));
  } catch (const fichiers::ErreurFichier& e) {
    throw ErreurCommande(e.what());
  }
}

void enregistrer_paquet_quellan(hote::Dispatcher& d) {
  d.enregistrer("quellan_tailles",
                [](hote::Appel& a) -> json { return quellan_tailles(a.etat, a.args.liste_textes("chemins")); });
  d.enregistrer("quellan_paquet_scorm", [](hote::Appel& a) -> json {
    const auto chemin = a.args.texte("chemin");
    const auto textes = a.args.lire<std::vector<TexteDuPaquet>>("textes", liste_de(lire_texte_paquet));
    const auto medias = a.args.lire<std::vector<MediaDuPaquet>>("medias", liste_de(lire_media_paquet));
    // A call without a window passes an empty window name to the progress reporter.
    quellan_paquet_scorm(a.etat, chemin, textes, medias, hote::progression_fenetre(a.app, a.fenetre.value_or("")));
    return chemin;
  });
}

}  // namespace vm::quellan
