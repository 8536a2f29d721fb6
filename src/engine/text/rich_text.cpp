/*
 * Turns UTF-8 text into a flat list of letters that each carry their own size, colour and strike,
 * and converts between UTF-8, code points and graphemes. A Parser eats the text from the front:
 * where tags are on it tries a tag first, and otherwise it takes one character. Style tags change
 * the parser's current state, which is copied into the letters added after them. What fails as a
 * tag is left in place and read as plain characters, so bad markup shows up instead of raising an
 * error.
 */
#include "engine/text/rich_text.h"

#include <fmt/format.h>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <charconv>
#include <memory>

#include "platform/utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = U'\uFFFD';
constexpr float kLargestSize = 2000;

/// Takes one character off the front of a text that is not empty; a byte that starts none reads as the replacement.
char32_t TakeCharacter(std::string_view& text) {
  // At least one byte goes even where decoding fails, so the loops that call this until the text
  // is empty come to an end.
  const auto first = platform::FirstUtf8Character(text);
  text.remove_prefix(first ? first->length : 1);
  return first ? first->code : kReplacement;
}

// The whole text must be the number: "12px" fails because parsing stops before the end. `base` is
// for integers; from_chars takes none for a float.
template <class T, class... Base>
std::optional<T> ParseNumber(std::string_view text, Base... base) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
  return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

std::optional<Color> ParseColor(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  const auto digits = ParseNumber<std::uint32_t>(text.substr(1), 16);
  if (!digits) return std::nullopt;
  // "#ff8000" becomes 0xFF8000FF: six digits move up a byte and get full alpha, so the same shifts
  // read both forms.
  const std::uint32_t rgba = text.size() == 7 ? *digits << 8 | 0xFF : *digits;
  const auto channel = [rgba](int shift) { return static_cast<float>(rgba >> shift & 0xFF) / 255; };
  return Color{channel(24), channel(16), channel(8), channel(0)};
}

class Parser {
 public:
  explicit Parser(float size) : _sizes{size} {}

  std::vector<Letter> Parse(std::string_view text, bool tags) {
    while (!text.empty()) {
      if (tags && TakeTag(text)) continue;
      const char32_t code = TakeCharacter(text);
      // A tab adds a space here and then fails the next test, being below ' '. Other control
      // characters except the line feed are dropped.
      if (code == '\t') Add(' ');
      if (code >= ' ' || code == '\n') Add(code);
    }
    return std::move(_letters);
  }

 private:
  void Add(char32_t code, std::string_view sprite = {}) {
    _letters.push_back({code, _sizes.back(), _colors.back(), _struck, std::string(sprite)});
  }

  bool TakeTag(std::string_view& text) {
    if (!text.starts_with('<')) return false;
    // Stops at a second '<' too, so that one can still open a tag while the first is read as text.
    const std::size_t end = text.find_first_of("<>", 1);
    if (end == std::string_view::npos || text[end] != '>' || !Apply(text.substr(1, end - 1))) return false;
    text.remove_prefix(end + 1);
    return true;
  }

  bool Apply(std::string_view tag) {
    if (const std::size_t equals = tag.find('='); equals != std::string_view::npos) {
      return Open(tag.substr(0, equals), tag.substr(equals + 1));
    }
    if (tag == "br") {
      Add('\n');
    } else if (tag == "s" || tag == "/s") {
      _struck = tag == "s";
    } else if (tag == "/size") {
      // The bottom entry is the text's own size and must stay, as Add reads back(). A closing tag
      // too many is swallowed without effect.
      if (_sizes.size() > 1) _sizes.pop_back();
    } else if (tag == "/color") {
      if (_colors.size() > 1) _colors.pop_back();
    } else {
      return false;
    }
    return true;
  }

  bool Open(std::string_view name, std::string_view value) {
    if (name == "size") return OpenSize(value);
    // A colour that cannot be parsed falls through to the return of false, and the tag stays text.
    if (const auto color = name == "color" ? ParseColor(value) : std::nullopt) {
      _colors.push_back(color);
      return true;
    }
    if ((name != "sprite" && name != "sprite name") || value.empty()) return false;
    Add(Letter::kSprite, value);
    return true;
  }

  bool OpenSize(std::string_view value) {
    // A signed value counts from the text's own size, not from the enclosing tag: at a base of 20,
    // "+4" gives 24 even inside a size of 40. from_chars refuses a leading '+', so that is cut
    // off.
    const bool relative = value.starts_with('+') || value.starts_with('-');
    const auto number = ParseNumber<float>(value.substr(value.starts_with('+') ? 1 : 0));
    // from_chars also accepts "nan", which would pass through the clamp unchanged.
    if (!number || !std::isfinite(*number)) return false;
    _sizes.push_back(std::clamp(*number + (relative ? _sizes.front() : 0), 0.f, kLargestSize));
    return true;
  }

  std::vector<Letter> _letters;
  std::vector<float> _sizes;
  std::vector<std::optional<Color>> _colors{std::nullopt};
  bool _struck = false;
};

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string codes;
  while (!text.empty()) codes += TakeCharacter(text);
  return codes;
}

std::string EncodeUtf8(std::u32string_view text) {
  constexpr unsigned kLeadFor[] = {0, 0xC0, 0xE0, 0xF0};
  std::string bytes;
  for (const char32_t code : text) {
    // Counts the continuation bytes. U+20AC needs 2, so its lead is 0xE0 | 0x2 = 0xE2, and 0x82
    // and 0xAC follow with six bits each.
    const int following = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
    bytes += static_cast<char>(kLeadFor[following] | code >> 6 * following);
    for (int i = following; i-- > 0;) bytes += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
  }
  return bytes;
}

std::vector<std::string_view> Graphemes(std::string_view text) {
  if (text.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  // Over a UTF-8 UText the break positions are byte offsets, so they can cut `text` directly. ICU
  // calls do nothing once `status` holds a failure, so one check after the last of them is enough.
  const std::unique_ptr<UText, decltype(&utext_close)> reader(
      utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status), utext_close);
  const std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaks(
      ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status), ubrk_close);
  ubrk_setUText(breaks.get(), reader.get(), &status);
  if (U_FAILURE(status))
    throw std::runtime_error(fmt::format("Text cannot be split into characters: {}", u_errorName(status)));

  std::vector<std::string_view> pieces;
  for (std::int32_t start = ubrk_first(breaks.get()), end; (end = ubrk_next(breaks.get())) != UBRK_DONE; start = end) {
    pieces.push_back(text.substr(start, end - start));
  }
  return pieces;
}

std::vector<Letter> ParseRichText(std::string_view text, float size) { return Parser(size).Parse(text, true); }
std::vector<Letter> ParsePlainText(std::string_view text, float size) { return Parser(size).Parse(text, false); }

}  // namespace engine
