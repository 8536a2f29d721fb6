/*
 * Reads the wordings of the text files once, then looks them up by key and current language.
 * Wording finds a text, ShapeArabic rewrites it when the language is "ar", and FillPlaceholders
 * puts in the arguments last. Shaping must therefore leave placeholders untouched, and arguments
 * keep their own digits. A change of language is announced by an event, upon which listeners ask
 * for their texts again.
 */
#include "game/core/localization/localization_service.h"

#include <charconv>

#include "engine/text/rich_text.h"
#include "game/core/events/events.h"
#include "platform/host.h"

namespace game {
namespace {

constexpr char32_t kFirstDiacritic = U'\u064B';
constexpr char32_t kLastDiacritic = U'\u0652';
constexpr char32_t kEasternZero = U'\u0660';

/// The length of the placeholder or tag that the text begins with; 0 when it begins with neither.
std::size_t MarkupLength(std::u32string_view text) {
  // The text must not be empty. An opening sign without its closing one gives 0, and is then
  // copied like a letter.
  if (text.front() != '{' && text.front() != '<') return 0;
  const std::size_t last = text.find(text.front() == '{' ? '}' : '>');
  return last == text.npos ? 0 : last + 1;
}

std::string ShapeArabic(std::string_view wording) {
  const std::u32string letters = DecodeUtf8(wording);
  std::u32string shaped;
  for (std::u32string_view rest = letters; !rest.empty();) {
    const std::size_t markup = MarkupLength(rest);
    const char32_t letter = rest.front();
    if (markup > 0) {
      shaped += rest.substr(0, markup);
    } else if (letter >= '0' && letter <= '9') {
      // The ten digits follow one another from zero, so '7' becomes U+0660 + 7 = U+0667.
      shaped += kEasternZero + (letter - '0');
    } else if (letter < kFirstDiacritic || letter > kLastDiacritic) {
      shaped += letter;
    }
    // Moves on by at least one, also past a diacritic that added nothing.
    rest.remove_prefix(std::max<std::size_t>(markup, 1));
  }
  return EncodeUtf8(shaped);
}

}  // namespace

std::string ILocalizationService::FillPlaceholders(std::string_view text, const std::vector<std::string>& arguments) {
  std::string filled;
  while (!text.empty()) {
    std::size_t index = 0;
    const char* const end = text.data() + text.size();
    // In "{1} left" this reads index 1 and stops at the closing brace. A number that has no
    // argument, or a brace around anything else, is copied as it stands.
    const auto [after, error] = std::from_chars(text.data() + 1, end, index);
    if (text.front() == '{' && error == std::errc() && after != end && *after == '}' && index < arguments.size()) {
      filled += arguments[index];
      // Continues behind the placeholder in the source, so an argument that itself contains "{0}"
      // is not filled in again.
      text = {after + 1, end};
    } else {
      filled += text.front();
      text.remove_prefix(1);
    }
  }
  return filled;
}

void LexicorService::OnPostConstruct() {
  for (const std::string& file : Content::Names("texts")) {
    Guarded("Texts", [&] {
      const Data texts = Content::ReadData("texts", file);
      for (const auto& [key, wordings] : texts.Members()) {
        // The first wording of a key stays: emplace changes nothing on a duplicate, which is only
        // logged.
        const auto [entry, isNew] = _texts.emplace(key, wordings);
        if (!isNew) Log::Error("{}: this key is also in {}", wordings.Where(), entry->second.Where());
        for (const auto& [code, wording] : wordings.Members()) {
          if (!Supports(code)) _availableLanguages.push_back(code);
        }
      }
    });
  }
}

std::string LexicorService::GetText(std::string_view key) const {
  return _language == "ar" ? ShapeArabic(Wording(key)) : Wording(key);
}

std::string LexicorService::Wording(std::string_view key) const {
  const auto entry = _texts.find(key);
  return entry == _texts.end() ? std::string() : entry->second[_language].Or(std::string());
}

void LexicorService::SetLanguageByCode(std::string_view code) {
  if (!Supports(code)) return;
  // Must be set before the event, since listeners fetch their texts in answer to it.
  _language = code;
  Dispatch(LocalizationEvent::LanguageChanged);
}

std::string LexicorService::GetDefaultLanguageCode() const {
  const std::string& device = Host().application->Facts().systemLanguage;
  return Supports(device) ? device : "en";
}

void LexicorService::NextLanguage() {
  if (_availableLanguages.empty()) return;
  // A current language that is not among them counts as the one before the first.
  const auto current = std::find(_availableLanguages.begin(), _availableLanguages.end(), _language);
  // With the list "en", "ar", the step after "ar" is the end, which the next line turns into "en".
  const auto next = current == _availableLanguages.end() ? _availableLanguages.begin() : current + 1;
  SetLanguageByCode(next == _availableLanguages.end() ? _availableLanguages.front() : *next);
}

bool LexicorService::Supports(std::string_view code) const {
  return std::find(_availableLanguages.begin(), _availableLanguages.end(), code) != _availableLanguages.end();
}

}  // namespace game
