// Writes one worksheet holding every item kind, through the real writers, as the files the
// reader tests open in LibreOffice and Chromium: fiche.odt, diapos.odp and fiche.html (each
// with its key on a last page) in the folder given. The names differ so that each converts
// to its own PDF. A second worksheet, of texts that are hard to lay out (line breaks, long
// questions and options, pictures, characters of Markdown), is written in the five formats
// as riche.* (the slides as diapos-riche.odp), its key alone as riche-corrige.html and
// diapos-riche-corrige.odp, and in the English interface as riche-en.* and diapos-riche-en.odp.
// A teacher's listening quiz (the editors' case "fichier : écoute") is written as diapos-ecoute.odp.
// A third, longer than a slide, is written as diapos-long.odp; a teacher's real gap-fill text
// of 662 words and 4 pictures (the first version of the editors' case "fichier : image",
// read from the working folder's tests/donnees/papier-versions.json) as diapos-linearite.odp,
// its key on the last slide. Every version of the editors' cases is also written in Markdown,
// sheet and key, as versions-<case>-<version>.md and versions-<case>-<version>-corrige.md; the
// gap-fill case with its word list ticked also as texte-a-trous.odt, its key on the last page.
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

// A plain picture of the given size and colour, as a data address.
std::string image_png(int w, int h, double r, double g, double b) {
  std::unique_ptr<cairo_surface_t, LibererSurface> surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  std::unique_ptr<cairo_t, LibererCairo> cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), r, g, b);
  cairo_paint(cr.get());
  cairo_surface_flush(surface.get());
  std::string png;
  cairo_surface_write_to_png_stream(surface.get(), ajouter, &png);
  gchar* b64 = g_base64_encode(reinterpret_cast<const guchar*>(png.data()), png.size());
  std::string adresse = std::string("data:image/png;base64,") + b64;
  g_free(b64);
  return adresse;
}

const std::string IMAGE0 = "\xEF\xBF\xBC" "0" "\xEF\xBF\xBC";
const std::string IMAGE1 = "\xEF\xBF\xBC" "1" "\xEF\xBF\xBC";

json modele_riche() {
  return {
      {"title", "Lecture : la forêt"},
      {"instructions",
       "Au printemps, la forêt se réveille.\nLes oiseaux reviennent.\n\nEn été, les arbres donnent de l’ombre.\n\n"
       "En automne, les feuilles tombent."},
      {"images",
       {{{"fichier", "Back Squat.png"}, {"w", 300}, {"h", 200}, {"data", image_png(300, 200, 0.2, 0.4, 0.8)}},
        {{"fichier", "Front Squat.png"}, {"w", 200}, {"h", 300}, {"data", image_png(200, 300, 0.8, 0.3, 0.2)}}}},
      {"items",
       {{{"kind", "multipleChoice"}, {"number", 1},
         {"question", "Pourquoi les oiseaux qui étaient partis vers le sud pendant l’hiver reviennent-ils au printemps ?"},
         {"options", {"Parce qu’il fait plus chaud et qu’il y a de nouveau des insectes", "Parce qu’ils ont froid",
                      "Parce que les arbres perdent leurs feuilles et qu’il y a moins de bruit"}},
         {"correct", {0}}},
        {{"kind", "multipleChoice"}, {"number", 2}, {"question", "Quels arbres voit-on dans cette forêt ?"},
         {"options", {"des chênes très anciens", "des hêtres aux troncs gris", "des bouleaux tout blancs",
                      "des pins au bord du lac", "des érables en automne", "des sapins sur la colline"}},
         {"correct", {0, 1}}},
        {{"kind", "shortAnswer"}, {"number", 3}, {"question", "matin / les / le / chantent / oiseaux / dans / la / forêt / tôt / très / ce"},
         {"reponses", {"ce matin les oiseaux chantent très tôt dans la forêt"}}},
        {{"kind", "shortAnswer"}, {"number", 4}, {"question", "Que vaut 2*3 ? Écris_le <en> chiffres :\n- six\n# non"},
         {"reponses", {"6"}}},
        {{"kind", "matching"}, {"leftTitle", ""}, {"rightTitle", ""}, {"left", {"Back Squat", "Front Squat"}},
         {"right", {{{"text", IMAGE1}, {"correct", 2}}, {{"text", IMAGE0}, {"correct", 1}}}}},
        {{"kind", "matching"}, {"leftTitle", "Saisons"}, {"rightTitle", "Indices"}, {"left", {"Printemps\n(mars à juin)", "Automne"}},
         {"right", {{{"text", "Les feuilles tombent"}, {"correct", 2}}, {{"text", "Les bourgeons s’ouvrent"}, {"correct", 1}}}}}}}};
}

