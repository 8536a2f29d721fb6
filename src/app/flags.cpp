/*
 * Binds flags to fields of the options, so parsing writes there directly and a flag that is not
 * given leaves its field as it was; both arguments must live until parsing ends.
 */
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/session.h"

namespace app {

void AddFlags(CLI::App& commandLine, SessionOptions& options) {
  commandLine.add_option("--data-dir", options.host.dataDir, "The folder that holds the save")->type_name("FOLDER");
  commandLine.add_option("--config", options.host.configFile, "The settings file")->type_name("FILE");
  commandLine.add_option("--seed", options.seed, "The seed of the game's random numbers")->type_name("N");

  const auto readSize = [&options](const std::string& text) {
    constexpr int kSmallest = 240, kLargest = 8192;
    glm::ivec2 size;
    char rest;
    // The final %c catches leftovers: 1280x720 fills two values and passes, 1280x720p fills three
    // and fails. Five digits at most keep each number within an int.
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &size.x, &size.y, &rest) != 2 ||
        size != glm::clamp(size, kSmallest, kLargest)) {
      throw CLI::ValidationError("--size", fmt::format("expected WxH, each from {} to {}", kSmallest, kLargest));
    }
    options.screenSize = size;
  };
  commandLine.add_option_function<std::string>("--size", readSize, "The picture in pixels; 1280x720 if not given")
      ->type_name("WxH");

  // Takes one folder per flag, so the word after it is not swallowed; repeat the flag for more.
  commandLine.add_option("--content", options.extraContent, "For designers: a folder laid over the game's content")
      ->type_name("FOLDER")
      ->allow_extra_args(false);
  commandLine.add_option("--scene", options.firstScene, "For designers: the scene to start with")->type_name("NAME");
}

}  // namespace app
