// Writes one worksheet holding every item kind, through the real writers, as the files the
// reader tests open in LibreOffice and Chromium: fiche.odt, diapos.odp and fiche.html (each
// with its key on a last page) in the folder given. The names differ so that each converts
// to its own PDF.
#include <cairo.h>
#include <glib.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "export_print/model.hpp"
#include "export_print/rendu.hpp"

namespace {

using json = nlohmann::json;

struct LibererSurface {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct LibererCairo {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

cairo_status_t ajouter(void* tampon, const unsigned char* octets, unsigned int n) {
  static_cast<std::string*>(tampon)->append(reinterpret_cast<const char*>(octets), n);
  return CAIRO_STATUS_SUCCESS;
}

// A 600 x 400 map with three numbered zones, as the hotspot editor draws them.
std::string carte_png() {
  std::unique_ptr<cairo_surface_t, LibererSurface> surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 600, 400));
  std::unique_ptr<cairo_t, LibererCairo> cr(cairo_create(surface.get()));
  cairo_t* c = cr.get();
  cairo_set_source_rgb(c, 0.80, 0.90, 1.0);
  cairo_paint(c);
  cairo_set_source_rgb(c, 0.55, 0.78, 0.45);
  cairo_rectangle(c, 60, 40, 480, 320);
  cairo_fill(c);
  const double centres[3][2] = {{180, 120}, {420, 160}, {300, 290}};
  cairo_select_font_face(c, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(c, 30);
  for (int i = 0; i < 3; ++i) {
    cairo_set_source_rgb(c, 0.85, 0.1, 0.1);
    cairo_arc(c, centres[i][0], centres[i][1], 24, 0, 2 * M_PI);
    cairo_fill(c);
    cairo_set_source_rgb(c, 1, 1, 1);
    cairo_move_to(c, centres[i][0] - 9, centres[i][1] + 11);
    cairo_show_text(c, std::to_string(i + 1).c_str());
  }
  cairo_surface_flush(surface.get());
  std::string png;
  cairo_surface_write_to_png_stream(surface.get(), ajouter, &png);
  gchar* b64 = g_base64_encode(reinterpret_cast<const guchar*>(png.data()), png.size());
  std::string adresse = std::string("data:image/png;base64,") + b64;
  g_free(b64);
  return adresse;
}

json modele() {
  return {{"title", "Révisions : la France"},
          {"instructions", "Réponds à toutes les questions."},
          {"audio", {{"fichier", "dialogue.mp3"}, {"ecoutes", 2}}},
          {"items",
           {{{"kind", "multipleChoice"}, {"number", 1}, {"question", "Quelle est la capitale de la France ?"},
             {"options", {"Paris", "Lyon", "Marseille", "Lille", "Nantes"}}, {"correct", {0}}},
            {{"kind", "multipleChoice"}, {"number", 2}, {"question", "Quel fleuve traverse Paris ?"},
             {"options", {"La Seine, qui se jette dans la Manche", "La Loire, le plus long fleuve",
                          "Le Rhône, qui descend des Alpes", "La Garonne, qui passe à Bordeaux"}},
             {"correct", {0}}},
            {{"kind", "shortAnswer"}, {"number", 3}, {"question", "Combien la France a-t-elle de régions métropolitaines ?"},
             {"reponses", {"13", "treize"}}},
            {{"kind", "matching"}, {"leftTitle", "Ville"}, {"rightTitle", "Région"},
             {"left", {"Rennes", "Lyon", "Strasbourg"}},
             {"right", {{{"text", "Auvergne-Rhône-Alpes"}, {"correct", 2}},
                        {{"text", "Grand Est"}, {"correct", 3}},
                        {{"text", "Bretagne"}, {"correct", 1}}}}},
            {{"kind", "hotspot"},
             {"image", {{"fichier", "carte.png"}, {"w", 600}, {"h", 400}, {"data", carte_png()}}},
             {"zones", {{{"label", "Paris"}}, {{"label", "Strasbourg"}}, {{"label", "Lyon"}}}}}}}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage : %s DOSSIER\n", argv[0]);
    return 2;
  }
  using namespace vm::export_print;
  const PrintModel m = lire_modele(modele());
  for (const char* format : {"odt", "odp", "html"}) {
    const PrintOptions o = lire_options(
        {{"format", format}, {"answerKey", "lastPage"}, {"header", true}, {"fontSize", "normal"}, {"dys", false}});
    const std::string chemin = std::string(argv[1]) + (format == std::string("odp") ? "/diapos." : "/fiche.") + format;
    std::ofstream f(chemin, std::ios::binary);
    f << rendu_papier_octets(m, o, false);
    if (!f.flush()) {
      std::fprintf(stderr, "écriture impossible : %s\n", chemin.c_str());
      return 1;
    }
  }
  return 0;
}
