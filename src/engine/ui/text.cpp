/*
 * Lays text out on demand and paints the result. LaidOut keeps each layout beside the inputs it
 * was made from and remakes it only when one of them differs. Painting and Overflows share one
 * slot and Measure has another: their boxes differ, so with a single slot they would keep throwing
 * out each other's layout.
 */
#include "engine/ui/text.h"

#include "engine/engine.h"
#include "engine/text/text_layout.h"
#include "engine/ui/painter.h"

namespace engine {
namespace {

/// Larger letters are magnified, and smaller ones left out.
constexpr float kLargestPixelSize = 256;
constexpr float kSmallestPixelSize = 2;
// Keeps the smallest scale above zero when a text's own limit is 0.
constexpr float kSmallestShrink = 0.05f;
/// Fractions of the font size.
constexpr Vec2 kCaretSize{0.08f, 1};

std::vector<Letter> LettersOf(const Text& text) {
  return (text.rich ? ParseRichText : ParsePlainText)(text.text, text.fontSize);
}

/// `outline` and `drop` are fractions of the font size.
void PaintGlyph(Painter& painter, const TextLayout::Glyph& glyph, Vec2 corner, Color color, float outline, float drop) {
  // At a density of 2, a size of 40 is drawn with 80 pixels and a unit of 0.5 below. A size of 200
  // would need 400, so it is drawn with 256 and magnified.
  const float pixelSize = std::min(glyph.size * painter.Density(), kLargestPixelSize);
  if (pixelSize < kSmallestPixelSize) return;
  const Region& region = PerRun<Atlas>().Glyph(glyph.id, pixelSize, outline * pixelSize);
  if (!region.texture) return;

  Vec2 origin = corner + glyph.origin;
  // Only the height is snapped, so the spacing between letters stays as laid out. The drop is
  // subtracted because y points up.
  origin.y = painter.Snap(origin).y - drop * glyph.size;
  const float unit = glyph.size / pixelSize;
  painter.Quad(region, {origin + region.pixels.min * unit, origin + region.pixels.max * unit}, color);
}

}  // namespace

/// A layout, and what it was made from.
struct Text::Cached {
  std::string text;
  float fontSize;
  bool rich;
  TextBox box;
  TextLayout layout;
};

REGISTER_COMPONENT(Text);

void TextEffect::Describe(Fields& fields) {
  fields("Outline", outline);
  fields("Shadow", shadow);
  fields("OutlineColor", outlineColor);
}

void Text::Describe(Fields& fields) {
  Graphic::Describe(fields);
  effect.Describe(fields);
  fields("Text", text);
  fields("Size", fontSize);
  fields("Shrink", shrink);
  fields("Align", align);
  fields("Wrap", wrap);
  fields("Bold", bold);
  fields("Rich", rich);
}

void Text::Paint(Painter& painter, Rect rect) const {
  const TextLayout& layout = LaidOut(_shown, rect.Size(), shrink);
  // A letter's own colour still fades with the text: 0.5 on 0.5 gives 0.25.
  const auto tint = [this](const std::optional<Color>& own) { return own ? own->WithAlpha(own->a * color.a) : color; };
  // The layout counts from the rectangle's lower corner, not from the object's origin.
  const auto placed = [&rect](Rect inner) { return Rect{inner.min + rect.min, inner.max + rect.min}; };
  const auto paintBacking = [&](float drop) {
    for (const auto& glyph : layout.glyphs) {
      PaintGlyph(painter, glyph, rect.min, tint(effect.outlineColor), effect.outline, drop);
    }
  };

  // The backing of the whole text comes before the first face, or a letter's outline would cover
  // its neighbour. The shadow goes first, beneath the outline, and is as wide as the outline makes
  // it.
  if (effect.shadow > 0) paintBacking(effect.shadow);
  if (effect.outline > 0) paintBacking(0);
  for (const auto& glyph : layout.glyphs) {
    // An emoji keeps its own colours, and takes only the text's transparency.
    const Color color = tint(glyph.color);
    PaintGlyph(painter, glyph, rect.min, glyph.id.font == Font::Emoji ? kWhite.WithAlpha(color.a) : color, 0, 0);
  }
  for (const auto& [name, area] : layout.sprites) {
    // The picture is asked for at the height in pixels that it will cover.
    const Region region = PerRun<Atlas>().Picture(Sprite::Load(name), area.Size().y * painter.Density());
    if (region.texture) painter.Quad(region, placed(area), tint(kWhite));
  }
  for (const auto& strike : layout.strikes) painter.Quad({}, placed(strike.rect), tint(strike.color));
  if (caret) {
    // At a font size of 40 and a scale of 1 the bar is 3.2 wide and 40 high, centred on the end of
    // the text.
    const Vec2 half = kCaretSize * fontSize * layout.scale / 2.f;
    painter.Quad({}, placed({layout.end - half, layout.end + half}), color);
  }
}

// A smallest scale of 1 rules out shrinking, so this is the full size.
Vec2 Text::Measure(float maxWidth) const { return LaidOut(_measured, {maxWidth, 0}, 1).size; }

bool Text::Overflows() const { return !text.empty() && LaidOut(_shown, RectOf(*object).Size(), shrink).overflows; }

std::string Text::PlainText() const {
  std::u32string codes;
  for (const Letter& letter : LettersOf(*this)) {
    // A sprite's letter stands for a picture and has no character to give.
    if (letter.code != Letter::kSprite) codes += letter.code;
  }
  return EncodeUtf8(codes);
}

// The reference holds until a later call with the same slot replaces the layout.
const TextLayout& Text::LaidOut(std::shared_ptr<Cached>& cache, Vec2 size, float minScale) const {
  const TextBox box{size, AlignPoint(align), bold ? Font::Bold : Font::Regular, wrap,
                    std::max(minScale, kSmallestShrink)};
  // Whatever the layout depends on has to be compared here, or a change to it would not show. The
  // text's colour and effect are left out because Paint applies them afterwards.
  if (!cache || cache->text != text || cache->fontSize != fontSize || cache->rich != rich || cache->box != box) {
    cache = std::make_shared<Cached>(Cached{text, fontSize, rich, box, LayOutText(LettersOf(*this), box)});
  }
  return cache->layout;
}

}  // namespace engine
