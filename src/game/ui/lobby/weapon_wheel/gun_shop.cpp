/*
 * Runs the pop-up around the weapon wheel: it shows coins beside medals in the top bar while open,
 * and medals alone once removed. It closes either by the player's back action or by CloseGunShop.
 */
#include "game/ui/lobby/weapon_wheel/gun_shop.h"

#include "game/core/audio/play_sound.h"
#include "game/core/events/lobby_events.h"

namespace game {

REGISTER_COMPONENT(GunShopScreenView);

void GunShopScreenMediator::OnRegister() {
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector{TopBarElements::Coin, TopBarElements::Medal});
  PlaySound(AudioClipKey::Button);
  Listen(view, ShopScreenEvent::Back, &GunShopScreenMediator::OnBack);
  Listen(view, ShopScreenEvent::EffectSound, &GunShopScreenMediator::OnEffectSound);
  Listen(GamePlayEvent::CloseGunShop, &GunShopScreenMediator::OnBack2);
}

void GunShopScreenMediator::OnRemove() {
  Dispatch(GamePlayEvent::UpdatePlayerDetail, std::vector{TopBarElements::Medal});
}

void GunShopScreenMediator::OnEffectSound(std::string clip) { PlaySound(clip); }

// Plays no sound and sends no UpdateInventory, because the wheel's mediator sends that itself
// along with CloseGunShop.
void GunShopScreenMediator::OnBack2() { GoBackFrom(*object); }

void GunShopScreenMediator::OnBack() {
  PlaySound(AudioClipKey::Button);
  Dispatch(GamePlayEvent::UpdateInventory);
  GoBackFrom(*object);
}

}  // namespace game
