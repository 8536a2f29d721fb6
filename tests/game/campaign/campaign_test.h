#pragma once

#include "drive/bot/bot.h"
#include "drive/level_steps.h"
#include "game/model/achievements/achievement_service.h"
#include "tests/game/model/model_test.h"

namespace game {

/// The shipped campaign, played by the bot.
class CampaignTest : public ModelTest {
 protected:
  using Outcome = drive::bot::Result::Outcome;

  static constexpr int kLastLevel = 33;
  static constexpr int kStealthLevel = 14;

  /// Launches anew, and starts the level with the squad that a player could own by then, or with those named.
  void Begin(int level, const std::vector<std::string>& squad = {}) {
    Launch();
    drive::StartLevel(Driver(), level, squad);
  }

  /// A player may lose a fair level now and then, so `attempt` gets a few seeds. It answers with what went wrong, or
  /// with nothing.
  void ExpectWithinAFewTries(const std::function<std::string()>& attempt) {
    constexpr int kTries = 3;
    std::string failures;
    for (int seed = 1; seed <= kTries; ++seed) {
      const TempFolder newPlayer;
      options.session.host.dataDir = newPlayer.Path();
      options.session.seed = seed;
      const std::string failure = attempt();
      Quit();
      if (failure.empty()) return;
      failures += fmt::format("seed {}: {}\n", seed, failure);
    }
    ADD_FAILURE() << failures;
  }

  static bool IsEarned(Achievement achievement) {
    return Get<IAchievementService>().GetState(AchievementId(achievement)) != AchievementState::UnCompleted;
  }
};

}  // namespace game
