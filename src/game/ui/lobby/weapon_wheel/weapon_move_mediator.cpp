/*
 * Connects the weapon wheel to the catalogue, the inventory, the wallet and the backend events. A
 * purchase runs from OnBuy through a coin check and a confirmation to BuyItem; its success takes
 * the price, saves, and goes on to equip the weapon. Equipping, from there or from the button,
 * passes through EquipSpareOf to EquipItem, and OnGiveItemSuccess then changes what the trooper
 * carries and closes the shop. _boughtView ties a purchase request to its answer.
 */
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

// Both the check in OnBuy and the withdrawal after success use this, so they work from the same
// kind of price.
CurrencyVo PriceOf(const ItemVo& item) { return {.CurrencyType = CurrencyType::Coin, .Amount = item.Coin}; }

}  // namespace

void WeaponMoveMediator::OnRegister() {
  Listen(view, ShopEvent::Buy, &WeaponMoveMediator::OnBuy);
  Listen(view, ShopEvent::Equip, &WeaponMoveMediator::OnEquipClick);
  Listen(BackendEvent::SuccessfullyBought, &WeaponMoveMediator::OnSuccessfullyBought);
  Listen(BackendEvent::BuyError, &WeaponMoveMediator::OnBuyError);
  Listen(ServerResponseEvent::EquipItemSuccess, &WeaponMoveMediator::OnGiveItemSuccess);

  // The trooper and the carried key must be set before SetItemInSlots, because WheelOrder sorts by
  // that key and UpdateSlots reads the trooper. Init comes last, as it animates weapons that
  // already have their slots.
  view->PlayerTrooper = teamModel->Selected;
  const auto carried = inventoryModel->GetById(view->PlayerTrooper->WeaponInventoryId);
  if (carried) view->CurrentWeaponMetaKey = carried->ItemKey;
  SetItemInSlots();
  view->Init();
}

namespace {

/// "#6B6B6B".
constexpr Color kLockedTint{107 / 255.f, 107 / 255.f, 107 / 255.f};

}  // namespace

void WeaponMoveMediator::SetItemInSlots() {
  // The objects take the catalogue's weapons in its order; the wheel's order then gives each its slot.
  const auto weapons = itemModel->GetListByType(ItemType::Weapon);
  // This pass has to finish before the next one, which finds objects by the MetaKey written here.
  // The catalogue may hold no more weapons than there are objects, or at() throws, and no more
  // than kSlots, as each takes a slot of its own.
  for (std::size_t k = 0; k < weapons.size(); ++k) {
    const ItemVo& item = *weapons[k];
    ShopItemView& weapon = *view->WeaponsImage.at(k);
    weapon.MetaKey = item.MetaKey;
    weapon.Name = item.Asset->Name;
    weapon.Damage = fmt::format("{}", item.Damage);
    weapon.Range = fmt::format("{}", item.Range);
    weapon.AttackSpeed = fmt::format("{}", item.AttackSpeed);
    weapon.Price = std::to_string(item.Coin);
    weapon.InventoryCount = inventoryModel->GetUnusedCountByKey(item.MetaKey);
    weapon.UnlockLevel = item.UnlockLevel;
    weapon.IsLocked = playerModel->Player->Level < item.UnlockLevel;
  }
  // Drops the surplus objects, so that the view's size is the number of weapons that
  // CheckEmptySlots works with.
  view->WeaponsImage.resize(weapons.size());

  std::vector<Ref<ShopItemView>> placed;
  for (const auto& item : WheelOrder()) {
    // Keys must be unique: a repeated one would find the same object twice, and the later slot
    // would replace the earlier. The result is not checked, since both passes go through the
    // weapons of the same catalogue.
    const Ref<ShopItemView> weapon = GetChild(item->MetaKey);
    weapon->SlotId = weapon->ListId = static_cast<int>(placed.size());
    weapon->SkillType = item->SkillType;
    weapon->Item = item;
    weapon->Thumbnail->sprite = Sprite::Load(item->Asset->Thumbnail);
    weapon->Thumbnail->color = weapon->IsLocked ? kLockedTint : kWhite;
    weapon->object->name = item->MetaKey;
    weapon->object->SetActive(true);
    placed.push_back(weapon);
  }
  // The wheel reads its weapons by slot.
  view->WeaponsImage = std::move(placed);
  // While registering, this runs before Init has stored the front position; Init then places the
  // weapons again with it.
  view->UpdateSlots();
}

Ref<ShopItemView> WeaponMoveMediator::GetChild(const std::string& key) const {
  for (const auto& weapon : view->WeaponsImage) {
    if (weapon->MetaKey == key) return weapon;
  }
  return nullptr;
}

