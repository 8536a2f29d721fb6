/*
 * The loop by which an enemy senses and acts. A trooper that enters the trigger goes on a list and
 * restarts the Think routine. Each pass drops the dead, picks a target, moves, turns and fires, in
 * that order, because the later steps read the target and distance that the earlier ones set. Init
 * has to run before the first pass, as it finds the components that these steps use.
 */
#include "game/enemies/sensors/enemy_sensor.h"

#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/names/names.h"
#include "game/enemies/units/enemy.h"
#include "game/squad/units/move_behaviour.h"
#include "game/squad/weapons/fire_behaviour.h"

namespace game {

namespace {

// Metres.
constexpr float kChaseBeyond = 10;
constexpr float kFightWithin = 15;
constexpr float kBackOffStep = 5;
constexpr float kCloseInStep = 8;
constexpr float kStepSearch = 5;
constexpr float kWanderReach = 100;
constexpr float kAlarmReach = 22;
constexpr float kPooledSensorRadius = 22;

}  // namespace

REGISTER_COMPONENT(EnemySensor);

void EnemySensor::Describe(Fields& fields) {
  fields("KeepRange", KeepRange);
  fields("Intelligence", _intelligence);
  fields("IsTempEnemy", IsTempEnemy);
  // ThinkSeconds divides by this value; 5 gives a thought every 0.2 s.
  if (_intelligence <= 0) fields.Source()["Intelligence"].Expected("a number above 0");
}

void EnemySensor::OnStart() {
  // Init empties the trooper list and Targets, so it is skipped on a sensor that is already
  // active.
  if (!_isActive) Init();
}

void EnemySensor::Init() {
  _trooperList.Clear();
  Targets.clear();
  _enemy = object->GetInParent<Enemy>();
  _moveBehaviour = object->GetInParent<MoveBehaviour>();
  _fireBehaviour = object->GetInParent<FireBehaviour>();
  _damageTaker = object->GetInParent<DamageTaker>();
  _renderer = object->Parent()->GetInChildren<SkinnedMeshRenderer>();
}

void EnemySensor::Reset() {
  object->Get<SphereCollider>()->SetRadius(kPooledSensorRadius);
  // Being dead and inactive ends a Think that is still waiting, if the enemy is still asleep when
  // the wait is over.
  _damageTaker->IsDead = true;
  _trooperList.Clear();
  _target = nullptr;
  _isActive = false;
}

void EnemySensor::Activate() {
  if (std::exchange(_isActive, true)) return;
  // After a quick Deactivate and Activate the old routine may still be waiting; it simply carries
  // on, where a second one would double the thinking.
  if (!_thinking.IsRunning()) _thinking = Start(Think());
}

void EnemySensor::Deactivate() {
  if (!IsTempEnemy) _isActive = false;
}

void EnemySensor::Alert(bool self) {
  _alert = true;
  // An alert that was handed on stops here, so it does not travel from sensor to sensor.
  if (self) return;
  const LayerMask sensors = LayerMask::Of({GameLayer::TrooperSensor});
  for (const Ref<Collider>& nearby : Physics::OverlapSphere(object->Position(), kAlarmReach, sensors)) {
    if (const auto sensor = nearby->object->Get<ISensor>()) sensor->Alert(true);
  }
}

void EnemySensor::OnTriggerEnter(Collider& other) {
  if (other.object->tag != GameTag::Trooper) return;
  _trooperList.Meet(other.object);
  // Stopping the old routine first keeps it to one at a time. The new one starts with a full wait,
  // so the trooper is not acted on at once.
  _thinking.Stop();
  _thinking = Start(Think());
}

Routine EnemySensor::Think() {
  for (;;) {
    co_await Seconds(ThinkSeconds());
    // Checked after the wait, since any of this may have changed in the meantime.
    if (!_isActive || _damageTaker->IsDead || !(IsTempEnemy || _renderer->IsVisible())) co_return;
    CheckTrooperHealth();
    FindClosestTrooper();
    KeepDistance();
    Look();
    KillHim();
  }
}

void EnemySensor::CheckTrooperHealth() { _trooperList.ForgetDead(); }

void EnemySensor::FindClosestTrooper() {
  _target = _trooperList.Closest(object->Position());
  if (_target) return;
  for (const Ref<Object>& fallback : Targets) {
    if (fallback && !IsDeadUnit(*fallback)) _target = fallback;
  }
}

void EnemySensor::KeepDistance() {
  if (!_target) return Wander();
  Engage();
  // With the default KeepRange, a target at 12 m is chased and one at 8 m makes the enemy step
  // back.
  if (_distance > kChaseBeyond) {
    _moveBehaviour->Move(_target->Position());
  } else {
    HoldRange(kBackOffStep, kCloseInStep);
  }
}

void EnemySensor::Engage() {
  _moveBehaviour->Run();
  _distance = Distance(object->Position(), _target->Position());
}

void EnemySensor::HoldRange(float backOff, float closeIn) {
  const Vec3 here = object->Position();
  const Vec3 towards = Normalized(_target->Position() - here);
  // A step back of 5 from a target 8 m away aims at a point 13 m from it, moved to walkable ground
  // if there is some nearby.
  if (_distance < KeepRange.x) _moveBehaviour->Move(NavMove(here - towards * backOff, kStepSearch));
  if (_distance > KeepRange.y) _moveBehaviour->Move(NavMove(here + towards * closeIn, kStepSearch));
}

void EnemySensor::Wander() {
  // A new goal is drawn only once the enemy has almost stopped, so a walk under way is not cut
  // short.
  if (IsTempEnemy || _moveBehaviour->GetVelocity() >= kRestingSpeed) return;
  _moveBehaviour->Walk();
  _moveBehaviour->Move(RandomNavSphere(object->Position(), kWanderReach));
}

void EnemySensor::Look() {
  if (_target && _distance <= kFightWithin) _moveBehaviour->Look(_target->Position());
}

void EnemySensor::KillHim() {
  if (_target && _distance <= kFightWithin) _fireBehaviour->Fire(_target);
}

}  // namespace game
