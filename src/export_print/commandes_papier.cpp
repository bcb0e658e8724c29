#include "export_print/commandes_papier.hpp"

#include <gio/gio.h>

#include "cadre/fil_principal.hpp"
#include "cadre/gobjet.hpp"
#include "cadre/ouvreur.hpp"
#include "hote/progression.hpp"
#include "moteur/ecriture_page.hpp"
#include "reglages/langue.hpp"

namespace vm::export_print {

using hote::Appel;
using hote::json;

void enregistrer_commandes_export_print(hote::Dispatcher& d, EnvironnementPapier env) {
  d.enregistrer("export_papier", [env = std::move(env)](Appel& a) -> json {
    // The whole request is read, models first, before anything is shown or written.
    const auto modeles = a.args.lire<std::vector<PrintModel>>("modeles", lire_modeles);
    auto options = a.args.lire<PrintOptions>("options", lire_options);
    // The host's own sheet texts follow the interface, like the pages' titles.
    options.langue = reglages::langue();
    // Like the page and the package, the sheet is proposed beside the exercise.
    options.dossier = moteur::dossier_exercice(a.etat, a.args.texte_opt("cheminExercice"));
    auto chemin = export_papier(modeles, options, env, [&env, &a] {
      return env.progression ? env.progression(a) : zip_store::Progression{};
    });
    return chemin ? json(*chemin) : json(nullptr);
  });
}

void enregistrer_commandes_export_print(hote::Dispatcher& d) {
  EnvironnementPapier env;
  // The desktop opener belongs to the event loop; the command does not wait for it. A bare
  // path becomes its file address, the form the desktop's launcher takes.
  env.ouvrir = [](const std::string& cible) {
    std::string adresse = cible;
    if (!cible.empty() && cible.front() == '/') {
      cadre::ChaineG uri(g_filename_to_uri(cible.c_str(), nullptr, nullptr));
      if (uri.get()) adresse = uri.get();
    }
    cadre::poster([adresse] {
      try {
        cadre::ouvrir_adresse(adresse);
      } catch (const cadre::ErreurOuvreur&) {
      }
    });
  };
  env.racine_apercus = [] { return std::filesystem::path(g_get_user_runtime_dir()); };
  env.progression = [](const Appel& a) { return hote::progression_fenetre(a.app, a.fenetre.value_or("")); };
  enregistrer_commandes_export_print(d, std::move(env));
}

}  // namespace vm::export_print
