#include "game/ui/lobby/weapon_wheel/gun_shop.h"

#include "game/core/audio/play_sound.h"
#include "game/core/events/lobby_events.h"

namespace game {

REGISTER_COMPONENT(GunShopScreenView);

void GunShopScreenMediator::OnRegister() {
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector{TopBarElements::Coin, TopBarElements::Medal});
  PlaySound(AudioClipKey::Button);
  Listen(view, ShopScreenEvent::Back, &GunShopScreenMediator::OnBack);
  Listen(view, ShopScreenEvent::EffectSound, [](std::string clip) { PlaySound(clip); });
  Listen(GamePlayEvent::CloseGunShop, [this] { GoBackFrom(*object); });
}

void GunShopScreenMediator::OnRemove() {
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector{TopBarElements::Medal});
}

void GunShopScreenMediator::OnBack() {
  PlaySound(AudioClipKey::Button);
  Dispatch(GamePlayEvent::UpdateInventory);
  GoBackFrom(*object);
}

}  // namespace game
