/*
 * Assembles the startup context by value, except the icon, kept by address.
 */
#include "cadre/contexte.hpp"

namespace vm::cadre {

ContexteApplication construire_contexte() {
  ContexteApplication c{manifest::config_application(), manifest::fiche_paquet(),
                        &manifest::icone_fenetre()};
  return c;
}

}  // namespace vm::cadre
