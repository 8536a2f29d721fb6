/*
 * Puts a level into a known state and gives HUD tests short ways to drag, read labels and hurt
 * troopers. A level has to be loaded before the other helpers are used, as they reach into its
 * models and widgets.
 */
#include "tests/game/ui/level/hud_fixture.h"

#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/level/cameras/level_camera.h"
#include "game/model/session/game_model.h"
#include "game/model/team/team_model.h"
#include "game/model/wallet/wallet_model.h"
#include "game/squad/units/damage_taker.h"

using namespace game;

void HudFixture::LandWith(int coins, int grenades, int missiles, int squadSize, std::string_view level) {
  Load(level, squadSize);
  auto& wallet = Get<IWalletModel>();
  // Emptying the wallet first makes the total exactly `coins`, whatever it held after loading.
  wallet.Withdraw({CurrencyType::Coin, Balance(CurrencyType::Coin)});
  wallet.Add(CurrencyType::Coin, coins);
  // The HUD, which is yet to open, starts from these.
  Get<IGameModel>().GrenadeCount = grenades;
  Get<IGameModel>().MissileCount = missiles;
  Dispatch(GamePlayEvent::CalculateThrowables);
  Drive("tap HudScreen/Skip\n wait 2.5");
}

void HudFixture::DragTo(const std::string& slot, Vec3 point) {
  Driver().Drag(Driver().Locate(slot), Vec2(LevelCamera::main()->WorldToScreen(point)));
}

std::string HudFixture::Label(std::string_view name) {
  return drive::Driver::Named(name).at(0)->GetInChildren<Text>()->text;
}

DamageTaker& HudFixture::Body(int member) {
  return *Get<ITeamModel>().AssignedList().at(member)->TrooperObject->Get<DamageTaker>();
}

// The hit equals the full initial health, so what is left of it does not matter.
void HudFixture::Kill(int member) { Body(member).Damage(Body(member).InitialHealth(), true, false); }

int HudFixture::Balance(CurrencyType currency) { return Get<IWalletModel>().GetBalance(currency); }
