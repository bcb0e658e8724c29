#pragma once
// The page commands of the settings: output configuration, interface language, recent files.
#include <functional>
#include <string>

#include "hote/dispatcher.hpp"
#include "reglages/acces_dossier.hpp"
#include "reglages/dialogue_fichier.hpp"
#include "reglages/recents.hpp"

namespace vm::reglages {

// What the commands need from the rest of the host. A command whose services are missing is
// not registered.
struct ServicesReglages {
  std::function<Dossier()> dossier = dossier_reglages;
  // Awaitable save and open dialogs: enregistrer_texte and choisir_fichier_cfg.
  DialogueFichier enregistrer_sous;
  DialogueFichier ouvrir;
  // Grants a path to the pages: choisir_fichier_cfg and recents_ouvrir.
  std::function<void(hote::Etat&, const std::string&)> permettre;
  // Builds an editor window; throws with the window system's text: recents_ouvrir.
  std::function<void(hote::Appel&, const FenetreEditeur&)> ouvrir_editeur;
  // The process follows a language chosen: choisir_langue, once the choice is stored.
  std::function<void(const std::string&)> langue_choisie;
};

// cfg_ecrire, choisir_langue, recents_lire, recents_supprimer and recents_vider, plus each
// of enregistrer_texte, choisir_fichier_cfg and recents_ouvrir whose services are given.
void enregistrer_commandes_reglages(hote::Dispatcher& d, ServicesReglages services);
void enregistrer_commandes_reglages(hote::Dispatcher& d);

}  // namespace vm::reglages
