/*
 * Decodes base64 four characters at a time through a reverse table built at compile time, and
 * throws at the first fault, so no partial result is returned. Each block yields three bytes, less
 * one for each '=' in the last block.
 */
#include "reglages/base64.hpp"

#include <array>

namespace vm::reglages {

namespace {

constexpr std::array<signed char, 256> table_inverse() {
  std::array<signed char, 256> t{};
  // -1 marks the bytes outside the alphabet, '=' included; zero would not do, as it is the value
  // of 'A'.
  for (auto& v : t) v = -1;
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i)
    t[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
  return t;
}

constexpr auto INVERSE = table_inverse();

}  // namespace

std::string decoder_base64(std::string_view texte) {
  if (texte.size() % 4 != 0)
    throw ErreurBase64("base64 invalide : la longueur " + std::to_string(texte.size()) +
                       " n'est pas un multiple de 4");
  std::string octets;
  octets.reserve(texte.size() / 4 * 3);
  for (std::size_t bloc = 0; bloc < texte.size(); bloc += 4) {
    const bool dernier = bloc + 4 == texte.size();
    int valeurs[4];
    int remplissage = 0;
    for (int i = 0; i < 4; ++i) {
      const std::size_t pos = bloc + static_cast<std::size_t>(i);
      const unsigned char c = static_cast<unsigned char>(texte[pos]);
      if (c == '=' && dernier && i >= 2) {
        ++remplissage;
        valeurs[i] = 0;
        continue;
      }
      // After one '=' only another may follow, so "TQ=A" is refused at position 3.
      if (remplissage > 0 || INVERSE[c] < 0)
        throw ErreurBase64("base64 invalide : caractère inattendu à la position " +
                           std::to_string(pos));
      valeurs[i] = INVERSE[c];
    }
    // "TQ==" gives 19 and 16, so n is 0x4D0000 and the one byte kept is 'M'; "TR==" gives
    // 0x4D1000, whose low 16 bits are not zero, and is refused.
    const unsigned n = (static_cast<unsigned>(valeurs[0]) << 18) |
                       (static_cast<unsigned>(valeurs[1]) << 12) |
                       (static_cast<unsigned>(valeurs[2]) << 6) | static_cast<unsigned>(valeurs[3]);
    // Bits under the padding must be zero, or two texts would decode to the same bytes.
    if ((remplissage == 1 && (n & 0xFF) != 0) || (remplissage == 2 && (n & 0xFFFF) != 0))
      throw ErreurBase64("base64 invalide : remplissage incorrect");
    octets.push_back(static_cast<char>((n >> 16) & 0xFF));
    if (remplissage < 2) octets.push_back(static_cast<char>((n >> 8) & 0xFF));
    if (remplissage < 1) octets.push_back(static_cast<char>(n & 0xFF));
  }
  return octets;
}

}  // namespace vm::reglages
