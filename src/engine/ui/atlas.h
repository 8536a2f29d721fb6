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
/// What no frame has drawn for a while is let go, as is what a closed panel alone showed.
class Atlas {
 public:
  const Region& Glyph(GlyphId glyph, float pixelSize, float outline);
  Region Picture(const Sprite& sprite, float pixelHeight);

  /// Call it once before each frame's interface is drawn. Drops what the last frames did not draw, and once that
  /// leaves a page's worth unused, packs the rest anew into fewer pages.
  void Trim();
  /// Of its pages, and of the pictures too large to pack.
  std::size_t Bytes() const;

  static constexpr int kPageSize = 1024;
  /// The frames after which what they did not draw is let go.
  static constexpr int kUnusedFrames = 45;

 private:
  struct Entry {
    Region region;
    std::int64_t drawn = 0;
    glm::ivec4 packed{0};  ///< Where it lies on its page, with its repeated edge; empty for a picture of its own.
  };

  void Pack(Entry& entry, const std::uint8_t* pixels, glm::ivec2 size, int stride);
  void Repack();

  std::map<std::tuple<GlyphId, int, int>, Entry> _glyphs;
  std::map<std::pair<std::string, int>, Entry> _pictures;
  std::vector<std::shared_ptr<Texture>> _pages;
  glm::ivec2 _cursor{0};
  int _rowHeight = 0;
  std::int64_t _frame = 0;
};

}  // namespace engine
