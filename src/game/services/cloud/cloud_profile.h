#pragma once

#include <cstdint>
#include <string_view>

#include "engine/assets/data.h"
#include "game/core/prelude.h"

// What goes into the player's cloud document, in the order of the request.

namespace game {

struct SavedPlayer;

/// The player must have settings and a record. `publicIp` may be empty.
Data::Map BuildProfileFields(const SavedPlayer& player, std::string_view publicIp);
Data::Map BuildAvatarFields(std::int64_t avatarId);

/// Notes in the preferences when the game's version is not the one seen last. Profiles built afterwards say so.
void TrackVersionChange();

}  // namespace game
