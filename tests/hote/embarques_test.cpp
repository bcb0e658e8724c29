// Look-up and typing of the embedded front end, on the table built into this program.
#include <gtest/gtest.h>

#include <regex>

#include "embarques/empreinte.hpp"
#include "embarques/fichier_embarque.hpp"
#include "embarques/politique.hpp"
#include "embarques/table.hpp"

using namespace vm::embarques;

namespace {

// The pointer leads into r and is null when r holds an error text. Keep the result in a named
// variable: called on a temporary, it would dangle after the statement.
const FichierEmbarque* fichier(const ResultatFichier& r) { return std::get_if<FichierEmbarque>(&r); }

// Answers an empty text when r holds a file, so a look-up that wrongly succeeds shows up as a
// mismatch with the expected error.
std::string erreur(const ResultatFichier& r) {
  auto* e = std::get_if<std::string>(&r);
  return e ? *e : "";
}

std::vector<std::string> sources_script(const std::string& politique) {
  std::smatch m;
  // The first group ties the name to the start of the policy or to a preceding "; ", and the space
  // after it keeps longer names such as script-src-elem out. The second group stops at the next
  // semicolon: "default-src 'self'; script-src 'self' 'unsafe-inline'; img-src data:" gives the
  // two words 'self' and 'unsafe-inline'.
  std::regex re("(^|; )script-src ([^;]*)");
  EXPECT_TRUE(std::regex_search(politique, m, re)) << politique;
  std::vector<std::string> sources;
  std::istringstream flux(m[2].str());
  for (std::string s; flux >> s;) sources.push_back(s);
  return sources;
}

}  // namespace

TEST(Embarques, AdressesQuiMenentALAccueil) {
  const auto reference = fichier_embarque("accueil.html");
  ASSERT_TRUE(fichier(reference)) << erreur(reference);
  // Leading and trailing slashes, a missing .html and percent escapes all lead to the same entry:
  // %61 is "a" and %2E is the dot. The bytes are compared with the plain spelling's, so reaching
  // some other page would fail.
  for (std::string chemin : {"/accueil.html", "accueil", "/accueil", "accueil.html/", "//accueil.html",
                             "%61ccueil.html", "accueil%2Ehtml"}) {
    auto r = fichier_embarque(chemin);
    ASSERT_TRUE(fichier(r)) << chemin << " -> " << erreur(r);
    EXPECT_EQ(fichier(r)->octets, fichier(reference)->octets) << chemin;
    EXPECT_EQ(fichier(r)->type_media, "text/html") << chemin;
    EXPECT_TRUE(fichier(r)->politique.has_value()) << chemin;
  }
}

TEST(Embarques, AdressesAbsentes) {
  struct Cas {
    std::string demande, texte;
  };
  // The error shows the name after tidying: no path becomes index.html, the closing slash is
  // dropped and capitals are kept. %C3%A9 is decoded to é, %zz is no valid escape and stays as
  // written, and %FF decodes to a byte that is not UTF-8, shown as the replacement character EF BF
  // BD.
  const Cas cas[] = {
      {"", "asset not found: index.html"},
      {"/", "asset not found: index.html"},
      {"index.html", "asset not found: index.html"},
      {"manuel/", "asset not found: manuel"},
      {"Accueil.html", "asset not found: Accueil.html"},
      {"oral/modeles/velmora/whisper-tiny.en/config.json", "asset not found: oral/modeles/velmora/whisper-tiny.en/config.json"},
      {"%zz", "asset not found: %zz"},
      {"caf%C3%A9", "asset not found: café"},
      {"x%FF", "asset not found: x\xEF\xBF\xBD"},
  };
  for (const auto& c : cas) EXPECT_EQ(erreur(fichier_embarque(c.demande)), c.texte) << c.demande;
}

// What the home page loads before its first paint is answered at once, the big files the
// editors fetch later are not: a bigger home script would wait for a worker again.
TEST(Embarques, FichiersLegersServisAussitot) {
  for (std::string chemin : {"/accueil.html", "accueil", "/style.css", "/theme.css", "/modern.css", "/mode.js",
                             "/langue.js", "/icones.js", "/hote-accueil.js", "/langue-de.js", "/icone-bouton.png",
                             "/module-vquiz.png"})
    EXPECT_TRUE(fichier_embarque_leger(chemin)) << chemin;
  // A name that is not in the table answers false too, so false alone does not mean that a large
  // file exists.
  for (std::string chemin : {"/hote-api.js", "/apercu-fond.js", "/moteur-fichiers.json", "/absent.js", "%zz"})
    EXPECT_FALSE(fichier_embarque_leger(chemin)) << chemin;
}

