#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "platform/log.h"

namespace platform {
struct Host;
}

namespace engine {

namespace Log = platform::Log;

/// One frame, in order. The phases from FixedUpdate to Physics run once for each fixed step that is due.
enum class Phase {
  Input,
  Interface,
  FixedUpdate,
  Physics,
  Update,
  Loads,
  Routines,
  Tweens,
  Animation,
  Agents,
  LateUpdate,
  Lifecycle,  ///< Destruction, then the start of everything created this frame.
  Layout,
  Visibility,
  EndOfFrame,
};

struct EngineOptions {
  /// Folders of content. Where two have a file of one name, the earlier holds.
  std::vector<std::filesystem::path> contentRoots;
  std::uint64_t seed = 1;
  glm::ivec2 screenSize{1280, 720};
};

/// One run of the engine. There is at most one at a time, and everything in it belongs to the main thread.
class Engine {
 public:
  Engine(platform::Host& host, EngineOptions options);
  /// Destroys every object, then everything made by PerRun.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool IsRunning();

  /// Runs one frame, `realSeconds` after the last.
  void Frame(double realSeconds);

  /// Adds work to a phase for the rest of the run.
  void At(Phase phase, std::function<void()> work);

  /// Asks whoever runs the frames to stop.
  void RequestQuit();
  bool QuitRequested() const;

  const EngineOptions& Options() const;

  /// The pace that the frame loop keeps in a window.
  int targetFrameRate = 30;

  struct State;

 private:
  std::unique_ptr<State> _state;
};

/// What the machine supplies to this run.
platform::Host& Host();

namespace detail {
std::size_t NewPerRunSlot();
void* FindPerRun(std::size_t slot);
void KeepPerRun(std::size_t slot, std::shared_ptr<void> instance);
void ReportException(std::string_view where, const std::exception& error);
}  // namespace detail

/// The run's one T: made on first use, destroyed with the engine. It takes the place of every mutable static.
template <class T>
T& PerRun() {
  static const std::size_t slot = detail::NewPerRunSlot();
  if (void* instance = detail::FindPerRun(slot)) return *static_cast<T*>(instance);
  auto instance = std::make_shared<T>();
  detail::KeepPerRun(slot, instance);
  return *instance;
}

/// Calls into game code. An exception ends that call alone and is logged as an error, after `where`.
template <class F>
void Guarded(std::string_view where, F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    detail::ReportException(where, error);
  }
}

/// Seconds. Game time is real time multiplied by the scale; both start at 0 with the run.
namespace Time {

inline constexpr float kFixedDelta = 0.02f;

double Now();
double RealNow();
/// Game time since the last frame; inside a fixed step, kFixedDelta.
float Delta();
float RealDelta();
float Scale();
/// Takes effect from the next frame on.
void SetScale(float scale);
std::int64_t FrameCount();

}  // namespace Time

/// The picture, in pixels counted from the bottom left. It has a size even when nothing is drawn.
namespace Screen {

glm::ivec2 Size();
void Resize(glm::ivec2 size);
inline int Width() { return Size().x; }
inline int Height() { return Size().y; }
inline float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }

}  // namespace Screen

}  // namespace engine
