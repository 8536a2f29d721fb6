/*
 * Decodes one UTF-8 sequence, taking its length from the leading one bits of the first byte.
 */
#include "platform/utf8.h"

#include <bit>

namespace platform {

std::optional<Utf8Character> FirstUtf8Character(std::string_view text) {
  constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  const auto lead = static_cast<unsigned char>(text.front());
  const auto length = static_cast<std::size_t>(std::countl_one(lead));
  if (length == 0) return Utf8Character{lead, 1};
  if (length == 1 || length > 4 || text.size() < length) return std::nullopt;

  // Clears the length bits: 0xE2 has length 3, and the mask 0x1F leaves 2.
  char32_t code = lead & (0xFFu >> length);
  for (const char byte : text.substr(1, length - 1)) {
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    code = code << 6 | (byte & 0x3F);
  }
  // The bytes C0 80 decode to 0, below the 0x80 that two bytes must reach.
  if (code < kSmallestOfLength[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return Utf8Character{code, length};
}

}  // namespace platform
