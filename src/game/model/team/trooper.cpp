/*
 * Reads trooper rows from the catalogue and works out what a player's trooper can do from them. A
 * skill query on a PlayerTrooperVo first takes the level from Levels, then goes through Catalogued
 * to the catalogue row, where Upgrades finds the skill's list and the level picks the entry. A
 * skill missing from either list throws, and so does a trooper without a catalogue row, except in
 * IsFullyUpgraded.
 */
#include "game/model/team/trooper.h"

#include <set>

#include "game/model/saturated.h"
#include "game/model/table.h"

namespace game {

namespace {

/// The entry for that skill. Throws when there is none.
template <class List>
auto& EntryFor(List& entries, SkillValueType type, std::string_view trooperKey) {
  for (auto& entry : entries) {
    if (entry.Type == type) return entry;
  }
  throw std::out_of_range(fmt::format("Trooper \"{}\" has no skill {}", trooperKey, EnumName(type)));
}

// Gives the skill of the first entry that repeats an earlier one: Health, Speed, Health gives
// Health.
template <class List>
std::optional<SkillValueType> RepeatedSkill(const List& entries) {
  std::set<SkillValueType> seen;
  for (const auto& entry : entries) {
    if (!seen.insert(entry.Type).second) return entry.Type;
  }
  return std::nullopt;
}

}  // namespace

void UpgradeVo::Describe(Fields& fields) {
  fields("Level", Level);
  fields("Xp", Xp);
  fields.Require("Value", Value);
  fields("UpgradeItemKey", UpgradeItemKey);
  fields("UpgradeItemCount", UpgradeItemCount);
  fields("PriceMap", PriceMap);
}

void UpgradeListVo::Describe(Fields& fields) {
  fields.Require("Type", Type);
  fields.Require("List", List);
  // GetSkillUpgradeLevel reads index 0 even when a skill has no levels, so an empty list would
  // make it throw later, in the middle of play.
  if (List.empty()) fields.Source()["List"].Expected("at least one level");
}

void TrooperAssetVo::Describe(Fields& fields) {
  fields.Require("MetaKey", MetaKey);
  fields("LobbyMaterial", LobbyMaterial);
  fields("LobbyModel", LobbyModel);
  fields("HeadModel", HeadModel);
  fields("Thumbnail", Thumbnail);
}

void TrooperVo::Describe(Fields& fields) {
  fields.Require("MetaKey", MetaKey);
  fields.Require("UnlockLevel", UnlockLevel);
  fields.Require("UpgradeList", UpgradeList);
  fields.Require("DefaultWeaponKey", DefaultWeaponKey);
  fields("SkillType", SkillType);
}

// The check comes first because emplace keeps the first entry of a key and would silently drop a
// second one. The map holds copies, so a later change to UpgradeList needs another Init.
void TrooperVo::Init() {
  if (const auto skill = RepeatedSkill(UpgradeList)) {
    FailListedTwice("TrooperData", fmt::format("{}: {}", MetaKey, EnumName(*skill)));
  }
  UpgradeMap.clear();
  for (const UpgradeListVo& entry : UpgradeList) UpgradeMap.emplace(entry.Type, entry);
}

// A row that has not been through Init is looked up in its list.
const UpgradeListVo& TrooperVo::Upgrades(SkillValueType type) const {
  const auto found = UpgradeMap.find(type);
  return found != UpgradeMap.end() ? found->second : EntryFor(UpgradeList, type, MetaKey);
}

const UpgradeVo& TrooperVo::GetSkillUpgradeLevel(SkillValueType type, int level) const {
  // With three levels, level 0 reads index 0 and level 5 reads index 2.
  const int nearest = std::max(1, std::min(level, GetSkillMaxLevel(type)));
  return Upgrades(type).List.at(nearest - 1);
}

int TrooperVo::GetSkillMaxLevel(SkillValueType type) const { return static_cast<int>(Upgrades(type).List.size()); }

std::vector<PlayerTrooperLevelVo> PlayerTrooperVo::StartingLevels() {
  std::vector<PlayerTrooperLevelVo> levels;
  for (const SkillValueType type : EnumValues<SkillValueType>()) levels.push_back({type, 1});
  return levels;
}

// EntryFor stops at the first match, so a second entry for a skill would never be read or raised.
void PlayerTrooperVo::Init() const {
  if (const auto skill = RepeatedSkill(Levels)) {
    throw std::runtime_error(fmt::format("Trooper \"{}\" has two levels of {}", TrooperKey, EnumName(*skill)));
  }
}

int PlayerTrooperVo::GetSkillLevel(SkillValueType type) const {
  // With Attack at 4 and a stored Range of 1, Range gives 4.
  const bool followsAttack = type == SkillValueType::Range || type == SkillValueType::Accuracy;
  return EntryFor(Levels, followsAttack ? SkillValueType::Attack : type, TrooperKey).Value;
}

int PlayerTrooperVo::GetSkillMaxLevel(SkillValueType type) const { return Catalogued().GetSkillMaxLevel(type); }

// False does not tell whether the level rose. With three levels of Speed, 1 becomes 2 and gives
// true, 2 becomes 3 and gives false, and 3 stays and gives false.
bool PlayerTrooperVo::UpgradeSkillLevel(SkillValueType type) {
  const int highest = GetSkillMaxLevel(type);
  if (GetSkillLevel(type) >= highest) return false;
  return ++EntryFor(Levels, type, TrooperKey).Value < highest;
}

float PlayerTrooperVo::GetSkillValue(SkillValueType type) const { return CurrentUpgrade(type).Value; }

int PlayerTrooperVo::GetTotalSkillLevel() const {
  int total = 0;
  for (const PlayerTrooperLevelVo& level : Levels) total = SaturatedSum(total, level.Value);
  return total;
}

float PlayerTrooperVo::GetSkillPercent(SkillValueType type) const {
  // The casts come before the division, so level 2 of 4 gives 0.5 and not 0.
  return static_cast<float>(GetSkillLevel(type)) / static_cast<float>(GetSkillMaxLevel(type));
}

// The cost stands in the row of the current level: at level 2, row 2 holds the price of reaching
// level 3.
int PlayerTrooperVo::UpgradeAmount(SkillValueType type) const { return CurrentUpgrade(type).UpgradeItemCount; }

std::string PlayerTrooperVo::UpgradeItemKey(SkillValueType type) const { return CurrentUpgrade(type).UpgradeItemKey; }

bool PlayerTrooperVo::IsFullyUpgraded() const {
  const auto isHighest = [this](SkillValueType type) { return GetSkillLevel(type) >= GetSkillMaxLevel(type); };
  // Trooper is tested first, so a missing catalogue row gives false instead of the exception from
  // GetSkillMaxLevel.
  return Trooper && isHighest(SkillValueType::Health) && isHighest(SkillValueType::Speed) &&
         isHighest(SkillValueType::Attack);
}

const TrooperVo& PlayerTrooperVo::Catalogued() const {
  if (!Trooper) throw std::out_of_range(fmt::format("Trooper \"{}\" is not in TrooperData", TrooperKey));
  return *Trooper;
}

const UpgradeVo& PlayerTrooperVo::CurrentUpgrade(SkillValueType type) const {
  return Catalogued().GetSkillUpgradeLevel(type, GetSkillLevel(type));
}

}  // namespace game
