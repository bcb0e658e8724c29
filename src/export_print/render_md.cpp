#include "export_print/render_md.hpp"

#include <algorithm>

#include "export_print/mise_en_page.hpp"

namespace vm::export_print::render_md {

namespace {

const std::string TRAITS_38(38, '_');

void item(std::string& s, const Item& it, const PrintOptions& o) {
  std::visit(Selon{
                 [&](const MultipleChoice& q) {
                   s += "**" + std::to_string(q.number) + ". " + q.question + "**\n\n";
                   std::vector<std::string> opts;
                   for (std::size_t i = 0; i < q.options.size(); ++i)
                     opts.push_back(std::string(CASE) + " " + lettre(i) + " " + q.options[i]);
                   std::vector<std::string> lignes;
                   for (const auto& g : grouper(opts, par_ligne(o.optionsParLigne, q.options)))
                     lignes.push_back(joindre(g, "    "));
                   s += joindre(lignes, "\n") + "\n\n";
                 },
                 [&](const ShortAnswer& q) {
                   s += "**" + std::to_string(q.number) + ". " + q.question + "**\n\nRéponse : " + TRAITS_38 + "\n\n";
                 },
                 [&](const Matching& q) {
                   s += "**" + q.leftTitle + "**\n\n";
                   for (std::size_t i = 0; i < q.left.size(); ++i) s += std::to_string(i + 1) + ") " + q.left[i] + "\n";
                   s += "\n**" + q.rightTitle + "**\n\n";
                   for (std::size_t i = 0; i < q.right.size(); ++i)
                     s += std::string(CASE) + " " + std::to_string(i + 1) + ". " + q.right[i].text + "\n";
                   s += "\n";
                 },
                 [&](const Hotspot& q) {
                   s += "![zones numérotées](" + q.image.fichier + ")\n\n";
                   for (std::size_t i = 0; i < q.zones.size(); ++i) s += std::to_string(i + 1) + ". " + TRAITS_38 + "\n";
                   s += "\n";
                 },
             },
             it);
}

}  // namespace

void push_cle(std::string& s, const std::vector<Item>& items) {
  for (const auto& l : cle_des_items(items))
    s += l.debut + (l.fleche ? std::string(FLECHE) : "") + "**" + l.reponse + "**\n";
}

std::string render(const PrintModel& m, const PrintOptions& o, bool cle_seule) {
  std::string s;
  if (cle_seule) {
    s += "# " + m.title + std::string(TIRET_CADRATIN) + "Corrigé\n\n";
    push_cle(s, m.items);
    return s;
  }
  if (o.header) s += std::string(LIGNE_NOM_TEXTE) + "\n\n";
  s += "# " + m.title + "\n\n";
  if (consigne_visible(m.instructions)) s += "*" + *m.instructions + "*\n\n";
  if (m.audio)
    s += "**🎧 Document audio : " + m.audio->fichier + " — à faire écouter" + nombre_ecoutes(m.audio->ecoutes) +
         " en classe.**\n\n";
  for (const auto& it : m.items) item(s, it, o);
  if (o.answerKey == "lastPage") {
    s += "\n---\n\n## Corrigé\n\n";
    push_cle(s, m.items);
  }
  return s;
}

}  // namespace vm::export_print::render_md
