#pragma once

#include <map>

#include "game/core/prelude.h"
#include "game/model/collections.h"
#include "game/model/enums.h"

namespace game {

/// One level of one skill.
struct UpgradeVo {
  int Level = 0;
  int Xp = 0;
  float Value = 0;
  std::string UpgradeItemKey;
  int UpgradeItemCount = 0;  ///< The medals that the step to the next level costs.
  std::map<CurrencyType, int> PriceMap;

  void Describe(Fields& fields);
};

struct UpgradeListVo {
  SkillValueType Type = SkillValueType::Health;
  std::vector<UpgradeVo> List;  ///< From level 1 up.

  void Describe(Fields& fields);
};

/// How a trooper looks, by the names of its assets.
struct TrooperAssetVo {
  std::string MetaKey;
  std::string LobbyMaterial;
  std::string LobbyModel;
  std::string HeadModel;
  std::string Thumbnail;

  void Describe(Fields& fields);
};

/// A trooper of the catalogue.
struct TrooperVo {
  std::string MetaKey;  ///< Also the text key of its name.
  int UnlockLevel = 0;  ///< The player level at which it joins.
  std::vector<UpgradeListVo> UpgradeList;
  std::string DefaultWeaponKey;
  game::SkillType SkillType = game::SkillType::Red;
  std::shared_ptr<TrooperAssetVo> Asset;  ///< Set when the catalogue loads.
  /// UpgradeList by skill, built by Init.
  std::map<SkillValueType, UpgradeListVo> UpgradeMap;

  /// Builds UpgradeMap anew. Throws when a skill is listed twice.
  void Init();
  /// Levels count from 1; one outside the table reads as the nearest. Both throw for a skill that is not listed.
  const UpgradeVo& GetSkillUpgradeLevel(SkillValueType type, int level) const;
  int GetSkillMaxLevel(SkillValueType type) const;

  void Describe(Fields& fields);

 private:
  const UpgradeListVo& Upgrades(SkillValueType type) const;
};

struct PlayerTrooperLevelVo {
  SkillValueType Type = SkillValueType::Health;
  int Value = 0;
};

/// A trooper that the player owns. Range and Accuracy follow the level of Attack.
struct PlayerTrooperVo {
  int WeaponInventoryId = 0;
  std::string TrooperKey;
  bool IsAssigned = false;  ///< Not saved.
  std::vector<PlayerTrooperLevelVo> Levels;
  /// Not saved: set when the roster loads, and null for a key that the catalogue lacks. What needs it then throws.
  std::shared_ptr<TrooperVo> Trooper;

  /// Every skill at level 1.
  static std::vector<PlayerTrooperLevelVo> StartingLevels();

  /// Throws when a skill is listed twice.
  void Init() const;
  int GetSkillLevel(SkillValueType type) const;
  int GetSkillMaxLevel(SkillValueType type) const;
  /// Raises the level unless it is the highest. True when there is still a higher one afterwards.
  bool UpgradeSkillLevel(SkillValueType type);
  float GetSkillValue(SkillValueType type) const;
  int GetTotalSkillLevel() const;
  /// From 0 to 1.
  float GetSkillPercent(SkillValueType type) const;
  /// The medals that the next level costs.
  int UpgradeAmount(SkillValueType type) const;
  std::string UpgradeItemKey(SkillValueType type) const;
  /// Whether Health, Speed and Attack are all at their highest level.
  bool IsFullyUpgraded() const;

 private:
  const TrooperVo& Catalogued() const;
  const UpgradeVo& CurrentUpgrade(SkillValueType type) const;
};

/// A member of the squad. Never saved.
struct AssignedTrooperVo {
  Ref<Object> TrooperObject;  ///< In the running level.
  bool IsDead = false;
  float NormalizedHealth = 0;                      ///< From 0 to 1.
  std::shared_ptr<PlayerTrooperVo> PlayerTrooper;  ///< Null once it has left the squad.

  /// Does nothing when it has no trooper in a level.
  void Revive();
};

/// What a trooper fights with in a level.
struct AbilityVo {
  float Attack = 0;
  float MetaRange = 0;
  float Armor = 0;
  float Speed = 0;
  float Accuracy = 0;
};

}  // namespace game
