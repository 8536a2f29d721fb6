#pragma once

#include <map>
#include <tuple>

#include "engine/text/fonts.h"
#include "engine/ui/sprite.h"

namespace engine {

/// A picture within a texture.
struct Region {
  std::shared_ptr<const Texture> texture;  ///< Null when there is nothing to draw.
  Vec2 bottomLeftUv{0, 1};
  Vec2 topRightUv{1, 0};
  Rect pixels;  ///< For a glyph, around its origin.

  /// From (0, 0) at its bottom left to (1, 1) at its top right.
  Vec2 Uv(Vec2 fraction) const { return glm::mix(bottomLeftUv, topRightUv, fraction); }
};

/// Glyphs and sprites, drawn at the sizes they are shown at and packed together so that a panel takes few batches.
class Atlas {
 public:
  const Region& Glyph(GlyphId glyph, float pixelSize, float outline);
  Region Picture(const Sprite& sprite, float pixelHeight);

  /// Starts afresh once much has piled up, as it does while the window is resized. Call it between frames.
  void Trim();

 private:
  Region Pack(const Texture& picture);

  std::map<std::tuple<GlyphId, int, int>, Region> _glyphs;
  std::map<std::pair<std::string, int>, Region> _pictures;
  std::shared_ptr<Texture> _page;
  glm::ivec2 _cursor{0};
  int _rowHeight = 0;
  std::size_t _bytes = 0;
};

}  // namespace engine
