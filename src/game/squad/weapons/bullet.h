#pragma once

#include <array>
#include <map>

#include "engine/render/effects.h"
#include "game/model/enums.h"
#include "game/squad/pool.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace game {

/// The side that fired.
enum class BulletType { Enemy, Trooper };

/// The look of a bullet's trail.
struct BulletStyle {
  float Width = 1;
  /// Seconds.
  float Time = 0.1f;
  /// From the bullet to the trail's end.
  engine::Gradient Gradient;

  void Describe(Fields& fields);
};

/// What a weapon gives a bullet.
struct Shot {
  float damage = 10;
  /// The bullet's lifetime in seconds.
  float range = 0.7f;
  float speed = 40;
  BulletType type = BulletType::Trooper;
  std::string soundKey;
  /// Chooses the trail; a Green bullet also pierces.
  SkillType skillType = SkillType::Red;
};

/// A trigger that flies straight for a fixed time and decides by tags what it hits.
class Bullet : public Pooled<Bullet> {
 public:
  static constexpr std::string_view PoolName = "Bullet";

  /// Lent to the scenery that the bullet strikes.
  Ref<Object> ImpactEffect;
  /// By SkillType.
  std::array<BulletStyle, 3> StyleMap;
  /// The targets that a squad bullet has hit in this flight.
  int KillCount = 0;

  /// Fires along the origin's forward direction.
  static void Get(const Object& origin, const Shot& shot);
  /// Ends the flight and parks the bullet.
  void Remove();

  void Describe(Fields& fields) override;
  void OnAwake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void Wake(const Object& origin, const Shot& shot);
  void Sleep();
  void Hit(const Object& target);
  void ShowImpact(const Ref<Object>& scenery);
  void ReclaimImpact();

  float _damage = 0;
  SkillType _skillType = SkillType::Red;
  bool _active = false;
  RoutineHandle _lifetime;
  RoutineHandle _impact;
  Ref<Collider> _collider;
  Ref<Rigidbody> _rigidbody;
  Ref<TrailRenderer> _trail;
  std::map<std::string, Ref<AudioSource>, std::less<>> _audioSourceMap;
};

/// Whether the tag is one of those that stop bullets and set rockets off.
bool IsScenery(std::string_view tag);

}  // namespace game
