#pragma once
// ouvrir_url: opens a page of the program's web site, or a web server of this machine reached
// by its loopback name, in the default browser. Every other address gets one refusal text.
#include <functional>
#include <string>
#include <string_view>

#include "hote/dispatcher.hpp"

namespace vm::hote {

inline constexpr const char* ADRESSE_REFUSEE = "adresse refusée";

// Byte-for-byte check of the address as given; nothing is trimmed, decoded or normalised.
// `site` is the program's web site without its final slash (the build's, by default).
bool adresse_acceptee(std::string_view adresse, std::string_view site);
bool adresse_acceptee(std::string_view adresse);

// The desktop opener; throws with its own text. Replaceable for in-process tests.
using Ouvreur = std::function<void(const std::string&)>;
void enregistrer_commandes_ouvreur(Dispatcher& d, Ouvreur ouvreur);
void enregistrer_commandes_ouvreur(Dispatcher& d);

}  // namespace vm::hote
