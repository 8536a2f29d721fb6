#pragma once

#include <string>

#include "game/core/loading/bundle_model.h"

// From the start button to a level that is ready to play.

namespace game {

class IGameModel;
class IMissionModel;
class IPlayerModel;
class IResultModel;
class ISceneModel;
class IStatisticModel;
class ITrackingService;
class IWalletModel;

/// Sets the loading chain off, counts the play and starts the level's clock.
class StartLevelCommand : public Command {
  void Execute() override;

  Inject<IMissionModel> missionModel;
  Inject<IResultModel> resultModel;
  Inject<IStatisticModel> statisticModel;
};

/// A step of the loading chain, which it holds until its bundle is announced.
class LoadLevelBundleCommand : public Command {
 protected:
  /// Either answer releases the chain; an error is warned of first.
  void ListenForBundle(std::string errorWarning);
  /// Asks for the bundle and holds the chain.
  void Request(std::string name, BundleLayer layer);

  Inject<IMissionModel> missionModel;

 private:
  void MoveOn();

  Inject<IBundleModel> bundleModel;
};

class LoadEnvSetCommand : public LoadLevelBundleCommand {
  void Execute() override;
};

class LoadCharSetCommand : public LoadLevelBundleCommand {
  void Execute() override;
};

class LoadTerrainCommand : public LoadLevelBundleCommand {
  void Execute() override;
};

/// Asks for the level's scene, and gives the models their values for its start.
class LoadLevelCommand : public Command {
  void Execute() override;

  Inject<IGameModel> gameModel;
  Inject<IMissionModel> missionModel;
  Inject<ISceneModel> sceneModel;
  Inject<IWalletModel> walletModel;
  Inject<ITrackingService> trackingService;
};

/// Runs when a level's context starts: fills the pools and opens the HUD.
class LevelLoadedCommand : public Command {
  void Execute() override;

  void RouteSounds();
  void FillPools();
  void OnTutorialSquadLanded();

  Inject<IGameModel> gameModel;
  Inject<IMissionModel> missionModel;
  Inject<IPlayerModel> playerModel;
  Inject<ITrackingService> trackingService;
};

}  // namespace game
