/*
 * Follows rich text from its markup to placed glyphs and drawn pictures. ParseRichText turns a
 * string into styled letters, LayOutText shapes and places them in a box, and Fonts draws a single
 * glyph. Set joins the first two at a base size of 40. Each glyph carries the index of its letter,
 * which lets the tests compare the order on screen with the order in the string.
 */
#include <filesystem>
#include <set>

#include "engine/engine.h"
#include "engine/text/fonts.h"
#include "engine/text/text_layout.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

class TextTest : public EngineTest {
 protected:
  static TextLayout Set(std::string_view text, TextBox box = {}) { return LayOutText(ParseRichText(text, 40), box); }

  // Does not sort: it relies on the layout storing glyphs line by line, each line from left to
  // right.
  static std::vector<std::size_t> LettersLeftToRight(const TextLayout& layout) {
    std::vector<std::size_t> letters;
    for (const auto& glyph : layout.glyphs) letters.push_back(glyph.letter);
    return letters;
  }

  // Counts distinct baselines by exact comparison, so all glyphs of a line must share the very
  // same y. Text without glyphs counts as no lines.
  static std::size_t LineCount(const TextLayout& layout) {
    std::set<float> baselines;
    for (const auto& glyph : layout.glyphs) baselines.insert(glyph.origin.y);
    return baselines.size();
  }
};

TEST_F(TextTest, TagsStyleWhatFollowsAndMayStayOpen) {
  const auto letters = ParseRichText("a<size=+6><color=#FF000080>b</color><s>c</s><size=0.1><sprite name=ok><br>", 40);
  ASSERT_EQ(letters.size(), 5u);
  EXPECT_EQ(letters[0].size, 40);
  // A signed size is relative, 40 + 6. The plain 0.1 further on is absolute and replaces it,
  // although the first size tag was never closed.
  EXPECT_EQ(letters[1].size, 46);
  EXPECT_EQ(letters[1].color, (Color{1, 0, 0, 128 / 255.f}));
  EXPECT_TRUE(letters[2].struck && !letters[2].color && !letters[3].struck);
  EXPECT_EQ(letters[3].sprite, "ok");
  EXPECT_EQ(letters[3].size, 0.1f);
  EXPECT_EQ(letters[4].code, U'\n');
}

TEST_F(TextTest, BrokenTagsAndBytesShowWithoutHarm) {
  // Unfinished tags and tags with bad values stay as text, while a closing tag with nothing to
  // close vanishes. Each byte that cannot be decoded gives one U+FFFD: the overlong pair and the
  // three bytes of an encoded surrogate make five.
  const std::pair<std::string, std::u32string> cases[] = {
      {"1 <sprite na", U"1 <sprite na"},
      {"<size=x><size=nan><color=#12><b>", U"<size=x><size=nan><color=#12><b>"},
      {"a<<s>b</size></color>", U"a<b"},
      {"\xFFz\xC3", U"\uFFFDz\uFFFD"},
      {"\xC0\xAF\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"ş€😀\n\n", U"ş€😀\n\n"},
      {"", U""},
  };
  for (const auto& [text, shown] : cases) {
    std::u32string codes;
    for (const Letter& letter : ParseRichText(text, 40)) codes += letter.code;
    EXPECT_EQ(codes, shown) << text;
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(shown)), shown);
    // Nothing is expected of the result; laying out each odd string in a box of one by one just
    // has to finish.
    Set(text, {.size = {1, 1}, .minScale = 0.5f});
  }
}

TEST_F(TextTest, ArabicJoinsEvenAcrossATag) {
  const GlyphId alone = Set("ب").glyphs.at(0).id;
  // The tag gives the middle letter a style of its own, yet shaping must still see its neighbours.
  // The initial, medial and final forms all differ from the letter standing alone, hence four
  // distinct glyphs.
  const TextLayout joined = Set("ب<color=#ff0000>ب</color>ب");
  ASSERT_THAT(LettersLeftToRight(joined), ElementsAre(2, 1, 0));
  EXPECT_EQ((std::set{alone, joined.glyphs[0].id, joined.glyphs[1].id, joined.glyphs[2].id}).size(), 4u);
  EXPECT_TRUE(joined.glyphs[1].color);
  EXPECT_EQ(alone.font, Font::Fallback);
  for (const auto& glyph : Set("ğüşıöçĞÜŞİÖÇ").glyphs) EXPECT_EQ(glyph.id.font, Font::Bold);
}

