#pragma once

#include "game/core/prelude.h"
#include "game/services/ads/ad_service.h"

// The chain that follows every sign-in.

namespace game {

class IAchievementService;
class IConfigModel;
class IDailyRewardModel;
class IInventoryModel;
class IItemModel;
class IMissionModel;
class IPlayerModel;
class IPurchaseModel;
class IPurchaseService;
class IShopModel;
class ITeamModel;
class ITrackingService;
class ITrooperModel;
class IWalletModel;

/// Puts up the loading screen and lets time run.
class ClearLobbyCommand : public Command {
  void Execute() override;

  Inject<ITrackingService> trackingService;
};

/// Completes the player, loads every model, saves and starts the game. Whatever fails on the way becomes an alert.
class DownloadUserDataCommand : public Command {
  void Execute() override;
  void LoadUserData();
  void NormalizePlayerData();
  void AddUnlockedTroopersForPlayerLevel();
  void DispatchInitEvent(std::string_view name, EventKey key);

  Inject<IMissionModel> missionModel;
  Inject<ITrooperModel> trooperModel;
  Inject<IItemModel> itemModel;
  Inject<IInventoryModel> inventoryModel;
  Inject<IPlayerModel> playerModel;
  Inject<IPurchaseModel> purchaseModel;
  Inject<IWalletModel> walletModel;
  Inject<IShopModel> shopModel;
  Inject<IDailyRewardModel> dailyRewardModel;
  Inject<IConfigModel> configModel;
  Inject<IAdService> adService;
  Inject<ITeamModel> teamModel;
  Inject<IPurchaseService> purchaseService;
  Inject<IAchievementService> achievementService;
};

/// Gives each row of the table "AdData" its adapter.
class InitAdServiceCommand : public Command {
 public:
  void Execute() override;
  /// Throws std::out_of_range for a kind of ad that there is none of.
  static AdEntry CreateAdServeListByType(const AdServiceVo& row);

  Inject<IAdService> adService;
};

}  // namespace game
