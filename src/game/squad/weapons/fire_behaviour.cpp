/*
 * Fires a unit's gun in bursts, each a routine that waits between its bullets. Fire aims at a
 * target and tests the line of sight before each bullet, while the joystick bursts shoot where the
 * gun already points. State keeps a second burst from starting over a running one, and the agent's
 * turn speed is zero meanwhile, so that navigation does not turn the unit off its aim. Death only
 * sets a flag, which a burst looks at before each bullet.
 */
#include "game/squad/weapons/fire_behaviour.h"

#include "engine/anim/animator.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/events/events.h"
#include "game/core/names/names.h"
#include "game/model/items/item.h"
#include "game/squad/units/input_behaviour.h"
#include "game/squad/units/move_behaviour.h"
#include "game/squad/weapons/bullet.h"

namespace game {

namespace {

/// Shots aim this far above a target's origin.
constexpr Vec3 kAimHeight{0, 2, 0};
constexpr float kSightLength = 1000;
constexpr Vec3 kFlashOffset{-0.01f, 0, 0};
/// A joystick pushed no further than this counts as let go.
constexpr float kStickThreshold = 0.7f;

}  // namespace

REGISTER_COMPONENT(FireBehaviour);

void FireBehaviour::Describe(Fields& fields) {
  fields.Require("GunPoint", GunPoint);
  fields("FireEffect", FireEffect);
  fields("AttackCount", AttackCount);
  fields("ClipName", ClipName);
  fields("AttackRange", AttackRange);
  fields("AttackSpeed", AttackSpeed);
  fields("Accuracy", Accuracy);
  fields("Damage", Damage);
  fields("FireSpeed", FireSpeed);
  fields("SkillType", SkillType);
}

void FireBehaviour::OnAwake() {
  _agent = object->Get<NavAgent>();
  _animator = object->GetInChildren<Animator>();
}

// Accuracy and FireSpeed keep the values they had. The weapon's Asset must be set, since it is
// read unchecked.
void FireBehaviour::Load(const ItemVo& weapon) {
  AttackCount = weapon.RaundPerAttack;
  AttackRange = weapon.Range;
  AttackSpeed = weapon.AttackSpeed;
  Damage = weapon.Damage;
  SkillType = weapon.SkillType;
  ClipName = weapon.Asset->AudioClip;
}

void FireBehaviour::Mount(const ItemVo& weapon, MeshRenderer& holder) {
  holder.mesh = Mesh::Load(weapon.Asset->Model);
  if (!FireEffect) return;
  FireEffect->SetParent(holder.object, Keep::LocalPose);
  FireEffect->SetLocalPosition(kFlashOffset);
}

void FireBehaviour::Fire(const Ref<Object>& target) {
  if (target && State != FireBehaviourState::Firing) Start(Burst(target));
}

void FireBehaviour::Alive() {
  State = FireBehaviourState::Normal;
  _dead = false;
}

// A running burst notices this before its next bullet and ends itself through EndIfDead, which
// also changes the pose.
void FireBehaviour::Dead(bool) { _dead = true; }

bool FireBehaviour::HasLineOfSight(const Object& target) const {
  const LayerMask units =
      LayerMask::Of({GameLayer::EnemyCollider, GameLayer::Trooper, GameLayer::Hostage, GameLayer::Enemy});
  const LayerMask cover = LayerMask::Of({"Other", GameLayer::Ground});
  // The ray starts kAimHeight above the gun point and runs parallel to the line between the two
  // origins. With the gun point at height 1 and the target's origin at 0, it starts at 3 and
  // passes the target at 2.
  const Ray line{GunPoint->Position() + kAimHeight, Normalized(target.Position() - GunPoint->Position())};
  const auto hit = Physics::Raycast(line, kSightLength, units | cover);
  // Cover is in the mask so that it can stop the ray before a unit does. A hit on cover, or no
  // hit, means no shot.
  return hit && units.Has(hit->collider->object->Layer());
}

bool FireBehaviour::CheckLineOfSight(const Ref<Object>& target) {
  if (!target) {
    if (_agent) _agent->AngularSpeed = kFreeTurnSpeed;
    return false;
  }
  const bool clear = HasLineOfSight(*target);
  SetFiring(clear);
  return clear;
}

// Takes the target by value, since the routine goes on after Fire has returned. With the default
// fields a full burst lasts 3 * 0.2 + 0.1 = 0.7 seconds, as the wait also follows the last bullet.
Routine FireBehaviour::Burst(Ref<Object> target) {
  if (EndIfDead() || !CheckLineOfSight(target)) co_return;
  // The gun point swings with the body, so the body turns before each line of fire is taken.
  _direction = target->Position() + kAimHeight - GunPoint->Position();
  FaceAlong(*object, _direction);
  SetPose("Shoot", true);
  State = FireBehaviourState::Firing;

  bool lost = false;
  for (int shot = 0; shot < AttackCount; ++shot) {
    if (EndIfDead()) co_return;
    // During the wait the target may have vanished or moved behind cover, so the line is tested
    // anew.
    if (!CheckLineOfSight(target)) {
      SetPose("Shoot", false);
      lost = true;
      break;
    }
    _direction = Spread() * Normalized(target->Position() + kAimHeight - GunPoint->Position());
    FaceAlong(*object, _direction);
    GunPoint->SetRotation(LookRotation(_direction));
    Shoot();
    co_await Seconds(AttackSpeed);
  }
  if (!lost) {
    SetPose("Shoot", false);
    co_await Seconds(FireSpeed);
  }
  // Needed after a lost target too: when it has vanished, CheckLineOfSight leaves State at Firing,
  // and Fire would refuse the next burst.
  SetFiring(false);
}

Quat FireBehaviour::Spread() const { return AngleAxis(Random().Range(-Accuracy, Accuracy), kUp); }

void FireBehaviour::Shoot() {
  if (const auto flash = FireEffect ? FireEffect->GetInChildren<ParticleSystem>() : nullptr) {
    flash->Stop();
    flash->Play();
  }
  const BulletType side = object->tag == GameTag::Trooper ? BulletType::Trooper : BulletType::Enemy;
  Bullet::Get(*GunPoint, {Damage, AttackRange, kBulletSpeed, side, ClipName, SkillType});
}

void FireBehaviour::StartJoystickBurst(bool whileHeld) {
  if (State == FireBehaviourState::Firing) return;
  // Set before the routine's opening wait, so that a second call during that wait is turned away.
  SetFiring(true);
  Start(JoystickBurst(whileHeld));
}

Routine FireBehaviour::JoystickBurst(bool whileHeld) {
  if (EndIfDead()) co_return;
  co_await Seconds(FireSpeed);
  SetPose("Shoot", true);
  for (int shot = 0; shot < AttackCount; ++shot) {
    if (EndIfDead()) co_return;
    const Ref<IInputBehaviour> stick = FindJoystick(*object);
    if (whileHeld && (!stick || Length(stick->publicLookVector()) <= kStickThreshold)) {
      SetPose("Shoot", false);
      SetFiring(false);
      co_return;
    }
    // The spread is relative to the gun point's parent, so the shot follows the body's heading and
    // no target is needed.
    GunPoint->SetLocalRotation(Spread());
    Shoot();
    co_await Seconds(AttackSpeed);
  }
  SetPose("Shoot", false);
  co_await Seconds(FireSpeed + AttackSpeed);
  SetFiring(false);
}

bool FireBehaviour::EndIfDead() {
  if (!_dead) return false;
  State = FireBehaviourState::Normal;
  SetPose("Shoot", false);
  SetPose("Die", true);
  return true;
}

void FireBehaviour::SetFiring(bool firing) {
  State = firing ? FireBehaviourState::Firing : FireBehaviourState::Normal;
  if (_agent) _agent->AngularSpeed = firing ? 0 : kFreeTurnSpeed;
}

void FireBehaviour::SetPose(std::string_view pose, bool held) {
  if (_animator) _animator->SetBool(pose, held);
}

void FireBehaviourMediator::OnRegister() {
  Listen(view, FireBehaviourEvent::PlaySoundEffect, [this] { Dispatch(AudioEvent::Play, view->ClipName); });
}

}  // namespace game
