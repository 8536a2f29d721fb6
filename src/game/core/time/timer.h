#pragma once

#include <functional>

#include "game/core/prelude.h"

namespace game {

/// What a timer calls when something happens to its count.
using ChangeState = std::function<void()>;

/// The callbacks that subscribed to one of a timer's notifications. They are called in the order they subscribed;
/// one that subscribes or unsubscribes during a call takes effect from the next.
class ChangeStateSubscribers {
 public:
  using Subscription = int;

  Subscription Subscribe(ChangeState callback);
  void Unsubscribe(Subscription subscription);
  void Raise() const;

 private:
  std::vector<std::pair<Subscription, ChangeState>> _callbacks;
  Subscription _last = 0;
};

/// Names the two notifications; the timer itself calls its callbacks and dispatches neither.
enum class TimerEvent {
  End,
  Tick,
};

/// Counts game time up to a total. Its owner puts it on its own object, or unsubscribes before it goes.
class Timer : public Component {
 public:
  void ResumeTime() { IsRunning = true; }
  void PauseTime() { IsRunning = false; }
  void ResetTime();

  void OnUpdate() override;

  /// Once, after the tick that reached the total, with TimeElapsed back at 0.
  ChangeStateSubscribers EndEvent;
  /// In every frame that it counts.
  ChangeStateSubscribers TickEvent;

  /// A new timer stands still at 0.
  bool IsRunning = false;
  float TimeElapsed = 0;
  bool IsCompleted = false;
  float TotalTime = 0;
  /// All the time it has ever counted; neither a reset nor the end of a run clears it.
  float FinishTime = 0;
};

}  // namespace game
