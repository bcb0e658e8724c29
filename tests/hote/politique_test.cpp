#include <gtest/gtest.h>

#include "embarques/politique.hpp"

using vm::embarques::former_politique;

TEST(Politique, ScriptSrcRecoitLesEmpreintesDansLOrdre) {
  std::vector<std::string_view> intactes{"style-src"}, globales{"'sha256-G1'", "'sha256-G2'"},
      page{"'sha256-P'"};
  EXPECT_EQ(former_politique("default-src 'self'; script-src 'self' 'unsafe-inline'; style-src 'self' 'unsafe-inline'",
                             intactes, globales, page),
            "default-src 'self'; script-src 'self' 'unsafe-inline' 'sha256-G1' 'sha256-G2' 'sha256-P'; "
            "style-src 'self' 'unsafe-inline'");
}

TEST(Politique, CasLimites) {
  std::vector<std::string_view> aucune, style{"style-src"}, script{"script-src"}, h{"'sha256-H'"};
  struct Cas {
    std::string configuree;
    const std::vector<std::string_view>& intactes;
    const std::vector<std::string_view>& globales;
    std::string attendu;
  };
  const Cas cas[] = {
      // No hash: the text is only re-joined.
      {"default-src 'self';  img-src data: ", style, aucune, "default-src 'self'; img-src data:"},
      // script-src is created when absent, with 'self' first.
      {"default-src 'none'", style, h, "default-src 'none'; script-src 'self' 'sha256-H'"},
      // 'self' is added when missing, never twice.
      {"script-src 'unsafe-inline'", style, h, "script-src 'self' 'unsafe-inline' 'sha256-H'"},
      // Hashes never go to a directive left intact.
      {"script-src 'self'", script, h, "script-src 'self'"},
      // style-src stays as configured even beside hashes.
      {"style-src 'self'; script-src 'self'", style, h, "style-src 'self'; script-src 'self' 'sha256-H'"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(former_politique(c.configuree, c.intactes, c.globales, {}), c.attendu) << c.configuree;
}
