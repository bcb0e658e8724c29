#include "cadre/ouvreur.hpp"

#include <gio/gio.h>

namespace vm::cadre {

void ouvrir_adresse(const std::string& adresse) {
  GError* erreur = nullptr;
  // The address travels as one argument of the handler's command line, never through a shell.
  if (!g_app_info_launch_default_for_uri(adresse.c_str(), nullptr, &erreur)) {
    std::string texte = erreur ? erreur->message : "impossible d'ouvrir l'adresse";
    if (erreur) g_error_free(erreur);
    throw ErreurOuvreur(texte);
  }
}

}  // namespace vm::cadre
