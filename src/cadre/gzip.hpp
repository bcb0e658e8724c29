#pragma once
// Gzip through GIO's zlib converters: the files handed to pages travel compressed, an
// exercise's XML shrinking many times, and the page inflates them with its native
// DecompressionStream.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace vm::cadre {

// The fastest level: the time saved is in the transfer, not in the last percent of size.
std::string compresser_gzip(std::string_view octets);

// The bytes of a gzip stream; throws std::runtime_error on a damaged one, and
// std::length_error once they would pass `limite` bytes.
std::string decompresser_gzip(std::string_view gzip,
                              std::size_t limite = std::numeric_limits<std::size_t>::max());

}  // namespace vm::cadre
