#include "cadre/polices.hpp"

#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>

namespace vm::cadre {

namespace {

constexpr std::array<const char*, 3> PREMIERES_FACES = {"Segoe UI Variable Display", "Segoe UI Variable Text",
                                                       "Segoe UI"};

// What remains of the stack once the three faces are known to be absent: the same face wins.
constexpr const char* FEUILLE = "body.theme-vm { --vm-police: system-ui, sans-serif !important; }";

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

// The file of the best match for `famille` (nullptr: no family asked), as a page's look-up
// would find it after the configuration's substitutions.
std::string fichier_choisi(const char* famille) {
  Motif motif(FcPatternCreate());
  if (!motif) return {};
  if (famille) FcPatternAddString(motif.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(famille));
  FcConfigSubstitute(nullptr, motif.get(), FcMatchPattern);
  FcDefaultSubstitute(motif.get());
  FcResult resultat = FcResultNoMatch;
  Motif choisi(FcFontMatch(nullptr, motif.get(), &resultat));
  FcChar8* fichier = nullptr;
  if (!choisi || FcPatternGetString(choisi.get(), FC_FILE, 0, &fichier) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(fichier);
}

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

const std::optional<std::string>& feuille_polices_absentes() {
  static const std::optional<std::string> feuille = []() -> std::optional<std::string> {
    for (const char* f : PREMIERES_FACES)
      if (famille_connue(f)) return std::nullopt;
    return std::string(FEUILLE);
  }();
  return feuille;
}

}  // namespace vm::cadre
