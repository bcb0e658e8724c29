#include "hote/fenetres.hpp"

#include <glib.h>

#include <cstdio>

#include "cadre/application.hpp"
#include "cadre/fil_principal.hpp"
#include "fichiers/lecture_bornee.hpp"
#include "hote/noms_octets.hpp"
#include "reglages/acces_dossier.hpp"

namespace vm::hote {

std::vector<std::string> scripts_initialisation(const std::optional<std::string>& cfg,
                                                const std::optional<std::string>& fichier,
                                                const std::optional<std::string>& remise) {
  std::vector<std::string> scripts;
  if (cfg) {
    gchar* b64 = g_base64_encode(reinterpret_cast<const guchar*>(cfg->data()), cfg->size());
    scripts.push_back("window.__VM_CFG_B64 = \"" + std::string(b64) + "\";");
    g_free(b64);
  }
  if (fichier) scripts.push_back("window.__VM_FICHIER = " + json(texte_de_nom(*fichier)).dump() + ";");
  // Named with the file it holds: the page takes it only for the file its address names.
  if (fichier && remise)
    scripts.push_back("window.__VM_REMISE = " + json{{"chemin", texte_de_nom(*fichier)}, {"adresse", *remise}}.dump() + ";");
  return scripts;
}

std::string page_avec_fichier(const std::string& page, const std::string& fichier) {
  // The page reads f back with URLSearchParams: percent-encoded UTF-8 of the name's text.
  gchar* f = g_uri_escape_string(texte_de_nom(fichier).c_str(), nullptr, FALSE);
  std::string adresse = page + (page.find('?') == std::string::npos ? "?f=" : "&f=") + f;
  g_free(f);
  return adresse;
}

std::string adresse_de_rechargement(const std::string& page, const std::optional<std::string>& fichier,
                                    bool reprise) {
  std::string adresse = fichier ? page_avec_fichier(page, *fichier) : page + "?f=";
  if (reprise) adresse += "&reprise=1";
  return adresse;
}

namespace {

PreparerRemise& preparateur() {
  static PreparerRemise p;
  return p;
}

std::optional<std::string> lire_cfg() {
  auto dossier = reglages::dossier_reglages();
  if (!dossier) return std::nullopt;
  try {
    // Never a wait on a pipe: every editor window is built through here.
    return fichiers::lire_octets_bornes((*dossier / "english8.cfg").string(), fichiers::LIMITE_REGLAGES);
  } catch (const fichiers::ErreurFichier&) {
    return std::nullopt;
  }
}

}  // namespace

void definir_preparer_remise(PreparerRemise preparer) { preparateur() = std::move(preparer); }

std::string creer_fenetre(cadre::Application& app, Etat& etat, const std::string& page,
                          const std::string& titre, double largeur, double hauteur,
                          bool redimensionnable, const std::optional<std::string>& fichier) {
  const std::string etiquette = etat.prochaine_etiquette();
  if (page.starts_with("editeur-")) etat.noter_document(etiquette, fichier);
  // An editor's file is read here, on this worker, so that its page fetches the bytes with its
  // first script instead of asking for them once its scripts have loaded.
  std::optional<std::string> remise;
  if (fichier && page.starts_with("editeur-") && preparateur()) remise = preparateur()(app, etat, etiquette, *fichier);
  cadre::OptionsFenetre options{.etiquette = etiquette,
                                .page = fichier ? page_avec_fichier(page, *fichier) : page,
                                .titre = titre,
                                .largeur = largeur,
                                .hauteur = hauteur,
                                .redimensionnable = redimensionnable,
                                .scripts_init = scripts_initialisation(lire_cfg(), fichier, remise),
                                // Editors show exercise content, whose scripts may loop. The
                                // benchmark compares with editors sharing one process.
                                .isolee = page.starts_with("editeur-") && !g_getenv("VM_BANC_EDITEURS_PARTAGES")};
  try {
    cadre::executer_sur_fil_principal([&] { app.creer_fenetre(options); });
  } catch (const std::exception& e) {
    app.remises().oublier(etiquette);
    std::fprintf(stderr, "[vm] ERREUR construction fenêtre %s : %s\n", etiquette.c_str(), e.what());
    throw ErreurCommande(e.what());
  }
  return etiquette;
}

void enregistrer_commandes_fenetres(Dispatcher& d) {
  d.enregistrer("titre", [](Appel& appel) -> json {
    const std::string titre = appel.args.texte("titre");
    cadre::Fenetre* f = appel.app ? appel.app->fenetre(*appel.fenetre) : nullptr;
    if (!f) throw ErreurCommande("window not found: " + *appel.fenetre);
    f->definir_titre(titre);
    return nullptr;
  });

  // The page's own long work (a large file read and drawn, a unit build, a save) holds no
  // reload offer while it lasts.
  d.enregistrer("veille_occupee", [](Appel& appel) -> json {
    const bool oui = appel.args.booleen("oui");
    if (cadre::Fenetre* f = appel.app ? appel.app->fenetre(*appel.fenetre) : nullptr) f->occuper(oui);
    return nullptr;
  });
}

}  // namespace vm::hote
