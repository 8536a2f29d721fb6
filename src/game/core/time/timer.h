#pragma once

#include "game/core/prelude.h"

namespace game {

enum class TimerEvent {
  End,   ///< After the last tick of a run, with TimeElapsed back at 0.
  Tick,  ///< In every frame that it counts.
};

/// Counts game time up to a total. Its owner subscribes with `Listen(timer, TimerEvent::End, ...)`.
class Timer : public Component, public Dispatcher {
 public:
  void ResumeTime() { IsRunning = true; }
  void PauseTime() { IsRunning = false; }
  void ResetTime();

  void OnUpdate() override;

  float TotalTime = 0;
  float TimeElapsed = 0;
  /// All the time it has ever counted; neither a reset nor the end of a run clears it.
  float FinishTime = 0;
  bool IsRunning = false;
  bool IsCompleted = false;
};

}  // namespace game
