/*
 * Counts civilian deaths from an event and clears the level's share of the blackboard, with a flag
 * deciding whether a fail reason is taken.
 */
#include "game/model/session/game_model.h"

#include "game/core/events/events.h"

namespace game {

void GameModel::OnPostConstruct() {
  Listen(TrooperEvent::PreCivilDead, [this] { ++DeadCivilCount; });
}

void GameModel::Reset() {
  // The cast limits the clearing to the LevelState part, so the pause flag, the ammunition counts
  // and _failType keep their values.
  static_cast<LevelState&>(*this) = {};
  _isFail = false;
}

void GameModel::SetFailType(FailType reason) {
  if (!std::exchange(_isFail, true)) _failType = reason;
}

void GameModel::ForgetFailure() { _isFail = false; }

}  // namespace game
