#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/desktop/desktop_host.h"

namespace CLI {
class App;
}

namespace app {

struct SessionOptions {
  platform::DesktopOptions host;
  /// Laid over the game's own content, the first on top.
  std::vector<std::filesystem::path> extraContent;
  /// Empty for none: the caller then loads one.
  std::string firstScene = "main";
  std::uint64_t seed = 1;
  glm::ivec2 screenSize{1280, 720};
};

/// Adds the flags that the game and the driver share.
void AddFlags(CLI::App& commandLine, SessionOptions& options);

/// Where the content and the built sounds lie: beside the program in a build folder, else in the installed share.
std::filesystem::path ResourceFolder();

/// One game from launch to exit, without a window: the host, the engine on it, and the first scene.
class Session {
 public:
  /// Throws std::runtime_error, with a message for the player, when the game cannot start.
  explicit Session(const SessionOptions& options);
  /// Announces the quit to the game first.
  ~Session();

  /// Runs one frame. A virtual clock moves on by the same time.
  void Frame(double seconds);
  /// Tells the game of a change in its window.
  void SetFocused(bool focused);
  void SetPaused(bool paused);

  platform::DesktopHost host;
  engine::Engine engine;

 private:
  bool _focused = true;
  bool _paused = false;
};

}  // namespace app
