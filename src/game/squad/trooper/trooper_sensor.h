#pragma once

#include "game/core/prelude.h"

namespace game {

class DamageTaker;
class FireBehaviour;
class MoveBehaviour;

enum class SensorState { NotIsThink, IsThink, IsDead };

/// How a trooper fights when it is not the captain: it keeps its distance from the nearest enemy inside its sphere
/// trigger and fires at it.
class TrooperSensor : public Component {
 public:
  /// Thinks a second while enemies are near. At 0, one reading of a distant enemy slows the sensor for good.
  float Intelligence = 0;
  SensorState State = SensorState::NotIsThink;

  void StartThink();
  void StopThink();
  void OnDeadTrooper();
  void SetTriggerEnabled(bool enabled);

  void Describe(Fields& fields) override;
  void OnAwake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  Routine Think();
  void CheckTrooperHealth();
  Ref<Object> FindClosestEnemy();
  void KeepDistance(const Object& target);
  bool IsListed(const Ref<Object>& enemy) const;

  std::vector<Ref<Object>> enemyList;
  Ref<MoveBehaviour> moveBehaviour;
  Ref<FireBehaviour> fireBehaviour;
  Ref<DamageTaker> damageTaker;
  /// Thinks a second.
  float intelligence = 10;
  /// Metres: it steps back from a target nearer than x, and towards one farther than y.
  Vec2 KeepRange{13, 16};
  /// To the enemy that was looked at last.
  float distance = 0;
  RoutineHandle _thinking;
};

}  // namespace game
