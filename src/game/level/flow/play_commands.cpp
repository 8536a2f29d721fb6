/*
 * Serves a running level: it pauses and resumes, opens panels, sets the speed of time and brings
 * the wallet in line with the grenades and missiles that are left.
 */
#include "game/level/flow/play_commands.h"

#include "game/core/screen/level_popup_records.h"
#include "game/model/missions/mission_model.h"
#include "game/model/saturated.h"
#include "game/model/session/game_model.h"
#include "game/model/wallet/wallet_model.h"

namespace game {

void PauseCommand::Execute() {
  gameModel->IsPaused = true;
  OpenPanel(std::make_shared<PausePanelVo>());
}

void MapCommand::Execute() { OpenPanel(std::make_shared<MapPanelVo>()); }

void AmmunitionCommand::Execute() { OpenPanel(std::make_shared<AmmunitionPanelVo>()); }

void ResumeCommand::Execute() {
  gameModel->IsPaused = false;
  Dispatch(GamePlayEvent::SetTimescale, 1);
}

// The event carries an int, so just whole speeds can be asked for: 0 stops time and 1 is normal.
void SetTimescaleCommand::Execute() { Time::SetScale(static_cast<float>(event.As<int>())); }

void CalculateThrowablesCommand::Execute() {
  Settle(CurrencyType::Grenade, SaturatedSum(gameModel->GrenadeCount, gameModel->BoughtGrenadeCount));
  // A level without air strikes starts with no missiles, and the wallet keeps its own.
  const auto& level = missionModel->CurrentLevel;
  if (!level || !level->DisableAirStrike) Settle(CurrencyType::Missile, gameModel->MissileCount);
  Dispatch(BaseGameEvent::SaveGame);
}

// Moves the balance to the count, so a second run changes nothing. With a balance of 5, a count of
// 3 withdraws 2 and a count of 7 adds 2.
void CalculateThrowablesCommand::Settle(CurrencyType currency, int count) {
  const int balance = walletModel->GetBalance(currency);
  if (count < balance) walletModel->Withdraw({currency, balance - count});
  if (count > balance) walletModel->Add(currency, count - balance);
}

}  // namespace game
