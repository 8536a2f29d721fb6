#include "game/model/session/game_model.h"

#include "game/core/events/events.h"

namespace game {

void GameModel::OnPostConstruct() {
  Listen(TrooperEvent::PreCivilDead, [this] { ++DeadCivilCount; });
  Listen(GamePlayEvent::LoadLevel, &GameModel::ForgetFailure);
  // A revive announces the squad anew, and what it had been about to lose by no longer holds.
  Listen(TrooperEvent::TeamCreated, &GameModel::ForgetFailure);
}

void GameModel::Reset() {
  static_cast<LevelState&>(*this) = {};
  _isFail = false;
}

void GameModel::SetFailType(FailType reason) {
  if (!std::exchange(_isFail, true)) _failType = reason;
}

void GameModel::ForgetFailure() {
  _isFail = false;
  _failType.reset();
}

}  // namespace game