// The stable sort keeps the catalogue's order within a group. With a red R1 carried, the catalogue
// G1, B1, R1, B2 becomes R1, B1, B2, G1.
SharedList<ItemVo> WeaponMoveMediator::WheelOrder() const {
  const auto rank = [this](const ItemVo& item) {
    if (item.MetaKey == view->CurrentWeaponMetaKey) return 0;
    return item.SkillType == SkillType::Blue ? 1 : item.SkillType == SkillType::Red ? 2 : 3;
  };
  auto weapons = itemModel->GetListByType(ItemType::Weapon);
  std::stable_sort(weapons.begin(), weapons.end(), [&](const auto& a, const auto& b) { return rank(*a) < rank(*b); });
  return weapons;
}

// Without enough coins it stops before any question is asked. Nothing is remembered or sent until
// the player confirms, so declining has no purchase to undo and only brings the trooper back.
void WeaponMoveMediator::OnBuy(Ref<ShopItemView> weapon) {
  PlaySound(AudioClipKey::Button);
  const auto item = itemModel->GetByKey(weapon->MetaKey);
  if (!walletModel->HasEnough(PriceOf(*item))) return Dispatch(WalletEvent::NotEnough, PurchaseType::Coin);

  const auto buy = [this, weapon, item] {
    // Set before the request goes out, so that the weapon is already known whenever the answer
    // arrives.
    _boughtView = weapon;
    Dispatch(BackendEvent::BuyItem, item->MetaKey);
  };
  const auto decline = [this] {
    Dispatch(TrooperRotateEvent::ShowTrooper);
    PlaySound(AudioClipKey::Button);
  };
  const auto question = std::make_shared<ConfirmPanelVo>();
  question->Title = "Buy Item";
  question->Description = localizationService->GetText("BuyItemDescription", item->Coin);
  question->ButtonLabel = "Ok";
  question->CancelButtonLabel = "Cancel";
  question->NotCancellable = true;
  question->OnConfirm = Callback(buy);
  question->OnCancel = Callback(decline);
  Dispatch(TrooperRotateEvent::DisableTrooper);
  OpenPanel(question);
}

void WeaponMoveMediator::OnSuccessfullyBought() {
  // Clearing the field at once means that a repeated success event finds nothing and cannot take
  // the price twice.
  const Ref<ShopItemView> bought = std::exchange(_boughtView, nullptr);
  if (!bought) return;
  bought->InventoryCount = inventoryModel->GetUnusedCountByKey(bought->MetaKey);
  view->UpdateSlots();
  walletModel->Withdraw(PriceOf(*bought->Item));
  // Saving follows the withdrawal, so the saved game includes the payment.
  Dispatch(BaseGameEvent::SaveGame);
  Dispatch(TrooperRotateEvent::ShowTrooper);
  PlaySound(AudioClipKey::Chest);
  // What was bought, even if the wheel has turned since.
  EquipSpareOf(bought->MetaKey);
}

void WeaponMoveMediator::OnBuyError() {
  Dispatch(TrooperRotateEvent::ShowTrooper);
  PlaySound(AudioClipKey::Damage);
  _boughtView = nullptr;
}

void WeaponMoveMediator::OnEquipClick() { EquipSpareOf(view->SelectedWeapon()->MetaKey); }

// There are three outcomes: with no copy owned nothing happens, with a spare one an equip request
// goes out, and with every copy in use the shop just closes after an inventory update.
void WeaponMoveMediator::EquipSpareOf(const std::string& key) {
  if (inventoryModel->GetByKey(key).empty()) return;
  if (const auto spare = inventoryModel->GetUnusedByKey(key)) return OnGiveItem(spare->Id);
  Dispatch(GamePlayEvent::UpdateInventory);
  Dispatch(GamePlayEvent::CloseGunShop);
}

void WeaponMoveMediator::OnGiveItem(int inventoryId) { Dispatch(BackendEvent::EquipItem, inventoryId); }

// The new item must be in the inventory, because it is used without a check once it differs from
// the carried one. An answer naming the weapon already carried changes nothing and leaves the shop
// open.
void WeaponMoveMediator::OnGiveItemSuccess(const GiveItemResponseVo& response) {
  PlayerTrooperVo& trooper = *teamModel->Selected;
  const auto given = inventoryModel->GetById(response.NewItemId);
  const auto carried = inventoryModel->GetById(trooper.WeaponInventoryId);
  if (given == carried) return;

  // The marks on both items change before the count below is taken, so that the weapon just given
  // no longer counts as a spare.
  if (carried) carried->IsUsed = false;
  given->IsUsed = true;
  trooper.WeaponInventoryId = given->Id;
  // The weapon given, which is the front one unless it was bought while the wheel turned on.
  if (const auto shown = GetChild(given->ItemKey))
    shown->InventoryCount = inventoryModel->GetUnusedCountByKey(given->ItemKey);
  Dispatch(GamePlayEvent::CloseGunShop);
  Dispatch(BaseGameEvent::SaveGame);
  Dispatch(GamePlayEvent::UpdateInventory);
}

}  // namespace game
