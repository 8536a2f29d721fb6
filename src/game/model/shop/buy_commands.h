#pragma once

#include "game/core/prelude.h"

// The requests of the weapon wheel and of the ammunition shop. One that names nothing in the catalogues does nothing.

namespace game {

class IGameModel;
class IInventoryModel;
class IItemModel;
class IShopModel;
class IStatisticModel;
class ITeamModel;
class ITrackingService;
class IWalletModel;
struct PurchaseVo;

/// Adds the item of that key to the inventory. The weapon wheel takes the price when it hears SuccessfullyBought.
class BuyItemCommand : public Command {
 public:
  static constexpr int kFirstBoughtId = 1'000;

 private:
  void Execute() override;

  Inject<IItemModel> itemModel;
  Inject<IInventoryModel> inventoryModel;
  Inject<ITrackingService> trackingService;
  Inject<IStatisticModel> statisticModel;
};

/// Asks for the selected trooper to carry the weapon of that inventory id. The weapon wheel makes the change when it
/// hears EquipItemSuccess.
class EquipItemCommand : public Command {
  void Execute() override;

  Inject<ITeamModel> teamModel;
  Inject<ITrackingService> trackingService;
  Inject<IInventoryModel> inventoryModel;
};

/// Sells the offer of that id for coins.
class BuyAmmunitionCommand : public Command {
 protected:
  /// Opens the coin shop when the answer is no.
  bool CanAfford(const PurchaseVo& offer);
  void Exchange(const PurchaseVo& offer);

  Inject<ITrackingService> trackingService;

 private:
  void Execute() final;
  virtual void Sell(const PurchaseVo& offer) = 0;

  Inject<IShopModel> shopModel;
  Inject<IWalletModel> walletModel;
};

class BuyGrenadeCommand : public BuyAmmunitionCommand {
  void Sell(const PurchaseVo& offer) override;

  Inject<IGameModel> gameModel;
};

class BuyMissileCommand : public BuyAmmunitionCommand {
  void Sell(const PurchaseVo& offer) override;
};

}  // namespace game
