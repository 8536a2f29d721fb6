#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

struct Utf8Character {
  char32_t code;
  /// In bytes, 1 to 4.
  std::size_t length;
};

/// The character that a text which is not empty starts with; none when its first byte starts no character: a stray
/// or cut sequence, an overlong one, a surrogate or a code beyond U+10FFFF.
std::optional<Utf8Character> FirstUtf8Character(std::string_view text);

}  // namespace platform
