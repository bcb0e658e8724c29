/*
 * Lets the user pick a picture, sound or video and answers with a JSON record describing the file.
 * The three pickers go through choisir, which opens the dialog and registers the chosen path in
 * the shared state before anything else uses it. Sounds and videos need just a name and a source,
 * while a picture is also read at once so that it can be displayed.
 */
#include "fichiers/choix_media.hpp"

#include "fichiers/chemins.hpp"
#include "fichiers/dialogues.hpp"
#include "fichiers/lecture_ecriture.hpp"
#include "fichiers/noms_surs.hpp"
#include "fichiers/permis.hpp"
#include "reglages/langue.hpp"

namespace vm::fichiers {

using nlohmann::json;

namespace {

std::optional<std::string> choisir(hote::Etat& etat, FiltreFichiers filtre) {
  DemandeFichier demande;
  demande.filtres.push_back(std::move(filtre));
  auto chemin = pick_file_str(demande);
  // A cancelled dialog grants nothing.
  if (chemin) permettre(etat, *chemin);
  return chemin;
}

json media_info(hote::Etat& etat, FiltreFichiers filtre) {
  auto chemin = choisir(etat, std::move(filtre));
  if (!chemin) return nullptr;
  // The safe form applies to the name alone; the source stays the exact path that was permitted.
  return json{{"nom", nom_fichier_sur(extraire_nom(*chemin))}, {"source", *chemin}};
}

}  // namespace

json choisir_image(hote::Etat& etat, bool pour_jmm) {
  auto chemin = choisir(etat, {"Images", {"png", "jpg", "jpeg", "gif", "bmp", "webp", "svg"}});
  if (!chemin) return nullptr;
  std::string nom = extraire_nom(*chemin);
  if (!pour_jmm) nom = nom_fichier_sur(nom);
  std::string data_url;
  try {
    // Reading loads the whole file, and on failure `data_url` stays empty, so the record still has
    // its three keys.
    data_url = data_url_de(*chemin);
  } catch (const ErreurFichier&) {
    // An unreadable picture is still named; the editor just has nothing to show yet.
  }
  return json{{"nom", nom}, {"source", *chemin}, {"dataUrl", data_url}};
}

json choisir_son(hote::Etat& etat) { return media_info(etat, {reglages::tr("Sons (mp3, ogg, wav)"), {"mp3", "ogg", "wav"}}); }

json choisir_video(hote::Etat& etat) { return media_info(etat, {reglages::tr("Vidéos (mp4, webm)"), {"mp4", "webm"}}); }

}  // namespace vm::fichiers
