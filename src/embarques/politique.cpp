#include "embarques/politique.hpp"

#include <algorithm>
#include <vector>

#include "config_application.hpp"
#include "embarques/table.hpp"

namespace vm::embarques {

namespace {

std::string_view rogner(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The policy's directives, trimmed, empty ones left out.
std::vector<std::string_view> directives_de(std::string_view politique) {
  std::vector<std::string_view> morceaux;
  std::size_t debut = 0;
  while (debut <= politique.size()) {
    auto fin = politique.find(';', debut);
    if (fin == std::string_view::npos) fin = politique.size();
    std::string_view morceau = rogner(politique.substr(debut, fin - debut));
    debut = fin + 1;
    if (!morceau.empty()) morceaux.push_back(morceau);
  }
  return morceaux;
}

struct Directive {
  std::string nom;
  std::vector<std::string> sources;
};

}  // namespace

std::string former_politique(std::string_view configuree,
                             std::span<const std::string_view> intactes,
                             std::span<const std::string_view> globales,
                             std::span<const std::string_view> de_la_page) {
  std::vector<Directive> directives;
  for (std::string_view morceau : directives_de(configuree)) {
    Directive d;
    std::size_t p = 0;
    while (p <= morceau.size()) {
      auto q = morceau.find(' ', p);
      if (q == std::string_view::npos) q = morceau.size();
      std::string mot(morceau.substr(p, q - p));
      p = q + 1;
      if (mot.empty()) continue;
      if (d.nom.empty()) d.nom = std::move(mot);
      else d.sources.push_back(std::move(mot));
    }
    directives.push_back(std::move(d));
  }

  std::vector<std::string_view> empreintes(globales.begin(), globales.end());
  empreintes.insert(empreintes.end(), de_la_page.begin(), de_la_page.end());
  bool script_intact =
      std::find(intactes.begin(), intactes.end(), std::string_view("script-src")) != intactes.end();
  if (!empreintes.empty() && !script_intact) {
    auto it = std::find_if(directives.begin(), directives.end(),
                           [](const Directive& d) { return d.nom == "script-src"; });
    if (it == directives.end()) {
      directives.push_back({"script-src", {}});
      it = std::prev(directives.end());
    }
    if (std::find(it->sources.begin(), it->sources.end(), "'self'") == it->sources.end())
      it->sources.insert(it->sources.begin(), "'self'");
    for (auto h : empreintes) it->sources.emplace_back(h);
  }

  std::string texte;
  for (const auto& d : directives) {
    if (!texte.empty()) texte += "; ";
    texte += d.nom;
    for (const auto& s : d.sources) texte += " " + s;
  }
  return texte;
}

std::string remplacer_directive(std::string_view politique, std::string_view nom, std::string_view sources) {
  std::string texte;
  bool trouvee = false;
  for (std::string_view morceau : directives_de(politique)) {
    auto espace = morceau.find(' ');
    if (morceau.substr(0, espace) == nom) {
      if (trouvee) continue;
      trouvee = true;
      morceau = {};
    }
    if (!texte.empty()) texte += "; ";
    if (morceau.empty()) texte += std::string(nom) + " " + std::string(sources);
    else texte += morceau;
  }
  if (!trouvee) texte += (texte.empty() ? "" : "; ") + std::string(nom) + " " + std::string(sources);
  return texte;
}

std::string retirer_source(std::string_view politique, std::string_view source) {
  std::string texte;
  for (std::string_view morceau : directives_de(politique)) {
    std::string directive;
    bool retiree = false;
    bool avec_sources = false;
    std::size_t p = 0;
    while (p <= morceau.size()) {
      auto q = morceau.find(' ', p);
      if (q == std::string_view::npos) q = morceau.size();
      std::string_view mot = morceau.substr(p, q - p);
      p = q + 1;
      if (mot.empty()) continue;
      if (directive.empty()) {
        directive = mot;
        continue;
      }
      if (mot == source) {
        retiree = true;
        continue;
      }
      directive += ' ';
      directive += mot;
      avec_sources = true;
    }
    // A directive left with no source says so, which reads at once as allowing nothing.
    if (retiree && !avec_sources) directive += " 'none'";
    if (!texte.empty()) texte += "; ";
    texte += directive;
  }
  return texte;
}

std::string politique_de_page(std::string_view cle) {
  static const manifest::ConfigApplication config = manifest::config_application();
  std::span<const std::string_view> de_la_page;
  auto pages = empreintes_par_page();
  auto it = std::lower_bound(pages.begin(), pages.end(), cle,
                             [](const EmpreintesPage& p, std::string_view c) { return p.cle < c; });
  if (it != pages.end() && it->cle == cle) de_la_page = it->empreintes;
  std::string politique = former_politique(config.securite.politique_contenu, config.securite.directives_intactes,
                                           empreintes_globales(), de_la_page);
  // The oral preview runs inside an editor and fetches the program's own recogniser files
  // only; like every preview it loads no remote picture or sound.
  if (cle == PAGE_APERCU_ORAL)
    politique = retirer_source(remplacer_directive(politique, "connect-src", "'self' blob: data:"), "https:");
  return politique;
}

std::string politique_apercu() {
  static const manifest::ConfigApplication config = manifest::config_application();
  // Exercise content reaches no server at all: no loopback service, no site, no bridge, and
  // no remote picture or sound either, whose address alone would tell a server the preview
  // is open. The pupil page keeps its own sources.
  std::string politique = remplacer_directive(
      former_politique(config.securite.politique_contenu, config.securite.directives_intactes, {}, {}),
      "connect-src", "'none'");
  politique = remplacer_directive(politique, "img-src", "data: blob:");
  politique = remplacer_directive(politique, "media-src", "data: blob:");
  // A pupil page is whole in itself and needs none of the program's files. In a sandboxed
  // frame of an editor WebKit lets 'self' match any https: address (a remote script,
  // picture, sound, font, style sheet or frame), so the preview names no 'self' at all.
  return "sandbox allow-scripts allow-modals; " + retirer_source(politique, "'self'");
}

}  // namespace vm::embarques
