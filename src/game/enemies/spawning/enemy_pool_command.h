#pragma once

#include "game/core/prelude.h"

namespace game {

class IMissionModel;

/// Parks the enemies that a survival quest sends, once the level has started; LevelLoadedCommand fills the other pools.
class FillEnemyPoolCommand : public Command {
  void Execute() override;

  Inject<IMissionModel> missionModel;
};

}  // namespace game
