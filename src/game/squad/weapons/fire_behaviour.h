#pragma once

#include "game/model/enums.h"
#include "game/squad/units/damage_taker.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

namespace game {

struct ItemVo;

enum class FireBehaviourState { Normal, Firing };
enum class FireBehaviourEvent { PlaySoundEffect };

/// A unit's gun. It fires one burst at a time, for as long as the line to the target is clear.
class FireBehaviour : public View, public IMortal {
 public:
  static constexpr float kBulletSpeed = 40;

  /// Where bullets leave from.
  Ref<Object> GunPoint;
  /// Bullets in a burst.
  int AttackCount = 3;
  /// The sound key that every bullet plays.
  std::string ClipName;
  /// A bullet's lifetime in seconds.
  float AttackRange = 5;
  /// Seconds between two bullets.
  float AttackSpeed = 0.2f;
  /// The widest spread, in degrees either way.
  float Accuracy = 6;
  float Damage = 2;
  /// Seconds of rest after a burst.
  float FireSpeed = 0.1f;
  /// Carries the muzzle flash.
  Ref<Object> FireEffect;
  FireBehaviourState State = FireBehaviourState::Normal;
  game::SkillType SkillType = game::SkillType::Red;

  /// Takes the weapon's burst size, range, interval, damage, skill type and sound as they stand.
  void Load(const ItemVo& weapon);
  /// Shows the weapon in the holder and moves the muzzle flash there.
  void Mount(const ItemVo& weapon, MeshRenderer& holder);

  /// Starts a burst, unless one is running or the target is gone.
  void Fire(const Ref<Object>& target);
  /// Whether a burst at the target would be fired: the first thing in the way is a unit, whichever.
  bool HasLineOfSight(const Object& target) const;
  void Alive();

  /// Unaimed bursts for a joystick. The first ends early when the stick is let go.
  void JoystickFire() { StartJoystickBurst(true); }
  void JoystickStartFire() { StartJoystickBurst(false); }

  void Dead(bool isBullet) override;
  void Damaged() override {}

  void Describe(Fields& fields) override;
  void OnAwake() override;

 private:
  Routine Burst(Ref<Object> target);
  /// As HasLineOfSight, and frees the unit to turn or holds it to its aim by the answer.
  bool CheckLineOfSight(const Ref<Object>& target);
  void StartJoystickBurst(bool whileHeld);
  Routine JoystickBurst(bool whileHeld);
  Quat Spread() const;
  bool EndIfDead();
  void Shoot();
  void SetFiring(bool firing);
  void SetPose(std::string_view pose, bool held);

  Ref<Animator> _animator;
  Ref<NavAgent> _agent;
  bool _dead = false;
  /// The last line of fire.
  Vec3 _direction = kZero;
};

class FireBehaviourMediator : public Mediator<FireBehaviour> {
  void OnRegister() override;
};

}  // namespace game
