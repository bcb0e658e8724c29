#pragma once
// The picture of a map exercise, sent by the page as base64 content, written beside the
// exercise or page that cites it.
#include <filesystem>
#include <string>
#include <vector>

#include "fichiers/media.hpp"

namespace vm::fichiers {

// Writes the picture (`nom`, base64 `source`) into `dossier` under its bare file name,
// atomically. A file of that name already holding the same bytes is left untouched; a
// different one is never replaced. Each failure appends one line "<file name> : <reason>".
void ecrire_image_jmm(const Media& image, const std::filesystem::path& dossier, std::vector<std::string>& lignes);

// True when `dossier` already holds, under the picture's bare name, a file with other bytes:
// the file a map exercise saved there would otherwise be read with.
bool image_jmm_differente(const Media& image, const std::filesystem::path& dossier);

// Writes the picture into `dossier` under its bare name, replacing a file of that name.
// Throws ErreurFichier (an undecodable content or a refused name included).
void remplacer_image_jmm(const Media& image, const std::filesystem::path& dossier);

}  // namespace vm::fichiers
