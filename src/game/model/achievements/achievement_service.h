#pragma once

#include <map>

#include "game/core/prelude.h"
#include "game/model/enums.h"

namespace game {

class IAchievementsService;
class IPlayerModel;
class IWalletModel;

/// The achievements, by the number in their ids. AchievementModule holds their rules.
enum class Achievement {
  FirstKill = 2,
  NoCivilianLost,
  FirstRescue,
  Untouched,
  GrenadeDoubleKill,
  Kills25,
  OneTrooperUpgraded,
  Spent5000,
  GrenadesOnly,
  Kills100,
  EchoAlone,
  Spent15000,
  OwnSquadBombed,
  ThreeTroopersUpgraded,
  TruckDestroyed,
  Rescues5,
  AirStrikeTripleKill,
  BulletTripleKill,
  OnlyCiviliansKilled,
  Rescues10,
  Kills250,
  Medals125,
  AllTroopersUpgraded,
  AllItemsOwned,
  Spent50000,
  Stars72,
};

/// The id under which the save, the texts and the games service know it, from the table "AchievementIds". Throws
/// ContentError when the table lacks it.
std::string AchievementId(Achievement achievement);

/// A row of the table "AchievementData".
struct AchievementVo {
  std::string Id;
  int Reward = 0;  ///< Medals.

  void Describe(Fields& fields);
};

/// The state of each achievement in the player's record.
class IAchievementService {
 public:
  virtual ~IAchievementService() = default;

  /// Gives a record without any achievement states all of them, not completed, and saves. A record that has some
  /// is left as it is.
  virtual void Init() = 0;
  /// Makes every achievement not completed, in the order of their numbers, without saving.
  virtual void Reset() = 0;
  /// Pays the reward, once, and saves. The caller sees to it that the achievement is completed.
  virtual void Collect(const std::string& id) = 0;
  /// The first time, unlocks it with the identity provider and saves.
  virtual void Completed(const std::string& id) = 0;
  /// An unknown id is added as not completed.
  virtual AchievementState GetState(const std::string& id) = 0;
  /// In medals; 0 for an id without a row.
  virtual int GetReward(const std::string& id) const = 0;
};

class AchievementService : public Service, public IAchievementService {
 public:
  void OnPostConstruct() override;
  void Init() override;
  void Reset() override;
  void Collect(const std::string& id) override;
  void Completed(const std::string& id) override;
  AchievementState GetState(const std::string& id) override { return State(id); }
  int GetReward(const std::string& id) const override;

  std::map<std::string, int> Rewards;

 private:
  AchievementState& State(const std::string& id);

  Inject<IPlayerModel> playerModel;
  Inject<IWalletModel> walletModel;
  Inject<IAchievementsService> achService;
};

}  // namespace game
