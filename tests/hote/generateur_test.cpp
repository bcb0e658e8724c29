// The build step that embeds the front end: hashes, inline scripts and reproducibility.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "embarques/empreinte.hpp"

namespace fs = std::filesystem;
using vm::embarques::scripts_en_ligne;
using vm::embarques::source_empreinte;

namespace {

// Binary mode keeps the carriage returns of the test sources exactly as given, which the
// line-ending cases depend on; parent folders are created so that nested paths work.
void ecrire_source(const fs::path& p, const std::string& octets) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << octets;
}

std::string lire_sortie(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

// The quotes keep a path containing spaces as one argument. The raw status of the shell is
// returned, so 0 means the generator ran and succeeded.
int generer(const fs::path& source, const fs::path& sortie) {
  std::string cmd = std::string(VM_GENERATEUR) + " '" + source.string() + "' '" + sortie.string() + "'";
  return std::system(cmd.c_str());
}

}  // namespace

TEST(Empreintes, FinsDeLigneEtValeurConnue) {
  // Reference values computed with `openssl dgst -sha256 -binary | base64`.
  EXPECT_EQ(source_empreinte("let a = 1;\nlet b = 2;\n"), "'sha256-wZzqGZdDXVLhwqDpGcWPuadJsxcCe6IEECzZ2qHiUtI='");
  // A browser turns CRLF and lone CR into LF while parsing HTML, then hashes the script text, so
  // the three spellings must give one hash.
  EXPECT_EQ(source_empreinte("let a = 1;\r\nlet b = 2;\r\n"), source_empreinte("let a = 1;\nlet b = 2;\n"));
  EXPECT_EQ(source_empreinte("let a = 1;\rlet b = 2;\r"), source_empreinte("let a = 1;\nlet b = 2;\n"));
  EXPECT_EQ(source_empreinte("console.log(\"\xC3\xA9\");\n"), "'sha256-BiX9EHG0imoRoYJush9e1PEC90vpnOIks39iDR2yMF4='");
  // An opening quote, the 7 characters of sha256-, 44 base64 characters for 32 bytes and a closing
  // quote make 53.
  EXPECT_EQ(source_empreinte("x").size(), 53u);
}

TEST(Empreintes, ScriptsEnLigne) {
  // Only two scripts count here: those with a src, inside a comment or empty give nothing, and
  // neither the > in a quoted attribute nor the </b> in the code ends anything early.
  const std::string html =
      "<!DOCTYPE html><html><head>\n"
      "<script src=\"a.js\"></script>\n"
      "<!-- <script>commenté</script> -->\n"
      "<SCRIPT type='text/javascript'>un();</SCRIPT>\n"
      "<scripts>pas un script</scripts>\n"
      "<script data-x=\"a>b\">deux(\"</b>\");\n</script >\n"
      "</head><body><script></script></body></html>";
  EXPECT_EQ(scripts_en_ligne(html), (std::vector<std::string>{"un();", "deux(\"</b>\");\n"}));
}

TEST(Generateur, TableReproductibleEtEmpreintes) {
  fs::path tmp = fs::temp_directory_path() / ("vm-gen-" + std::to_string(::getpid()));
  fs::remove_all(tmp);
  const std::string js = "let a = 1;\nlet b = 2;\n";
  ecrire_source(tmp / "front/a.js", js);
  ecrire_source(tmp / "front/b-crlf.js", "let a = 1;\r\nlet b = 2;\r\n");
  ecrire_source(tmp / "front/sous/c-cr.mjs", "let a = 1;\rlet b = 2;\r");
  ecrire_source(tmp / "front/page.html",
         "<!DOCTYPE html><script src=\"a.js\"></script><script>console.log(\"\xC3\xA9\");\n</script>");
  ecrire_source(tmp / "front/vide.html", "<!DOCTYPE html><p>rien</p>");
  // The explicit length of 10 keeps the two final NUL bytes; a plain literal would stop after the
  // 8 bytes before them.
  ecrire_source(tmp / "front/images/x.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));

  ASSERT_EQ(generer(tmp / "front", tmp / "sortie1"), 0);
  ASSERT_EQ(generer(tmp / "front", tmp / "sortie2"), 0);
  const std::string table = lire_sortie(tmp / "sortie1/table_embarques.cpp");
  EXPECT_EQ(table, lire_sortie(tmp / "sortie2/table_embarques.cpp"));
  EXPECT_EQ(lire_sortie(tmp / "sortie1/embarques.bin"), lire_sortie(tmp / "sortie2/embarques.bin"));

  // Keys, in byte order.
  std::size_t pos = 0;
  // Each search starts where the previous key was found, so a key that is present but out of order
  // fails too.
  for (std::string cle : {"\"/a.js\"", "\"/b-crlf.js\"", "\"/images/x.png\"", "\"/page.html\"",
                          "\"/sous/c-cr.mjs\"", "\"/vide.html\""}) {
    auto p = table.find(cle, pos);
    ASSERT_NE(p, std::string::npos) << cle;
    pos = p;
  }
  // The three scripts hash alike; the page's inline script has its known hash.
  const std::string h = source_empreinte(js);
  std::size_t n = 0;
  for (auto p = table.find(h); p != std::string::npos; p = table.find(h, p + 1)) ++n;
  EXPECT_EQ(n, 3u);
  EXPECT_NE(table.find("'sha256-BiX9EHG0imoRoYJush9e1PEC90vpnOIks39iDR2yMF4='"), std::string::npos);
  // Two pages are expected although vide.html has no script: it still gets its entry.
  EXPECT_NE(table.find("empreintes_par_page() { return {PAGES, 2u}; }"), std::string::npos);
  fs::remove_all(tmp);
}
