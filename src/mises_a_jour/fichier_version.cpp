/*
 * Builds the version file's address and fetches it in one exchange, handing the body back
 * unparsed. Every other outcome becomes an ErreurCommande whose text tells an HTTP status, an
 * oversized answer, a timeout and other transfer failures apart.
 */
#include "mises_a_jour/fichier_version.hpp"

#include "hote/dispatcher.hpp"
#include "ia/http_ia.hpp"

namespace vm::mises_a_jour {

std::string adresse_fichier_version(std::string_view site, long long instant) {
  return std::string(site) + "/velmora/version.json?t=" + std::to_string(instant);
}

std::string lire_fichier_version(const std::string& adresse, std::chrono::milliseconds delai) {
  ia::DemandeHttp demande;
  demande.adresse = adresse;
  demande.entetes = {"Cache-Control: no-cache", "Accept: application/json"};
  demande.delai = delai;
  demande.taille_max = LIMITE_VERSION;
  const ia::ReponseHttp r = ia::echanger(demande);
  switch (r.issue) {
    case ia::Issue::Reponse:
      return r.corps;
    case ia::Issue::Statut:
      throw hote::ErreurCommande("le site a répondu " + std::to_string(r.statut));
    case ia::Issue::TropLongue:
      throw hote::ErreurCommande("réponse de plus de " + std::to_string(LIMITE_VERSION) + " octets");
    default:
      if (r.delai_depasse) {
        // Integer division drops the remainder: the default 8000 ms reads as 8, a delay under 1000
        // ms as 0.
        throw hote::ErreurCommande("le site n'a pas répondu en " + std::to_string(delai.count() / 1000) + " secondes");
      }
      throw hote::ErreurCommande(r.description);
  }
}

}  // namespace vm::mises_a_jour
