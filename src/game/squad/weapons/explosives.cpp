/*
 * Carries grenades, rockets and mines from launch or contact to their explosion. Throwers take a
 * projectile from its pool and wake it with a launch speed and a recall timer; a fitting contact
 * stops that timer and starts the Explode routine, which ends in Park. Park has to undo what the
 * flight changed, since the same object flies again. A mine is not pooled: it waits for a walker
 * or another blast and goes off once. Damage fades with distance for all three, but a mine deals a
 * fixed power where the others take a share of the victim's health.
 */
#include "game/squad/weapons/explosives.h"

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "game/core/names/names.h"
#include "game/model/achievements/achievement_module.h"
#include "game/squad/trooper/trooper.h"
#include "game/squad/units/opponents.h"
#include "game/squad/weapons/bullet.h"

namespace game {

namespace {

/// A grenade or rocket that has met nothing by then goes back to its pool.
constexpr float kRecallSeconds = 15;
/// How long an explosion is left to play.
constexpr float kEffectSeconds = 4;
constexpr Vec3 kEffectAngles{-90, 0, 0};
/// Stops a grenade that has landed from tumbling on, so that it goes off where it was aimed.
constexpr float kGroundDrag = 15;
constexpr float kRocketSpeed = 30;
constexpr Vec3 kOverheadThrow{0, 2, 0};

// Collider and body change together: a parked projectile neither touches anything nor moves by
// physics.
void SetInFlight(const Object& projectile, bool flying) {
  projectile.Get<Collider>()->SetEnabled(flying);
  projectile.Get<Rigidbody>()->SetKinematic(!flying);
}

void PlayOwnSound(const Object& object) {
  if (const auto sound = object.Get<AudioSource>()) sound->Play();
}

// These tags both set a mine off and mark whom its blast reaches.
bool IsWalker(std::string_view tag) {
  return tag == GameTag::Enemy || tag == GameTag::Trooper || tag == GameTag::Civil;
}

/// The prop that the victim is part of goes off before its body is pushed, and a mine on it after.
void Strike(const Object& victim, Vec3 centre) {
  if (const auto prop = victim.GetInParent<IDetonable>()) prop->TakeHit();
  Blast::Push(victim, centre);
  if (const auto mine = victim.Get<Mine>()) mine->TakeHit();
}

}  // namespace

REGISTER_COMPONENT(Grenade);
REGISTER_COMPONENT(Rocket);
REGISTER_COMPONENT(Mine);
REGISTER_COMPONENT(GrenadeThrower);
REGISTER_COMPONENT(RocketLauncher);

void Grenade::Describe(Fields& fields) {
  fields.Require("Model", Model);
  fields.Require("Effect", Effect);
  fields("ExplosionTime", _explosionTime);
  _blast.Describe(fields);
}

Ref<Grenade> Grenade::Get(Vec3 origin, Vec3 target) {
  // Take may give nothing; the caller then gets an empty reference and nothing is thrown.
  const Ref<Grenade> grenade = Take();
  if (grenade) grenade->Wake(origin, target);
  return grenade;
}

// Solves the throw at 45 degrees for the speed that lands on the target. With gravity 10, a target
// 20 metres away on the level gives 20 * sqrt(5 / 20) = 10 both forward and up: the flight lasts 2
// seconds and covers the 20 metres.
Vec3 Grenade::LaunchVelocity(Vec3 origin, Vec3 target) {
  const Vec3 across = WithY(target - origin, 0);
  const float distance = Length(across);
  const float drop = origin.y - target.y;
  // At 45 degrees a target higher than it is far cannot be reached. For one 5 metres away and 8 up
  // the sum is -3, so the throw is worked out as if the target were level, which keeps the root
  // real.
  const float reach = distance + drop > 0 ? distance + drop : distance;
  // The target is at the origin or straight above it. This avoids a division by zero, and the
  // grenade simply drops.
  if (reach == 0) return kZero;
  // At 45 degrees the level and the upward speed are equal.
  const float speed = distance * std::sqrt(0.5f * Length(Physics::kGravity) / reach);
  return (Normalized(across) + kUp) * speed;
}

void Grenade::Wake(Vec3 origin, Vec3 target) {
  _lit = true;
  object->SetPosition(origin);
  Model->SetActive(true);
  object->Get<TrailRenderer>()->SetEnabled(true);
  SetInFlight(*object, true);
  const Ref<Rigidbody> body = object->Get<Rigidbody>();
  // The last landing left the high ground drag on the body, which would spoil the computed arc.
  body->Drag = 0;
  body->Velocity = LaunchVelocity(origin, target);
  body->AngularVelocity = Random().InsideUnitSphere();
  PlayOwnSound(*object);
  _recall = After(kRecallSeconds, [this] { Park(); });
}

void Grenade::OnCollisionEnter(const Collision& collision) {
  // Contacts other than the ground do not count: the grenade bounces on with the recall timer
  // still running. Once landed, further ground contacts are ignored, so there is one explosion per
  // throw.
  if (_landed || !_lit || collision.other.object->tag != GameTag::Ground) return;
  _landed = true;
  object->Get<Rigidbody>()->Drag = kGroundDrag;
  // Otherwise the recall could park the grenade in the middle of its explosion.
  _recall.Stop();
  Start(Explode());
}

Routine Grenade::Explode() {
  co_await Seconds(_explosionTime);
  _lit = false;
  HitSurroundings();
  Model->SetActive(false);
  AnnounceExplosion();
  // Detached, the effect keeps its place and angles even if the grenade's body, still under
  // physics, moves.
  Effect->object->SetParent(nullptr);
  Effect->object->SetEuler(kEffectAngles);
  Effect->Play();
  object->Get<TrailRenderer>()->SetEnabled(false);

  co_await Seconds(kEffectSeconds);
  // The effect must be back before Park, so that it travels with the grenade when the pool gives
  // it out again.
  Effect->object->SetParent(object);
  Effect->object->SetLocalPosition(kZero);
  Park();
}

void Grenade::HitSurroundings() {
  // The counts belong to one explosion and would otherwise carry over from the grenade's earlier
  // throws.
  KilledEnemyCount = KilledTrooperCount = 0;
  const Vec3 centre = object->Position();
  for (const Ref<Collider>& collider : Physics::OverlapSphere(centre, _blast.radius)) {
    const Object& victim = *collider->object;
    if (_blast.Hurt(victim, centre, true)) {
      if (victim.Get<IHostile>()) ++KilledEnemyCount;
      if (victim.Get<Trooper>()) ++KilledTrooperCount;
    }
    AchievementModule::Instance()->CheckAllTroopersDead(KilledTrooperCount);
    Strike(victim, centre);
  }
  AchievementModule::Instance()->KilledWithBomb(KilledEnemyCount);
}

void Grenade::Park() {
  // A landed flag left set would make the next throw ignore the ground.
  _lit = _landed = false;
  object->Get<TrailRenderer>()->SetEnabled(false);
  SetInFlight(*object, false);
  Return();
}

void Rocket::Describe(Fields& fields) {
  fields.Require("Model", Model);
  fields.Require("Effect", Effect);
  fields.Require("SmokeEffect", SmokeEffect);
  _blast.Describe(fields);
}

Ref<Rocket> Rocket::Get(Vec3 origin, Vec3 target) {
  const Ref<Rocket> rocket = Take();
  if (rocket) rocket->Wake(origin, target);
  return rocket;
}

void Rocket::Wake(Vec3 origin, Vec3 target) {
  // The height is dropped after normalising, so the rocket flies level, and more slowly at a steep
  // target: 3 metres across and 4 down leaves 0.6 of the direction, or 18 instead of 30.
  const Vec3 heading = WithY(Normalized(target - origin), 0);
  _flying = true;
  object->SetPosition(origin);
  // The object's forward axis points against the flight.
  object->SetRotation(LookRotation(-heading));
  Model->SetActive(true);
  SmokeEffect->Play();
  SetInFlight(*object, true);
  object->Get<Rigidbody>()->Velocity = heading * kRocketSpeed;
  PlayOwnSound(*object);
  _recall = After(kRecallSeconds, [this] { Park(); });
}

void Rocket::OnCollisionEnter(const Collision& collision) {
  const std::string& tag = collision.other.object->tag;
  // The Enemy tag is not among these, so touching an enemy does not set the rocket off, though its
  // blast still hurts enemies in reach.
  const bool setsOff =
      IsScenery(tag) || tag == GameTag::Trooper || tag == GameTag::Civil || tag == GameTag::Destroyable;
  if (!_flying || !setsOff) return;
  _flying = false;
  _recall.Stop();
  Start(Explode());
}

Routine Rocket::Explode() {
  const Vec3 centre = object->Position();
  for (const Ref<Collider>& collider : Physics::OverlapSphere(centre, _blast.radius)) {
    // The answer is not used: rockets keep no count of kills.
    _blast.Hurt(*collider->object, centre, false);
    Strike(*collider->object, centre);
  }
  Model->SetActive(false);
  SmokeEffect->Stop();
  AnnounceExplosion();
  Effect->object->SetEuler(kEffectAngles);
  Effect->Play();
  // The effect stays attached here, unlike the grenade's, so the body has to be held still while
  // it plays.
  object->Get<Rigidbody>()->SetKinematic(true);

  co_await Seconds(kEffectSeconds);
  Effect->object->SetLocalPosition(kZero);
  Park();
}

void Rocket::Park() {
  _flying = false;
  // Removes the smoke still in the air, which would otherwise show up with the rocket's next
  // flight.
  SmokeEffect->Clear();
  SetInFlight(*object, false);
  Return();
}

void Mine::Describe(Fields& fields) {
  fields("Power", Power);
  fields.Require("ExplosionEffect", ExplosionEffect);
  fields.Require("Model", Model);
  fields("Special", Special);
}

void Mine::OnTriggerEnter(Collider& other) {
  if (IsWalker(other.object->tag)) TakeHit();
}

void Mine::TakeHit() {
  // The flag is set before anything else, because walkers, bullets and other blasts can all call
  // this, and more than one may do so at once.
  if (std::exchange(_exploded, true)) return;
  ExplosionEffect->Play();
  PlayOwnSound(*ExplosionEffect->object);
  Model->SetActive(false);
  object->Get<SphereCollider>()->SetEnabled(false);

  const Vec3 centre = object->Position();
  for (const Ref<Collider>& collider : Physics::OverlapSphere(centre, Radius)) {
    const Object& victim = *collider->object;
    // Barrels and other mines in reach are left alone, so a mine does not set off its neighbours.
    if (!IsWalker(victim.tag)) continue;
    if (const auto health = victim.Get<DamageTaker>()) {
      // Power is the damage at the centre in plain health points: halfway to Radius a victim loses
      // half of Power, whatever its initial health.
      health->Damage(Power * CalculateExplosionValue(centre, victim.Position(), Radius), false, false);
    }
    if (Special) return;
    if (const auto body = victim.Get<Rigidbody>()) body->AddExplosionForce(Power, centre, Radius, kBlastLift);
  }
  object->Destroy(ExplosionTime);
}

void GrenadeThrower::Describe(Fields& fields) { fields("GunPoint", GunPoint); }

void GrenadeThrower::Throw(Vec3 target, bool isInfinite) {
  // An infinite throw starts 2 metres above the object's position and needs no gun point.
  if (isInfinite) {
    Grenade::Get(object->Position() + kOverheadThrow, target);
  } else if (GunPoint) {
    Grenade::Get(*GunPoint, target);
  } else {
    Log::Warning("Gun point not set for GrenadeThrower.");
  }
}

void RocketLauncher::Describe(Fields& fields) { fields("GunPoint", GunPoint); }

void RocketLauncher::Launch(Vec3 target) {
  // The gun point is an optional field, so it may be unset; the launch is then dropped with a
  // warning.
  if (GunPoint) {
    Rocket::Get(GunPoint->Position(), target);
  } else {
    Log::Warning("Gun point not set for RocketLauncher.");
  }
}

}  // namespace game
