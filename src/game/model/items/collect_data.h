#pragma once

#include <string>

#include "game/core/prelude.h"
#include "game/model/enums.h"

namespace game {

/// A request for pickups: the payload, by value, of GamePlayEvent::SendCollectible and SendCollectibleForPachute.
struct CollectItemData {
  /// Where an enemy's drop is placed. A supply drop falls over the captain instead.
  Ref<Object> Transform;
  CollectibleType Type = CollectibleType::Empty;
  /// How many pickups a supply drop lands. An enemy always drops one.
  int Count = 0;
  /// The quest id of an enemy's drop.
  std::string Id;
  /// Seconds of game time before the parachute shows.
  int Time = 0;
};

/// The notice that a pickup was taken: the payload, by value, of GamePlayEvent::ItemCollected.
struct CollectData {
  CollectibleType Type = CollectibleType::Empty;
  std::string Id;
};

}  // namespace game