TEST(Embarques, CheminDeRequete) {
  // The path ends at the first "?" or "#", so the slashes of the file named in the query do not
  // count.
  EXPECT_EQ(chemin_de_requete("velmora://localhost/editeur-jquiz.html?f=/home/a/b.jqz#x"), "/editeur-jquiz.html");
  EXPECT_EQ(chemin_de_requete("velmora://localhost/oral/apercu.html?n=3#%7B%7D"), "/oral/apercu.html");
  // No slash follows the host, so there is no path, and the "?" belongs to the fragment. The cases
  // below answer an empty path as well: the host is compared with its case, and another scheme or
  // host is not accepted.
  EXPECT_EQ(chemin_de_requete("velmora://localhost#a?b"), "");
  EXPECT_EQ(chemin_de_requete("velmora://localhost"), "");
  EXPECT_EQ(chemin_de_requete("velmora://LOCALHOST/accueil.html"), "");
  EXPECT_EQ(chemin_de_requete("https://ailleurs.example/accueil.html"), "");
}

TEST(Embarques, FichiersNonHtmlSansPolitique) {
  for (auto [chemin, type] : {std::pair{"style.css", "text/css"}, std::pair{"hote-api.js", "text/javascript"},
                              std::pair{"langue.js", "text/javascript"}}) {
    auto r = fichier_embarque(chemin);
    ASSERT_TRUE(fichier(r)) << chemin;
    EXPECT_EQ(fichier(r)->type_media, type);
    EXPECT_FALSE(fichier(r)->politique.has_value());
  }
}

TEST(Embarques, ChaqueFluxSeDecompresseEtLesCleSontTriees) {
  auto table = entrees();
  ASSERT_FALSE(table.empty());
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (i) {
      // Strictly less between neighbours proves two things at once: the whole table is sorted and
      // no key occurs twice.
      EXPECT_LT(table[i - 1].cle, table[i].cle);
    }
    EXPECT_EQ(table[i].cle.front(), '/');
    EXPECT_EQ(table[i].cle.find(".bak"), std::string_view::npos) << "backups are not embedded";
    // The streams lie in one block of data; debut is the offset of an entry and taille its
    // compressed length. The view copies nothing, and a wrong offset or length would normally show
    // as a stream that does not inflate.
    std::string_view flux(reinterpret_cast<const char*>(donnees().data()) + table[i].debut, table[i].taille);
    EXPECT_TRUE(decompresser(flux).has_value()) << table[i].cle;
  }
  // A damaged stream is reported, never half-read.
  EXPECT_FALSE(decompresser("\x1b\x03\x00\x00garbage").has_value());
  EXPECT_FALSE(decompresser("").has_value());
}

