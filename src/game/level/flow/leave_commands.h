#pragma once

#include "game/core/prelude.h"

namespace game {

class IBundleModel;
class IGameModel;
class IResultModel;
class ISceneModel;
class ITeamModel;

/// Takes the player back to the lobby, at the end of the frame.
class QuitLevelCommand : public Command {
  void Execute() override;

  Routine CloseLevel();
  void OnLevelClosed();

  Inject<IResultModel> resultModel;
};

/// Unloads what a level added: its bundles, its scene and the squad.
class ClearLevelCommand : public Command {
  void Execute() override;

  Inject<IBundleModel> bundleModel;
  Inject<ISceneModel> sceneModel;
  Inject<ITeamModel> teamModel;
};

/// Returns to the lobby without the loading screen, and without clearing the level.
class AbortMissionCommand : public Command {
  void Execute() override;

  Inject<IGameModel> gameModel;
  Inject<IResultModel> resultModel;
};

}  // namespace game
