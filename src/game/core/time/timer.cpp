/*
 * Counts game time while running, raises a tick each counted frame and an end once the total is
 * reached. Subscribers are kept by number, which is what unsubscribing needs.
 */
#include "game/core/time/timer.h"

namespace game {

ChangeStateSubscribers::Subscription ChangeStateSubscribers::Subscribe(ChangeState callback) {
  _callbacks.emplace_back(++_last, std::move(callback));
  return _last;
}

void ChangeStateSubscribers::Unsubscribe(Subscription subscription) {
  std::erase_if(_callbacks, [&](const auto& callback) { return callback.first == subscription; });
}

void ChangeStateSubscribers::Raise() const {
  // Calls go through a copy, since a callback may change the list and invalidate the loop.
  const auto callbacks = _callbacks;
  for (const auto& [subscription, callback] : callbacks) callback();
}

void Timer::ResetTime() {
  IsCompleted = false;
  IsRunning = false;
  TimeElapsed = 0;
}

void Timer::OnUpdate() {
  if (!IsRunning) return;
  TimeElapsed += Time::Delta();
  FinishTime += Time::Delta();
  TickEvent.Raise();
  if (TimeElapsed < TotalTime) return;

  // The state is settled before the end is raised, so a callback can start the timer again.
  IsCompleted = true;
  IsRunning = false;
  TimeElapsed = 0;
  EndEvent.Raise();
}

}  // namespace game
