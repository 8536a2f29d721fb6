/*
 * Flies pooled bullets and settles what their contacts do. Get takes a bullet from the pool and
 * Wake sets up its side, speed, trail, sound and lifetime. From then on contacts and the timer
 * compete to end the flight, and both go through Remove, which acts once per flight. The side is
 * kept in the object's own tag, which the contact handler reads back to choose the targets.
 */
#include "game/squad/weapons/bullet.h"

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "game/core/names/names.h"
#include "game/model/achievements/achievement_module.h"
#include "game/squad/units/damage_taker.h"
#include "game/squad/units/opponents.h"

namespace game {

namespace {

constexpr float kImpactSeconds = 2;
/// Behind the bullet, which is inside what it struck by the time the contact is told.
constexpr Vec3 kImpactOffset{0, 0, -1.8f};

}  // namespace

REGISTER_COMPONENT(Bullet);

bool IsScenery(std::string_view tag) {
  return tag == GameTag::Ground || tag == GameTag::Other || tag == GameTag::House || tag == GameTag::Rock ||
         tag == GameTag::Tree;
}

void BulletStyle::Describe(Fields& fields) {
  fields("Width", Width);
  fields("Time", Time);
  fields("Gradient", Gradient);
}

void Bullet::Describe(Fields& fields) {
  fields.Require("ImpactEffect", ImpactEffect);
  fields.Require("StyleMap", StyleMap);
}

void Bullet::OnAwake() {
  _collider = object->Get<Collider>();
  _rigidbody = object->Get<Rigidbody>();
  _trail = object->Get<TrailRenderer>();
  for (const Ref<Object>& child : object->Children()) {
    // The child's name becomes the key by which a shot picks its firing sound; a key without a
    // match fires silently.
    if (const auto sound = child->Get<AudioSource>()) _audioSourceMap[child->name] = sound;
  }
  Sleep();
}

void Bullet::Get(const Object& origin, const Shot& shot) {
  if (const Ref<Bullet> bullet = Take()) bullet->Wake(origin, shot);
}

void Bullet::Wake(const Object& origin, const Shot& shot) {
  _damage = shot.damage;
  _skillType = shot.skillType;
  _active = true;
  KillCount = 0;

  object->SetPosition(origin.Position());
  object->SetRotation(origin.Rotation());
  object->tag = shot.type == BulletType::Trooper ? GameTag::TrooperBullet : GameTag::EnemyBullet;
  _collider->SetEnabled(true);
  _rigidbody->SetKinematic(false);
  _rigidbody->Velocity = origin.Forward() * shot.speed;

  // The skill type's number is the index, so the order of StyleMap must follow the enum. A number
  // beyond the array makes at() throw.
  const BulletStyle& style = StyleMap.at(static_cast<std::size_t>(_skillType));
  _trail->gradient = style.Gradient;
  _trail->width = style.Width;
  _trail->time = style.Time;
  _trail->SetEnabled(true);

  if (const auto sound = _audioSourceMap.find(shot.soundKey); sound != _audioSourceMap.end()) sound->second->Play();
  // Range is a time: 0.7 s at a speed of 40 carries the bullet 28 metres.
  _lifetime = After(shot.range, [this] { Remove(); });
}

void Bullet::Sleep() {
  _collider->SetEnabled(false);
  _trail->SetEnabled(false);
  _rigidbody->SetKinematic(true);
}

void Bullet::Remove() {
  // Clearing the flag here makes a second call harmless, as when a contact and the timer both end
  // the same flight.
  if (!std::exchange(_active, false)) return;
  _lifetime.Stop();
  Sleep();
  Return();
  if (KillCount > 1) AchievementModule::Instance()->KillCombo(KillCount);
}

void Bullet::OnTriggerEnter(Collider& other) {
  // A contact may still be reported after the bullet has been parked.
  if (!_active) return;
  const std::string& tag = other.object->tag;
  if (IsScenery(tag)) {
    // Shown first, while the bullet is still where it struck.
    ShowImpact(other.object);
    Remove();
  } else if (object->tag == GameTag::EnemyBullet) {
    if (tag == GameTag::Trooper || tag == GameTag::Civil) Hit(*other.object);
  } else if (tag == GameTag::Enemy || tag == GameTag::Destroyable || tag == GameTag::Civil) {
    // Counted before Hit, because Hit may end the flight and Remove reads the count.
    ++KillCount;
    Hit(*other.object);
  }
}

void Bullet::OnTriggerExit(Collider& other) {
  // Ends a flight that leaves scenery without having ended on entry, and shows no impact.
  if (IsScenery(other.object->tag)) Remove();
}

void Bullet::Hit(const Object& target) {
  if (const auto health = target.GetInParent<DamageTaker>()) {
    health->Damage(_damage, true, false);
  } else if (const auto prop = target.GetInParent<IDetonable>()) {
    if (!prop->IsBulletproof()) prop->TakeHit();
  } else {
    Log::Warning("Not a destroy Object for bullet.");
  }
  // A Green bullet flies on even after a target that took no harm, until scenery or its lifetime
  // stops it.
  if (_skillType != SkillType::Green) Remove();
}

void Bullet::ShowImpact(const Ref<Object>& scenery) {
  // The effect is lost if the scenery that borrowed it was destroyed meanwhile.
  if (!ImpactEffect) return;
  // The effect may still hang on the scenery of an earlier strike. Bringing it back first puts it
  // at its offset from the bullet, where this impact belongs.
  ReclaimImpact();
  ImpactEffect->SetParent(scenery);
  ImpactEffect->Get<ParticleSystem>()->Play();
  if (const auto sound = ImpactEffect->Get<AudioSource>()) sound->Play();
  _impact = After(kImpactSeconds, [this] { ReclaimImpact(); });
}

void Bullet::ReclaimImpact() {
  if (!ImpactEffect) return;
  ImpactEffect->SetParent(object, Keep::LocalPose);
  ImpactEffect->SetLocalPosition(kImpactOffset);
  ImpactEffect->SetLocalScale(kOne);
}

}  // namespace game
