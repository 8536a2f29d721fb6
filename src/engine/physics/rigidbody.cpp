/*
 * Keeps a Rigidbody in the run's dynamics just while it is enabled and not kinematic, and gathers
 * the forces for its next step. Enabling, disabling and SetKinematic all go through SetMoving,
 * which acts only on a change.
 */
#include "engine/physics/rigidbody.h"

#include "engine/assets/fields.h"
#include "engine/engine.h"
#include "engine/physics/simulation.h"

namespace engine {

REGISTER_COMPONENT(Rigidbody);

void Rigidbody::Describe(Fields& fields) {
  fields("IsKinematic", _isKinematic);
  fields("Mass", Mass);
  fields("Drag", Drag);
  fields("AngularDrag", AngularDrag);
  fields("UseGravity", UseGravity);
  fields("Bounciness", Bounciness);
  fields("Friction", Friction);
  // The step divides by the mass, and the solver takes a mass of 0 for a standing body.
  if (Mass <= 0) fields.Source()["Mass"].Expected("a number above 0");
}

void Rigidbody::OnEnable() { SetMoving(!_isKinematic); }

void Rigidbody::OnDisable() { SetMoving(false); }

void Rigidbody::SetKinematic(bool isKinematic) {
  _isKinematic = isKinematic;
  if (isKinematic) Velocity = AngularVelocity = _force = kZero;
  SetMoving(IsLive() && !isKinematic);
}

void Rigidbody::AddForce(Vec3 force) {
  if (_moving) _force += force;
}

void Rigidbody::AddExplosionForce(float force, Vec3 center, float radius, float upwardModifier) {
  // The object's own position is the starting measure, so a body without live colliders is pushed
  // too.
  float distance = Distance(object->Position(), center);
  for (const Ref<Collider>& collider : Dynamics::CollidersOf(*this)) {
    if (collider->IsLive()) distance = std::min(distance, collider->WorldShape().DistanceTo(center));
  }
  // This also keeps a radius of 0 from reaching the division below.
  if (distance >= radius) return;
  const Vec3 direction = Normalized(object->Position() - (center - kUp * upwardModifier));
  // A force of 100 with radius 4 at distance 1 pushes with 75.
  AddForce(direction * force * (1 - distance / radius));
}

void Rigidbody::SetMoving(bool moving) {
  if (std::exchange(_moving, moving) == moving) return;
  Dynamics& dynamics = PerRun<Simulation>().dynamics;
  if (moving) {
    dynamics.Add(*this);
  } else {
    dynamics.Remove(*this);
  }
}

}  // namespace engine
