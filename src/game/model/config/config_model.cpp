/*
 * Holds the experience curve and the score values, and measures the player's progress against that
 * curve. Either Load fills both and sets _loaded, after which further loads do nothing until
 * Reset. UpdateXp adds experience and asks the player model for a level when the curve's threshold
 * is passed. PlayerLevelUpCommand handles what follows from a new level: the trooper, the events
 * and the flag in the game model.
 */
#include "game/model/config/config_model.h"

#include "game/core/events/events.h"
#include "game/model/player/player_model.h"
#include "game/model/session/game_model.h"
#include "game/model/table.h"
#include "game/model/team/team_model.h"
#include "game/model/team/trooper_model.h"

namespace game {

namespace {

constexpr auto kTable = "PlayerData";

struct PlayerDataObject {
  std::vector<XpVo> List;
  std::vector<ScoreVo> ScoreMultipliers;
  int KillPoint = 0;
  int DeathCivilPoint = 0;
  int DeathTruckPoint = 0;
  int ComboPoint = 0;

  void Describe(Fields& fields) {
    fields("List", List);
    fields("ScoreMultipliers", ScoreMultipliers);
    fields("KillPoint", KillPoint);
    fields("DeathCivilPoint", DeathCivilPoint);
    fields("DeathTruckPoint", DeathTruckPoint);
    fields("ComboPoint", ComboPoint);
  }
};

}  // namespace

void XpVo::Describe(Fields& fields) {
  fields("Id", Id);
  fields.Require("Xp", Xp);
}

void ScoreVo::Describe(Fields& fields) {
  fields.Require("Type", Type);
  fields.Require("Score", Score);
}

void ConfigModel::Load() {
  if (_loaded) return;
  _scoreMultiplier.clear();
  const auto& table = RequireTable<PlayerDataObject>(kTable);
  // The curve is read by position and never by Id, so the rows must run in level order from level
  // 1.
  _upgradeVos = table.List;
  // Leaves _loaded false, so the next Load reads the table again.
  if (_upgradeVos.empty()) return Log::Warning("No player upgrade found!");
  LoadScores(table.ScoreMultipliers);
}

// Takes the curve and scores from the caller instead of the table. The revive cost is set here
// only.
void ConfigModel::Load(const ConfigInitVo& config) {
  if (_loaded) return;
  _reviveCost = config.ReviveCost;
  _upgradeVos.clear();
  for (const XpVo& row : config.XpList) _upgradeVos.push_back({.Xp = row.Xp});
  Dispatch(PlayerEvent::XpChanged);
  LoadScores(config.ScoreList);
}

void ConfigModel::LoadScores(const std::vector<ScoreVo>& scores) {
  _scoreMultiplier.clear();
  for (const ScoreVo& row : scores) {
    if (!_scoreMultiplier.emplace(row.Type, row.Score).second) FailListedTwice(kTable, EnumName(row.Type));
  }
  // Set last, so that a load which throws over a repeated type can be run again.
  _loaded = true;
}

void ConfigModel::Reset() {
  _scoreMultiplier.clear();
  _upgradeVos.clear();
  _loaded = false;
}

int ConfigModel::GetScoreByType(ScoreType type) const {
  const auto found = _scoreMultiplier.find(type);
  if (found == _scoreMultiplier.end()) {
    throw ContentError(fmt::format("tables/{}: expected a score for {}", kTable, EnumName(type)));
  }
  return found->second;
}

// With three rows, levels 1 to 3 read rows 0 to 2 and level 4 gets nothing. Levels below 1 count
// as level 1.
std::optional<int> ConfigModel::XpToLeave(int level) const {
  const auto row = static_cast<std::size_t>(std::max(level, 1) - 1);
  return row < _upgradeVos.size() ? std::optional(_upgradeVos[row].Xp) : std::nullopt;
}

// Hands the answer back so that a caller can warn and return in one expression.
int ConfigModel::WarnBeyondCurve(int answer) const {
  Log::Warning("Player level is too much. {} - {}", playerModel->EnsurePlayer().Level, _upgradeVos.size());
  return answer;
}

int ConfigModel::GetRequiredXp() const {
  const auto required = XpToLeave(playerModel->EnsurePlayer().Level);
  return required ? *required : WarnBeyondCurve(std::numeric_limits<int>::max());
}

// With a curve of 100 and 300, a level 2 player with 150 experience has done 50 of 200, which
// gives 25. Level 1 starts from 0.
float ConfigModel::GetCurrentXpPercentage() const {
  const PlayerVo& player = playerModel->EnsurePlayer();
  const auto toEnter = player.Level > 1 ? XpToLeave(player.Level - 1) : 0;
  const int from = toEnter ? *toEnter : WarnBeyondCurve(0);
  return (player.Xp - static_cast<float>(from)) / static_cast<float>(GetRequiredXp() - from) * 100;
}

bool ConfigModel::UpdateXp(float xp) {
  PlayerVo& player = playerModel->EnsurePlayer();
  player.Xp += xp;
  const auto required = XpToLeave(player.Level);
  // The threshold itself is not enough: where 100 is required, 100 stays and 101 gains the level.
  // Experience beyond the next threshold too waits for another call.
  const bool gainsLevel = required && player.Xp > static_cast<float>(*required);
  if (gainsLevel) playerModel->LevelUp(player.Level + 1);
  Dispatch(PlayerEvent::XpChanged);
  return gainsLevel;
}

void PlayerLevelUpCommand::Execute() {
  const auto unlocked = trooperModel->GetUnlockedTrooper(playerModel->EnsurePlayer().Level);
  // The lookup by key keeps a trooper already in the team from being added twice.
  if (unlocked && !teamModel->GetByKey(unlocked->MetaKey)) teamModel->Add(unlocked);
  Dispatch(PlayerEvent::LevelUp);
  Dispatch(PlayerEvent::XpChanged);
  gameModel->LevelUp = true;
}

}  // namespace game
