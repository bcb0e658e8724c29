#pragma once
// Bytes sent by an editor's own script (its worker) as the body of a POST to /envoi, held for
// the window whose view sent them (envois.hpp); the answer is their ticket. Guarded as the
// preview deposit is: POST only, from an application window's own view carrying that
// window's secret (Apercus::jeton_depot, header ENTETE_JETON_DEPOT), and no larger than
// Envois::TAILLE_MAX.
#include <webkit2/webkit2.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cadre/envois.hpp"

namespace vm::cadre {

bool route_envoi(std::string_view chemin);

// Why a sending is refused, or none. `annonce`: the length the request declares, if any.
std::optional<std::string> refus_envoi(std::string_view methode, bool reconnu, std::optional<std::uint64_t> annonce);

// Reads the body off the event loop, keeps it for the window and answers its ticket.
void recevoir_envoi(WebKitURISchemeRequest* requete, std::shared_ptr<Envois> envois, std::string fenetre);

}  // namespace vm::cadre
