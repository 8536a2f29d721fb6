#include "game/ui/lobby/weapon_wheel/weapon_move_mediator.h"

#include "game/core/audio/play_sound.h"
#include "game/core/events/lobby_events.h"
#include "game/core/records/records.h"
#include "game/core/screen/confirm_panel_vo.h"
#include "game/model/items/inventory_model.h"
#include "game/model/items/item_model.h"
#include "game/model/player/player_model.h"
#include "game/model/team/team_model.h"
#include "game/model/wallet/wallet_model.h"

namespace game {

namespace {

CurrencyVo PriceOf(const ItemVo& item) { return {.CurrencyType = CurrencyType::Coin, .Amount = item.Coin}; }

}  // namespace

void WeaponMoveMediator::OnRegister() {
  Listen(view, ShopEvent::Buy, &WeaponMoveMediator::OnBuy);
  Listen(view, ShopEvent::Equip, [this] { Equip(view->SelectedWeapon()->Item->MetaKey); });
  Listen(BackendEvent::SuccessfullyBought, &WeaponMoveMediator::OnSuccessfullyBought);
  Listen(BackendEvent::BuyError, &WeaponMoveMediator::OnBuyError);
  Listen(ServerResponseEvent::EquipItemSuccess, &WeaponMoveMediator::OnGiveItemSuccess);

  view->PlayerTrooper = teamModel->Selected;
  const auto carried = inventoryModel->GetById(view->PlayerTrooper->WeaponInventoryId);
  if (carried) view->CurrentWeaponMetaKey = carried->ItemKey;
  SetItemInSlots();
  view->Init();
}

void WeaponMoveMediator::SetItemInSlots() {
  int slot = 0;
  for (const auto& item : WheelOrder()) {
    ShopItemView& weapon = *view->WeaponsImage.at(slot);
    weapon.SlotId = slot++;
    weapon.InventoryCount = inventoryModel->GetUnusedCountByKey(item->MetaKey);
    weapon.Show(item, playerModel->Player->Level < item->UnlockLevel);
  }
  view->WeaponsImage.resize(slot);
}

SharedList<ItemVo> WeaponMoveMediator::WheelOrder() const {
  const auto rank = [this](const ItemVo& item) {
    if (item.MetaKey == view->CurrentWeaponMetaKey) return 0;
    return item.SkillType == SkillType::Blue ? 1 : item.SkillType == SkillType::Red ? 2 : 3;
  };
  auto weapons = itemModel->GetListByType(ItemType::Weapon);
  std::stable_sort(weapons.begin(), weapons.end(), [&](const auto& a, const auto& b) { return rank(*a) < rank(*b); });
  return weapons;
}

void WeaponMoveMediator::OnBuy(Ref<ShopItemView> weapon) {
  PlaySound(AudioClipKey::Button);
  if (!walletModel->HasEnough(PriceOf(*weapon->Item))) return Dispatch(WalletEvent::NotEnough, PurchaseType::Coin);

  const auto buy = [this, weapon] {
    _boughtView = weapon;
    Dispatch(BackendEvent::BuyItem, weapon->Item->MetaKey);
  };
  const auto decline = [this] {
    Dispatch(TrooperRotateEvent::ShowTrooper);
    PlaySound(AudioClipKey::Button);
  };
  const auto question = ConfirmPanelVo::Question(localizationService->GetText("BuyItemDescription", weapon->Item->Coin),
                                                 Callback(buy), Callback(decline));
  question->Title = localizationService->GetText("BuyItem");
  question->ButtonLabel = localizationService->GetText("BuyWeaponOk");
  question->CancelButtonLabel = localizationService->GetText("BuyWeaponCancel");
  Dispatch(TrooperRotateEvent::DisableTrooper);
  OpenPanel(question);
}

void WeaponMoveMediator::OnSuccessfullyBought() {
  const Ref<ShopItemView> bought = std::exchange(_boughtView, nullptr);
  if (!bought) return;
  bought->InventoryCount = inventoryModel->GetUnusedCountByKey(bought->Item->MetaKey);
  view->UpdateSlots();
  walletModel->Withdraw(PriceOf(*bought->Item));
  Dispatch(BaseGameEvent::SaveGame);
  Dispatch(TrooperRotateEvent::ShowTrooper);
  PlaySound(AudioClipKey::Chest);
  Equip(bought->Item->MetaKey);
}

void WeaponMoveMediator::OnBuyError() {
  Dispatch(TrooperRotateEvent::ShowTrooper);
  PlaySound(AudioClipKey::Damage);
  _boughtView = nullptr;
}

void WeaponMoveMediator::Equip(const std::string& key) {
  if (inventoryModel->GetByKey(key).empty()) return;
  if (const auto spare = inventoryModel->GetUnusedByKey(key)) return Dispatch(BackendEvent::EquipItem, spare->Id);
  Dispatch(GamePlayEvent::UpdateInventory);
  Dispatch(GamePlayEvent::CloseGunShop);
}

void WeaponMoveMediator::OnGiveItemSuccess(const GiveItemResponseVo& response) {
  PlayerTrooperVo& trooper = *teamModel->Selected;
  const auto given = inventoryModel->GetById(response.NewItemId);
  const auto carried = inventoryModel->GetById(trooper.WeaponInventoryId);
  if (!given || given == carried) return;

  if (carried) carried->IsUsed = false;
  given->IsUsed = true;
  trooper.WeaponInventoryId = given->Id;
  for (const auto& weapon : view->WeaponsImage) {
    weapon->InventoryCount = inventoryModel->GetUnusedCountByKey(weapon->Item->MetaKey);
  }
  Dispatch(GamePlayEvent::CloseGunShop);
  Dispatch(BaseGameEvent::SaveGame);
  Dispatch(GamePlayEvent::UpdateInventory);
}

}  // namespace game
