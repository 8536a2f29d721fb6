/*
 * Turns counts and game moments into completed achievements. Statistics updates arrive as events
 * and are checked by type, while the other rules run when they are called through the instance and
 * judge per-run counters or the injected models. Each rule ends in Complete, which hands an id to
 * the achievement service. Nothing here remembers what was already completed, so the service can
 * be told of the same achievement repeatedly.
 */
#include "game/model/achievements/achievement_module.h"

#include "game/core/events/events.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/missions/result_model.h"
#include "game/model/player/player_model.h"
#include "game/model/session/game_model.h"
#include "game/model/statistics/statistic_model.h"
#include "game/model/team/team_model.h"

namespace game {

using enum Achievement;

Ref<AchievementModule> AchievementModule::Instance() { return PerRun<Ref<AchievementModule>>(); }

void AchievementModule::OnPostConstruct() {
  // The first module constructed in a run stays the instance; a later one does not replace it.
  if (!Instance()) PerRun<Ref<AchievementModule>>() = this;
  Listen(StatisticsEvent::RecordUpdated, &AchievementModule::OnRecordUpdated);
  Listen(TrooperEvent::PreCivilDead, [] { ++Counters().DeadCivil; });
}

void AchievementModule::OnRecordUpdated(StatType type) {
  // The event carries just the type, so the count is read from the model.
  const int count = statisticsModel->GetStat(type);
  switch (type) {
    case StatType::DeadEnemy:
      return DeadEnemy(count);
    case StatType::RescueHostage:
      return RescueHostage(count);
    case StatType::CollectedMedals:
      return CompleteIf(count == 125, Medals125);
    case StatType::DestroyedTruck:
      return Complete(TruckDestroyed);
    case StatType::BoughtItems:
      return CheckItems();
    case StatType::CompletelyUpgraded:
      return CheckTroopers();
    default:
      return;
  }
}

void AchievementModule::DeadEnemy(int current) {
  if (current <= 0) return;
  Reach(current, {{1, FirstKill}, {25, Kills25}, {100, Kills100}, {250, Kills250}});
}

void AchievementModule::RescueHostage(int current) {
  if (current <= 0) return;
  Reach(current, {{1, FirstRescue}, {5, Rescues5}, {10, Rescues10}});
}

void AchievementModule::CheckItems() {
  const auto& items = itemModel->List();
  // Ownership means what the inventory holds at this moment: a single item with a count of zero
  // holds the achievement back.
  const auto isOwned = [this](const auto& item) { return inventoryModel->GetCountByKey(item->MetaKey) > 0; };
  CompleteIf(std::all_of(items.begin(), items.end(), isOwned), AllItemsOwned);
}

void AchievementModule::CheckTroopers() {
  const auto troopers = teamModel->List();
  const auto upgraded = std::count_if(troopers.begin(), troopers.end(),
                                      [](const auto& trooper) { return CheckIfCompeletyUpgraded(*trooper); });
  // These are exact matches, so a check that finds two or four upgraded troopers completes
  // nothing.
  CompleteIf(upgraded == 1, OneTrooperUpgraded);
  CompleteIf(upgraded == 3, ThreeTroopersUpgraded);
  CompleteIf(upgraded == 8, AllTroopersUpgraded);
}

// Range and Accuracy follow Attack, so they do not count.
bool AchievementModule::CheckIfCompeletyUpgraded(const PlayerTrooperVo& playerTrooperVo) {
  return playerTrooperVo.IsFullyUpgraded();
}

void AchievementModule::CheckTotalSpendedCoin() {
  const int spent = playerModel->Player->Wallet.SpendMap.Get(CurrencyType::Coin);
  Reach(spent, {{5'000, Spent5000}, {15'000, Spent15000}, {50'000, Spent50000}});
}

void AchievementModule::KilledWithBomb(int count) { CompleteIf(count >= 2, GrenadeDoubleKill); }

void AchievementModule::CheckAllTroopersDead(int deadCount) {
  // The first test matters when nobody is assigned: 0 == 0 would otherwise earn the achievement.
  CompleteIf(deadCount > 0 && deadCount == std::ssize(teamModel->AssignedList()), OwnSquadBombed);
}

void AchievementModule::KillCombo(int killCount) {
  Log::Info("Kill combo ----> {}", killCount);
  CompleteIf(killCount >= 3, BulletTripleKill);
}

// Adds up across the bombs of one strike and is judged in ResetDrone, so bombs that kill one and
// two enemies make three together.
void AchievementModule::KilledWithDrone(int killedEnemyCount) { Counters().KilledWithDroneCount += killedEnemyCount; }

void AchievementModule::ResetDrone() {
  // Judge before clearing: the reset below keeps this strike's kills out of the next one.
  CompleteIf(Counters().KilledWithDroneCount >= 3, AirStrikeTripleKill);
  Counters().KilledWithDroneCount = 0;
}

void AchievementModule::CheckDamageTaken() { CompleteIf(Counters().DamageTaken == 0, Untouched); }

void AchievementModule::CheckTotalStarCount() { CompleteIf(resultModel->GetTotalStarCount() >= 72, Stars72); }

void AchievementModule::CheckDeadCivilCount() { CompleteIf(Counters().DeadCivil == 0, NoCivilianLost); }

void AchievementModule::CheckIfOnlyUsedBomb() {
  CompleteIf(Counters().UsedOnlyBomb && Counters().UsedBombCount > 0, GrenadesOnly);
  // Set back whether or not the achievement was earned, so a second call for the same win would no
  // longer see what happened before it.
  Counters().UsedOnlyBomb = true;
}

void AchievementModule::Level6CompletedWithEcho() { Complete(EchoAlone); }

void AchievementModule::CheckIfFinishedWithOnlyKillingCivils() {
  const auto level = missionModel->CurrentLevel;
  // On a level without civilians, a run with no kills would pass both tests, so the caller's
  // choice of level matters.
  CompleteIf(gameModel->DeadEnemyCount == 0 && gameModel->DeadCivilCount == level->CivilCount, OnlyCiviliansKilled);
}

void AchievementModule::Reach(int count, std::initializer_list<Milestone> milestones) {
  // There is no early exit: 30 kills complete both FirstKill and Kills25, and a jump from 24 to 26
  // still earns the latter.
  for (const auto& [from, achievement] : milestones) CompleteIf(count >= from, achievement);
}

void AchievementModule::CompleteIf(bool isEarned, Achievement achievement) {
  if (isEarned) Complete(achievement);
}

void AchievementModule::Complete(Achievement achievement) { achievementService->Completed(AchievementId(achievement)); }

}  // namespace game
