#include "platform/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <string>
#include <vector>

#include "platform/url.h"
#include "platform/utf8.h"

namespace platform::Log {
namespace {

spdlog::logger& Console() {
  static spdlog::logger console = [] {
    spdlog::logger made("pointman", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    made.set_pattern("%H:%M:%S %^%-7l%$ %v");
    return made;
  }();
  return console;
}

std::vector<const Tap::Reader*>& Readers() {
  static std::vector<const Tap::Reader*> readers;
  return readers;
}

constexpr std::string_view kMask = "<secret>";

struct HeldSecrets {
  std::mutex mutex;
  /// Longest first, so that one which holds another is masked whole.
  std::vector<std::string> texts;
};

HeldSecrets& Held() {
  static HeldSecrets held;
  return held;
}

std::string Masked(std::string text) {
  HeldSecrets& held = Held();
  const std::lock_guard lock(held.mutex);
  for (const std::string& secret : held.texts) {
    for (std::size_t at = text.find(secret); at != text.npos; at = text.find(secret, at + kMask.size())) {
      text.replace(at, secret.size(), kMask);
    }
  }
  return text;
}

/// What moves the cursor, ends a line or turns the writing direction: another program could read it as a command, and
/// a reader could take what follows for a line of its own.
bool IsControl(char32_t character) {
  return character < 0x20 || (character >= 0x7F && character <= 0x9F) || character == 0x61C || character == 0x200E ||
         character == 0x200F || (character >= 0x2028 && character <= 0x202E) ||
         (character >= 0x2066 && character <= 0x2069);
}

/// Appends at most `most` characters of `text`, with the control characters and the bytes that start no character
/// escaped, line feeds and tabs too unless they are kept, and says how many bytes of `text` that took.
std::size_t AppendEscaped(std::string& line, std::string_view text, std::size_t most, bool keepBreaks) {
  std::size_t at = 0;
  for (std::size_t shown = 0; at < text.size() && shown < most; ++shown) {
    const auto first = FirstUtf8Character(text.substr(at));
    if (!first) {
      line += fmt::format("\\x{:02X}", static_cast<unsigned>(static_cast<unsigned char>(text[at++])));
      continue;
    }
    const auto [character, length] = *first;
    if (keepBreaks && (character == '\n' || character == '\t')) {
      line += static_cast<char>(character);
    } else if (character == '\n' || character == '\r' || character == '\t') {
      line += character == '\n' ? "\\n" : character == '\r' ? "\\r" : "\\t";
    } else if (IsControl(character)) {
      line += character < 0x80 ? fmt::format("\\x{:02X}", static_cast<unsigned>(character))
                               : fmt::format("\\u{:04X}", static_cast<unsigned>(character));
    } else {
      line += text.substr(at, length);
    }
    at += length;
  }
  return at;
}

/// A line of the game's own may go on over several, as an error raised with a view's name below it does.
std::string SafeLine(std::string_view line) {
  std::string safe;
  AppendEscaped(safe, Masked(std::string(line)), std::string_view::npos, /*keepBreaks=*/true);
  return safe;
}

spdlog::level::level_enum ConsoleLevel(Level level) {
  return level == Level::Error     ? spdlog::level::err
         : level == Level::Warning ? spdlog::level::warn
                                   : spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view line) {
  const std::string safe = SafeLine(line);
  Console().log(ConsoleLevel(level), safe);
  for (const Tap::Reader* reader : Readers()) (*reader)(level, safe);
}

void Conceal(std::string_view secret) {
  if (secret.empty()) return;
  std::string encoded = PercentEncode(secret);
  std::string lowerEncoded = encoded;
  for (std::size_t at = lowerEncoded.find('%'); at != lowerEncoded.npos; at = lowerEncoded.find('%', at + 1)) {
    for (std::size_t digit = at + 1; digit < at + 3; ++digit) {
      lowerEncoded[digit] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowerEncoded[digit])));
    }
  }
  HeldSecrets& held = Held();
  const std::lock_guard lock(held.mutex);
  for (std::string& form : std::array{std::string(secret), std::move(encoded), std::move(lowerEncoded)}) {
    if (std::ranges::count(held.texts, form) == 0) held.texts.push_back(std::move(form));
  }
  std::ranges::stable_sort(held.texts, std::ranges::greater(), &std::string::size);
}

void ForgetSecrets() {
  HeldSecrets& held = Held();
  const std::lock_guard lock(held.mutex);
  held.texts.clear();
}

std::string Outside(std::string_view text) {
  const std::string masked = Masked(std::string(text));
  std::string shown;
  if (AppendEscaped(shown, masked, kOutsideLength, /*keepBreaks=*/false) < masked.size()) {
    shown += fmt::format("… ({} bytes)", text.size());
  }
  return shown;
}

void SetConsoleLevel(Level level) { Console().set_level(ConsoleLevel(level)); }

Tap::Tap(Reader reader) : _reader(std::move(reader)) { Readers().push_back(&_reader); }

Tap::~Tap() { std::erase(Readers(), &_reader); }

CaptureStandardError::CaptureStandardError() {
  std::fflush(stderr);
  _captured = std::tmpfile();
  _terminal = _captured ? dup(STDERR_FILENO) : -1;
  if (_terminal < 0 || dup2(fileno(_captured), STDERR_FILENO) < 0) {
    if (_terminal >= 0) close(std::exchange(_terminal, -1));
    if (_captured) std::fclose(std::exchange(_captured, nullptr));
  }
}

CaptureStandardError::~CaptureStandardError() {
  if (!_captured) return;
  std::fflush(stderr);
  dup2(_terminal, STDERR_FILENO);
  close(_terminal);
  std::rewind(_captured);
  std::string line;
  for (int character; (character = std::fgetc(_captured)) != EOF;) {
    if (character != '\n') {
      line += static_cast<char>(character);
    } else if (!line.empty()) {
      Write(Level::Info, std::exchange(line, {}));
    }
  }
  if (!line.empty()) Write(Level::Info, line);
  std::fclose(_captured);
}

}  // namespace platform::Log
