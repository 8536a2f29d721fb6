#pragma once

#include "game/core/prelude.h"

// Leaner twins of the commands that answer the shops and the lobby. One that names nothing in the catalogues does
// nothing.

namespace game {

class IInventoryModel;
class IItemModel;
class ILocalizationService;
class IPurchaseModel;
class IPurchaseService;
class ITeamModel;
class IWalletModel;

/// Takes an item's key.
class LocalBuyItemCommand : public Command {
  void Execute() override;

  Inject<IItemModel> itemModel;
  Inject<IInventoryModel> inventoryModel;
};

class LocalCollectGrenadeCommand : public Command {
  void Execute() override;
};

/// Takes an inventory id.
class LocalEquipItemCommand : public Command {
  void Execute() override;

  Inject<ITeamModel> teamModel;
};

/// Takes the id of an offer that is paid in coins.
class LocalPurchaseBulletCommand : public Command {
  void Execute() override;

  Inject<IPurchaseModel> purchaseModel;
  Inject<IWalletModel> walletModel;
  Inject<IPurchaseService> purchaseService;
  Inject<ILocalizationService> localizationService;
};

/// Grants the store's last paid order.
class LocalPurchaseCoinCommand : public Command {
  void Execute() override;

  Inject<IPurchaseModel> purchaseModel;
  Inject<IWalletModel> walletModel;
  Inject<IPurchaseService> purchaseService;
};

/// Takes a SkillValueType.
class LocalUpgradeTrooperSkillCommand : public Command {
  void Execute() override;
};

}  // namespace game
