/*
 * Turns lines of text into placed glyphs and draws single glyphs as RGBA pictures, using FreeType
 * and raqm. Shape picks a face for each character and returns glyph ids with advances and offsets
 * as fractions of the font size; Draw takes such an id and a pixel size. Fonts are opened twice
 * because shaping relies on one fixed size while Draw changes the size of its own faces. Emoji are
 * scaled from ready-made colour pictures instead of being rendered from outlines.
 */
#include "engine/text/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_STROKER_H
#include <raqm.h>

#include <array>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

struct FontFile {
  const char* path;
  const char* package;
};

// Indexed by the value of Font, so the order must match that enum.
constexpr std::array<FontFile, 3> kFontFiles{{
    {"/usr/share/fonts/truetype/play/Play-Regular.ttf", "fonts-play"},
    {"/usr/share/fonts/truetype/play/Play-Bold.ttf", "fonts-play"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
}};

/// Optional: without it emoji come from the fallback, in one colour.
constexpr const char* kEmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

/// Text is shaped once at this size, unhinted, and scaled from there.
constexpr int kShapingPixels = 1024;
/// FreeType counts in 64ths of a pixel.
constexpr float kSubpixels = 64;

FT_F26Dot6 ToSubpixels(float pixels) { return std::lround(pixels * kSubpixels); }

GlyphPicture ToPicture(const FT_BitmapGlyphRec& glyph) {
  const int width = static_cast<int>(glyph.bitmap.width);
  const int height = static_cast<int>(glyph.bitmap.rows);
  // The offset leads from the glyph's origin to the picture's lower left corner, y up. A bitmap 10
  // wide and 12 high with left 1 and top 9 gives a 12 by 14 picture at (0, -4).
  GlyphPicture picture{{.width = width + 2, .height = height + 2}, Vec2(glyph.left - 1, glyph.top - height - 1)};
  Texture& texture = picture.texture;
  // All white; the loop writes alpha alone, so the clear border has the glyph's colour and
  // filtering across the edge does not darken it.
  texture.pixels.assign(texture.width * texture.height * 4, 255);
  for (int y = -1; y <= height; ++y) {
    for (int x = -1; x <= width; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < width && y < height;
      texture.pixels[((y + 1) * texture.width + x + 1) * 4 + 3] =
          inside ? glyph.bitmap.buffer[y * glyph.bitmap.pitch + x] : 0;
    }
  }
  return picture;
}

/// Scales a glyph's premultiplied BGRA picture to `scale` of its size, averaging the pixels that each one covers, into
/// straight RGBA with a clear pixel all round.
GlyphPicture ToColourPicture(const FT_GlyphSlotRec& slot, float scale) {
  const FT_Bitmap& bitmap = slot.bitmap;
  const int fromWidth = static_cast<int>(bitmap.width), fromHeight = static_cast<int>(bitmap.rows);
  const int width = std::max(1, static_cast<int>(std::lround(fromWidth * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(fromHeight * scale)));
  GlyphPicture picture{{.width = width + 2, .height = height + 2},
                       Vec2(slot.bitmap_left * scale - 1, (slot.bitmap_top - fromHeight) * scale - 1)};
  Texture& texture = picture.texture;
  texture.pixels.assign(texture.width * texture.height * 4, 0);
  const float step = 1 / scale;
  for (int y = 0; y < height; ++y) {
    // The source rows under row y: at scale 0.5 the step is 2, so row 3 averages rows 6 and 7.
    // When enlarging, top + 1 keeps at least one row in the range.
    const int top = static_cast<int>(y * step),
              bottom = std::clamp(static_cast<int>((y + 1) * step), top + 1, fromHeight);
    for (int x = 0; x < width; ++x) {
      const int left = static_cast<int>(x * step),
                right = std::clamp(static_cast<int>((x + 1) * step), left + 1, fromWidth);
      std::array<float, 4> sum{};
      for (int fromY = top; fromY < bottom; ++fromY) {
        const unsigned char* row = bitmap.buffer + fromY * bitmap.pitch;
        for (int fromX = left; fromX < right; ++fromX) {
          for (int channel = 0; channel < 4; ++channel) sum[channel] += row[fromX * 4 + channel];
        }
      }
      // Dividing a colour sum by the alpha sum undoes the premultiplication, and the number of
      // pixels cancels out. One opaque red pixel and one clear one give red 255 * 255 / 255 = 255
      // and alpha 255 / 2, rounded to 128. The cap at 255 keeps a colour sum above the alpha sum
      // from wrapping in the byte.
      const float alpha = sum[3];
      std::uint8_t* to = &texture.pixels[((y + 1) * texture.width + x + 1) * 4];
      if (alpha <= 0) continue;
      // Blue, green, red, alpha, with the colours already multiplied by the alpha.
      to[0] = static_cast<std::uint8_t>(std::lround(std::min(255.f, 255 * sum[2] / alpha)));
      to[1] = static_cast<std::uint8_t>(std::lround(std::min(255.f, 255 * sum[1] / alpha)));
      to[2] = static_cast<std::uint8_t>(std::lround(std::min(255.f, 255 * sum[0] / alpha)));
      to[3] = static_cast<std::uint8_t>(std::lround(alpha / static_cast<float>((bottom - top) * (right - left))));
    }
  }
  return picture;
}

}  // namespace

/// Faces go with their library.
struct Fonts::Faces {
  Faces() {
    if (FT_Init_FreeType(&library) != 0 || FT_Stroker_New(library, &stroker) != 0) throw std::bad_alloc();
  }

  ~Faces() {
    FT_Stroker_Done(stroker);
    FT_Done_FreeType(library);
  }

  FT_Face Open(const FontFile& file) const {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.path, 0, &face) != 0) {
      throw std::runtime_error(std::string("Cannot read the font ") + file.path + ": install " + file.package);
    }
    FT_Set_Pixel_Sizes(face, 0, kShapingPixels);
    return face;
  }

  FT_Face ForShaping(Font font) const {
    return font == Font::Emoji ? emojiShaping : shaping[static_cast<std::size_t>(font)];
  }

  /// A colour font comes in pictures of a few fixed sizes; the largest is taken.
  FT_Face OpenEmoji() const {
    FT_Face face = nullptr;
    if (FT_New_Face(library, kEmojiFile, 0, &face) != 0) return nullptr;
    if (!FT_HAS_COLOR(face) || face->num_fixed_sizes == 0 || FT_Select_Size(face, face->num_fixed_sizes - 1) != 0) {
      FT_Done_Face(face);
      return nullptr;
    }
    return face;
  }

  // Needs the emoji font to be open. The constructor opens emojiDrawing only if emojiShaping
  // opened, so a test of either is enough.
  float EmojiPixels() const { return static_cast<float>(emojiShaping->size->metrics.y_ppem); }

  FT_Library library = nullptr;
  FT_Stroker stroker = nullptr;
  std::array<FT_Face, kFontFiles.size()> shaping{};
  std::array<FT_Face, kFontFiles.size()> drawing{};
  FT_Face emojiShaping = nullptr;
  FT_Face emojiDrawing = nullptr;
};

