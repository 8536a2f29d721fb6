/*
 * Registers the box, sphere and capsule colliders and turns their local measures into a
 * world-space Shape. Enabling adds the collider to the run's space and keeps the proxy it returns,
 * and disabling hands that proxy back. The setters store the new value first and then refresh the
 * proxy, if there is one.
 */
#include "engine/physics/collider.h"

#include "engine/assets/fields.h"
#include "engine/engine.h"
#include "engine/physics/simulation.h"

namespace engine {

REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(SphereCollider);
REGISTER_COMPONENT(CapsuleCollider);

void Collider::Describe(Fields& fields) {
  fields("IsTrigger", _isTrigger);
  fields("Center", _center);
}

void Collider::OnEnable() { _proxy = &PerRun<Simulation>().space.Add(*this); }

void Collider::OnDisable() {
  // The pointer is cleared as it is handed over, so a second disable finds nothing to remove.
  if (_proxy) PerRun<Simulation>().space.Remove(*std::exchange(_proxy, nullptr));
}

void Collider::SetTrigger(bool isTrigger) {
  _isTrigger = isTrigger;
  Reshaped();
}

void Collider::SetCenter(Vec3 center) {
  _center = center;
  Reshaped();
}

void Collider::Reshaped() {
  if (_proxy) PerRun<Simulation>().space.Refresh(*_proxy);
}

void BoxCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  fields("Size", _size);
}

Shape BoxCollider::WorldShape() const {
  // A mirrored scale still gives positive half sizes: a size of 2 at a scale of -3 becomes 3.
  return Shape::Box(object->ToWorld(Center()), object->Rotation(), glm::abs(_size * object->Scale()) * 0.5f);
}

void BoxCollider::SetSize(Vec3 size) {
  _size = size;
  Reshaped();
}

void SphereCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  fields("Radius", _radius);
}

Shape SphereCollider::WorldShape() const {
  const Vec3 scale = glm::abs(object->Scale());
  return Shape::Sphere(object->ToWorld(Center()), _radius * std::max({scale.x, scale.y, scale.z}));
}

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  Reshaped();
}

void CapsuleCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  fields("Radius", _radius);
  fields("Height", _height);
}

Shape CapsuleCollider::WorldShape() const {
  const Vec3 scale = glm::abs(object->Scale());
  const float radius = _radius * std::max(scale.x, scale.z);
  // Radius 0.5 and height 2 at scale 1 leave a half length of 0.5. A height below the diameter
  // gives 0, which is a sphere.
  const float halfLength = std::max(0.f, _height * scale.y * 0.5f - radius);
  return {Shape::Kind::Round, object->ToWorld(Center()), object->Rotation(), kUp * halfLength, radius};
}

}  // namespace engine
