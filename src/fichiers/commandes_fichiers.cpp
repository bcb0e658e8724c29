/*
 * Binds the command names to the pickers and message dialogs of this folder. A handler reads its
 * arguments first and then makes one call, whose result is the answer.
 */
#include "fichiers/commandes_fichiers.hpp"

#include "fichiers/choix_media.hpp"
#include "fichiers/questions.hpp"

namespace vm::fichiers {

using hote::Appel;
using hote::json;

void enregistrer_commandes_fichiers(hote::Dispatcher& d) {
  d.enregistrer("choisir_image", [](Appel& a) -> json {
    bool pour_jmm = a.args.booleen("pourJmm");
    return choisir_image(a.etat, pour_jmm);
  });
  d.enregistrer("choisir_son", [](Appel& a) -> json { return choisir_son(a.etat); });
  d.enregistrer("choisir_video", [](Appel& a) -> json { return choisir_video(a.etat); });
  d.enregistrer("info", [](Appel& a) -> json {
    std::string texte = a.args.texte("texte");
    info(texte);
    // A message has no result to give, so the answer is null.
    return nullptr;
  });
  d.enregistrer("confirmer", [](Appel& a) -> json {
    std::string texte = a.args.texte("texte");
    // Missing options are replaced by a default ConfOpts, so confirmer is called the same way in
    // both cases.
    ConfOpts opts = a.args.lire_opt<ConfOpts>("opts", lire_conf_opts).value_or(ConfOpts{});
    return confirmer(texte, opts);
  });
}

}  // namespace vm::fichiers
