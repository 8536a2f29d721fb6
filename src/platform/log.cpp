#include "platform/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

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

}  // namespace platform::Log
