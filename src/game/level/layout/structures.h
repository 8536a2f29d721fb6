#pragma once

#include "game/level/layout/level_map.h"

namespace game {

/// Describes the objects that follow from the map's cells: the blocks that keep units out, merged into few boxes, and
/// the posts and spans of fences and walls.
Data::List WriteStructures(const LevelMap& map, const Data& plan);

}  // namespace game
