/*
 * Lets a trooper fight by itself through a list of enemies and a loop that works on it. The
 * trigger callbacks fill the list and start the loop; each round drops the dead, picks the
 * nearest, sets the pace of the next round, then moves and fires. State and the trooper's health
 * are how the loop learns that it must end, and it looks at them only after its wait.
 */
#include "game/squad/trooper/trooper_sensor.h"

#include "engine/physics/collider.h"
#include "game/core/names/names.h"
#include "game/squad/units/move_behaviour.h"
#include "game/squad/weapons/fire_behaviour.h"

namespace game {

namespace {

// Metres.
constexpr float kStep = 3;
constexpr float kRelaxesBeyond = 15;

// Thinks a second.
constexpr float kRelaxedRate = 0.5f;
constexpr float kLeastIntelligence = 0.1f;

}  // namespace

REGISTER_COMPONENT(TrooperSensor);

void TrooperSensor::Describe(Fields& fields) { fields("Intelligence", Intelligence); }

void TrooperSensor::OnAwake() {
  moveBehaviour = object->GetInParent<MoveBehaviour>();
  fireBehaviour = object->GetInParent<FireBehaviour>();
  damageTaker = object->GetInParent<DamageTaker>();
}

void TrooperSensor::StartThink() {
  State = SensorState::IsThink;
  SetTriggerEnabled(true);
  // After a stop the old loop runs on until its wait is over. A start within that time lets it
  // continue, as a second loop would double the moves and shots.
  if (!_thinking.IsRunning()) _thinking = Start(Think());
}

void TrooperSensor::StopThink() {
  State = SensorState::NotIsThink;
  SetTriggerEnabled(false);
}

void TrooperSensor::OnDeadTrooper() {
  // The loop does not read this state: it ends when it finds the trooper's DamageTaker dead after
  // a wait.
  State = SensorState::IsDead;
  SetTriggerEnabled(false);
}

void TrooperSensor::SetTriggerEnabled(bool enabled) {
  object->Get<SphereCollider>()->SetEnabled(enabled);
  // A trigger that is off reports no exits. When it comes on again, whoever is inside enters afresh.
  if (!enabled) enemyList.clear();
}

bool TrooperSensor::IsListed(const Ref<Object>& enemy) const {
  return std::find(enemyList.begin(), enemyList.end(), enemy) != enemyList.end();
}

void TrooperSensor::OnTriggerEnter(Collider& other) {
  if (other.object->tag != GameTag::Enemy || IsListed(other.object)) return;
  enemyList.push_back(other.object);
  StartThink();
}

void TrooperSensor::OnTriggerStay(Collider& other) {
  if (other.object->tag != GameTag::Enemy) {
    OnTriggerExit(other);
  } else if (enemyList.empty()) {
    // When FindClosestEnemy has emptied the list, an enemy still inside the trigger is listed
    // again this way.
    OnTriggerEnter(other);
  }
}

void TrooperSensor::OnTriggerExit(Collider& other) { std::erase(enemyList, other.object); }

Routine TrooperSensor::Think() {
  while (true) {
    // The rate divides, so it must stay above 0: 10 waits a tenth of a second, the relaxed 0.5
    // waits two seconds.
    co_await Seconds(1 / intelligence);
    if (State == SensorState::NotIsThink) co_return;
    if (damageTaker->IsDead) {
      State = SensorState::IsDead;
      co_return;
    }

    CheckTrooperHealth();
    const Ref<Object> target = FindClosestEnemy();
    // With nobody listed, distance keeps its earlier value and goes on deciding the pace.
    if (distance > kRelaxesBeyond) {
      intelligence = kRelaxedRate;
    } else if (Intelligence > kLeastIntelligence) {
      intelligence = Intelligence;
    }
    if (!target) continue;
    KeepDistance(*target);
    fireBehaviour->Fire(target);
  }
}

/// A caught boss has no collider left to report that it has changed sides, so it goes with the dead.
void TrooperSensor::CheckTrooperHealth() {
  std::erase_if(enemyList,
                [](const Ref<Object>& enemy) { return enemy && (IsDeadUnit(*enemy) || enemy->tag != GameTag::Enemy); });
}

Ref<Object> TrooperSensor::FindClosestEnemy() {
  Ref<Object> closest;
  float least = std::numeric_limits<float>::max();
  for (const Ref<Object>& enemy : enemyList) {
    if (!enemy || !enemy->IsActive()) {
      // Clearing invalidates the loop's iterators, so it has to be left at once. The closest enemy
      // found before this one is still returned.
      enemyList.clear();
      break;
    }
    distance = Distance(object->Position(), enemy->Position());
    if (distance < least) {
      least = distance;
      closest = enemy;
    }
  }
  return closest;
}

void TrooperSensor::KeepDistance(const Object& target) {
  const Vec3 toTarget = target.Position() - object->Position();
  const Vec3 step = Normalized(toTarget) * kStep;
  distance = Length(toTarget);
  // The step of 3 leads back into the range of 13 to 16: from 12 metres it heads for a point 15
  // away, from 18 also for 15.
  if (distance < KeepRange.x) {
    moveBehaviour->Move(object->Position() - step);
  } else if (distance > KeepRange.y) {
    Log::Info("go to target");
    moveBehaviour->Move(object->Position() + step);
  }
}

}  // namespace game
