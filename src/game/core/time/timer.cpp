#include "game/core/time/timer.h"

namespace game {

void Timer::ResetTime() {
  IsCompleted = false;
  IsRunning = false;
  TimeElapsed = 0;
}

void Timer::OnUpdate() {
  if (!IsRunning) return;
  TimeElapsed += Time::Delta();
  FinishTime += Time::Delta();
  Dispatch(TimerEvent::Tick);
  if (TimeElapsed < TotalTime) return;

  ResetTime();
  IsCompleted = true;
  Dispatch(TimerEvent::End);
}

}  // namespace game
