/*
 * Shows one weapon as a row and turns its clicks into events. SetVo fills the row and then
 * announces Update, while the buy and upgrade operations share Click, which asks for the button
 * sound before it sends the request.
 */
#include "game/ui/lobby/weapon_wheel/gun_shop_list_item.h"

#include "game/core/names/names.h"
#include "game/model/items/item.h"

namespace game {

REGISTER_COMPONENT(GunShopListItemView);

void GunShopListItemView::Describe(Fields& fields) {
  fields.Require("Name", Name);
  fields("SoftPrice", SoftPrice);
  fields("HardPrice", HardPrice);
  fields("Block", Block);
  fields("UpgradeButton", UpgradeButton);
  fields("BuyButton", BuyButton);
  fields.Require("Thumbnail", Thumbnail);
  fields.Operation("OnPurchaseItem", &GunShopListItemView::OnPurchaseItem);
  fields.Operation("OnUpgradeItem", &GunShopListItemView::OnUpgradeItem);
}

// The item and its Asset must not be null, as both are read at once. Update goes out last, so a
// listener already finds the new item in Vo().
void GunShopListItemView::SetVo(std::shared_ptr<ItemVo> item) {
  _vo = std::move(item);
  Name->text = _vo->MetaKey;
  Thumbnail->sprite = Sprite::Load(_vo->Asset->Thumbnail);
  Dispatch(ShopItemEvent::Update);
}

void GunShopListItemView::OnPurchaseItem() { Click(ShopItemEvent::Buy); }

void GunShopListItemView::OnUpgradeItem() { Click(ShopItemEvent::Upgrade); }

void GunShopListItemView::Click(ShopItemEvent request) {
  Dispatch(ShopItemEvent::EffectSound, std::string(AudioClipKey::Button));
  Dispatch(request);
}

}  // namespace game
