#include "export_print/render_txt.hpp"

#include <glib.h>

#include "cadre/gobjet.hpp"
#include "export_print/mise_en_page.hpp"

namespace vm::export_print::render_txt {

namespace {

const std::string POINTS_42(42, '.');

void item(std::string& s, const Item& it, const PrintOptions& o) {
  std::visit(Selon{
                 [&](const MultipleChoice& q) {
                   s += std::to_string(q.number) + ". " + q.question + "\n";
                   std::vector<std::string> opts;
                   for (std::size_t i = 0; i < q.options.size(); ++i) opts.push_back(lettre(i) + ") " + q.options[i]);
                   std::vector<std::string> lignes;
                   for (const auto& g : grouper(opts, par_ligne(o.optionsParLigne, q.options)))
                     lignes.push_back("   " + joindre(g, "    "));
                   s += joindre(lignes, "\n") + "\n\n";
                 },
                 [&](const ShortAnswer& q) {
                   s += std::to_string(q.number) + ". " + q.question + "\n   Réponse : " + POINTS_42 + "\n\n";
                 },
                 [&](const Matching& q) {
                   s += q.leftTitle + "\n\n";
                   for (std::size_t i = 0; i < q.left.size(); ++i)
                     s += "  " + std::to_string(i + 1) + ") " + q.left[i] + "\n";
                   s += "\n" + q.rightTitle + "\n\n";
                   for (std::size_t i = 0; i < q.right.size(); ++i)
                     s += "  " + std::string(CASE) + " " + std::to_string(i + 1) + ". " + q.right[i].text + "\n";
                   s += "\n";
                 },
                 [&](const Hotspot& q) {
                   s += "[Image annotée (zones numérotées 1.." + std::to_string(q.zones.size()) +
                        ") : " + q.image.fichier + "]\n\n";
                   for (std::size_t i = 0; i < q.zones.size(); ++i)
                     s += "  " + std::to_string(i + 1) + ". " + POINTS_42 + "\n";
                   s += "\n";
                 },
             },
             it);
}

}  // namespace

std::string majuscules(const std::string& texte) {
  cadre::ChaineG m(g_utf8_strup(texte.c_str(), static_cast<gssize>(texte.size())));
  return m.get();
}

void push_cle(std::string& s, const std::vector<Item>& items) {
  for (const auto& l : cle_des_items(items)) s += l.debut + (l.fleche ? std::string(FLECHE) : "") + l.reponse + "\n";
}

std::string render(const PrintModel& m, const PrintOptions& o, bool cle_seule) {
  std::string s;
  if (cle_seule) {
    s += majuscules(m.title) + std::string(TIRET_CADRATIN) + "CORRIGÉ\n\n";
    push_cle(s, m.items);
    return s;
  }
  if (o.header) s += std::string(LIGNE_NOM_TEXTE) + "\n\n";
  s += majuscules(m.title) + "\n\n";
  if (consigne_visible(m.instructions)) s += *m.instructions + "\n\n";
  if (m.audio)
    s += "Document audio : " + m.audio->fichier + " — à faire écouter" + nombre_ecoutes(m.audio->ecoutes) +
         " en classe.\n\n";
  for (const auto& it : m.items) item(s, it, o);
  if (o.answerKey == "lastPage") {
    s += "\nCORRIGÉ\n\n";
    push_cle(s, m.items);
  }
  return s;
}

}  // namespace vm::export_print::render_txt
