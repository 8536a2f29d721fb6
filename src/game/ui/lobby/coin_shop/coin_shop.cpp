/*
 * Fills the coin shop with packs and starts a purchase when one is pressed. On registering, the
 * screen's mediator sorts the packs by price, drops repeats and hands each to the next free item
 * of the container. A pressed item raises an event on its own view, and its mediator buys the pack
 * that the view holds, so an item needs its pack before it can be pressed.
 */
#include "game/ui/lobby/coin_shop/coin_shop.h"

#include <set>

#include "game/core/events/lobby_events.h"
#include "game/core/records/records.h"
#include "game/core/services/purchase_service.h"
#include "game/model/shop/purchase_model.h"

namespace game {

REGISTER_COMPONENT(CoinShopListItemView);
REGISTER_COMPONENT(CoinShopScreenView);

void CoinShopListItemView::Describe(Fields& fields) {
  fields.Require("Name", Name);
  fields.Require("Price", Price);
  fields.Require("Reward", Reward);
  fields.Require("Icon", Icon);
  fields.Operation("OnPurchaseItem", &CoinShopListItemView::OnPurchaseItem);
}

void CoinShopListItemView::OnPurchaseItem() { Dispatch(PurchasingEvent::Started); }

void CoinShopListItemView::SetVo(std::shared_ptr<PurchaseVo> vo) {
  _vo = std::move(vo);
  Name->text = _vo->Name;
  // The text is compared, not the number: only exactly "0" becomes the word for free.
  Price->text = _vo->LocalizedCurrency == "0" ? model->GetText("Free") : _vo->LocalizedCurrency;
  Reward->text = fmt::format("{}<sprite name=coin_shop>", _vo->Reward.Amount);
  Icon->sprite = Sprite::Load(_vo->Thumbnail);
}

void CoinShopListItemMediator::OnRegister() {
  Listen(view, PurchasingEvent::Started, &CoinShopListItemMediator::OnPurchaseStarted);
}

void CoinShopListItemMediator::OnPurchaseStarted() { purchaseService->Buy(view->Vo()->MetaKey); }

void CoinShopScreenView::Describe(Fields& fields) {
  fields.Require("Container", Container);
  fields("CoinFace", CoinFace);
  fields.Operation("OnBack", &CoinShopScreenView::OnBackKey);
}

void CoinShopScreenView::OnBackKey() {
  Dispatch(CoinShopScreenEvent::EffectSound, AudioClipKey::Button);
  Dispatch(CoinShopScreenEvent::Back);
}

void CoinShopScreenView::AddItem(std::shared_ptr<PurchaseVo> pack) {
  // Items are used in the order of the container's children, and _index is not set back by
  // HideAll.
  const Ref<Object> item = Container->Child(_index++);
  item->Get<CoinShopListItemView>()->SetVo(std::move(pack));
  item->SetActive(true);
}

void CoinShopScreenView::HideAll() {
  for (const Ref<Object>& item : Container->Children()) item->SetActive(false);
}

void CoinShopScreenMediator::OnRegister() {
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector{TopBarElements::Coin});
  Listen(view, CoinShopScreenEvent::Back, &CoinShopScreenMediator::OnBack);
  Listen(view, CoinShopScreenEvent::EffectSound, &CoinShopScreenMediator::OnEffectSound);
  Dispatch(TrooperRotateEvent::DisableTrooper);
  OnCreateList();
}

void CoinShopScreenMediator::OnBack() { GoBackFrom(*object); }

void CoinShopScreenMediator::OnEffectSound(std::string clip) { Dispatch(AudioEvent::Play, clip); }

void CoinShopScreenMediator::OnCreateList() {
  SharedList<PurchaseVo> packs = purchaseModel->GetListByType(PurchaseType::Coin);
  // RemoveFreeCoin relies on this order, as it hides the first child. Packs of equal price keep
  // the order of the model.
  std::stable_sort(packs.begin(), packs.end(), [](const auto& a, const auto& b) { return a->Price < b->Price; });

  std::set<std::string> listed;
  for (const auto& pack : packs) {
    // The first pack with an id wins, which after the sort is the cheapest.
    if (!listed.insert(pack->Id).second) continue;
    // Must come before AddItem, which copies the name into the label.
    pack->Name = localizationService->GetText(pack->Id);
    view->AddItem(pack);
  }
}

}  // namespace game
