#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

struct RaycastHit {
  Ref<Collider> collider;
  Vec3 point = kZero;
  float distance = 0;
};

/// Queries see live colliders, triggers included, where their objects stand at the moment of the call.
namespace Physics {

inline constexpr Vec3 kGravity{0, -9.81f, 0};

/// The nearest hit. A collider that holds the ray's origin is skipped; a ray without a direction hits nothing.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers = LayerMask::All());

/// Every collider that reaches into the sphere, oldest object first.
std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, LayerMask layers = LayerMask::All());

}  // namespace Physics

}  // namespace engine
