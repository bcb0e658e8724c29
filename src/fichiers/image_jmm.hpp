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

}  // namespace vm::fichiers
