#pragma once
// The user's output configuration english8.cfg in the settings folder: storing the copy every
// new window receives, taking over an older copy at start-up, exporting and importing it.
// The bytes are never parsed here.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reglages/acces_dossier.hpp"
#include "reglages/dialogue_fichier.hpp"

namespace vm::reglages {

inline constexpr const char* FICHIER_CFG = "english8.cfg";

// Decodes `contenu_b64` (padded standard base64) and makes it english8.cfg of `dossier`.
// ErreurReglages: the decoder's text, DOSSIER_INTROUVABLE, or the system's text.
void cfg_ecrire_dans(const Dossier& dossier, const std::string& contenu_b64);

// Older english8.cfg copies, in the order they are searched: the application's data folder,
// then "Parvelin-8" and "parvelin-8" of the user's configuration folder. An absent folder
// leaves its entries out.
std::vector<std::filesystem::path> anciens_cfg(const Dossier& donnees_application,
                                               const Dossier& config_utilisateur);

// Copies the first older copy that exists into `dossier` when nothing is at english8.cfg
// there yet. Every failure is ignored.
void reprendre_cfg_depuis(const Dossier& dossier, const std::vector<std::filesystem::path>& anciens);

// The start-up migration with the real folders; runs once, before any editor window.
void reprendre_cfg();

// Export: decodes first (no dialog on a malformed text), asks for a .cfg path with
// `defaut_nom` proposed, writes atomically. Nothing when cancelled. ErreurReglages otherwise.
std::optional<std::string> enregistrer_texte(const std::string& contenu_b64,
                                             const std::string& defaut_nom,
                                             const DialogueFichier& enregistrer_sous,
                                             const Dossier& dossier);

// Import: asks for a .cfg file and makes it readable by the page through `permettre`.
std::optional<std::string> choisir_fichier_cfg(const DialogueFichier& ouvrir,
                                               const std::function<void(const std::string&)>& permettre,
                                               const Dossier& dossier);

}  // namespace vm::reglages
