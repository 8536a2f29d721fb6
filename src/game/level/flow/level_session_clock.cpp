/*
 * Keeps one stopwatch for the level in play and hands its seconds to that level's result. Stopping
 * disarms it, so a run is credited once at most.
 */
#include "game/level/flow/level_session_clock.h"

#include "game/model/missions/result_model.h"

namespace game {

namespace {
float RealtimeSinceStartup() { return static_cast<float>(Time::RealNow()); }
}  // namespace

void LevelSessionClock::Start(int levelId) {
  auto& clock = PerRun<LevelSessionClock>();
  clock._levelId = levelId;
  clock._startRealtime = RealtimeSinceStartup();
  clock._active = true;
}

int LevelSessionClock::Stop(int& levelId) {
  auto& clock = PerRun<LevelSessionClock>();
  levelId = clock._levelId;
  if (!clock._active) return 0;
  clock._active = false;
  const float elapsed = RealtimeSinceStartup() - clock._startRealtime;
  // Past the int range, infinity included, a truncation gives nothing whole.
  if (!(elapsed < 2147483648.f)) return 1;
  const int seconds = static_cast<int>(elapsed);
  // A run of 0.4 seconds truncates to 0 but counts as 1, since 0 stands for a clock that was not
  // running; 12.9 gives 12.
  return seconds <= 1 ? 1 : seconds;
}

void CreditPlayTime(IResultModel& resultModel) {
  int levelId = 0;
  const int seconds = LevelSessionClock::Stop(levelId);
  if (seconds <= 0) return;
  if (const auto result = resultModel.GetById(levelId)) result->TotalPlaySeconds += seconds;
}

}  // namespace game