Fonts::Fonts() : _faces(std::make_unique<Faces>()) {
  for (std::size_t i = 0; i < kFontFiles.size(); ++i) {
    _faces->shaping[i] = _faces->Open(kFontFiles[i]);
    _faces->drawing[i] = _faces->Open(kFontFiles[i]);
  }
  _faces->emojiShaping = _faces->OpenEmoji();
  _faces->emojiDrawing = _faces->emojiShaping ? _faces->OpenEmoji() : nullptr;
}

// Defined here because the unique_ptr needs the complete Faces to delete it.
Fonts::~Fonts() = default;

std::vector<ShapedGlyph> Fonts::Shape(std::u32string_view line, Font font, bool rightToLeft) const {
  if (line.empty()) return {};
  const FT_Face face = _faces->ForShaping(font);
  const std::vector<std::uint32_t> codes(line.begin(), line.end());
  const std::unique_ptr<raqm_t, decltype(&raqm_destroy)> shaper(raqm_create(), raqm_destroy);
  raqm_set_text(shaper.get(), codes.data(), codes.size());
  raqm_set_par_direction(shaper.get(), rightToLeft ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR);
  const FT_Face emoji = _faces->emojiShaping;
  // Each character gets its own face: the requested font if it has the glyph, else emoji, else the
  // fallback, which also takes characters that no face has.
  for (std::size_t i = 0; i < codes.size(); ++i) {
    FT_Face chosen = _faces->ForShaping(Font::Fallback);
    if (FT_Get_Char_Index(face, codes[i]) != 0) {
      chosen = face;
    } else if (emoji && FT_Get_Char_Index(emoji, codes[i]) != 0) {
      chosen = emoji;
    }
    raqm_set_freetype_face_range(shaper.get(), chosen, i, 1);
  }
  raqm_set_freetype_load_flags(shaper.get(), FT_LOAD_NO_HINTING);
  if (!raqm_layout(shaper.get())) return {};

  // Turns 64ths of a pixel at the shaping size into fractions of the font size: 32768 / (1024 *
  // 64) = 0.5.
  constexpr float kUnit = 1 / (kShapingPixels * kSubpixels);
  std::size_t count = 0;
  const raqm_glyph_t* first = raqm_get_glyphs(shaper.get(), &count);
  std::vector<ShapedGlyph> glyphs;
  for (const raqm_glyph_t* glyph = first; glyph != first + count; ++glyph) {
    const bool isEmoji = emoji && glyph->ftface == emoji;
    // Emoji are shaped at the size of their pictures, so they need their own divisor to come out
    // in the same unit.
    const float unit = isEmoji ? 1 / (_faces->EmojiPixels() * kSubpixels) : kUnit;
    // The cluster is an index into the line; a ligature of characters 4 and 5 reports 4.
    glyphs.push_back({.id = {isEmoji                 ? Font::Emoji
                             : glyph->ftface == face ? font
                                                     : Font::Fallback,
                             glyph->index},
                      .character = glyph->cluster,
                      .advance = static_cast<float>(glyph->x_advance) * unit,
                      .offset = Vec2(glyph->x_offset, glyph->y_offset) * unit});
  }
  return glyphs;
}

