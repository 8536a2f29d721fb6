#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/screen/panel.h"
#include "game/model/shop/offer.h"
#include "game/model/view/view_model.h"

namespace game {

class IShopModel;
class ITeamModel;

enum class AmmunitionEvent { Back };
enum class AmmunitionShopEvent { Buy };

/// Sells grenades and air strikes for coins during a level. Time stands still meanwhile.
class AmmunitionView : public ModelView, public IPanelView {
 public:
  /// Its children are the prepared items, at least one for each offer.
  Ref<Object> Container;
  /// May be left out: the shop never makes an item.
  Ref<Object> ListItemTemplate;
  SharedList<PurchaseVo> AmmoList;

  void Describe(Fields& fields) override;
  void OnBackKey() override { OnBackClick(); }
  void OnBackClick() { Dispatch(AmmunitionEvent::Back); }

  /// Shows AmmoList, cheapest first and each id once.
  void OnCreateList();
  void ClearList();
  void AddItem(const std::shared_ptr<PurchaseVo>& offer);

 private:
  int _index = 0;
};

class AmmunitionMediator : public Mediator<AmmunitionView> {
  void OnRegister() override;
  void OnRemove() override;

  void OnBack();

  Inject<IShopModel> shopModel;
  Inject<ILocalizationService> localizationService;
};

class AmmunitionShopListItemView : public View {
 public:
  Ref<Text> Name;
  Ref<Text> Price;
  Ref<Text> Reward;
  Ref<Image> Icon;

  void Describe(Fields& fields) override;
  void OnBuyItem() { Dispatch(AmmunitionShopEvent::Buy); }

  const std::shared_ptr<PurchaseVo>& Vo() const { return _vo; }
  void SetVo(std::shared_ptr<PurchaseVo> offer);
  void IconTexture(const std::shared_ptr<Texture>& texture) { Icon->sprite = Sprite(texture); }

 private:
  std::shared_ptr<PurchaseVo> _vo;
};

class AmmunitionShopListItemMediator : public Mediator<AmmunitionShopListItemView> {
  void OnRegister() override;

  void OnBuy();
  void OnConfirm();

  Inject<ILocalizationService> localizationService;
  Inject<ITeamModel> teamModel;
};

}  // namespace game