TEST(Embarques, TypesMedia) {
  using namespace std::string_literals;
  struct Cas {
    std::string octets, chemin, type;
  };
  // The opening bytes are tried first, then the extension, and text/html is the fallback. Six
  // bytes of the PNG signature are enough without an extension, while four in "i.svg" are not, so
  // there the extension decides. A byte order mark and blanks before the opening are skipped, and
  // "<?XML" matches in any case. "<p>" makes x.txt HTML, but plain "texte" in note.txt stays
  // text/plain.
  const Cas cas[] = {
      {"\x89PNG\r\n\x1a\n", "images/a.png", "image/png"},
      {"\x89PNG\r\n", "sans-extension", "image/png"},
      {"ID3\x03", "sons/a.mp3", "audio/mpeg"},
      {"\xFF\xFB\x90", "sons/b.mp3", "audio/mpeg"},
      {"<?xml version=\"1.0\"?><hotpot-jquiz-file/>", "exemples/a.jqz", "text/xml"},
      {"\xEF\xBB\xBF  <?XML version=\"1.0\"?>", "b.jcl", "text/xml"},
      {"<!-- variante: jsk -->\n{}", "exemples/repeter.jsk", "text/html"},
      {"\n <!DOCTYPE html>\n<html>", "page.html", "text/html"},
      {"<p>x</p>", "x.txt", "text/html"},
      {"<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "i.svg", "image/svg+xml"},
      {"\x89PNG", "i.svg", "image/svg+xml"},
      {"#!/bin/sh\n", "script", "text/x-shellscript"},
      {"export const a = 1;", "m.mjs", "text/javascript"},
      {"body{}", "s.css", "text/css"},
      {"[\"lib/a.mjs\"]", "oral/manifeste.json", "application/json"},
      {"texte", "note.txt", "text/plain"},
      {"texte", "inconnu.xyz", "text/html"},
      {"texte", "sans", "text/html"},
      {"<a>", "a.js", "text/html"},  // a known opening decides before the extension
  };
  for (const auto& c : cas) EXPECT_EQ(type_media(c.octets, c.chemin), c.type) << c.chemin;
}

TEST(Embarques, PolitiqueDesPages) {
  // Counted from the table itself, so adding a script needs no change here: each .js or .mjs entry
  // must bring exactly one global hash.
  std::size_t scripts = 0;
  for (const auto& e : entrees())
    if (e.cle.ends_with(".js") || e.cle.ends_with(".mjs")) ++scripts;
  ASSERT_EQ(empreintes_globales().size(), scripts);

  // Kept in a variable of its own because accueil points into it and is used until the end of the
  // test.
  const auto resultat = fichier_embarque("accueil.html");
  auto accueil = fichier(resultat);
  ASSERT_TRUE(accueil);
  auto sources = sources_script(*accueil->politique);
  // Three keywords, one hash for each embedded script, then one for the page's inline script. The
  // order matters to the checks below, which read the keywords from the front and the page's hash
  // from the back.
  ASSERT_EQ(sources.size(), 3 + scripts + 1);
  EXPECT_EQ((std::vector<std::string>(sources.begin(), sources.begin() + 3)),
            (std::vector<std::string>{"'self'", "'unsafe-inline'", "'wasm-unsafe-eval'"}));
  // The page's own hash is that of its one inline script, last.
  auto inline_accueil = scripts_en_ligne(accueil->octets);
  ASSERT_EQ(inline_accueil.size(), 1u);
  EXPECT_EQ(sources.back(), source_empreinte(inline_accueil[0]));
  // A quoted sha256 source is 53 characters long: two quotes, 7 for "sha256-" and 44 for the
  // base64 of 32 bytes. The loop starts at 3 to skip the keywords.
  for (std::size_t i = 3; i < sources.size(); ++i) EXPECT_EQ(sources[i].size(), 53u);

  // A page without inline scripts gets the global hashes only; style-src is never touched.
  std::string sans = politique_de_page("/oral/apercu.html");
  EXPECT_EQ(sources_script(sans).size(), 3 + scripts);
  EXPECT_NE(sans.find("style-src 'self' 'unsafe-inline'"), std::string::npos);
  EXPECT_EQ(sans.find("nonce"), std::string::npos);
  EXPECT_NE(sans.find("object-src 'none'"), std::string::npos);
  // The oral preview runs in an editor's frame: the program's own files, no server of any kind.
  EXPECT_NE(sans.find("connect-src 'self' blob: data:;"), std::string::npos) << sans;
  EXPECT_EQ(sans.find("127.0.0.1"), std::string::npos) << sans;
  EXPECT_EQ(sans.find("vmipc"), std::string::npos) << sans;
  EXPECT_EQ(sans.find("https:"), std::string::npos) << sans;
  EXPECT_NE(sans.find("img-src 'self' data: blob:;"), std::string::npos) << sans;
  EXPECT_NE(sans.find("media-src 'self' data: blob:;"), std::string::npos) << sans;
  // The home page, unlike the preview, may reach vmipc. The search text ends in a space, not a
  // semicolon, because more sources follow.
  EXPECT_NE(accueil->politique->find("connect-src 'self' vmipc: http://vmipc.localhost "), std::string::npos);
}

TEST(Embarques, RemplacerUneDirective) {
  using vm::embarques::remplacer_directive;
  struct Cas {
    std::string_view politique, attendue;
  };
  // The directive is replaced where it first stands, and appended at the end when the policy has
  // none. In the first case the whole source list of connect-src, port wildcard included, gives
  // way to 'none' while its neighbours keep their place.
  const Cas cas[] = {
      {"default-src 'self'; connect-src 'self' http://127.0.0.1:*; img-src data:",
       "default-src 'self'; connect-src 'none'; img-src data:"},
      // Spaces and empty pieces are tidied; a repeated directive does not survive twice.
      {" connect-src a ;; connect-src b; frame-src 'self' ", "connect-src 'none'; frame-src 'self'"},
      // A directive of a longer name is another directive.
      {"connect-srcx a; object-src 'none'", "connect-srcx a; object-src 'none'; connect-src 'none'"},
      {"", "connect-src 'none'"},
  };
  for (const auto& c : cas) EXPECT_EQ(remplacer_directive(c.politique, "connect-src", "'none'"), c.attendue) << c.politique;
}

TEST(Embarques, RetirerUneSource) {
  using vm::embarques::retirer_source;
  struct Cas {
    std::string_view politique, attendue;
  };
  // A directive that loses its last source gets 'none' in its place: "default-src 'self'" becomes
  // "default-src 'none'". One with other sources just loses the word, so "img-src data: 'self'
  // blob:" becomes "img-src data: blob:".
  const Cas cas[] = {
      {"default-src 'self'; script-src 'self' 'unsafe-inline'; img-src data: 'self' blob:",
       "default-src 'none'; script-src 'unsafe-inline'; img-src data: blob:"},
      // A directive that never listed a source stays as it was.
      {"sandbox allow-scripts; base-uri 'self'; upgrade-insecure-requests", "sandbox allow-scripts; base-uri 'none'; upgrade-insecure-requests"},
      // Only the whole word goes.
      {"frame-src 'self'x https://a; object-src 'none'", "frame-src 'self'x https://a; object-src 'none'"},
      {"", ""},
  };
  for (const auto& c : cas) EXPECT_EQ(retirer_source(c.politique, "'self'"), c.attendue) << c.politique;
}
