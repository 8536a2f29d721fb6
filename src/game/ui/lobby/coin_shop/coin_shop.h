#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/screen/panel.h"
#include "game/model/view/view_model.h"

namespace game {

class IPurchaseModel;
struct PurchaseVo;

/// One coin pack. It raises PurchasingEvent::Started.
class CoinShopListItemView : public ModelView {
 public:
  Ref<Text> Name;
  Ref<Text> Price;
  Ref<Text> Reward;
  Ref<Image> Icon;

  void Describe(Fields& fields) override;
  const std::shared_ptr<PurchaseVo>& Vo() const { return _vo; }
  void SetVo(std::shared_ptr<PurchaseVo> vo);
  void OnPurchaseItem();

 private:
  std::shared_ptr<PurchaseVo> _vo;
};

/// Starts the purchase. The store reports its outcome to the commands, which grant the coins.
class CoinShopListItemMediator : public Mediator<CoinShopListItemView> {
 public:
  void OnRegister() override;

 private:
  void OnPurchaseStarted();

  Inject<IPurchaseService> purchaseService;
};

enum class CoinShopScreenEvent {
  EffectSound,  ///< The clip's name.
  Back,
};

class CoinShopScreenView : public PanelView {
 public:
  /// Its children are the items, inactive until they are given a pack.
  Ref<Object> Container;
  Sprite CoinFace;

  void Describe(Fields& fields) override;
  void OnBackKey() override;
  /// Throws when every item is taken.
  void AddItem(std::shared_ptr<PurchaseVo> pack);
  void HideAll();
  /// Hides the cheapest pack.
  void RemoveFreeCoin() { Container->Child(0)->SetActive(false); }

 private:
  int _index = 0;
};

class CoinShopScreenMediator : public Mediator<CoinShopScreenView> {
 public:
  void OnRegister() override;

 private:
  void OnBack();
  void OnEffectSound(std::string clip);
  void OnCreateList();

  Inject<IPurchaseModel> purchaseModel;
  Inject<ILocalizationService> localizationService;
};

}  // namespace game
