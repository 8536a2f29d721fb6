#pragma once

#include "game/core/screen/panel.h"

// Requests for the pop-ups that open from the lobby and from a level alike.

namespace game {

struct CoinShopPanelVo : IPanelVo {
  CoinShopPanelVo() : IPanelVo(GameElement::CoinShopScreen, kPopupLayer) {}
};

struct SettingsPanelVo : IPanelVo {
  SettingsPanelVo() : IPanelVo(BaseGameElement::SettingsScreen, kPopupLayer) {}
};

}  // namespace game
