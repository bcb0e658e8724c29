/*
 * Registers the command that puts the recogniser beside a page, taking the source of embedded
 * files as a parameter. The command answers the number of files written.
 */
#include "oral/commandes_oral.hpp"

#include <variant>

#include "embarques/fichier_embarque.hpp"

namespace vm::oral {

using hote::Appel;
using hote::json;

void enregistrer_commandes_oral(hote::Dispatcher& d, Embarques embarques) {
  d.enregistrer("copier_moteur_oral", [embarques = std::move(embarques)](Appel& a) -> json {
    return copier_moteur_oral(a.etat, a.args.texte("cheminPage"), embarques);
  });
}

void enregistrer_commandes_oral(hote::Dispatcher& d) {
  enregistrer_commandes_oral(d, [](std::string_view chemin) -> std::optional<std::string> {
    auto r = embarques::fichier_embarque(chemin);
    // `r` is local, so its bytes can be moved out. The variant's other outcomes become none.
    if (auto* f = std::get_if<embarques::FichierEmbarque>(&r)) return std::move(f->octets);
    return std::nullopt;
  });
}

}  // namespace vm::oral
