#pragma once

#include "engine/scene/object.h"

namespace engine {

/// Moves its object by velocity, gravity and forces in each fixed step, and bounces it off whatever its solid colliders
/// touch. Its colliders are those on its object and below it, down to the next Rigidbody. Setting the object's pose
/// teleports it. Its triggers are swept, so however fast it flies they miss nothing.
class Rigidbody : public Component {
 public:
  /// Content: "IsKinematic" and the fields below.
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  float Mass = 1;
  /// The share of its velocity that it loses in a second.
  float Drag = 0;
  float AngularDrag = 0.05f;
  bool UseGravity = true;
  /// The share of its speed that it keeps in a bounce.
  float Bounciness = 0;
  float Friction = 0.6f;

  /// Metres a second.
  Vec3 Velocity = kZero;
  /// Radians a second, about the world's axes.
  Vec3 AngularVelocity = kZero;

  /// A kinematic body moves only as its object is moved, and ignores forces. Becoming one stops it.
  bool IsKinematic() const { return _isKinematic; }
  void SetKinematic(bool isKinematic);

  /// Newtons, for the next fixed step alone.
  void AddForce(Vec3 force);
  /// A one-step force away from `center` that falls linearly to 0 at `radius`, measured to the body's nearest collider.
  /// It pushes as if the blast were `upwardModifier` metres lower.
  void AddExplosionForce(float force, Vec3 center, float radius, float upwardModifier = 0);

 private:
  friend class Dynamics;

  void SetMoving(bool moving);

  bool _isKinematic = false;
  bool _moving = false;
  Vec3 _force = kZero;
};

}  // namespace engine
