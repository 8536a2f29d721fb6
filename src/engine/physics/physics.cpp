/*
 * Runs the physics step and answers ray and sphere queries. A query first syncs the space, then
 * tests the exact shape of each candidate the space offers. Results are settled by distance and
 * age, so the order in which the space visits its proxies doesn't matter.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/simulation.h"

namespace engine {
namespace {

/// Keeps an endless ray's far end a number.
constexpr float kLongestRay = 1e5f;

const Space& PresentSpace() {
  Space& space = PerRun<Simulation>().space;
  space.Sync();
  return space;
}

// Compares object ids first; the serial decides between colliders on one object.
bool IsOlder(const ColliderProxy* a, const ColliderProxy* b) {
  return std::pair(a->object->Id(), a->serial) < std::pair(b->object->Id(), b->serial);
}

}  // namespace

Simulation::Simulation() {
  Engine::Current().At(Phase::Physics, [this] { Step(); });
}

void Simulation::Step() {
  // The last step's contacts still point at these; this step drops them.
  const Space::Proxies removed = space.TakeRemoved();
  // The bodies move first, the sync brings the space up to date, and only then are triggers
  // updated. Collisions are reported last, when all movement is done.
  dynamics.Step();
  space.Sync();
  triggers.Update(space);
  dynamics.ReportCollisions();
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
  // With a unit direction, distances along the ray are in world units whatever length the caller
  // passed.
  const Ray unit{ray.origin, Normalized(ray.direction)};
  // Written as a negation so that a NaN distance is turned away too.
  if (unit.direction == kZero || !(maxDistance > 0)) return std::nullopt;

  const ColliderProxy* nearest = nullptr;
  float reach = std::min(maxDistance, kLongestRay);
  PresentSpace().ForEachAlong(unit.origin, unit.At(reach), layers, [&](const ColliderProxy& proxy) {
    const std::optional<float> distance = proxy.shape.Intersect(unit);
    if (!distance || *distance > reach) return;
    // At an equal distance the older collider wins. The reach shrinks with each hit, so farther
    // ones drop out above.
    if (nearest && *distance == reach && IsOlder(nearest, &proxy)) return;
    nearest = &proxy;
    reach = *distance;
  });
  if (!nearest) return std::nullopt;
  return RaycastHit{nearest->collider, unit.At(reach), reach};
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vec3 center, float radius, LayerMask layers) {
  std::vector<const ColliderProxy*> found;
  PresentSpace().ForEachNear(center, Vec3(radius), layers, [&](const ColliderProxy& proxy) {
    if (proxy.shape.DistanceTo(center) <= radius) found.push_back(&proxy);
  });
  std::sort(found.begin(), found.end(), IsOlder);

  std::vector<Ref<Collider>> colliders;
  colliders.reserve(found.size());
  for (const ColliderProxy* proxy : found) colliders.emplace_back(proxy->collider);
  return colliders;
}

}  // namespace engine
