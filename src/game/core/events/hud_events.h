#pragma once

// What the HUD's portraits hear from the level, besides their own view's events.

namespace game {

enum class HudCharEvent {
  CharSelected,
  Revive,
  Update,  ///< On the context, with the key of the trooper whose health has changed.
  LastDead,
};

}  // namespace game
