#pragma once

#include "game/core/screen/panel.h"

// Requests for the pop-ups that open over the HUD.

namespace game {

struct PausePanelVo : IPanelVo {
  PausePanelVo() : IPanelVo(GameElement::PauseScreen, kPopupLayer) {}
};

struct MapPanelVo : IPanelVo {
  MapPanelVo() : IPanelVo("MapScreen", kPopupLayer) {}
};

struct AmmunitionPanelVo : IPanelVo {
  AmmunitionPanelVo() : IPanelVo("AmmunitionShopScreen", kPopupLayer) {}
};

struct CountDownPanelVo : IPanelVo {
  CountDownPanelVo() : IPanelVo("CountDownScreen", kPopupLayer) {}
};

}  // namespace game