GlyphPicture Fonts::Draw(GlyphId id, float pixelSize, float outline) const {
  if (id.font == Font::Emoji) {
    const FT_Face emoji = _faces->emojiDrawing;
    // A colour picture has no contour to stroke, so an outlined emoji comes back empty.
    if (!emoji || outline > 0 || FT_Load_Glyph(emoji, id.index, FT_LOAD_COLOR) != 0) return {};
    if (emoji->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || emoji->glyph->bitmap.width == 0) return {};
    return ToColourPicture(*emoji->glyph, pixelSize / _faces->EmojiPixels());
  }
  const FT_Face face = _faces->drawing[static_cast<std::size_t>(id.font)];
  // Allows fractional sizes, 18.5 pixels being 1184; with resolution 0 FreeType assumes 72 dpi,
  // where a point is a pixel.
  FT_Set_Char_Size(face, 0, ToSubpixels(pixelSize), 0, 0);
  FT_Glyph glyph = nullptr;
  if (FT_Load_Glyph(face, id.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
  // A space has no points and ends here with an empty picture.
  if (face->glyph->outline.n_points == 0 || FT_Get_Glyph(face->glyph, &glyph) != 0) return {};

  if (outline > 0) {
    FT_Stroker_Set(_faces->stroker, ToSubpixels(outline), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // The outer border replaces the glyph: a filled shape grown by the outline's width on each
    // side, not a ring.
    FT_Glyph_StrokeBorder(&glyph, _faces->stroker, /*inside=*/false, /*destroy=*/true);
  }
  GlyphPicture picture;
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/true) == 0) {
    picture = ToPicture(*reinterpret_cast<FT_BitmapGlyph>(glyph));
  }
  // Frees the bitmap glyph, or the outline glyph if rendering failed.
  FT_Done_Glyph(glyph);
  return picture;
}

}  // namespace engine
