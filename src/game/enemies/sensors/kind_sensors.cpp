/*
 * Kinds of enemy sensor that replace single steps of the base loop, or the loop itself. Those with
 * explosives go through BeginAttack, which checks that an attack is due and starts the cooldown.
 * The sniper's loop only aims and fires and never moves. The boss's loop fights until GodMod is
 * set on its damage component, then runs for its parent's position and removes the enemy.
 */
#include "game/enemies/sensors/kind_sensors.h"

#include "engine/anim/animator.h"
#include "engine/nav/nav.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "game/enemies/units/enemy.h"
#include "game/squad/units/move_behaviour.h"
#include "game/squad/weapons/explosives.h"
#include "game/squad/weapons/fire_behaviour.h"

namespace game {

namespace {

constexpr float kExplosiveRange = 20;
constexpr float kLeastFireSpeed = 0.01f;
constexpr float kUsualFireSpeed = 0.5f;
constexpr float kCooldownPerFireSpeed = 3;
constexpr float kWindUpSeconds = 1;
constexpr float kGrenadeScatter = 2;
constexpr float kRocketScatter = 0.5f;

/// The share of the remaining turn that is made in a second.
constexpr float kSniperTurnRate = 10;

constexpr float kBossBackOffStep = 3;
constexpr float kBossCloseInStep = 5;
constexpr float kEscapeSpeed = 20;
constexpr float kEscapeAcceleration = 100;
constexpr float kExitSearch = 10;
constexpr float kExitReached = 1;

}  // namespace

REGISTER_COMPONENT(BomberSensor);
REGISTER_COMPONENT(RpgGuySensor);
REGISTER_COMPONENT(SniperSensor);
REGISTER_COMPONENT(BossSensor);

void ExplosiveSensor::Describe(Fields& fields) {
  EnemySensor::Describe(fields);
  fields.Require("Animator", _animator);
  fields("FireSpeed", FireSpeed);
}

bool ExplosiveSensor::BeginAttack(std::string_view trigger) {
  // The cooldown already runs when this returns true, so the caller is expected to attack right
  // then.
  if (_wait || !_target || _distance > kExplosiveRange || _damageTaker->IsDead) return false;
  _wait = true;
  // Anything below 0.01 counts as unset and becomes 0.5, which makes a cooldown of 3 * 0.5 = 1.5
  // s.
  if (FireSpeed < kLeastFireSpeed) FireSpeed = kUsualFireSpeed;
  After(kCooldownPerFireSpeed * FireSpeed, [this] { _wait = false; });
  _animator->SetTrigger(trigger);
  return true;
}

void BomberSensor::Init() {
  EnemySensor::Init();
  _grenadeThrower = object->GetInParent<GrenadeThrower>();
}

void BomberSensor::Look() {
  if (_wait || !_target) return;
  // With no turn speed the agent does not swing round to its path while it faces the target;
  // ThrowAfterWindUp gives the speed back.
  SetTurnSpeed(0);
  _moveBehaviour->Look(_target->Position());
}

void BomberSensor::KillHim() {
  if (BeginAttack("Throw")) Start(ThrowAfterWindUp());
}

Routine BomberSensor::ThrowAfterWindUp() {
  co_await Seconds(kWindUpSeconds);
  // Either may have changed during the wind-up. The position is read only now, so the throw goes
  // to where the target is after that second.
  if (!_damageTaker->IsDead && _target) {
    _grenadeThrower->Throw(_target->Position() + Random().InsideUnitSphere() * kGrenadeScatter);
  }
  // Restored whether or not anything was thrown, or the agent would stay unable to turn.
  SetTurnSpeed(kFreeTurnSpeed);
}

void BomberSensor::SetTurnSpeed(float degreesPerSecond) {
  if (const auto agent = object->GetInParent<NavAgent>()) agent->AngularSpeed = degreesPerSecond;
}

void RpgGuySensor::Init() {
  EnemySensor::Init();
  _rpgLauncher = object->GetInParent<RocketLauncher>();
}

void RpgGuySensor::KillHim() {
  if (!BeginAttack("Shoot")) return;
  Look();
  // There is no wait since BeginAttack, so the target it checked is still set.
  _rpgLauncher->Launch(_target->Position() + Random().InsideUnitSphere() * kRocketScatter);
}

Routine SniperSensor::Think() {
  for (;;) {
    // This is a wait in seconds, while the base's _intelligence counts thoughts per second. The
    // loop does not look at the active flag, so Deactivate does not end it.
    co_await Seconds(Intelligence);
    // A wait of 0 ends even while the game is paused; the turn then stands still, and so do the bursts.
    if (_damageTaker->IsDead) co_return;
    CheckTrooperHealth();
    FindClosestTrooper();
    Look();
    KillHim();
  }
}

void SniperSensor::Look() {
  if (!_target) return;
  const Quat facing = LookRotation(Normalized(_target->Position() - object->Position()));
  // Each call makes a share of the turn that is left: at 0.02 s a frame that is 10 * 0.02 = 0.2, a
  // fifth, so the turn slows as it nears the target.
  object->SetRotation(Slerp(object->Rotation(), facing, kSniperTurnRate * Time::Delta()));
}

void SniperSensor::KillHim() { _fireBehaviour->Fire(_target); }

Routine BossSensor::Think() {
  // A static boss neither fights through this loop nor escapes.
  if (_enemy->IsStatic) co_return;
  while (!_damageTaker->GodMod) {
    co_await Seconds(ThinkSeconds());
    if (_damageTaker->IsDead) co_return;
    CheckTrooperHealth();
    FindClosestTrooper();
    KeepDistance();
    KillHim();
  }
  co_await Escape();
}

void BossSensor::KeepDistance() {
  if (!_target) return;
  Engage();
  // Unlike the base there is no chase at long range: with the default KeepRange, a boss 18 m away
  // steps 5 m closer, towards 13 m.
  HoldRange(kBossBackOffStep, kBossCloseInStep);
}

Routine BossSensor::Escape() {
  const Ref<Object> boss = _enemy->object;
  do {
    // Speed, acceleration and goal are set anew each frame, so an order given elsewhere does not
    // hold the boss back for long.
    _moveBehaviour->SpeedUp(kEscapeSpeed);
    boss->Get<NavAgent>()->Acceleration = kEscapeAcceleration;
    _moveBehaviour->Move(NavMove(boss->Parent()->Position(), kExitSearch));
    co_await NextFrame();
  } while (!HasGotAway(boss->Parent()->Position()));

  for (const Ref<Object>& child : boss->Children()) {
    // Children that carry a decal are detached before the boss is removed, so they do not go with
    // it.
    if (child->GetInChildren<Decal>()) child->SetParent(nullptr);
  }
  _enemy->Remove();
}

bool BossSensor::HasGotAway(Vec3 exit) const {
  const Vec3 position = _enemy->object->Position();
  if (Distance(position, exit) <= kExitReached) return true;
  const Vec3 seen = Camera->WorldToViewport(position);
  // The viewport runs from 0 to 1 on both axes, so an x of 1.05 is past the edge and counts as
  // away.
  return seen.x <= 0 || seen.x >= 1 || seen.y <= 0 || seen.y >= 1;
}

}  // namespace game
