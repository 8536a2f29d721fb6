#include "engine/ui/atlas.h"

#include <bit>
#include <cstring>

#include "engine/base/memory.h"
#include "engine/engine.h"

namespace engine {
namespace {

constexpr int kLargestPacked = 320;
constexpr float kLargestPicture = 1536;
/// Beyond this height and twice its own, a picture is magnified: drawing it larger would stall a frame.
constexpr float kLargePicture = 512;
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
  entry->second.drawn = _frame;
  if (isNew) {
    const GlyphPicture picture = PerRun<Fonts>().Draw(glyph, size / kSteps, growth / kSteps);
    const Texture& texture = picture.texture;
    if (texture.width > 0) Pack(entry->second, texture.pixels.data(), {texture.width, texture.height}, texture.width);
    entry->second.region.pixels = {picture.bottomLeft, picture.bottomLeft + Vec2(texture.width, texture.height)};
  }
  return entry->second.region;
}

Region Atlas::Picture(const Sprite& sprite, float pixelHeight) {
  if (!sprite.IsScalable()) {
    if (sprite.Name().empty()) return {sprite.Render(0)};
    // Counted like the rest, so that the renderer's copy of it goes once it is no longer drawn.
    Entry& entry = _pictures[{sprite.Name(), 0}];
    entry.drawn = _frame;
    entry.region = {sprite.Render(0)};
    return entry.region;
  }
  const int height = RoundHeight(std::min(pixelHeight, std::max(kLargePicture, 2 * sprite.NativeSize().y)));
  const auto [entry, isNew] = _pictures.try_emplace({sprite.Name(), height});
  entry->second.drawn = _frame;
  if (const auto picture = isNew ? sprite.Render(height) : nullptr) {
    if (std::max(picture->width, picture->height) <= kLargestPacked) {
      Pack(entry->second, picture->pixels.data(), {picture->width, picture->height}, picture->width);
    } else {
      entry->second.region = {picture};
    }
  }
  return entry->second.region;
}

void Atlas::Trim() {
  if (++_frame % kUnusedFrames != 0) return;
  const auto unused = [&](const auto& item) { return item.second.drawn < _frame - kUnusedFrames; };
  std::size_t dropped = std::erase_if(_glyphs, unused);
  dropped += std::erase_if(_pictures, [&](const auto& item) {
    if (!unused(item)) return false;
    // A picture kept elsewhere as well, such as a portrait, which is dear to draw, keeps its pixels there; the
    // renderer's copy goes, and is made again if it shows again.
    if (item.second.packed[2] == 0 && item.second.region.texture) item.second.region.texture->uploaded.reset();
    return true;
  });
  if (dropped == 0) return;

  // Rows leave gaps, so a page is counted only when what is in use would fit in fewer by a good margin.
  constexpr std::int64_t kPageArea = std::int64_t{kPageSize} * kPageSize;
  std::int64_t area = 0;
  const auto add = [&](const auto& item) { area += std::int64_t{item.second.packed[2]} * item.second.packed[3]; };
  std::ranges::for_each(_glyphs, add);
  std::ranges::for_each(_pictures, add);
  if (_pages.size() > 1 && area * 5 / 4 <= static_cast<std::int64_t>(_pages.size() - 1) * kPageArea) Repack();
  ReturnFreedMemory();
}

std::size_t Atlas::Bytes() const {
  std::size_t bytes = 0;
  for (const auto& page : _pages) bytes += page->pixels.size();
  for (const auto& [key, entry] : _pictures) {
    if (entry.packed[2] == 0 && entry.region.texture) bytes += entry.region.texture->pixels.size();
  }
  return bytes;
}

/// The picture's edge is repeated once around it, so that filtering takes nothing from its neighbours. `stride` is in
/// pixels.
void Atlas::Pack(Entry& entry, const std::uint8_t* pixels, glm::ivec2 size, int stride) {
  const glm::ivec2 padded = size + 2;
  if (std::max(padded.x, padded.y) > kPageSize) return;
  if (_cursor.x + padded.x > kPageSize) _cursor = {0, _cursor.y + std::exchange(_rowHeight, 0)};
  if (_pages.empty() || _cursor.y + padded.y > kPageSize) {
    _pages.push_back(
        std::make_shared<Texture>(Texture{kPageSize, kPageSize, std::vector<std::uint8_t>(kPageSize * kPageSize * 4)}));
    _cursor = {0, 0};
    _rowHeight = 0;
  }

  Texture& page = *_pages.back();
  for (int y = 0; y < padded.y; ++y) {
    const std::uint8_t* from = pixels + std::ptrdiff_t{std::clamp(y - 1, 0, size.y - 1)} * stride * 4;
    std::uint8_t* to = &page.pixels[((_cursor.y + y) * kPageSize + _cursor.x) * 4];
    std::memcpy(to, from, 4);
    std::memcpy(to + 4, from, size.x * 4);
    std::memcpy(to + (size.x + 1) * 4, from + (size.x - 1) * 4, 4);
  }
  page.patches.emplace_back(_cursor, padded);
  ++page.version;

  entry.packed = {_cursor, padded};
  const Vec2 topLeft = _cursor + 1;
  _cursor.x += padded.x;
  _rowHeight = std::max(_rowHeight, padded.y);
  constexpr float kTexel = 1.f / kPageSize;
  entry.region.texture = _pages.back();
  entry.region.bottomLeftUv = (topLeft + Vec2(0, size.y)) * kTexel;
  entry.region.topRightUv = (topLeft + Vec2(size.x, 0)) * kTexel;
}

/// Copies what is packed onto new pages, tallest first, and lets the old ones go. Each new page is uploaded whole.
void Atlas::Repack() {
  std::vector<Entry*> packed;
  for (auto& [key, entry] : _glyphs) {
    if (entry.packed[2] > 0) packed.push_back(&entry);
  }
  for (auto& [key, entry] : _pictures) {
    if (entry.packed[2] > 0) packed.push_back(&entry);
  }
  std::ranges::stable_sort(packed, std::greater(), [](const Entry* entry) { return entry->packed[3]; });

  const std::vector<std::shared_ptr<Texture>> old = std::exchange(_pages, {});
  _cursor = {0, 0};
  _rowHeight = 0;
  for (Entry* entry : packed) {
    const std::shared_ptr<const Texture> from = entry->region.texture;
    const glm::ivec4 at = entry->packed;
    Pack(*entry, &from->pixels[((at[1] + 1) * kPageSize + at[0] + 1) * 4], glm::ivec2(at[2], at[3]) - 2, kPageSize);
  }
  for (const std::shared_ptr<Texture>& page : _pages) {
    int used = 0;
    for (const glm::ivec4 patch : page->patches) used = std::max(used, patch[1] + patch[3]);
    page->patches = {{0, 0, kPageSize, used}};
    page->version = 1;
  }
}

}  // namespace engine
