#include "cadre/polices.hpp"

#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>

namespace vm::cadre {

namespace {

constexpr std::array<const char*, 3> PREMIERES_FACES = {"Segoe UI Variable Display", "Segoe UI Variable Text",
                                                       "Segoe UI"};

struct LibererMotif {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Motif = std::unique_ptr<FcPattern, LibererMotif>;
struct LibererListe {
  void operator()(FcFontSet* l) const { FcFontSetDestroy(l); }
};
struct LibererObjets {
  void operator()(FcObjectSet* o) const { FcObjectSetDestroy(o); }
};

// The best match for `famille` (nullptr: no family asked), as a page's look-up would find it
// after the configuration's substitutions; `champ` of it (a file or a family), or "".
std::string choix(const char* famille, const char* champ) {
  Motif motif(FcPatternCreate());
  if (!motif) return {};
  if (famille) FcPatternAddString(motif.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(famille));
  FcConfigSubstitute(nullptr, motif.get(), FcMatchPattern);
  FcDefaultSubstitute(motif.get());
  FcResult resultat = FcResultNoMatch;
  Motif choisi(FcFontMatch(nullptr, motif.get(), &resultat));
  FcChar8* valeur = nullptr;
  if (!choisi || FcPatternGetString(choisi.get(), champ, 0, &valeur) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(valeur);
}

std::string fichier_choisi(const char* famille) { return choix(famille, FC_FILE); }

}  // namespace

bool famille_connue(const char* famille) {
  if (!FcInit()) return true;  // nothing to go on: keep the whole stack
  Motif motif(FcPatternCreate());
  std::unique_ptr<FcObjectSet, LibererObjets> objets(FcObjectSetBuild(FC_FAMILY, nullptr));
  if (!motif || !objets) return true;
  FcPatternAddString(motif.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(famille));
  std::unique_ptr<FcFontSet, LibererListe> polices(FcFontList(nullptr, motif.get(), objets.get()));
  if (polices && polices->nfont > 0) return true;
  const std::string sans_famille = fichier_choisi(nullptr);
  return sans_famille.empty() || fichier_choisi(famille) != sans_famille;
}

std::string feuille_pile(const std::optional<std::string>& visage) {
  // A named face is the one system-ui gives (or system-ui gives nothing): system-ui after it
  // would only cost a failed look-up on the first glyph the face lacks.
  std::string pile = "system-ui, sans-serif";
  if (visage && !visage->empty()) {
    std::string nom;
    for (char c : *visage) {
      if (static_cast<unsigned char>(c) < 0x20) return feuille_pile(std::nullopt);
      if (c == '"' || c == '\\') nom += '\\';
      nom += c;
    }
    pile = "\"" + nom + "\", sans-serif";
  }
  // The root's own stack (system-ui and two more faces first) shows no text, yet each of its
  // missing faces is looked up before the page's first frame.
  return "html { font-family: " + pile + " !important; } body.theme-vm { --vm-police: " + pile +
         " !important; }";
}

std::optional<std::string> visage_interface() {
  if (!FcInit()) return std::nullopt;
  constexpr const char* INTERFACE = "system-ui";
  const std::string fichier = fichier_choisi(INTERFACE);
  if (fichier.empty()) return std::nullopt;
  // Where fontconfig does not know system-ui, the pages fall through to sans-serif: naming
  // the face fontconfig hands out is only safe when it is the very face sans-serif gives.
  if (!famille_connue(INTERFACE) && fichier != fichier_choisi("sans-serif")) return std::nullopt;
  std::string visage = choix(INTERFACE, FC_FAMILY);
  if (visage.empty()) return std::nullopt;
  return visage;
}

const std::optional<std::string>& feuille_polices() {
  static const std::optional<std::string> feuille = []() -> std::optional<std::string> {
    for (const char* f : PREMIERES_FACES)
      if (famille_connue(f)) return std::nullopt;
    return feuille_pile(visage_interface());
  }();
  return feuille;
}

}  // namespace vm::cadre
