/*
 * Fills each enemy pool with 30 copies, and only for a survival quest.
 */
#include "game/enemies/spawning/enemy_pool_command.h"

#include "game/enemies/units/enemy.h"
#include "game/model/missions/mission_model.h"

namespace game {

void FillEnemyPoolCommand::Execute() {
  if (missionModel->HasSurvivalQuest()) Enemy::Pool(30);
}

}  // namespace game
