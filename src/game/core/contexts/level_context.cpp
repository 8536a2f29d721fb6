#include "game/core/contexts/contexts.h"
#include "game/core/events/events.h"

namespace game {

REGISTER_COMPONENT(LevelBootstrap);

void LevelContext::MapBindings() {
  // Cameras, quests and the level's own objects.

  // The squad.

  // Enemies, civilians, hostages and props.

  // Commands.
}

}  // namespace game
