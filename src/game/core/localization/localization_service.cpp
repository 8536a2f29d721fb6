#include "game/core/localization/localization_service.h"

#include <charconv>

#include "game/core/events/events.h"
#include "platform/host.h"

namespace game {

std::string ILocalizationService::FillPlaceholders(std::string_view text, const std::vector<std::string>& arguments) {
  std::string filled;
  while (!text.empty()) {
    std::size_t index = 0;
    const char* const end = text.data() + text.size();
    const auto [after, error] = std::from_chars(text.data() + 1, end, index);
    if (text.front() == '{' && error == std::errc() && after != end && *after == '}' && index < arguments.size()) {
      filled += arguments[index];
      text = {after + 1, end};
    } else {
      filled += text.front();
      text.remove_prefix(1);
    }
  }
  return filled;
}

void LexicorService::PostConstruct() {
  for (const std::string& file : Content::Names("texts")) {
    Guarded("Texts", [&] {
      const Data texts = Content::ReadData("texts", file);
      for (const auto& [key, wordings] : texts.Members()) {
        const auto [entry, isNew] = _texts.emplace(key, wordings);
        if (!isNew) Log::Error("{}: this key is also in {}", wordings.Where(), entry->second.Where());
      }
    });
  }
}

std::string LexicorService::GetText(std::string_view key) const {
  const auto entry = _texts.find(key);
  return entry == _texts.end() ? std::string() : entry->second[_language].Or(std::string());
}

void LexicorService::SetLanguageByCode(std::string_view code) {
  if (!Supports(code)) return;
  _language = code;
  Dispatch(LocalizationEvent::LanguageChanged);
}

std::string LexicorService::GetDefaultLanguageCode() const {
  const std::string& device = Host().application->Facts().systemLanguage;
  return Supports(device) ? device : "en";
}

void LexicorService::NextLanguage() {
  const auto next = std::find(_availableLanguages.begin(), _availableLanguages.end(), _language) + 1;
  SetLanguageByCode(next == _availableLanguages.end() ? _availableLanguages.front() : *next);
}

bool LexicorService::Supports(std::string_view code) const {
  return std::find(_availableLanguages.begin(), _availableLanguages.end(), code) != _availableLanguages.end();
}

}  // namespace game
