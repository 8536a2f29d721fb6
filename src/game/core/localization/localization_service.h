#pragma once

#include <map>

#include "game/core/prelude.h"

namespace game {

/// The one way to a visible text. Texts keep their logical order; the engine joins and turns them when it draws.
class ILocalizationService {
 public:
  virtual ~ILocalizationService() = default;

  /// Empty for a key that the current language lacks. Arabic comes without diacritics and with Eastern digits.
  virtual std::string GetText(std::string_view key) const = 0;
  /// With {0}, {1}, ... replaced by the arguments, which stay as they are.
  template <class... Args>
    requires(sizeof...(Args) > 0)
  std::string GetText(std::string_view key, const Args&... arguments) const {
    return FillPlaceholders(GetText(key), {fmt::to_string(arguments)...});
  }

  virtual const std::string& CurrentLanguageCode() const = 0;
  /// Every label has changed when this returns. A code that is not supported changes nothing.
  virtual void SetLanguageByCode(std::string_view code) = 0;
  /// The device's language if it is supported, else English.
  virtual std::string GetDefaultLanguageCode() const = 0;
  virtual void NextLanguage() = 0;
  virtual const std::vector<std::string>& GetLanguageCodeList() const = 0;

 private:
  static std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& arguments);
};

/// Serves the texts of content/texts.
class LexicorService : public Service, public ILocalizationService {
 public:
  using ILocalizationService::GetText;

  void OnPostConstruct() override;

  std::string GetText(std::string_view key) const override;
  const std::string& CurrentLanguageCode() const override { return _language; }
  void SetLanguageByCode(std::string_view code) override;
  std::string GetDefaultLanguageCode() const override;
  void NextLanguage() override;
  const std::vector<std::string>& GetLanguageCodeList() const override { return _availableLanguages; }

 private:
  bool Supports(std::string_view code) const;
  /// The text as it was written, in the current language.
  std::string Wording(std::string_view key) const;

  /// Every language that the texts are written in, in the order in which they first appear.
  std::vector<std::string> _availableLanguages;
  std::string _language = "en";
  /// Each key's wordings, by language.
  std::map<std::string, Data, std::less<>> _texts;
};

}  // namespace game
