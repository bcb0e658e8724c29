#include "mises_a_jour/adresse_installeur.hpp"

namespace vm::mises_a_jour {

std::string dossier_telechargement(std::string_view site) {
  return std::string(site) + "/velmora/telecharger/";
}

bool adresse_installeur_acceptee(std::string_view adresse, std::string_view site) {
  const std::string dossier = dossier_telechargement(site);
  constexpr std::string_view EXE = ".exe";
  if (!adresse.starts_with(dossier) || !adresse.ends_with(EXE)) return false;
  // A query, a fragment, an escaped byte or a step up would make the address name something
  // other than a file of the download folder.
  for (std::string_view interdit : {"..", "%", "#", "?"})
    if (adresse.find(interdit) != std::string_view::npos) return false;
  return true;
}

}  // namespace vm::mises_a_jour
