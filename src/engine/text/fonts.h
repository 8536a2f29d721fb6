#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

/// Emoji come in colour from the system's colour emoji font, where it is installed; without it, the fallback draws
/// them.
enum class Font : std::uint8_t { Regular, Bold, Fallback, Emoji };

struct GlyphId {
  Font font = Font::Regular;
  std::uint32_t index = 0;

  auto operator<=>(const GlyphId&) const = default;
};

/// Lengths are fractions of the font size.
struct ShapedGlyph {
  GlyphId id;
  std::size_t character = 0;  ///< The first character that it stands for.
  float advance = 0;
  Vec2 offset{0};
};

/// White, with the glyph's shape as its alpha and a clear pixel all round; an emoji in its own colours.
struct GlyphPicture {
  Texture texture;
  Vec2 bottomLeft{0};  ///< In pixels from the glyph's origin.
};

/// The game's typefaces, from the system's font packages. Use PerRun<Fonts>(), which throws when one is missing.
class Fonts {
 public:
  Fonts();
  ~Fonts();

  /// Joins and orders one line. The glyphs run from left to right. What `font` lacks comes from the fallback.
  std::vector<ShapedGlyph> Shape(std::u32string_view line, Font font, bool rightToLeft) const;
  /// `outline` grows the shape by that many pixels on every side. An emoji has no outline, and so draws nothing then.
  GlyphPicture Draw(GlyphId glyph, float pixelSize, float outline) const;

 private:
  struct Faces;
  std::unique_ptr<Faces> _faces;
};

}  // namespace engine
