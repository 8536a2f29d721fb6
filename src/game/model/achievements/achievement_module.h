#pragma once

#include "game/model/achievements/achievement_service.h"

namespace game {

class IGameModel;
class IInventoryModel;
class IItemModel;
class IMissionModel;
class IResultModel;
class IStatisticModel;
class ITeamModel;
struct PlayerTrooperVo;

/// Injecting it brings the rules to life; they are reached through AchievementModule::Instance.
class IAchievementModule {
 public:
  virtual ~IAchievementModule() = default;
};

/// What units tally for the rules. Not saved.
struct AchievementCounters {
  int KilledWithDroneCount = 0;  ///< In the air strike under way.
  int DamageTaken = 0;           ///< Hits on the squad in the running level.
  int DeadCivil = 0;             ///< In the running level. The module counts these itself.
  bool UsedOnlyBomb = true;      ///< Since the last win, nothing but grenades has hurt anyone.
  int UsedBombCount = 0;         ///< Hits of any kind that did damage, in the whole run.
};

/// Decides when each achievement is earned. It follows the statistics by itself; the rest it is told.
class AchievementModule : public Service, public IAchievementModule {
 public:
  /// Empty until the module has been injected somewhere.
  static Ref<AchievementModule> Instance();
  static AchievementCounters& Counters() { return PerRun<AchievementCounters>(); }

  void OnPostConstruct() override;

  /// The enemies that one grenade killed.
  void KilledWithBomb(int count);
  /// The members of the squad that one grenade has killed so far.
  void CheckAllTroopersDead(int deadCount);
  /// The enemies that one bullet killed.
  void KillCombo(int killCount);
  /// The enemies that one bomb of an air strike killed.
  void KilledWithDrone(int killedEnemyCount);
  /// At the end of an air strike.
  void ResetDrone();
  /// After coins were spent.
  void CheckTotalSpendedCoin();

  // When a level is won.

  void CheckDamageTaken();
  void CheckTotalStarCount();
  void CheckDeadCivilCount();
  void CheckIfOnlyUsedBomb();
  /// The caller has checked the level and the squad.
  void Level6CompletedWithEcho();
  /// The caller has checked the level.
  void CheckIfFinishedWithOnlyKillingCivils();

 private:
  struct Milestone {
    int from;
    Achievement achievement;
  };

  void OnRecordUpdated(StatType type);
  /// The lifetime count of killed enemies.
  void DeadEnemy(int current);
  /// The lifetime count of rescued hostages.
  void RescueHostage(int current);
  void CheckItems();
  void CheckTroopers();
  static bool CheckIfCompeletyUpgraded(const PlayerTrooperVo& playerTrooperVo);
  void Reach(int count, std::initializer_list<Milestone> milestones);
  void CompleteIf(bool isEarned, Achievement achievement);
  void Complete(Achievement achievement);

  Inject<IStatisticModel> statisticsModel;
  Inject<IAchievementService> achievementService;
  Inject<IResultModel> resultModel;
  Inject<IPlayerModel> playerModel;
  Inject<IInventoryModel> inventoryModel;
  Inject<IItemModel> itemModel;
  Inject<ITeamModel> teamModel;
  Inject<IGameModel> gameModel;
  Inject<IMissionModel> missionModel;
};

}  // namespace game
