#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct ApplicationFacts {
  std::string identifier;  ///< The package identifier.
  std::string productName;
  std::string version;  ///< Digits and dots.
  std::string platform;
  std::string deviceId;  ///< The same at every launch on one data folder.
  std::string deviceModel;
  std::string operatingSystem;
  std::string systemLanguage;        ///< A two-letter code, or empty.
  std::filesystem::path dataFolder;  ///< For files that outlive the run.
};

class IApplication {
 public:
  virtual ~IApplication() = default;

  virtual const ApplicationFacts& Facts() const = 0;
  /// Hands an address to the desktop's handler for it. No shell sees it. When no handler takes it, `failed` is called
  /// later, on the main thread, from Host::Poll.
  virtual void OpenUrl(std::string_view url, std::function<void()> failed = nullptr) = 0;
  /// Whether the machine is on a network at all. It does not say that anything answers there.
  virtual bool HasNetwork() const = 0;
  /// In screen pixels, or 0 when the keyboard does not say. Nothing while none shows, which on a desktop is always.
  virtual std::optional<float> OnScreenKeyboardHeight() const { return std::nullopt; }
};

}  // namespace platform
