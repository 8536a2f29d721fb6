/*
 * Sets styled letters into lines inside a box and gives back glyphs, sprites and strikes with
 * their positions. The Typesetter first splits the letters at line feeds into paragraphs and
 * measures their characters. Set then breaks lines, shrinks until they fit or the smallest scale
 * is reached, and places them from the top down. Widths stay unscaled throughout, so they hold for
 * each try; the scale goes into the room that the box offers and into the final positions.
 */
#include "engine/text/text_layout.h"

#include <numeric>

#include "engine/engine.h"

namespace engine {
namespace {

// Fractions of the font size.
constexpr float kLineHeight = 1.2f;
constexpr float kBaselineBelowMiddle = 0.33f;
constexpr float kSpriteSize = 1.1f;
constexpr float kSpriteAdvance = 1.25f;
constexpr float kStrikeHeight = 0.27f;
constexpr float kStrikeThickness = 0.08f;

constexpr float kShrinkStep = 0.95f;
/// Keeps a box that was sized by measuring a text from being too small by a rounding error.
constexpr float kTolerance = 1.001f;

bool IsRightToLeft(char32_t code) {
  // These digits do not settle a direction, so a paragraph that opens with them goes by its first
  // letter.
  const bool digit = code >= 0x660 && code <= 0x66C;
  return (code >= 0x590 && code <= 0x8FF && !digit) || code == U'\u200F' || (code >= 0xFB1D && code <= 0xFEFC);
}

bool IsLeftToRight(char32_t code) {
  // Setting bit 0x20 folds 'A' to 'Z' onto 'a' to 'z'. A paragraph with no code from either range
  // counts as left to right.
  return ((code | 0x20) >= 'a' && (code | 0x20) <= 'z') || (code >= 0xC0 && code < 0x590);
}

/// The letters from `begin` up to `end`.
struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool rightToLeft = false;
};

/// Works at the letters' own sizes: shrinking the text is growing the box.
class Typesetter {
 public:
  Typesetter(const std::vector<Letter>& letters, const TextBox& box)
      : _letters(letters), _box(box), _widths(letters.size()) {
    for (const Letter& letter : letters) _codes += letter.code;
    // Also runs with `begin` equal to the size, so an empty text, or one that ends in a line feed,
    // gets an empty last paragraph. Fits relies on there being a first line.
    for (std::size_t begin = 0; begin <= _codes.size();) {
      const std::size_t end = std::min(_codes.find('\n', begin), _codes.size());
      AddParagraph(begin, end);
      begin = end + 1;
    }
  }

  TextLayout Set() {
    BreakLines(/*splitWords=*/false);
    while (!Fits() && _layout.scale > _box.minScale) {
      // With a minScale of 0.9 the tries are 1, 0.95, 0.9025 and 0.9.
      _layout.scale = std::max(_layout.scale * kShrinkStep, _box.minScale);
      BreakLines(/*splitWords=*/false);
    }
    // Tells whether whole words failed to fit, and stays true even if splitting them then makes
    // the text fit.
    _layout.overflows = !Fits();
    if (_layout.overflows) BreakLines(/*splitWords=*/true);

    _layout.size = _extent * _layout.scale;
    // An unbounded axis counts as 0 here: a text 40 wide with an align of 0.5 starts at -20,
    // centred on the origin.
    const Vec2 corner = (_box.size - _layout.size) * _box.align;
    float top = corner.y + _layout.size.y;
    for (const Span& line : _lines) {
      const float height = HeightOf(line) * _layout.scale;
      SetLine(line, {corner.x, top - height / 2});
      top -= height;
    }
    return std::move(_layout);
  }

 private:
  std::vector<ShapedGlyph> Shape(const Span& span) const {
    const auto codes = std::u32string_view(_codes).substr(span.begin, span.end - span.begin);
    std::vector<ShapedGlyph> glyphs = PerRun<Fonts>().Shape(codes, _box.font, span.rightToLeft);
    for (ShapedGlyph& glyph : glyphs) {
      // The index counts from the start of the span and must be moved before it can look up a
      // letter. Advances leave here multiplied by the letter's size, while offsets are still
      // fractions.
      glyph.character += span.begin;
      if (_codes[glyph.character] == Letter::kSprite) glyph.advance = kSpriteAdvance;
      glyph.advance *= _letters[glyph.character].size;
    }
    return glyphs;
  }

  void AddParagraph(std::size_t begin, std::size_t end) {
    std::size_t first = begin;
    while (first < end && !IsRightToLeft(_codes[first]) && !IsLeftToRight(_codes[first])) ++first;
    _paragraphs.push_back({begin, end, first < end && IsRightToLeft(_codes[first])});
    // Where one glyph stands for several characters, the first gets the whole advance and the
    // others add nothing.
    for (const ShapedGlyph& glyph : Shape(_paragraphs.back())) _widths[glyph.character] += glyph.advance;
  }

  float Room(int axis) const {
    // Shrinking widens the room: a box of 100 at a scale of 0.5 offers 200, plus the tolerance.
    return _box.size[axis] > 0 ? _box.size[axis] / _layout.scale * kTolerance : std::numeric_limits<float>::infinity();
  }

