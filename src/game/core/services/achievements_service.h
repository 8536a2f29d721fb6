#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "game/core/prelude.h"

namespace game {

struct DailyRewardVo;

enum class AchievementsEvent { DataReady, Unlocked };

/// An achievement as the games service knows it.
struct AcvievementVo {
  std::string Id;
  std::string Description;  ///< The one shown while it is not achieved.
  std::string Title;
  int Points = 0;
  bool IsHidden = false;
  std::shared_ptr<Texture> Image;
  std::shared_ptr<DailyRewardVo> DailyReward;  ///< The games service gives none.
  double Percentage = 0;
  std::int64_t Date = 0;  ///< Of the last report, in Unix seconds.
};

/// Mirrors the game's achievements on the platform's games service, while the player is signed in to it.
class IAchievementsService {
 public:
  virtual ~IAchievementsService() = default;

  virtual void Load() = 0;
  virtual void ShowList() = 0;
  virtual void Unlock(const std::string& achievementId) = 0;
  virtual void Reveal(const std::string& achievementId) = 0;
  virtual void Increment(const std::string& achievementId) = 0;
  virtual void Clear() = 0;

  /// Nothing until a Load has been answered.
  std::optional<std::vector<AcvievementVo>> List;
};

}  // namespace game
