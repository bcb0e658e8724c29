#pragma once
// Strict decoding of the standard base64 alphabet with padding required: the settings
// commands must refuse a malformed text before writing or asking anything.
#include <stdexcept>
#include <string>
#include <string_view>

namespace vm::reglages {

struct ErreurBase64 : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The decoded bytes; "" decodes to no bytes. Throws ErreurBase64 with a French text.
std::string decoder_base64(std::string_view texte);

}  // namespace vm::reglages
