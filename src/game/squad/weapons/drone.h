#pragma once

#include "game/squad/weapons/blast.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

/// The drone has nothing to tell its mediator.
enum class DroneEvent {};

/// The air strike: a drone that crosses the drop point from the viewer's side and lets its bombs go one by one.
class DroneView : public View {
 public:
  /// Shown only during a run.
  Ref<Object> DroneObject;
  std::vector<Ref<Rigidbody>> BombsRigidbodies;
  /// The bearing of the approach, in degrees anticlockwise from the x axis.
  float StartAngle = 0;

  /// Starts a run, unless one is under way.
  void GoToTarget(Vec3 target);
  void ResetDrone();
  bool IsAttacking() const { return _attacking; }

  void Describe(Fields& fields) override;

 private:
  Routine DropBombs();

  Vec3 _firstLocalPos = kZero;
  bool _attacking = false;
};

class DroneMediator : public Mediator<DroneView> {
  void OnRegister() override;
};

/// One of the drone's bombs. It goes off at its first contact and then returns to its place, hidden.
class DroneBombView : public View {
 public:
  Ref<ParticleSystem> Effect;
  Ref<Object> Model;
  /// Where it hangs from its release on, so that the drone does not carry it along.
  Ref<Object> ParentTransform;
  Ref<Object> DroneTransform;

  void Describe(Fields& fields) override;
  void OnAwake() override;
  void OnEnable() override;
  void OnCollisionEnter(const Collision&) override;

 private:
  /// Gives the number of enemies killed.
  int HitSurroundings();
  void Reset();

  Blast _blast;
  Vec3 _firstLocalPos = kZero;
  bool _exploding = false;
};

}  // namespace game
