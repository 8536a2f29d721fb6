/*
 * Keeps the state of each achievement in the player's record and pays medals for it. Rewards is
 * filled from a table after construction, while the states live in the optional Achievements,
 * which State creates on first use. Init only tests whether that record exists, so it has to run
 * before anything asks for a state, or the record stays partly filled. Completed then moves a
 * state on from UnCompleted, Collect ends it at Collected, and both raise SaveGame.
 */
#include "game/model/achievements/achievement_service.h"

#include <set>

#include "game/core/events/events.h"
#include "game/core/services/achievements_service.h"
#include "game/model/player/player_model.h"
#include "game/model/table.h"
#include "game/model/wallet/wallet_model.h"

namespace game {

namespace {

constexpr auto kTable = "AchievementData";
using AchievementDataObject = RowTable<AchievementVo>;
constexpr auto kIdTable = "AchievementIds";

/// A row of the table "AchievementIds".
struct AchievementIdVo {
  int Number = 0;
  std::string Id;

  void Describe(Fields& fields) {
    fields.Require("Number", Number);
    fields.Require("Id", Id);
  }
};

const SharedList<AchievementIdVo>& IdRows() { return RequireTable<RowTable<AchievementIdVo>>(kIdTable).List; }

/// Each achievement once, and no id for two.
void CheckIds() {
  std::set<int> numbers;
  std::set<std::string> ids;
  for (const auto& row : IdRows()) {
    if (!numbers.insert(row->Number).second) FailListedTwice(kIdTable, std::to_string(row->Number));
    if (!ids.insert(row->Id).second) FailListedTwice(kIdTable, row->Id);
  }
  // Called only for its throw: an achievement without a row ends the check here, while rows for
  // numbers outside the enum pass.
  for (const Achievement achievement : EnumValues<Achievement>()) AchievementId(achievement);
}

}  // namespace

std::string AchievementId(Achievement achievement) {
  // The enum starts at 2, so NoCivilianLost is 3 and needs a row whose Number is 3.
  const int number = static_cast<int>(achievement);
  for (const auto& row : IdRows()) {
    if (row->Number == number) return row->Id;
  }
  throw ContentError(fmt::format("tables/{}: expected the achievement {}", kIdTable, number));
}

void AchievementVo::Describe(Fields& fields) {
  fields.Require("Id", Id);
  fields.Require("Reward", Reward);
}

void AchievementService::OnPostConstruct() {
  for (const auto& row : RequireTable<AchievementDataObject>(kTable).List) {
    // emplace keeps the first reward and returns false for a repeated id.
    if (!Rewards.emplace(row->Id, row->Reward).second) FailListedTwice(kTable, row->Id);
  }
}

void AchievementService::Init() {
  CheckIds();  // at every sign-in, whatever the record holds, so that a mistake in the table is heard of at once
  if (playerModel->Player->Achievements) return;
  Reset();
  Dispatch(BaseGameEvent::SaveGame);
}

void AchievementService::Reset() {
  playerModel->Player->Achievements.reset();
  // Asking for a state adds it, so this loop alone fills the record.
  for (const Achievement achievement : EnumValues<Achievement>()) State(AchievementId(achievement));
}

AchievementState& AchievementService::State(const std::string& id) {
  auto& states = playerModel->Player->Achievements;
  if (!states) states.emplace();
  return (*states)[id];
}

void AchievementService::Completed(const std::string& id) {
  Log::Info("Completed------> {}", EnumName(State(id)));
  if (State(id) != AchievementState::UnCompleted) return;
  // Unlocking comes before the state changes: if it throws, the state is still UnCompleted and a
  // later call tries again.
  achService->Unlock(id);
  Log::Info("Completed------> {}", id);
  State(id) = AchievementState::Completed;
  Dispatch(BaseGameEvent::SaveGame);
}

void AchievementService::Collect(const std::string& id) {
  // Marks the state before paying, so a second call finds Collected and pays nothing.
  if (std::exchange(State(id), AchievementState::Collected) == AchievementState::Collected) return;
  walletModel->Add(CurrencyType::Medal, GetReward(id));
  Dispatch(BaseGameEvent::SaveGame);
}

int AchievementService::GetReward(const std::string& id) const {
  const auto found = Rewards.find(id);
  return found == Rewards.end() ? 0 : found->second;
}

}  // namespace game
