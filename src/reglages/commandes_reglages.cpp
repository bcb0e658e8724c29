/*
 * Connects page commands to the settings functions: a handler reads the arguments it needs, calls
 * the function with the current folder and answers JSON. The handlers share one ServicesReglages,
 * whose callbacks supply dialogs, path rights and editor windows. The two-argument overload
 * registers what the given services allow; the other fills in the real ones and delegates to it.
 */
#include "reglages/commandes_reglages.hpp"

#include <memory>

#include "fichiers/dialogues.hpp"
#include "fichiers/permis.hpp"
#include "hote/fenetres.hpp"
#include "reglages/configuration.hpp"
#include "reglages/langue.hpp"
#include "reglages/langue_processus.hpp"

namespace vm::reglages {

using hote::Appel;
using hote::ErreurCommande;
using hote::json;

namespace {

// Runs a settings operation, turning its failure into the command's rejection text.
template <typename F>
auto comme_commande(F f) -> decltype(f()) {
  try {
    // f may return void as well as a value; both pass through this return. Only ErreurReglages is
    // converted, and other exceptions go on to the caller.
    return f();
  } catch (const ErreurReglages& e) {
    throw ErreurCommande(e.what());
  }
}

fichiers::DemandeFichier en_demande_dialogue(const DemandeFichier& d) {
  fichiers::DemandeFichier r;
  for (const auto& f : d.filtres) r.filtres.push_back({f.libelle, f.extensions});
  r.nom = d.nom_propose;
  return r;
}

// Null tells the page that the dialog was cancelled, which is not an error.
json chemin_ou_null(const std::optional<std::string>& chemin) {
  return chemin ? json(*chemin) : json(nullptr);
}

}  // namespace

void enregistrer_commandes_reglages(hote::Dispatcher& d, ServicesReglages services) {
  // Each handler's closure holds a reference to this one object, so it lives as long as they do;
  // it is const because they share it.
  auto s = std::make_shared<const ServicesReglages>(std::move(services));

  d.enregistrer("cfg_ecrire", [s](Appel& appel) -> json {
    const std::string contenu = appel.args.texte("contenuB64");
    // The folder is asked for at each command rather than once at registration, so a change of
    // location while the program runs is followed.
    comme_commande([&] { cfg_ecrire_dans(s->dossier(), contenu); });
    return nullptr;
  });

  d.enregistrer("choisir_langue", [s](Appel& appel) -> json {
    const std::string code = appel.args.texte("code");
    comme_commande([&] { choisir_langue_dans(s->dossier(), code); });
    // Reached only once the choice is stored, as a failure throws above; an empty callback is
    // skipped.
    if (s->langue_choisie) s->langue_choisie(code);
    return nullptr;
  });

  d.enregistrer("recents_lire", [s](Appel&) -> json { return json(recents_charger_dans(s->dossier())); });

  d.enregistrer("recents_supprimer", [s](Appel& appel) -> json {
    const std::string chemin = appel.args.texte("chemin");
    recents_supprimer_dans(s->dossier(), chemin);
    return nullptr;
  });

  d.enregistrer("recents_vider", [s](Appel&) -> json {
    recents_vider_dans(s->dossier());
    return nullptr;
  });

  // Tested at registration, so the handler can call the service without checking it again.
  if (s->enregistrer_sous) {
    d.enregistrer("enregistrer_texte", [s](Appel& appel) -> json {
      const std::string contenu = appel.args.texte("contenuB64");
      const std::string defaut_nom = appel.args.texte("defautNom");
      return chemin_ou_null(comme_commande(
          [&] { return enregistrer_texte(contenu, defaut_nom, s->enregistrer_sous, s->dossier()); }));
    });
  }

  if (s->ouvrir && s->permettre) {
    d.enregistrer("choisir_fichier_cfg", [s](Appel& appel) -> json {
      auto permettre = [&](const std::string& chemin) { s->permettre(appel.etat, chemin); };
      return chemin_ou_null(choisir_fichier_cfg(s->ouvrir, permettre, s->dossier()));
    });
  }

  if (s->permettre && s->ouvrir_editeur) {
    d.enregistrer("recents_ouvrir", [s](Appel& appel) -> json {
      const std::string chemin = appel.args.texte("chemin");
      auto permettre = [&](const std::string& c) { s->permettre(appel.etat, c); };
      auto ouvrir = [&](const FenetreEditeur& f) { s->ouvrir_editeur(appel, f); };
      return comme_commande([&] { return recents_ouvrir_dans(s->dossier(), chemin, permettre, ouvrir); });
    });
  }
}

void enregistrer_commandes_reglages(hote::Dispatcher& d) {
  // The dossier member keeps its default, dossier_reglages.
  ServicesReglages services;
  services.enregistrer_sous = [](const DemandeFichier& demande) {
    return fichiers::save_file_str(en_demande_dialogue(demande));
  };
  services.ouvrir = [](const DemandeFichier& demande) {
    return fichiers::pick_file_str(en_demande_dialogue(demande));
  };
  services.permettre = [](hote::Etat& etat, const std::string& chemin) { fichiers::permettre(etat, chemin); };
  services.ouvrir_editeur = [](Appel& appel, const FenetreEditeur& f) {
    // The application pointer may be null, and it is dereferenced just below.
    if (!appel.app) throw ErreurCommande("fenêtre impossible à ouvrir");
    hote::creer_fenetre(*appel.app, appel.etat, f.page, f.titre, f.largeur, f.hauteur, true, f.chemin);
  };
  services.langue_choisie = changer_langue_processus;
  enregistrer_commandes_reglages(d, std::move(services));
}

}  // namespace vm::reglages
