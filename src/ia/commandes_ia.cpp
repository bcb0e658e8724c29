/*
 * Ties the page's commands to the settings, keyring and service code: a handler reads its
 * arguments, calls into that code and hands the result back as JSON. Failures reported by a write,
 * a service call or the model list reach the page as ErreurCommande carrying their text.
 */
#include "ia/commandes_ia.hpp"

#include "ia/appel_ia.hpp"
#include "ia/reglages_ia.hpp"

namespace vm::ia {

using hote::Appel;
using hote::ErreurCommande;
using hote::json;

void enregistrer_commandes_ia(hote::Dispatcher& d, ServicesIa services) {
  // Three handlers share this one copy, which lives as long as any of them does. Its two functions
  // run at each command, so folder and keyring are asked for afresh.
  auto s = std::make_shared<const ServicesIa>(std::move(services));

  // Task commands: they run on the pool for blocking work, where a keyring prompt or a slow
  // service may wait without holding up the windows.
  d.enregistrer("ia_lire", [s](Appel&) -> json {
    const LectureIa lecture = lire_reglages_ia(s->dossier(), *s->trousseau());
    json r = en_json(lecture.config);
    r["stockageCle"] = lecture.trousseau ? "trousseau" : "fichier";
    if (lecture.mis_de_cote) r["fichierMisDeCote"] = *lecture.mis_de_cote;
    return r;
  });

  d.enregistrer("ia_ecrire", [s](Appel& appel) -> json {
    const IaConfig config = appel.args.lire<IaConfig>("cfg", lire_ia_config);
    try {
      ecrire_reglages_ia(s->dossier(), config, *s->trousseau());
    } catch (const reglages::ErreurReglages& e) {
      throw ErreurCommande(e.what());
    }
    return nullptr;
  });

  d.enregistrer("ia_appeler", [s](Appel& appel) -> json {
    const IaRequete requete = appel.args.lire<IaRequete>("req", lire_ia_requete);
    // The temporary shared_ptr lasts until the full expression ends, so the keyring reference
    // stays valid throughout the call.
    const IssueAppel issue = ia_appeler_avec(reglages_pour_appel(s->dossier(), *s->trousseau()), requete);
    if (!issue.ok) throw ErreurCommande(issue.texte);
    return issue.texte;
  });

  d.enregistrer("ia_ollama_modeles", [](Appel&) -> json {
    const IssueModeles issue = ia_ollama_modeles();
    if (!issue.ok) throw ErreurCommande(issue.erreur);
    return issue.noms;
  });
}

}  // namespace vm::ia
