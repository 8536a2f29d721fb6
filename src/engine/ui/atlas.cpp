#include "engine/ui/atlas.h"

#include <bit>
#include <cstring>

#include "engine/engine.h"

namespace engine {
namespace {

constexpr int kPageSize = 1024;
constexpr int kLargestPacked = 320;
constexpr float kLargestPicture = 1536;
/// Beyond this height and twice its own, a picture is magnified: drawing it larger would stall a frame.
constexpr float kLargePicture = 512;
constexpr std::size_t kBudgetBytes = 96 << 20;
/// Glyph sizes and outlines are told apart to this fraction of a pixel.
constexpr float kSteps = 4;

/// Exact for small pictures, where a pixel shows; in ever wider steps above, so that few sizes are drawn.
int RoundHeight(float pixels) {
  const auto height = static_cast<unsigned>(std::clamp(std::round(pixels), 2.f, kLargestPicture));
  const unsigned step = height <= 128 ? 1 : std::bit_floor(height) / 8;
  return static_cast<int>((height + step - 1) / step * step);
}

}  // namespace

const Region& Atlas::Glyph(GlyphId glyph, float pixelSize, float outline) {
  const int size = RoundToInt(pixelSize * kSteps);
  const int growth = CeilToInt(outline * kSteps);
  const auto [entry, isNew] = _glyphs.try_emplace({glyph, size, growth});
  if (isNew) {
    const GlyphPicture picture = PerRun<Fonts>().Draw(glyph, size / kSteps, growth / kSteps);
    if (picture.texture.width > 0) entry->second = Pack(picture.texture);
    entry->second.pixels = {picture.bottomLeft,
                            picture.bottomLeft + Vec2(picture.texture.width, picture.texture.height)};
  }
  return entry->second;
}

Region Atlas::Picture(const Sprite& sprite, float pixelHeight) {
  if (!sprite.IsScalable()) return {sprite.Render(0)};
  const int height = RoundHeight(std::min(pixelHeight, std::max(kLargePicture, 2 * sprite.NativeSize().y)));
  const auto [entry, isNew] = _pictures.try_emplace({sprite.Name(), height});
  if (const auto picture = isNew ? sprite.Render(height) : nullptr) {
    const bool small = std::max(picture->width, picture->height) <= kLargestPacked;
    entry->second = small ? Pack(*picture) : Region{picture};
    if (!small) _bytes += picture->pixels.size();
  }
  return entry->second;
}

void Atlas::Trim() {
  if (_bytes > kBudgetBytes) *this = Atlas();
}

/// The picture's edge is repeated once around it, so that filtering takes nothing from its neighbours.
Region Atlas::Pack(const Texture& picture) {
  const glm::ivec2 size{picture.width, picture.height};
  const glm::ivec2 padded = size + 2;
  if (std::max(padded.x, padded.y) > kPageSize) return {};
  if (_cursor.x + padded.x > kPageSize) _cursor = {0, _cursor.y + std::exchange(_rowHeight, 0)};
  if (!_page || _cursor.y + padded.y > kPageSize) {
    _page =
        std::make_shared<Texture>(Texture{kPageSize, kPageSize, std::vector<std::uint8_t>(kPageSize * kPageSize * 4)});
    _bytes += _page->pixels.size();
    _cursor = {0, 0};
    _rowHeight = 0;
  }

  for (int y = 0; y < padded.y; ++y) {
    const std::uint8_t* from = &picture.pixels[std::clamp(y - 1, 0, size.y - 1) * size.x * 4];
    std::uint8_t* to = &_page->pixels[((_cursor.y + y) * kPageSize + _cursor.x) * 4];
    std::memcpy(to, from, 4);
    std::memcpy(to + 4, from, size.x * 4);
    std::memcpy(to + (size.x + 1) * 4, from + (size.x - 1) * 4, 4);
  }
  _page->patches.emplace_back(_cursor, padded);
  ++_page->version;

  const Vec2 topLeft = _cursor + 1;
  _cursor.x += padded.x;
  _rowHeight = std::max(_rowHeight, padded.y);
  constexpr float kTexel = 1.f / kPageSize;
  return {_page, (topLeft + Vec2(0, size.y)) * kTexel, (topLeft + Vec2(size.x, 0)) * kTexel};
}

}  // namespace engine
