#pragma once

#include "game/model/player/player_record.h"
#include "game/model/save/nrbf.h"

namespace game {

/// The player as an MS-NRBF stream.
std::string WriteSave(const SavedPlayer& player);
/// Throws nrbf::FormatError. The links to the catalogues are left for the models to set.
SavedPlayer ReadSave(std::string_view bytes);
/// The classes that a save may hold.
nrbf::ClassNames SavedClasses();

}  // namespace game
