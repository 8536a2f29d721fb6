/*
 * Cleans, shortens and reads what was typed, working on decoded characters where bytes would split
 * a letter.
 */
#include "game/core/screen/entry_text.h"

#include <charconv>

#include "engine/text/rich_text.h"
#include "game/core/prelude.h"

namespace game {

std::string Trimmed(std::string_view text) {
  constexpr std::u32string_view kWhiteSpace =
      U" \t\n\v\f\r\x85\u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200a\u2028\u2029\u202f"
      U"\u205f\u3000";
  std::u32string characters = DecodeUtf8(text);
  // For a text of nothing but white space the search gives npos, and npos + 1 is 0, so everything
  // is erased.
  characters.erase(characters.find_last_not_of(kWhiteSpace) + 1);
  characters.erase(0, characters.find_first_not_of(kWhiteSpace));
  return EncodeUtf8(characters);
}

std::string CutToCodeUnits(std::string_view text, int codeUnits) {
  constexpr char32_t kLastOfOneUnit = 0xFFFF;
  std::u32string kept;
  for (const std::string_view piece : Graphemes(text)) {
    const std::u32string character = DecodeUtf8(piece);
    // A character above U+FFFF takes two units. With a limit of 2, a letter leaves 1 and an emoji
    // after it would leave -1, so only the letter is kept.
    codeUnits -= static_cast<int>(
        std::ranges::count_if(character, [](char32_t code) { return code > kLastOfOneUnit; }) + character.size());
    if (codeUnits < 0) break;
    kept += character;
  }
  return EncodeUtf8(kept);
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
  std::string digits = Trimmed(text);
  // std::from_chars accepts a minus but no plus. "+-5" keeps its plus and is refused, where
  // dropping it would give -5.
  if (digits.starts_with('+') && !digits.starts_with("+-")) digits.erase(0, 1);
  std::int64_t number = 0;
  const char* const end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, number);
  // A number must fill the whole text: "12a" stops before the end, and an empty text is an error.
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

std::string StatusLine(std::string_view message, bool success) {
  return fmt::format("<color={}>{}</color>", success ? "#63DD82FF" : "#DD6363FF", message);
}

}  // namespace game
