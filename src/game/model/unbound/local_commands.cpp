/*
 * Answers shop and lobby requests on the spot. The buying commands look up what the event or the
 * store names, return early when nothing is found, and change the inventory or the wallet. The
 * grenade, equip and training commands only dispatch an event and leave the models as they are.
 */
#include "game/model/unbound/local_commands.h"

#include "game/core/events/events.h"
#include "game/core/records/records.h"
#include "game/core/services/purchase_service.h"
#include "game/model/items/collect_data.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/shop/buy_commands.h"
#include "game/model/shop/purchase_model.h"
#include "game/model/shop/store_gate.h"
#include "game/model/team/team_model.h"
#include "game/model/wallet/wallet_model.h"

namespace game {

namespace {
constexpr int kEndOfBoughtIds = 99'999'999;
}

// Takes no payment. An unknown key leaves before an id is drawn or success is reported.
void LocalBuyItemCommand::Execute() {
  const auto item = itemModel->GetByKey(event.As<std::string>());
  if (!item) return;
  inventoryModel->Add(item, DrawInventoryId(BuyItemCommand::kFirstBoughtId, kEndOfBoughtIds));
  Dispatch(BackendEvent::SuccessfullyBought);
}

void LocalCollectGrenadeCommand::Execute() {
  Dispatch(GamePlayEvent::ItemCollected, CollectData{.Type = CollectibleType::Grenade});
}

void LocalEquipItemCommand::Execute() {
  // A trooper must be selected beforehand, since its present weapon goes out as OldItemId.
  Dispatch(ServerResponseEvent::EquipItemSuccess,
           GiveItemResponseVo{.NewItemId = event.As<int>(), .OldItemId = teamModel->Selected->WeaponInventoryId});
}

void LocalPurchaseBulletCommand::Execute() {
  const auto offer = purchaseModel->GetById(event.TryAs<std::string>().value_or(""));
  if (!offer) return;
  // The reward is added only after the price has been taken; a refused withdrawal leads to the
  // coin shop.
  if (walletModel->Withdraw(offer->CoinPrice())) {
    walletModel->Add(offer->Reward.CurrencyType, offer->Reward.Amount);
  } else {
    StoreGate::OpenCoinShop(context, *purchaseService, *localizationService);
  }
}

void LocalPurchaseCoinCommand::Execute() {
  const auto product = purchaseService->GetPurchasedProduct();
  const auto offer = product ? purchaseModel->GetById(product->id) : nullptr;
  if (!offer) return;
  walletModel->Add(offer->Reward.CurrencyType, offer->Reward.Amount);
  // Comes after the grant, so that the save includes the new balance.
  Dispatch(BaseGameEvent::SaveGame);
}

void LocalUpgradeTrooperSkillCommand::Execute() {
  Dispatch(ServerResponseEvent::TrainSuccess, event.As<SkillValueType>());
  Log::Info("UpgradeTrooper");
}

}  // namespace game
