#pragma once

#include "game/core/prelude.h"

// What the game does when the store client reports.

namespace game {

class IPlayerModel;
class IPurchaseModel;
class IPurchaseService;
class IWalletModel;

/// Makes offers of the store's products, once in a run.
class LoadStoreDataCommand : public Command {
  void Execute() override;

  Inject<IPurchaseModel> purchaseModel;
  Inject<IPurchaseService> purchaseService;
};

/// Makes offers of the table "FallbackStoreData" while the store is down.
class LoadFakeStoreDataCommand : public Command {
  void Execute() override;

  Inject<IPurchaseModel> purchaseModel;
  Inject<IPurchaseService> purchaseService;
};

/// Grants the Product that was paid for, and ends interstitial ads for good.
class PurchaseCommand : public Command {
  void Execute() override;

  Inject<IPurchaseModel> purchaseModel;
  Inject<IWalletModel> walletModel;
  Inject<IPlayerModel> playerModel;
};

}  // namespace game
