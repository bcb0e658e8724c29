#include "fichiers/questions.hpp"

#include "fichiers/dialogues.hpp"
#include "reglages/langue.hpp"
#include "hote/arguments.hpp"

namespace vm::fichiers {

using hote::ErreurType;
using nlohmann::json;

namespace {

std::optional<std::string> texte_opt(const json& v) {
  if (v.is_null()) return std::nullopt;
  return hote::lire_texte(v);
}

std::optional<bool> booleen_opt(const json& v) {
  if (v.is_null()) return std::nullopt;
  return hote::lire_booleen(v);
}

}  // namespace

ConfOpts lire_conf_opts(const json& v) {
  ConfOpts o;
  if (v.is_array()) {
    if (v.size() > 3) throw ErreurType("invalid length " + std::to_string(v.size()) + ", expected fewer elements in array");
    if (v.size() > 0) o.titre = texte_opt(v[0]);
    if (v.size() > 1) o.sans_icone = booleen_opt(v[1]);
    if (v.size() > 2) o.defaut_oui = booleen_opt(v[2]);
    return o;
  }
  if (!v.is_object()) throw ErreurType(hote::detail_type(v, "struct ConfOpts"));
  if (auto it = v.find("titre"); it != v.end()) o.titre = texte_opt(*it);
  if (auto it = v.find("sansIcone"); it != v.end()) o.sans_icone = booleen_opt(*it);
  if (auto it = v.find("defautOui"); it != v.end()) o.defaut_oui = booleen_opt(*it);
  return o;
}

void info(const std::string& texte) {
  show_bool(DemandeMessage{"Velmora", texte, GenreMessage::information, Boutons::ok, {}});
}

bool confirmer(const std::string& texte, const ConfOpts& opts) {
  // Looked up on every call, so a change of language shows in the next box.
  const std::string oui = reglages::tr("Oui");
  const std::string non = reglages::tr("Non");
  DemandeMessage demande{opts.titre.value_or("Velmora"), texte, GenreMessage::information, Boutons::ok, {}};
  if (opts.defaut_oui.value_or(false)) {
    demande.boutons = Boutons::ok_annuler_perso;
    demande.libelles = {oui, non};
    return show_bool(demande);
  }
  // The negative answer is offered first, in the yes role: only the label decides, so that
  // "Non" can never answer true. No "Annuler": the answer is a yes or a no, and a third button
  // would only be a second no.
  demande.boutons = Boutons::oui_non_perso;
  demande.libelles = {non, oui};
  ResultatDialogue r = show_result(demande);
  return r.role == ResultatDialogue::Role::libelle && r.libelle == oui;
}

}  // namespace vm::fichiers
