#pragma once
// The table of embedded front-end files, generated at build time (see manifest/generateur).
#include <cstddef>
#include <span>
#include <string_view>

namespace vm::embarques {

struct Entree {
  std::string_view cle;  // "/" + path in the front-end folder
  std::size_t debut;     // offset of the Brotli stream in donnees()
  std::size_t taille;    // stream length
};

struct EmpreintesPage {
  std::string_view cle;
  std::span<const std::string_view> empreintes;
};

std::span<const Entree> entrees();                 // sorted by key, byte order
std::span<const unsigned char> donnees();          // all streams, end to end
std::span<const std::string_view> empreintes_globales();
std::span<const EmpreintesPage> empreintes_par_page();  // sorted by key

}  // namespace vm::embarques
