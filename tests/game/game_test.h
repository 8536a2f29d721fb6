#pragma once

#include <optional>
#include <sstream>

#include "drive/driver.h"
#include "engine/ioc/context.h"
#include "support/engine_test.h"

/// The real game under the driver, on a data folder of its own, with tests/content laid over its content.
class GameTest : public LogCheckedTest {
 protected:
  GameTest();
  ~GameTest() override;

  /// Loads the first scene and runs no frame. Called again, it quits and launches anew on the same data folder.
  void Launch();
  /// Launches, and waits until the lobby has loaded and the loading screen has gone.
  void Boot();
  void Quit() { _driver.reset(); }

  /// Runs driver steps, one a line, and gives what they printed. A step that fails throws, which ends the test.
  std::string Drive(std::string_view script);
  void Frames(int count = 1) { Pass(count * drive::Driver::kFrame); }
  void Pass(double seconds) { _driver->Pass(seconds); }
  /// False when the time ran out first.
  bool PassUntil(const std::function<bool()>& condition, double seconds = 30) {
    return _driver->PassUntil(condition, seconds);
  }

  drive::Driver& Driver() { return *_driver; }
  platform::DesktopHost& Desktop() { return _driver->session.host; }

  /// The root context's instance of an interface.
  template <class T>
  static T& Get() {
    return *engine::Inject<T>();
  }
  /// On the root context.
  static void Dispatch(engine::EventKey key, engine::Payload payload = {});
  /// Collects the events of that key which the root context hears from now on, until the game quits.
  const std::vector<engine::Event>& Watch(engine::EventKey key);
  static bool IsOpen(std::string_view panel);

  /// Adds a content file, such as "scenes/level90.json", for the next launch.
  void AddContent(const std::filesystem::path& relative, std::string_view text) { _content.Write(relative, text); }

  /// A mission of a test's campaign: the stars that open it, and its level ids in the order of its map.
  struct Mission {
    int unlockStarCount = 0;
    std::vector<int> levels;
  };
  /// Makes them the campaign of the next launch, in order. Each level still needs its scene.
  void AddCampaign(const std::vector<Mission>& missions);

  TempFolder dataFolder;
  /// Read at each launch.
  drive::DriverOptions options;

 private:
  TempFolder _content;
  std::ostringstream _printed;
  std::vector<std::unique_ptr<std::vector<engine::Event>>> _watched;
  engine::Actor _watcher;
  std::optional<drive::Driver> _driver;
};
