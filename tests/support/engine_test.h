#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/prelude.h"
#include "platform/host.h"

/// A new, empty folder that is removed with this object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  /// Makes the folders on the way too.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const;

 private:
  std::filesystem::path _path;
};

/// The folder of the running program.
std::filesystem::path ProgramFolder();
/// A file below tests/.
std::filesystem::path TestFile(const std::filesystem::path& relative);

/// Fails the test for every error line that it has not claimed.
class LogCheckedTest : public testing::Test {
 protected:
  LogCheckedTest();
  ~LogCheckedTest() override;

  /// The error lines so far, which then no longer fail the test.
  std::vector<std::string> TakeErrors() { return std::exchange(_errors, {}); }

  /// Every line so far, of any level.
  std::vector<std::string> logged;

 private:
  std::vector<std::string> _errors;
  platform::Log::Tap _tap;
};

/// An engine with no scene, at 30 frames a second. It sees the test's own files, then tests/content, then the game's
/// content. Its host keeps preferences in memory and has no network; a test may replace any part of it.
class EngineTest : public LogCheckedTest {
 protected:
  static constexpr double kFrame = 1.0 / 30;

  EngineTest();
  ~EngineTest() override;

  /// Ends the run and starts another on the same host.
  void Restart(std::uint64_t seed = 1);
  /// Adds a content file, such as "templates/Crate.json". Call it before anything is loaded, or Restart afterwards.
  void AddContent(const std::filesystem::path& relative, std::string_view text) { _content.Write(relative, text); }

  /// Makes objects from a description in the content format.
  static engine::Ref<engine::Object> Spawn(std::string_view description);

  void Frames(int count = 1);
  /// Lets that much real time pass.
  void Pass(double seconds) { Frames(engine::RoundToInt(seconds / kFrame)); }
  /// False when the time ran out first.
  bool PassUntil(const std::function<bool()>& condition, double seconds = 30);

  platform::Host host;
  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();

 private:
  TempFolder _content;
  std::optional<engine::Engine> _engine;
};
