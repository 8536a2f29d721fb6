#pragma once

#include "game/core/prelude.h"

// A second way from launch to the lobby, and two small requests. No context binds them.

namespace game {

class IAdService;
class IConfigModel;
class IInventoryModel;
class IItemModel;
class IMissionModel;
class IPlayerModel;
class IResultModel;
class ISaveService;
class ISceneModel;
class ITeamModel;
class ITrooperModel;
class IWalletModel;

/// Waits for its third execution of the run. Then it loads the player's possessions, gives a new player everything,
/// starts the ads and, a second later, the lobby.
class InitUserDataCommand : public Command {
  void Execute() override;
  void GrantEverything();
  void RefreshStars();
  void StartAds();

  Inject<ISceneModel> sceneModel;
  Inject<IMissionModel> missionModel;
  Inject<IPlayerModel> playerModel;
  Inject<ITrooperModel> trooperModel;
  Inject<ITeamModel> teamModel;
  Inject<IWalletModel> walletModel;
  Inject<IInventoryModel> inventoryModel;
  Inject<IResultModel> resultModel;
  Inject<IAdService> adService;
  Inject<IConfigModel> configModel;
};

/// Loads the save into the player model, with fresh defaults as the template.
class LoadUserDataCommand : public Command {
  void Execute() override;
  void OnDataReady();

  Inject<IPlayerModel> playerModel;
  Inject<ISaveService> saveService;
};

/// Loads the catalogues and empties the player.
class LoadGameDataCommand : public Command {
  void Execute() override;

  Inject<IMissionModel> missionModel;
  Inject<ITrooperModel> trooperModel;
  Inject<IItemModel> itemModel;
  Inject<IPlayerModel> playerModel;
};

/// Deletes every preference, the save among them, so the player counts as new.
class CheckUserCommand : public Command {
  void Execute() override;

  Inject<IPlayerModel> playerModel;
};

class LoadAssetsCommand : public Command {
  void Execute() override {}
};

class OpenTrooperPanelCommand : public Command {
  void Execute() override;
};

class RateUsRequestCommand : public Command {
  void Execute() override;
};

}  // namespace game
