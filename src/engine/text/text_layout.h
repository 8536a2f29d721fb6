#pragma once

#include "engine/text/fonts.h"
#include "engine/text/rich_text.h"

namespace engine {

/// The room a text is set in.
struct TextBox {
  Vec2 size{0};      ///< 0 leaves an axis unbounded.
  Vec2 align{0.5f};  ///< From (0, 0) for the bottom left to (1, 1) for the top right.
  Font font = Font::Bold;
  bool wrap = true;
  float minScale = 1;  ///< How far the text may shrink in order to fit.

  bool operator==(const TextBox&) const = default;
};

/// A text, set. Positions count from the bottom left of its box.
struct TextLayout {
  struct Glyph {
    GlyphId id;
    std::size_t letter = 0;
    Vec2 origin{0};
    float size = 0;
    std::optional<Color> color;
  };

  struct InlineSprite {
    std::string name;
    Rect rect;
  };

  struct Stroke {
    Rect rect;
    std::optional<Color> color;
  };

  /// Line by line, each from left to right.
  std::vector<Glyph> glyphs;
  std::vector<InlineSprite> sprites;
  std::vector<Stroke> strikes;
  Vec2 size{0};
  /// Where the next character would go, at half the height of its line.
  Vec2 end{0};
  float scale = 1;
  bool overflows = false;
};

/// Lines break at spaces; inside a word only when shrinking has not been enough. A paragraph takes the direction of
/// its first letter, and the lines of one that runs from right to left are flush right where others are flush left.
TextLayout LayOutText(const std::vector<Letter>& letters, const TextBox& box);

}  // namespace engine
