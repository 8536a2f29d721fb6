#pragma once

#include <vector>

#include "game/core/prelude.h"

namespace game {

/// The troopers that a sensor has met, in order of meeting and once for each meeting. Leaving its reach takes none off
/// the list; only death does, and those that are gone stay on it.
class TrooperList {
 public:
  void Meet(const Ref<Object>& trooper);
  void ForgetDead();
  void Clear() { _troopers.clear(); }
  /// Of equally near ones, the first met. Empty when none is left.
  Ref<Object> Closest(Vec3 to) const;

 private:
  std::vector<Ref<Object>> _troopers;
};

/// The walkable point nearest to `origin` within `distance`; `origin` itself when there is none.
Vec3 NavMove(Vec3 origin, float distance);
/// A random walkable point around `origin`; `origin` itself when the draw finds none.
Vec3 RandomNavSphere(Vec3 origin, float distance);

/// Metres a second below which a unit counts as standing.
inline constexpr float kRestingSpeed = 0.1f;

}  // namespace game
