#pragma once

#include <string>
#include <string_view>

namespace platform {

struct ApplicationFacts {
  std::string identifier;  ///< The package identifier.
  std::string version;     ///< Digits and dots.
  std::string platform;
  std::string deviceId;  ///< The same at every launch on one data folder.
  std::string deviceModel;
  std::string operatingSystem;
  std::string systemLanguage;  ///< A two-letter code, or empty.
};

class IApplication {
 public:
  virtual ~IApplication() = default;

  virtual const ApplicationFacts& Facts() const = 0;
  /// Hands an address to the desktop's handler for it. No shell sees it.
  virtual void OpenUrl(std::string_view url) = 0;
};

}  // namespace platform
