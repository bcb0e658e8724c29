#pragma once
// The folder of the user's own settings files (english8.cfg, langue.txt,
// fichiers-recents.json, ia.json).
#include <filesystem>

namespace vm::reglages {

// "<user configuration folder>/Velmora", resolved anew on every call (tests and users may
// change XDG_CONFIG_HOME while the program runs) and never created here: each writer creates
// it just before writing. An empty path means the platform gives no configuration folder.
std::filesystem::path dossier_cfg();

}  // namespace vm::reglages