// A gap-fill text of 660 words as the VCloze sheet prints it (its gaps numbered in the text,
// one short answer per gap with no clue), a question whose line break comes before picture
// options, a timeline whose label holds a break beside a picture event, and a question in
// capitals beside a picture, taller than the picture, above a long option.
json modele_long() {
  std::string texte;
  int trou = 0;
  for (int k = 1; k <= 60; ++k) {
    texte += "Phrase " + std::to_string(k) + " : la rivière descend lentement vers la vallée";
    if (k % 6 == 0 && trou < 9) texte += " (" + std::to_string(++trou) + ") __________";
    texte += ". ";
  }
  json items = json::array();
  for (int n = 1; n <= 9; ++n) items.push_back({{"kind", "shortAnswer"}, {"number", n}, {"question", ""}, {"reponses", {"eau"}}});
  items.push_back({{"kind", "multipleChoice"}, {"number", 10}, {"question", "Regarde les deux images.\nLaquelle montre l’hiver ?"},
                   {"options", {IMAGE0, IMAGE1, "Aucune des deux"}}, {"correct", {0}}});
  items.push_back({{"kind", "matching"}, {"leftTitle", "Dates"}, {"rightTitle", "Événements"}, {"left", {"1900", "1950"}},
                   {"right", {{{"text", "Première ligne\nseconde ligne"}, {"correct", 1}}, {{"text", IMAGE1}, {"correct", 2}}}}});
  // Capitals beside a picture, wider than most text: their frame wraps them over many lines.
  items.push_back({{"kind", "multipleChoice"}, {"number", 11},
                   {"question", "Écoute.\n" + IMAGE0 + " ÉCOUTE LE DOCUMENT ENREGISTREMENT_DE_LA_CLASSE_DE_MADAME_DUPONT_NUMÉRO_2.MP3 "
                                "PUIS RÉPONDS À LA QUESTION SUIVANTE AVEC BEAUCOUP DE SOIN ET D’ATTENTION, MÊME SI ELLE EST LONGUE : QUEL "
                                "MOT LA MAÎTRESSE RÉPÈTE-T-ELLE À CHAQUE PHRASE, QUAND ELLE PARLE DU MARCHÉ DU MERCREDI MATIN ?"},
                   {"options", {"Le mot « marché », que la maîtresse répète à chaque phrase du texte entendu", "Le mot « mercredi »"}},
                   {"correct", {0}}});
  return {{"title", "Texte à trous : la rivière"},
          {"instructions", texte},
          {"images",
           {{{"fichier", "neige.png"}, {"w", 300}, {"h", 200}, {"data", image_png(300, 200, 0.9, 0.9, 1.0)}},
            {{"fichier", "plage.png"}, {"w", 300}, {"h", 200}, {"data", image_png(300, 200, 1.0, 0.8, 0.3)}}}},
          {"items", items}};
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
  for (const std::string format : {"odt", "odp", "html", "md"}) {
    const PrintOptions o = lire_options({{"format", format == "md" ? "markdown" : format},
                                         {"answerKey", "lastPage"},
                                         {"header", true},
                                         {"fontSize", "normal"},
                                         {"dys", false}});
    const std::string chemin = std::string(argv[1]) + (format == "odp" ? "/diapos." : "/fiche.") + format;
    std::ofstream f(chemin, std::ios::binary);
    f << rendu_papier_octets(m, o, false);
    if (!f.flush()) {
      std::fprintf(stderr, "écriture impossible : %s\n", chemin.c_str());
      return 1;
    }
  }
  {
    const PrintOptions o = lire_options(
        {{"format", "odp"}, {"answerKey", "none"}, {"header", true}, {"fontSize", "normal"}, {"dys", false}});
    const std::string chemin = std::string(argv[1]) + "/diapos-long.odp";
    std::ofstream f(chemin, std::ios::binary);
    f << rendu_papier_octets(lire_modele(modele_long()), o, false);
    if (!f.flush()) {
      std::fprintf(stderr, "écriture impossible : %s\n", chemin.c_str());
      return 1;
    }
  }
  {
    std::ifstream f("tests/donnees/papier-versions.json");
    json version;
    for (const auto& c : json::parse(f))
      if (c["cas"] == "fichier : image") version = c["versions"][0];
    for (auto& i : version["images"]) {
      i["w"] = 640;
      i["h"] = 480;
      i["data"] = image_png(640, 480, 0.3, 0.6, 0.4);
    }
    const PrintOptions o = lire_options(
        {{"format", "odp"}, {"answerKey", "lastPage"}, {"header", true}, {"fontSize", "normal"}, {"dys", false}});
    const std::string chemin = std::string(argv[1]) + "/diapos-linearite.odp";
    std::ofstream sortie(chemin, std::ios::binary);
    sortie << rendu_papier_octets(lire_modele(version), o, false);
    if (!sortie.flush()) {
      std::fprintf(stderr, "écriture impossible : %s\n", chemin.c_str());
      return 1;
    }
  }
  {
    std::ifstream f("tests/donnees/papier-versions.json");
    const json cas = json::parse(f);
    for (std::size_t c = 0; c < cas.size(); ++c)
      for (std::size_t v = 0; v < cas[c]["versions"].size(); ++v)
        for (bool cle_seule : {false, true}) {
          const PrintOptions o = lire_options(
              {{"format", "markdown"}, {"answerKey", "lastPage"}, {"header", true}, {"fontSize", "normal"}, {"dys", false}});
          const std::string chemin = std::string(argv[1]) + "/versions-" + std::to_string(c) + "-" + std::to_string(v) +
                                     (cle_seule ? "-corrige" : "") + ".md";
          std::ofstream sortie(chemin, std::ios::binary);
          sortie << rendu_papier_octets(lire_modele(cas[c]["versions"][v]), o, cle_seule);
          if (!sortie.flush()) {
            std::fprintf(stderr, "écriture impossible : %s\n", chemin.c_str());
            return 1;
          }
        }
    // The listening quiz as a teacher has it: its picture outside the exercise's folder, never
    // read, its sound file's long name in the first question.
    for (const auto& c : cas)
      if (c["cas"] == "fichier : écoute") {
        const PrintOptions o = lire_options(
            {{"format", "odp"}, {"answerKey", "lastPage"}, {"header", true}, {"fontSize", "normal"}, {"dys", false}});
        const std::string chemin = std::string(argv[1]) + "/diapos-ecoute.odp";
        std::ofstream sortie(chemin, std::ios::binary);
        sortie << rendu_papier_octets(lire_modele(c["versions"][0]), o, false);
        if (!sortie.flush()) {
          std::fprintf(stderr, "écriture impossible : %s\n", chemin.c_str());
          return 1;
        }
      }
    for (const auto& c : cas)
      if (c["cas"] == "liste des mots à placer cochée") {
        const PrintOptions o = lire_options(
            {{"format", "odt"}, {"answerKey", "lastPage"}, {"header", true}, {"fontSize", "normal"}, {"dys", false}});
        const std::string chemin = std::string(argv[1]) + "/texte-a-trous.odt";
        std::ofstream sortie(chemin, std::ios::binary);
        sortie << rendu_papier_octets(lire_modele(c["versions"][0]), o, false);
        if (!sortie.flush()) {
          std::fprintf(stderr, "écriture impossible : %s\n", chemin.c_str());
          return 1;
        }
      }
  }
  const PrintModel riche = lire_modele(modele_riche());
  struct Fichier {
    const char* nom;
    const char* format;
    const char* langue;
    bool cle_seule;
  };
  const Fichier fichiers[] = {
      {"riche.odt", "odt", "fr", false},        {"diapos-riche.odp", "odp", "fr", false},
      {"riche.html", "pdf", "fr", false},       {"riche.md", "markdown", "fr", false},
      {"riche.txt", "txt", "fr", false},        {"riche-corrige.html", "pdf", "fr", true},
      {"diapos-riche-corrige.odp", "odp", "fr", true}, {"riche-en.odt", "odt", "en", false},
      {"diapos-riche-en.odp", "odp", "en", false},     {"riche-en.html", "pdf", "en", false},
      {"riche-en.md", "markdown", "en", false}, {"riche-en.txt", "txt", "en", false},
  };
  for (const Fichier& f : fichiers) {
    PrintOptions o = lire_options(
        {{"format", f.format}, {"answerKey", "lastPage"}, {"header", true}, {"fontSize", "normal"}, {"dys", false}});
    o.langue = f.langue;
    const std::string chemin = std::string(argv[1]) + "/" + f.nom;
    std::ofstream sortie(chemin, std::ios::binary);
    sortie << rendu_papier_octets(riche, o, f.cle_seule);
    if (!sortie.flush()) {
      std::fprintf(stderr, "écriture impossible : %s\n", chemin.c_str());
      return 1;
    }
  }
  return 0;
}
