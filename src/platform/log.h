#pragma once

#include <fmt/format.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

/// The log: plain lines at three levels. An error line means that something is broken, in the code or the content.
/// No line can move the terminal's cursor, clear it or turn the writing direction: such control characters are written
/// as escapes. Every secret that the game holds is masked. What comes from outside goes through `Outside`.
namespace platform::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view line);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// A key or token that the game holds, which no line may show from now on, as it is or percent-encoded: a server may
/// quote what it was sent. Held until `ForgetSecrets`.
void Conceal(std::string_view secret);

/// For the end of a game: the next one holds secrets of its own.
void ForgetSecrets();

/// How many characters of a text from outside a line shows.
inline constexpr std::size_t kOutsideLength = 300;

/// Text from outside the game (a server's answer or error, what a file holds) as a line may show it: the secrets
/// masked, the control characters escaped, and cut to `kOutsideLength` characters, with its size when it was longer.
std::string Outside(std::string_view text);

/// Lines below this level stay off standard error. Taps still get them.
void SetConsoleLevel(Level level);

/// Gets every line written while it lives.
class Tap {
 public:
  using Reader = std::function<void(Level, std::string_view)>;

  explicit Tap(Reader reader);
  ~Tap();
  Tap(const Tap&) = delete;
  Tap& operator=(const Tap&) = delete;

 private:
  Reader _reader;
};

/// Sends what libraries print straight to standard error while it lives, a sound driver's complaints for one, to the
/// log's information lines instead of the terminal. Lines that other threads print meanwhile go the same way.
class CaptureStandardError {
 public:
  CaptureStandardError();
  ~CaptureStandardError();
  CaptureStandardError(const CaptureStandardError&) = delete;
  CaptureStandardError& operator=(const CaptureStandardError&) = delete;

 private:
  int _terminal = -1;
  std::FILE* _captured = nullptr;
};

}  // namespace platform::Log
