#pragma once

#include <vector>

#include "game/enemies/spawning/pool_enemy_vo.h"

// Records and events for enemies that grow stronger wave by wave. No level uses them.

namespace game {

enum class EnemyManagerEvent { ComboEnd };

struct TypesViaLevel {
  std::vector<PoolEnemyVo> EnemyTypes;
};

struct EnemyBaseVo {
  float EnemyHealth = 0;
  float EnemyHealthIncrement = 0;
  bool DontIncrement = false;
  float DamageMultiplier = 0;
  float DamageMultiplierIncrement = 0;
  float SpawnTime = 0;
  float EnemySpeed = 0;
  float FireSpeed = 0;
};

}  // namespace game
