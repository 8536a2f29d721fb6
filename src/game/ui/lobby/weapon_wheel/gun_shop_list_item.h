#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/prelude.h"

namespace game {

struct ItemVo;

enum class ShopItemEvent {
  EffectSound,  ///< The sound's key.
  Buy,
  Update,
  Upgrade,
};

/// A weapon as the row of a list. The gun shop shows the wheel instead, so no panel holds one.
class GunShopListItemView : public View {
 public:
  Ref<Text> Name, SoftPrice, HardPrice;
  Ref<Object> Block, UpgradeButton, BuyButton;
  Ref<Image> Thumbnail;

  void Describe(Fields& fields) override;

  const std::shared_ptr<ItemVo>& Vo() const { return _vo; }
  void SetVo(std::shared_ptr<ItemVo> item);
  void OnPurchaseItem();
  void OnUpgradeItem();

 private:
  void Click(ShopItemEvent request);

  std::shared_ptr<ItemVo> _vo;
};

class GunShopListItemMediator : public Mediator<GunShopListItemView> {
 public:
  const std::shared_ptr<ItemVo>& Item() const { return view->Vo(); }
};

}  // namespace game