TEST_F(TextTest, AnEmojiDrawsInItsOwnColoursBesideLettersAndKeepsTheirSize) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")) {
    GTEST_SKIP() << "this system has no colour emoji font, and draws emoji in one colour";
  }
  const TextLayout line = Set("A\U0001F600");
  ASSERT_EQ(line.glyphs.size(), 2u);
  const auto& emoji = line.glyphs[1];
  ASSERT_EQ(emoji.id.font, Font::Emoji);
  EXPECT_NEAR(emoji.origin.x - line.glyphs[0].origin.x, 27, 10) << "it comes after the letter's width";

  const GlyphPicture picture = PerRun<Fonts>().Draw(emoji.id, 40, 0);
  ASSERT_GT(picture.texture.width, 30);
  EXPECT_LT(picture.texture.width, 60) << "it is drawn at the size asked for";
  std::set<std::array<std::uint8_t, 3>> colours;
  for (std::size_t at = 0; at < picture.texture.pixels.size(); at += 4) {
    // Counts opaque pixels alone, so that the blended edge of a single-coloured shape cannot pass
    // for many colours.
    if (picture.texture.pixels[at + 3] < 255) continue;
    colours.insert({picture.texture.pixels[at], picture.texture.pixels[at + 1], picture.texture.pixels[at + 2]});
  }
  EXPECT_GT(colours.size(), 20u) << "a face in yellow and brown, not a white shape";
  EXPECT_EQ(PerRun<Fonts>().Draw(emoji.id, 40, 2).texture.width, 0) << "it has no outline to draw";
}

TEST_F(TextTest, NumbersAndSpritesKeepTheirPlaceInArabic) {
  // The digits are letters 3 and 4 and keep that order, while everything around them runs from
  // right to left.
  EXPECT_THAT(LettersLeftToRight(Set(fmt::format("خذ {0} من", 25))), ElementsAre(7, 6, 5, 3, 4, 2, 1, 0));

  const TextLayout marked = Set("تم<sprite name=ok>");
  EXPECT_LT(marked.sprites.at(0).rect.max.x, marked.glyphs.front().origin.x);

  // The box is exactly as wide as the first word, which must still fit. The second word goes to
  // the next line, and the space at the break, letter 5, leaves no glyph.
  const TextLayout wrapped = Set("ببببب بب", {.size = {Set("ببببب").size.x, 0}});
  EXPECT_THAT(LettersLeftToRight(wrapped), ElementsAre(4, 3, 2, 1, 0, 7, 6));
}

TEST_F(TextTest, WrapsThenShrinksThenOverflows) {
  const Vec2 word = Set("word").size;

  const TextLayout wrapped = Set("word word", {.size = word * Vec2(1.5f, 2), .minScale = 0.5f});
  EXPECT_EQ(LineCount(wrapped), 2u);
  EXPECT_EQ(wrapped.scale, 1);

  // Two lines would need a scale of 0.45 to fit the height, below the minimum of 0.5, so the text
  // shrinks until it fits on one line.
  const TextLayout shrunk = Set("word word", {.size = word * Vec2(1.5f, 0.9f), .minScale = 0.5f});
  EXPECT_EQ(LineCount(shrunk), 1u);
  EXPECT_LE(shrunk.size.x, word.x * 1.5f);
  EXPECT_FALSE(shrunk.overflows);

  // Even at half scale this is 1.5 boxes wide and has no space to break at. It is cut inside the
  // word, which counts as overflowing.
  const TextLayout split = Set("wordwordword", {.size = word, .minScale = 0.5f});
  EXPECT_TRUE(split.overflows);
  EXPECT_EQ(LineCount(split), 2u);
}

}  // namespace
}  // namespace engine
