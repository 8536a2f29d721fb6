#pragma once

#include "game/enemies/sensors/enemy_sensor.h"

namespace engine {
class Animator;
}

namespace game {
class GrenadeThrower;
class RocketLauncher;
}  // namespace game

namespace game {

/// Base of the sensors that attack with one explosive at a time and then cool down.
class ExplosiveSensor : public EnemySensor {
 public:
  /// A third of the seconds between two attacks; 0 for the usual pace.
  float FireSpeed = 0;

  void Describe(Fields& fields) override;

 protected:
  /// Starts the cooldown and the animation of that trigger. False, and nothing, when no attack is due.
  bool BeginAttack(std::string_view trigger);

  bool _wait = false;

 private:
  Ref<Animator> _animator;
};

class BomberSensor : public ExplosiveSensor {
 public:
  /// Takes the grenade thrower where the soldier's sensor takes the gun.
  void Init() override;

 protected:
  void Look() override;
  void KillHim() override;

 private:
  Routine ThrowAfterWindUp();
  void SetTurnSpeed(float degreesPerSecond);

  Ref<GrenadeThrower> _grenadeThrower;
};

class RpgGuySensor : public ExplosiveSensor {
 public:
  /// Takes the rocket launcher where the soldier's sensor takes the gun.
  void Init() override;

 protected:
  void KillHim() override;

 private:
  Ref<RocketLauncher> _rpgLauncher;
};

/// Thinks every frame, seen or not, and fires at any distance.
class SniperSensor : public EnemySensor {
 public:
  /// Seconds between two thoughts.
  float Intelligence = 0;

 protected:
  Routine Think() override;
  void Look() override;
  void KillHim() override;
};

/// Keeps its distance until the boss is beaten down, then runs for the boss's parent object and leaves the level.
class BossSensor : public EnemySensor {
 protected:
  Routine Think() override;
  void KeepDistance() override;

 private:
  Routine Escape();
  bool HasGotAway(Vec3 exit) const;
};

}  // namespace game
