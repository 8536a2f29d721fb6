#pragma once

namespace game {

/// A portrait's events. Update alone leaves the portrait.
enum class HudCharEvent {
  CharSelected,
  Revive,
  Update,  ///< The key of the trooper whose health has changed.
  LastDead,
};

}  // namespace game
