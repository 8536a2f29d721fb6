/*
 * Carries out the purchase and equip requests by working on the models and then dispatching events
 * for others to act on. The two ammunition commands share one path: Execute looks up the offer by
 * id, and the subclass's Sell asks CanAfford before it calls Exchange. That order matters, because
 * Exchange takes the coins and adds the reward without looking at the balance itself.
 */
#include "game/model/shop/buy_commands.h"

#include "game/core/records/records.h"
#include "game/core/screen/popup_records.h"
#include "game/core/services/tracking_service.h"
#include "game/model/items/collect_data.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/saturated.h"
#include "game/model/session/game_model.h"
#include "game/model/shop/shop_model.h"
#include "game/model/statistics/statistic_model.h"
#include "game/model/team/team_model.h"
#include "game/model/wallet/wallet_model.h"

namespace game {

namespace {
constexpr int kSupplyDropSeconds = 1;
}

void BuyItemCommand::Execute() {
  const auto key = event.As<std::string>();
  trackingService->Event("BuyWeapon", "Started", key);
  const auto item = itemModel->GetByKey(key);
  if (!item) return;

  // Added before the events below go out, so that their listeners find the item in the inventory.
  inventoryModel->Add(item, DrawInventoryId(kFirstBoughtId));
  statisticModel->RecordStat(StatType::BoughtItems);
  trackingService->Event("BuyWeapon", "Completed", key);
  Dispatch(BackendEvent::SuccessfullyBought);
  Dispatch(BaseGameEvent::SaveGame);
}

void EquipItemCommand::Execute() {
  const auto trooper = teamModel->Selected;
  if (!trooper) return;

  // Looked up only for the tracking event. An id that matches no item is reported as an empty key,
  // and the request still goes out.
  const auto carried = inventoryModel->GetById(trooper->WeaponInventoryId);
  trackingService->Event("Give", "Item", trooper->TrooperKey, carried ? carried->ItemKey : "");
  // Nothing on the trooper has changed yet, so WeaponInventoryId still names the old weapon here.
  Dispatch(ServerResponseEvent::EquipItemSuccess,
           GiveItemResponseVo{.NewItemId = event.As<int>(), .OldItemId = trooper->WeaponInventoryId});
  // Comes after the response, whose listener makes the change, so that the save can include it.
  Dispatch(BaseGameEvent::SaveGame);
}

void BuyAmmunitionCommand::Execute() {
  const auto id = event.TryAs<std::string>();
  // A payload without a string id and an id without an offer both end here, with nothing sold.
  if (const auto offer = id ? shopModel->GetById(*id) : nullptr) Sell(*offer);
}

bool BuyAmmunitionCommand::CanAfford(const PurchaseVo& offer) {
  if (walletModel->HasEnough(offer.CoinPrice())) return true;
  OpenPanel(std::make_shared<CoinShopPanelVo>());
  return false;
}

void BuyAmmunitionCommand::Exchange(const PurchaseVo& offer) {
  walletModel->Withdraw(offer.CoinPrice());
  walletModel->Add(offer.Reward.CurrencyType, offer.Reward.Amount);
}

void BuyGrenadeCommand::Sell(const PurchaseVo& offer) {
  trackingService->Event("BuyGrenade", "Started", std::to_string(offer.Reward.Amount));
  if (!CanAfford(offer)) return;

  trackingService->Event("BuyGrenade", "Completed");
  Exchange(offer);
  // They are the squad's from now on, whether or not their drop is picked up.
  gameModel->BoughtGrenadeCount = SaturatedSum(gameModel->BoughtGrenadeCount, offer.Reward.Amount);
  Dispatch(GamePlayEvent::SendCollectibleForPachute,
           CollectItemData{.Type = CollectibleType::Grenade, .Count = offer.Reward.Amount, .Time = kSupplyDropSeconds});
  Log::Info("Buy grenade success");
}

void BuyMissileCommand::Sell(const PurchaseVo& offer) {
  if (CanAfford(offer)) {
    // Both events follow the check of the coins, whereas a grenade request reports Started even
    // when the coins are lacking.
    trackingService->Event("BuyMissile", "Started");
    trackingService->Event("BuyMissile", "Completed");
    Exchange(offer);
    Dispatch(GamePlayEvent::MissileBought, offer.Reward.Amount);
  }
  Dispatch(BaseGameEvent::SaveGame);
}

}  // namespace game
