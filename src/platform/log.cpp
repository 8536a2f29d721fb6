#include "platform/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <unistd.h>

#include <string>
#include <vector>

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

spdlog::level::level_enum ConsoleLevel(Level level) {
  return level == Level::Error     ? spdlog::level::err
         : level == Level::Warning ? spdlog::level::warn
                                   : spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view line) {
  Console().log(ConsoleLevel(level), line);
  for (const Tap::Reader* reader : Readers()) (*reader)(level, line);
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
