#pragma once

#include "game/core/screen/panel.h"

namespace game {

/// Opening it also brings up the model of the selected trooper.
struct GunShopPanelVo : IPanelVo {
  GunShopPanelVo() : IPanelVo("GunShopPanel", kPopupLayer) {}
};

enum class ShopScreenEvent {
  EffectSound,  ///< The sound's key.
  Back,
};

/// The pop-up that holds the weapon wheel.
class GunShopScreenView : public PanelView {
 public:
  void Describe(Fields& fields) override { fields.Operation("OnBack", &GunShopScreenView::OnBackKey); }
  void OnBackKey() override { Dispatch(ShopScreenEvent::Back); }
};

class GunShopScreenMediator : public Mediator<GunShopScreenView> {
 public:
  void OnRegister() override;
  void OnRemove() override;

 private:
  void OnBack();
  void OnEffectSound(std::string clip);
  /// After an equip.
  void OnBack2();
};

}  // namespace game
