#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "engine/scene/routine.h"

namespace engine {

/// A started routine, with the routines it is waiting inside. Internal to the engine.
struct Fiber : std::enable_shared_from_this<Fiber> {
  /// Schedules the routine without running it. `lease` is held until it ends; `owner` names it in the log.
  static std::shared_ptr<Fiber> Make(Routine routine, std::shared_ptr<void> lease, const std::type_info& owner);

  void Call(Routine::Frame frame);
  void Resume();
  void Stop();

  std::optional<Routine> root;
  std::vector<Routine::Frame> stack;  ///< Innermost last; each frame is owned by the one before.
  std::shared_ptr<void> lease;
  const std::type_info* owner = nullptr;

  Wait wait;
  double due = 0;
  std::int64_t waitingSinceFrame = 0;
  bool executing = false;
  bool stopped = false;
};

}  // namespace engine
