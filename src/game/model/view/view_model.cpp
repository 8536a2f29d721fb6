/*
 * Turns the requests of views into audio events, panels and pop-ups. Both ways to the coin shop go
 * through StoreGate, while other screens open directly.
 */
#include "game/model/view/view_model.h"

#include "game/core/screen/popup_records.h"
#include "game/model/shop/store_gate.h"

namespace game {

void ViewModel::OnPostConstruct() {
  // Drops the reference when a level loads, so that views do not keep using the lobby's camera.
  Listen(GamePlayEvent::LoadLevel, [this] { LobbyCamera = nullptr; });
}

void ViewModel::PlayAudio(std::string_view key) { Dispatch(AudioEvent::Play, key); }

void ViewModel::ChangeScreen(std::string_view name) {
  if (name == GameElement::CoinShopScreen) {
    StoreGate::OpenCoinShop(context, *purchaseService, *localizationService);
  } else {
    OpenPopup(std::string(name));
  }
}

void ViewModel::OpenSettingsPanel() { OpenPanel(std::make_shared<SettingsPanelVo>()); }

void ViewModel::OpenCoinShopPanel(Payload panelVo) {
  StoreGate::OpenCoinShop(context, *purchaseService, *localizationService, std::move(panelVo));
}

}  // namespace game
