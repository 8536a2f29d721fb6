#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace engine {

/// Each byte that is not valid UTF-8 becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

/// The characters as a reader sees them, each a piece of `text`, in order: a letter with its accents, a flag, an emoji
/// with its skin tone or joined to others, a syllable of jamo. A byte that is not valid UTF-8 is a character alone.
std::vector<std::string_view> Graphemes(std::string_view text);

/// One character with the style that the tags before it have set.
struct Letter {
  static constexpr char32_t kSprite = U'\uFFFC';

  char32_t code = 0;
  float size = 0;
  std::optional<Color> color;
  bool struck = false;
  std::string sprite;  ///< The name or number of an inline sprite, whose code is kSprite.
};

/// Reads <sprite=N>, <sprite name=x>, <size=N>, <size=+N>, <color=#rrggbb[aa]>, <s>, their closing tags, and <br>.
/// Tags may stay unclosed. Anything else, such as an unfinished tag, is text.
std::vector<Letter> ParseRichText(std::string_view text, float size);
std::vector<Letter> ParsePlainText(std::string_view text, float size);

}  // namespace engine
