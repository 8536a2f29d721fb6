#pragma once

#include "game/model/collections.h"
#include "game/ui/lobby/weapon_wheel/weapon_move.h"

namespace game {

class IInventoryModel;
class IItemModel;
class IPlayerModel;
class ITeamModel;
class IWalletModel;
struct GiveItemResponseVo;

/// Fills the wheel, and buys and equips for the selected trooper. The commands only answer: taking the price and
/// changing what the trooper carries happen here.
class WeaponMoveMediator : public Mediator<WeaponMove> {
 public:
  void OnRegister() override;

 private:
  void SetItemInSlots();
  /// The weapon that the trooper carries, then the blue, the red and the green ones.
  SharedList<ItemVo> WheelOrder() const;
  void OnBuy(Ref<ShopItemView> weapon);
  void OnSuccessfullyBought();
  void OnBuyError();
  /// Gives the trooper a spare copy of the front weapon.
  void OnEquipClick();
  void EquipSpareOf(const std::string& key);
  void OnGiveItem(int inventoryId);
  void OnGiveItemSuccess(const GiveItemResponseVo& response);
  /// The weapon object that shows that item, or none.
  Ref<ShopItemView> GetChild(const std::string& key) const;

  Inject<IItemModel> itemModel;
  Inject<IInventoryModel> inventoryModel;
  Inject<ITeamModel> teamModel;
  Inject<IPlayerModel> playerModel;
  Inject<IWalletModel> walletModel;
  Inject<ILocalizationService> localizationService;

  /// The weapon whose purchase awaits its answer.
  Ref<ShopItemView> _boughtView;
};

}  // namespace game
