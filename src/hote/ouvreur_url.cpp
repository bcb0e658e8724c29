/*
 * Checks the address a page sends with ouvrir_url and hands it to the opener only if it passes. A
 * refusal and an opener's exception both leave the command as ErreurCommande.
 */
#include "hote/ouvreur_url.hpp"

#include "cadre/ouvreur.hpp"
#include "config_application.hpp"

namespace vm::hote {

namespace {

constexpr std::string_view BOUCLE_LOCALE = "localhost";

bool commence_par(std::string_view s, std::string_view debut) { return s.substr(0, debut.size()) == debut; }

}  // namespace

bool adresse_acceptee(std::string_view adresse, std::string_view site) {
  // The slash is part of the match: without it, a longer host name that begins with the site's
  // would pass. The bare site without a slash does not match here.
  if (commence_par(adresse, std::string(site) + "/")) return true;
  constexpr std::string_view HTTP = "http://";
  if (!commence_par(adresse, HTTP)) return false;
  std::string_view reste = adresse.substr(HTTP.size());
  const std::string_view autorite = reste.substr(0, reste.find_first_of("/?#"));
  // What stands before an '@' is user information, not the host, so a leading localhost would
  // prove nothing.
  if (autorite.empty() || autorite.find('@') != std::string_view::npos) return false;
  if (autorite == BOUCLE_LOCALE) return true;
  // Any port text is let through: only the host name matters here.
  return commence_par(autorite, BOUCLE_LOCALE) && autorite.size() > BOUCLE_LOCALE.size() &&
         autorite[BOUCLE_LOCALE.size()] == ':';
}

bool adresse_acceptee(std::string_view adresse) { return adresse_acceptee(adresse, manifest::SITE); }

void enregistrer_commandes_ouvreur(Dispatcher& d, Ouvreur ouvreur) {
  d.enregistrer("ouvrir_url", [ouvreur = std::move(ouvreur)](Appel& appel) -> json {
    const std::string url = appel.args.texte("url");
    if (!adresse_acceptee(url)) throw ErreurCommande(ADRESSE_REFUSEE);
    try {
      ouvreur(url);
    } catch (const std::exception& e) {
      throw ErreurCommande(e.what());
    }
    return nullptr;
  });
}

void enregistrer_commandes_ouvreur(Dispatcher& d) { enregistrer_commandes_ouvreur(d, cadre::ouvrir_adresse); }

}  // namespace vm::hote
