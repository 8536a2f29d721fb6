/*
 * Remembers the troopers a sensor has met and finds the nearest, and moves positions to walkable
 * ground. Closest does not look at health, so ForgetDead has to run before it.
 */
#include "game/enemies/sensors/trooper_list.h"

#include <algorithm>
#include <limits>

#include "engine/nav/nav.h"
#include "game/squad/units/damage_taker.h"

namespace game {

void TrooperList::Meet(const Ref<Object>& trooper) { _troopers.push_back(trooper); }

void TrooperList::ForgetDead() {
  std::erase_if(_troopers, [](const Ref<Object>& trooper) {
    const Ref<DamageTaker> health = trooper ? trooper->Get<DamageTaker>() : nullptr;
    return health && health->IsDead;
  });
}

Ref<Object> TrooperList::Closest(Vec3 to) const {
  Ref<Object> closest;
  float least = std::numeric_limits<float>::max();
  for (const Ref<Object>& trooper : _troopers) {
    // A trooper that is gone gets the least distance so far and fails the next test, as does one
    // equally near.
    const float distance = trooper ? Distance(to, trooper->Position()) : least;
    if (distance >= least) continue;
    closest = trooper;
    least = distance;
  }
  return closest;
}

Vec3 NavMove(Vec3 origin, float distance) { return Nav::NearestPoint(origin, distance).value_or(origin); }

Vec3 RandomNavSphere(Vec3 origin, float distance) {
  // The search starts from the random point, so the result can lie up to twice `distance` from the
  // origin.
  return Nav::NearestPoint(origin + Random().InsideUnitSphere() * distance, distance).value_or(origin);
}

}  // namespace game