  float WidthOf(const Span& line) const {
    return std::accumulate(_widths.begin() + line.begin, _widths.begin() + line.end, 0.f);
  }

  float SizeOf(const Span& line) const {
    // An empty line takes the size of the line feed that ends it or, at the end of the text, of
    // the last letter.
    if (line.begin == line.end) return _letters.empty() ? 0 : _letters[std::min(line.end, _letters.size() - 1)].size;
    return std::ranges::max_element(_letters.begin() + line.begin, _letters.begin() + line.end, {}, &Letter::size)
        ->size;
  }

  float HeightOf(const Span& line) const { return SizeOf(line) * kLineHeight; }

  /// The gap above the first line and below the last may stick out.
  bool Fits() const {
    // Two lines of size 20 have an extent of 48 but need a room of only 44.
    return _extent.x <= Room(0) && _extent.y - SizeOf(_lines.front()) * (kLineHeight - 1) <= Room(1);
  }

  /// Where the first line of `rest` ends.
  std::size_t FindBreak(const Span& rest, bool splitWords) const {
    // With widths of 10 and a room of 35, "ab cd" breaks at 2, the space after "ab", once 'c'
    // brings the width to 40. Spaces themselves never cause a break. A first word that is too long
    // stays whole unless `splitWords` is set, and even then at least one character is kept, so
    // that BreakLines moves on.
    std::size_t afterWord = rest.begin;
    float width = 0;
    for (std::size_t i = rest.begin; _box.wrap && i < rest.end; ++i) {
      width += _widths[i];
      if (_codes[i] == ' ') {
        if (i > rest.begin && _codes[i - 1] != ' ') afterWord = i;
      } else if (width > Room(0)) {
        if (afterWord > rest.begin) return afterWord;
        if (splitWords && i > rest.begin) return i;
      }
    }
    return rest.end;
  }

  void BreakLines(bool splitWords) {
    _lines.clear();
    _extent = Vec2(0);
    for (Span rest : _paragraphs) {
      // Runs once even for an empty paragraph, so that a blank line keeps its height. Spaces
      // skipped after a break belong to neither line.
      do {
        const Span line{rest.begin, FindBreak(rest, splitWords), rest.rightToLeft};
        _lines.push_back(line);
        _extent = {std::max(_extent.x, WidthOf(line)), _extent.y + HeightOf(line)};
        rest.begin = line.end;
        while (rest.begin < rest.end && _codes[rest.begin] == ' ') ++rest.begin;
      } while (rest.begin < rest.end);
    }
  }

  /// `start` is on the left edge of the whole text, at half the line's height.
  void SetLine(const Span& line, Vec2 start) {
    const float width = WidthOf(line) * _layout.scale;
    const float flush = line.rightToLeft && _box.align.x == 0 ? 1 : _box.align.x;
    start.x += (_layout.size.x - width) * flush;
    // Each line overwrites this, so the last one's end remains.
    _layout.end = {start.x + (line.rightToLeft ? 0 : width), start.y};

    Vec2 pen{start.x, start.y - SizeOf(line) * _layout.scale * kBaselineBelowMiddle};
    // Shaped anew line by line, since letters join and reorder within the line they end up on.
    for (const ShapedGlyph& glyph : Shape(line)) {
      SetGlyph(glyph, pen);
      pen.x += glyph.advance * _layout.scale;
    }
  }

  void SetGlyph(const ShapedGlyph& glyph, Vec2 pen) {
    const Letter& letter = _letters[glyph.character];
    const float size = letter.size * _layout.scale;
    if (letter.code == Letter::kSprite) {
      // At size 20 the square is 22 wide in an advance of 25, which leaves 1.5 on either side.
      const Vec2 center = pen + Vec2(kSpriteAdvance / 2, kBaselineBelowMiddle) * size;
      _layout.sprites.push_back({letter.sprite, {center - kSpriteSize * size / 2, center + kSpriteSize * size / 2}});
      return;
    }
    _layout.glyphs.push_back({glyph.id, glyph.character, pen + glyph.offset * size, size, letter.color});
    if (letter.struck) {
      const Vec2 from = pen + Vec2(0, kStrikeHeight * size);
      // The advance already includes the letter's size and needs only the scale; `size` includes
      // both.
      _layout.strikes.push_back(
          {{from, from + Vec2(glyph.advance * _layout.scale, kStrikeThickness * size)}, letter.color});
    }
  }

  // The letters and the box are borrowed, so both must outlive the Typesetter.
  const std::vector<Letter>& _letters;
  const TextBox& _box;
  std::u32string _codes;
  std::vector<float> _widths;
  std::vector<Span> _paragraphs;
  std::vector<Span> _lines;
  Vec2 _extent{0};
  TextLayout _layout;
};

}  // namespace

TextLayout LayOutText(const std::vector<Letter>& letters, const TextBox& box) { return Typesetter(letters, box).Set(); }

}  // namespace engine
