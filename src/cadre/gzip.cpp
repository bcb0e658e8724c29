/*
 * Runs a whole input held in memory through a GIO converter and returns the whole output.
 * Compression and decompression share one loop and differ in the converter, the first buffer size
 * and the limit, which only decompression sets.
 */
#include "cadre/gzip.hpp"

#include <gio/gio.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "cadre/gobjet.hpp"

namespace vm::cadre {

namespace {

// Runs the converter over the whole input, growing the output as it fills, up to `limite`.
std::string convertir(GConverter* c, std::string_view entree, std::size_t depart,
                      std::size_t limite = std::numeric_limits<std::size_t>::max()) {
  std::string sortie(std::max<std::size_t>(depart, 64), '\0');
  // Never held past the limit by more than the last step's margin.
  auto grandir = [&] {
    // A buffer already past the limit has had its margin, so the output is too large. With a limit
    // of 100, a 100-byte buffer grows to min(200, 164) = 164, and the next call throws.
    if (sortie.size() > limite) throw std::length_error("contenu trop volumineux");
    // The test keeps limit + 64 from wrapping around when the limit is near the largest size_t.
    const std::size_t plafond = limite > std::numeric_limits<std::size_t>::max() - 64 ? limite : limite + 64;
    sortie.resize(std::min(sortie.size() * 2, plafond));
  };
  std::size_t lu_total = 0, ecrit_total = 0;
  for (;;) {
    if (sortie.size() - ecrit_total < 64) grandir();
    gsize lu = 0, ecrit = 0;
    GError* e = nullptr;
    GConverterResult r = g_converter_convert(c, entree.data() + lu_total, entree.size() - lu_total,
                                             sortie.data() + ecrit_total, sortie.size() - ecrit_total,
                                             G_CONVERTER_INPUT_AT_END, &lu, &ecrit, &e);
    if (r == G_CONVERTER_ERROR) {
      const bool place = g_error_matches(e, G_IO_ERROR, G_IO_ERROR_NO_SPACE);
      std::string texte = e->message;
      g_error_free(e);
      if (!place) throw std::runtime_error(texte);
      // Lack of room is no failure: the totals have not moved, so the same input is tried again
      // with a larger buffer.
      grandir();
      continue;
    }
    lu_total += lu;
    ecrit_total += ecrit;
    if (ecrit_total > limite) throw std::length_error("contenu trop volumineux");
    if (r == G_CONVERTER_FINISHED) break;
    if (lu == 0 && ecrit == 0) grandir();
  }
  // Cuts off the unused zero bytes at the end.
  sortie.resize(ecrit_total);
  return sortie;
}

}  // namespace

std::string compresser_gzip(std::string_view octets) {
  auto c = Ref<GZlibCompressor>::prendre(g_zlib_compressor_new(G_ZLIB_COMPRESSOR_FORMAT_GZIP, 1));
  return convertir(G_CONVERTER(c.get()), octets, octets.size() / 4 + 1024);
}

std::string decompresser_gzip(std::string_view gzip, std::size_t limite) {
  auto c = Ref<GZlibDecompressor>::prendre(g_zlib_decompressor_new(G_ZLIB_COMPRESSOR_FORMAT_GZIP));
  // The first guess is held to the limit too: 500 bytes with a limit of 1000 start at 1000, not
  // 3024.
  return convertir(G_CONVERTER(c.get()), gzip, std::min(gzip.size() * 4 + 1024, limite), limite);
}

}  // namespace vm::cadre
