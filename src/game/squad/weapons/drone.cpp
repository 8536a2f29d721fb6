/*
 * Runs an air strike from the game event to the last explosion. The mediator takes the bearing
 * from the camera rig and sends the drone off; the drone then releases its bombs on a timer and
 * returns to its starting place. Each bomb looks after itself from its contact on: it hurts,
 * pushes and counts its victims, plays its effect and goes back under the drone. Both keep a flag
 * against starting twice, and both rely on the local position saved before they move.
 */
#include "game/squad/weapons/drone.h"

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "game/core/events/events.h"
#include "game/model/achievements/achievement_module.h"
#include "game/squad/units/damage_taker.h"
#include "game/squad/units/move_behaviour.h"
#include "game/squad/units/opponents.h"
#include "game/squad/units/surroundings.h"

namespace game {

namespace {

constexpr float kApproachDistance = 100;
constexpr float kFlightHeight = 9.25f;
constexpr float kDroneThrust = 2000;
constexpr float kBombThrust = 1000;

// Seconds.
constexpr float kFirstBombAfter = 1.7f;
constexpr float kLeastBombInterval = 0.1525f;
constexpr float kMostBombInterval = 0.1551f;
constexpr float kFlyAway = 3;
constexpr float kExplosionLength = 2;
constexpr float kBombLostAfter = 10;

/// The bombs' own layer, which their blasts do not push.
constexpr int kDroneLayer = 14;

}  // namespace

REGISTER_COMPONENT(DroneView);
REGISTER_COMPONENT(DroneBombView);

void DroneView::Describe(Fields& fields) {
  fields.Require("DroneObject", DroneObject);
  fields.Require("BombsRigidbodies", BombsRigidbodies);
}

void DroneView::GoToTarget(Vec3 target) {
  if (std::exchange(_attacking, true)) return;
  DroneObject->SetActive(true);
  object->Get<AudioSource>()->Play();
  // Activating a bomb also starts its own time limit in OnEnable.
  for (const Ref<Rigidbody>& bomb : BombsRigidbodies) bomb->object->SetActive(true);

  // A StartAngle of 90 gives the heading (0, 0, 1), so the drone starts 100 metres back along z
  // and 9.25 metres above the target.
  const Vec3 heading{std::cos(StartAngle * kDegToRad), 0, std::sin(StartAngle * kDegToRad)};
  // Saved before the move below, since ResetDrone puts the drone back here.
  _firstLocalPos = object->LocalPosition();
  object->SetPosition(target - heading * kApproachDistance + kUp * kFlightHeight);
  FaceAlong(*object, heading);
  object->Get<Rigidbody>()->AddForce(heading * kDroneThrust);
  Start(DropBombs());
}

Routine DroneView::DropBombs() {
  co_await Seconds(kFirstBombAfter);
  for (const Ref<Rigidbody>& bomb : BombsRigidbodies) {
    // The body is released before the force is added, because a kinematic body ignores forces.
    bomb->SetKinematic(false);
    bomb->UseGravity = true;
    bomb->AddForce(object->Forward() * kBombThrust);
    co_await Seconds(Random().Range(kLeastBombInterval, kMostBombInterval));
  }
  // The drone flies on before it is put away. With ten bombs a run takes about 1.7 + 1.5 + 3 = 6.2
  // seconds.
  co_await Seconds(kFlyAway);
  ResetDrone();
}

void DroneView::ResetDrone() {
  object->Get<AudioSource>()->Stop();
  object->SetLocalPosition(_firstLocalPos);
  const Ref<Rigidbody> body = object->Get<Rigidbody>();
  body->Velocity = body->AngularVelocity = kZero;
  _attacking = false;
  DroneObject->SetActive(false);
  AchievementModule::Instance()->ResetDrone();
}

void DroneMediator::OnRegister() {
  Listen(GamePlayEvent::AirStrike, [this](Vec3 target) {
    // Turns a clockwise yaw from the z axis into an anticlockwise bearing from the x axis. A rig
    // yaw of 90 gives 0, a heading along x, so the drone flies the way the rig faces.
    view->StartAngle = 90 - MainLevelCamera::Get()->object->Parent()->Euler().y;
    view->GoToTarget(target);
  });
}

void DroneBombView::Describe(Fields& fields) {
  fields.Require("Effect", Effect);
  fields.Require("Model", Model);
  fields.Require("ParentTransform", ParentTransform);
  fields.Require("DroneTransform", DroneTransform);
  _blast.Describe(fields);
}

void DroneBombView::OnAwake() { _firstLocalPos = object->LocalPosition(); }

void DroneBombView::OnEnable() {
  // The ten seconds count from the bomb's activation, not from its release, which comes at least
  // 1.7 seconds later.
  After(kBombLostAfter, [this] { Reset(); });
}

void DroneBombView::OnCollisionEnter(const Collision&) {
  if (std::exchange(_exploding, true)) return;
  // Under the other parent the halted bomb stays where it struck while the drone flies on.
  object->SetParent(ParentTransform);
  object->Get<Rigidbody>()->SetKinematic(true);
  AchievementModule::Instance()->KilledWithDrone(HitSurroundings());
  Model->SetActive(false);
  AnnounceExplosion();
  Effect->Play();
  After(kExplosionLength, [this] { Reset(); });
}

int DroneBombView::HitSurroundings() {
  int killedEnemies = 0;
  const Vec3 centre = object->Position();
  for (const Ref<Collider>& collider : Physics::OverlapSphere(centre, _blast.radius)) {
    const Object& victim = *collider->object;
    // A victim of one bomb may still lie within reach of the next. Passing it over keeps it from
    // being counted again.
    if (const auto health = victim.Get<DamageTaker>(); health && health->IsDead) continue;
    // Hurt stands first because the right side is skipped when the left is false; the other way
    // round, units that are not hostile would take no damage.
    if (_blast.Hurt(victim, centre, false) && victim.Get<IHostile>()) ++killedEnemies;
    Detonate(victim);
    // Loose bodies are set free to fall but get no push, unlike in PushBody, which does both.
    if (victim.Layer() == kLooseBodyLayer) {
      if (const auto body = victim.Get<Rigidbody>()) body->SetKinematic(false);
    } else if (victim.Layer() != kDroneLayer) {
      Blast::Push(victim, centre);
    }
  }
  return killedEnemies;
}

void DroneBombView::Reset() {
  const Ref<Rigidbody> body = object->Get<Rigidbody>();
  body->SetKinematic(true);
  body->UseGravity = false;
  body->Velocity = body->AngularVelocity = kZero;
  // The parent comes first, because the saved position and the rotation are relative to it.
  object->SetParent(DroneTransform);
  object->SetLocalPosition(_firstLocalPos);
  object->SetLocalRotation(kNoRotation);
  Model->SetActive(true);
  Effect->Clear();
  _exploding = false;
  // Last, so that the next run's activation finds the bomb ready and fires OnEnable again.
  object->SetActive(false);
}

}  // namespace game
