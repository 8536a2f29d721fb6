#pragma once

#include "game/core/prelude.h"

namespace game {

/// A level's file laid over its environment, and that over what all environments share. Throws ContentError.
Data PlanOf(const Data& level);

/// The "Level" shorthand: makes a scene of a level's file, as described in content/scenes/README.md.
Data ExpandLevel(const Data& level);

}  // namespace game
