#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/prelude.h"

namespace game {

enum class PoolEnemyTypes { Warrior, Guardian, Sniper, Big };

/// The pools, each named like its template.
inline constexpr auto kSniperPool = "SniperTemp";
inline constexpr auto kSoldierPool = "EnemyTemp";

/// What the enemies of one type are spawned with. A level has one for each type, and every spawn writes into it.
struct PoolEnemyVo {
  PoolEnemyTypes EnemyType = PoolEnemyTypes::Warrior;
  float EnemyHealth = 100;
  float DamageMultiplier = 1;
  /// Seconds of rest after a burst.
  float FireDelay = 1;
  float Scale = 1.2f;

  // Notes for the level's author: the enemy takes these from its template.
  int InfiniteLevel = 0;
  int EnemyWawe = 0;
  float EnemySpeed = 0;
  float SensorRadius = 0;
  std::string WeaponKey;

  // Of the spawn under way.
  Vec3 SpawnPos = kZero;
  /// The base, which becomes the enemy's parent.
  Ref<Object> Transform;
  std::vector<Ref<Object>> Targets;
  std::string Id;
  std::string PoolKey;

  void Describe(Fields& fields) {
    fields.Require("EnemyType", EnemyType);
    fields("EnemyHealth", EnemyHealth);
    fields("DamageMultiplier", DamageMultiplier);
    fields("FireDelay", FireDelay);
    fields("Scale", Scale);
    fields("InfiniteLevel", InfiniteLevel);
    fields("EnemyWawe", EnemyWawe);
    fields("EnemySpeed", EnemySpeed);
    fields("SensorRadius", SensorRadius);
    fields("WeaponKey", WeaponKey);
  }
};

/// The payload, by value, of GamePlayEvent::EnemyBaseLevelUp. Copies share the records.
using EnemyTypeMap = std::map<PoolEnemyTypes, std::shared_ptr<PoolEnemyVo>>;

}  // namespace game
