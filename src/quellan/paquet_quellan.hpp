#pragma once
// A unit's SCORM package written by the host: the page sends the manifest and the pages as
// texts and names the media, which the host streams from the unit folder into the archive,
// so a large video never crosses the page nor sits whole in memory.
#include <cstdint>
#include <string>
#include <vector>

#include "hote/dispatcher.hpp"
#include "zip_store/zip.hpp"

namespace vm::quellan {

struct TexteDuPaquet {
  std::string nom;
  std::string texte;
};

struct MediaDuPaquet {
  std::string nom;     // its path inside the package
  std::string source;  // the file, readable by the unit as quellan_lire reads
  std::uint64_t taille;  // as quellan_tailles found it before the save dialog
};

// For each path, {"taille": bytes} when the unit may read it and it is a readable regular
// file, else {"erreur": the text to show}. Nothing is read.
hote::json quellan_tailles(hote::Etat& etat, const std::vector<std::string>& chemins);

// Writes the package at `chemin` (a file the save dialog gave): the texts, then the media,
// in order. Throws hote::ErreurCommande with the refusal (rights, ZIP limits, a medium that
// changed since its size was taken) or the write's text; nothing is left at `chemin` then.
void quellan_paquet_scorm(hote::Etat& etat, const std::string& chemin, const std::vector<TexteDuPaquet>& textes,
                          const std::vector<MediaDuPaquet>& medias, const zip_store::Progression& progression = {});

void enregistrer_paquet_quellan(hote::Dispatcher& d);

}  // namespace vm::quellan
