#pragma once

#include "game/squad/pool.h"
#include "game/squad/weapons/blast.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// Flies in an arc of 45 degrees and goes off a moment after it first touches the ground.
class Grenade : public Pooled<Grenade> {
 public:
  static constexpr std::string_view PoolName = "Grenade";

  Ref<ParticleSystem> Effect;
  Ref<Object> Model;
  /// By the last blast.
  int KilledEnemyCount = 0;
  int KilledTrooperCount = 0;

  /// Empty when every grenade is out.
  static Ref<Grenade> Get(Vec3 origin, Vec3 target);
  static Ref<Grenade> Get(const Object& origin, Vec3 target) { return Get(origin.Position(), target); }
  /// The velocity that carries a body from `origin` to `target`. A target too high to reach counts as level.
  static Vec3 LaunchVelocity(Vec3 origin, Vec3 target);
  /// Thrown, and not yet gone off.
  bool IsLit() const { return _lit; }

  void Describe(Fields& fields) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void Wake(Vec3 origin, Vec3 target);
  Routine Explode();
  void HitSurroundings();
  void Park();

  Blast _blast;
  float _explosionTime = 0.5f;
  bool _lit = false;
  bool _landed = false;
  RoutineHandle _recall;
};

/// Flies level and goes off at the first thing it touches, enemies excepted.
class Rocket : public Pooled<Rocket> {
 public:
  static constexpr std::string_view PoolName = "Rocket";

  Ref<ParticleSystem> Effect;
  Ref<ParticleSystem> SmokeEffect;
  Ref<Object> Model;

  /// Empty when every rocket is out.
  static Ref<Rocket> Get(Vec3 origin, Vec3 target);
  bool IsFlying() const { return _flying; }

  void Describe(Fields& fields) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void Wake(Vec3 origin, Vec3 target);
  Routine Explode();
  void Park();

  Blast _blast;
  bool _flying = false;
  RoutineHandle _recall;
};

/// Lies in the level until a unit walks into it or a blast reaches it.
class Mine : public Component {
 public:
  static constexpr float Radius = 5;
  /// Seconds from the blast until the mine is removed.
  static constexpr float ExplosionTime = 2;

  /// The damage at the centre, and the push.
  float Power = 2000;
  Ref<ParticleSystem> ExplosionEffect;
  Ref<Object> Model;
  /// Hurts only the first unit found, pushes nothing, and stays in the level afterwards.
  bool Special = false;

  /// Sets it off, once.
  void TakeHit();
  bool IsArmed() const { return !_exploded; }

  void Describe(Fields& fields) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  bool _exploded = false;
};

class GrenadeThrower : public Component {
 public:
  Ref<Object> GunPoint;

  /// With `isInfinite` the grenade starts above the thrower's head and not at the gun point.
  void Throw(Vec3 target, bool isInfinite = false);

  void Describe(Fields& fields) override;
};

class RocketLauncher : public Component {
 public:
  Ref<Object> GunPoint;

  void Launch(Vec3 target);

  void Describe(Fields& fields) override;
};

}  // namespace game
