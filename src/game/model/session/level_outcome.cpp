/*
 * Finds or creates the one outcome component on the level's contextView, and lets it leave Open
 * once until it is reopened.
 */
#include "game/model/session/level_outcome.h"

#include "engine/ioc/context.h"

namespace game {

LevelOutcome& LevelOutcome::Of(const Context& level) {
  const Ref<LevelOutcome> outcome = level.contextView->Get<LevelOutcome>();
  return outcome ? *outcome : *level.contextView->Add<LevelOutcome>();
}

bool LevelOutcome::Decide(State outcome) {
  if (_state != State::Open) return false;
  _state = outcome;
  return true;
}

}  // namespace game
