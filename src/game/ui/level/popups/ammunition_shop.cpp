/*
 * Fills the prepared slots of the shop with grenade and missile offers, and turns a confirmed
 * purchase into a backend request. The shop's mediator first gathers the offers into the view's
 * AmmoList, and then has the view sort and show them. Each item keeps its offer, which its own
 * mediator reads both for the question and for the purchase. A confirmed purchase and the back
 * button end in the same Back event, on which the shop sends Resume and destroys itself.
 */
#include "game/ui/level/popups/ammunition_shop.h"

#include <set>

#include "game/core/events/lobby_events.h"
#include "game/core/screen/confirm_panel_vo.h"
#include "game/model/shop/shop_model.h"
#include "game/model/team/team_model.h"

namespace game {

REGISTER_COMPONENT(AmmunitionView);
REGISTER_COMPONENT(AmmunitionShopListItemView);

void AmmunitionView::Describe(Fields& fields) {
  fields.Require("Container", Container);
  fields("ListItemTemplate", ListItemTemplate);
  fields.Operation("OnBackClick", &AmmunitionView::OnBackClick);
}

void AmmunitionView::OnCreateList() {
  ClearList();
  // The sort also decides which of two offers with one id is shown: the cheaper, as it is met
  // first. Offers of a at 50, b at 30 and a at 40 give b, then a at 40. Equal prices keep the
  // order of AmmoList.
  std::ranges::stable_sort(AmmoList, {}, &PurchaseVo::Price);
  std::set<std::string> listed;
  for (const auto& offer : AmmoList) {
    if (listed.insert(offer->Id).second) AddItem(offer);
  }
}

void AmmunitionView::ClearList() {
  // The slots are hidden and used again, not destroyed, so the index has to go back to the first
  // child along with them.
  for (const Ref<Object>& item : Container->Children()) item->SetActive(false);
  _index = 0;
}

void AmmunitionView::AddItem(const std::shared_ptr<PurchaseVo>& offer) {
  const Ref<Object> item = Container->Child(_index++);
  // Takes the next slot and fills it while it is still hidden, so that a slot used before never
  // shows its earlier offer.
  item->Get<AmmunitionShopListItemView>()->SetVo(offer);
  item->SetActive(true);
}

void AmmunitionMediator::OnRegister() {
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector{TopBarElements::Coin});
  // Back comes by two ways: from the view for its own button or the back key, and from outside the
  // view when an item has been bought.
  Listen(view, AmmunitionEvent::Back, &AmmunitionMediator::OnBack);
  Listen(AmmunitionEvent::Back, &AmmunitionMediator::OnBack);
  Listen(ScreenEvent::HideLoader, &AmmunitionMediator::OnBack);
  Dispatch(GamePlayEvent::SetTimescale, 0);

  for (const CurrencyType goods : {CurrencyType::Grenade, CurrencyType::Missile}) {
    for (const auto& offer : shopModel->GetListByType(goods)) {
      // An item copies the name as it stands, so it must be looked up before the list is shown.
      offer->Name = localizationService->GetText(offer->MetaKey);
      view->AmmoList.push_back(offer);
    }
  }
  view->OnCreateList();
}

/// Hiding the top bar is not enough: the confirm dialog brings the coins back, over the HUD, as it closes.
void AmmunitionMediator::OnRemove() { Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector<TopBarElements>{}); }

void AmmunitionMediator::OnBack() {
  Dispatch(GamePlayEvent::Resume);
  Dispatch(GamePlayEvent::HidePlayerDetails);
  object->Destroy();
}

void AmmunitionShopListItemView::Describe(Fields& fields) {
  fields.Require("Name", Name);
  fields.Require("Price", Price);
  fields.Require("Reward", Reward);
  fields.Require("Icon", Icon);
  fields.Operation("OnBuyItem", &AmmunitionShopListItemView::OnBuyItem);
}

void AmmunitionShopListItemView::SetVo(std::shared_ptr<PurchaseVo> offer) {
  _vo = std::move(offer);
  Name->text = _vo->Name;
  Price->text = fmt::format("{}<sprite name=coin_yellow>", _vo->Price);
  Reward->text = std::to_string(_vo->Reward.Amount);
  Icon->sprite = Sprite::Load(_vo->Thumbnail);
}

void AmmunitionShopListItemMediator::OnRegister() {
  Listen(view, AmmunitionShopEvent::Buy, &AmmunitionShopListItemMediator::OnBuy);
}

void AmmunitionShopListItemMediator::OnBuy() {
  std::string message = localizationService->GetText("BuyItemDescription", view->Vo()->CoinPrice().Amount);
  // Without a captain nothing is asked or bought, and the shop stays open.
  if (!teamModel->Captain()) return Log::Warning("Your troopers need to be activated to buy grenade.");
  const auto question = std::make_shared<ConfirmPanelVo>();
  question->Title = "Buy Item";
  question->Description = std::move(message);
  question->NotCancellable = true;
  question->OnConfirm = Callback([this] { OnConfirm(); });
  // Declining does nothing more, which leaves the shop open for another choice.
  question->OnCancel = [] {};
  OpenPanel(question);
}

void AmmunitionShopListItemMediator::OnConfirm() {
  const PurchaseVo& offer = *view->Vo();
  // The reward's currency picks the request. These are the two currencies that the shop's
  // OnRegister lists, so a new kind of goods needs a line in both places.
  if (offer.Reward.CurrencyType == CurrencyType::Grenade) Dispatch(BackendEvent::BuyGrenade, offer.MetaKey);
  if (offer.Reward.CurrencyType == CurrencyType::Missile) Dispatch(BackendEvent::BuyMissile, offer.MetaKey);
  // Back comes last because it destroys the shop, while the offer is only borrowed from the item's
  // view.
  Dispatch(AmmunitionEvent::Back);
}

}  // namespace game
