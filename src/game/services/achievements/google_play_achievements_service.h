#pragma once

#include <map>

#include "game/core/services/achievements_service.h"
#include "game/services/achievements/google_play_service.h"
#include "platform/player_identity.h"

namespace game {

class GooglePlayAchievementsService : public GooglePlayService, public IAchievementsService {
 public:
  void Load() override;
  void ShowList() override;
  void Unlock(const std::string& achievementId) override;
  void Reveal(const std::string& achievementId) override;
  void Increment(const std::string& achievementId) override;
  void Clear() override;

 private:
  void KeepClient() override;
  /// The client kept, or else, when the games service is signed in, its client now. Null and a warning otherwise.
  platform::IAchievements* Client();
  void OnDescriptions(const std::vector<platform::AchievementDescription>& descriptions);
  void Reload();
  void OnProgress(const std::vector<platform::AchievementProgress>& achievements);
  /// Takes the answer to a report, and passes it on.
  bool OnReported(std::string_view action, bool accepted);

  std::shared_ptr<platform::IAchievements> _client;
  std::optional<std::map<std::string, AcvievementVo>> _descriptions;
  bool _stale = true;  ///< List does not show the latest reports.
};

}  // namespace game
