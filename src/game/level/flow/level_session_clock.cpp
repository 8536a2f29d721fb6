#include "game/level/flow/level_session_clock.h"

#include "game/model/missions/result_model.h"

namespace game {

void LevelSessionClock::Start(int levelId) {
  auto& clock = PerRun<LevelSessionClock>();
  clock._levelId = levelId;
  clock._startRealtime = Time::RealNow();
  clock._active = true;
}

LevelSessionClock::Stay LevelSessionClock::Stop() {
  auto& clock = PerRun<LevelSessionClock>();
  if (!std::exchange(clock._active, false)) return {clock._levelId, 0};
  return {clock._levelId, std::max(1, static_cast<int>(Time::RealNow() - clock._startRealtime))};
}

void CreditPlayTime(IResultModel& resultModel) {
  const auto [levelId, seconds] = LevelSessionClock::Stop();
  if (const auto result = resultModel.GetById(levelId)) result->TotalPlaySeconds += seconds;
}

}  // namespace game
