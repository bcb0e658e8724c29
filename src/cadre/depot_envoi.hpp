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

// The bytes a body stands for: itself, or inflated when sent gzipped (a page compresses what it
// sends, so that its engine copies a fraction of it on its main thread); none when damaged,
// and a length_error past Envois::TAILLE_MAX.
std::optional<std::string> octets_envoyes(std::string corps, bool gzip);

// Reads the body off the event loop, keeps its bytes for the window and answers their ticket.
// `gzip`: the body came with "Content-Encoding: gzip".
void recevoir_envoi(WebKitURISchemeRequest* requete, std::shared_ptr<Envois> envois, std::string fenetre, bool gzip);

}  // namespace vm::cadre
