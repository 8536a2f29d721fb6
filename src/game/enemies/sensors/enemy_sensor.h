#pragma once

#include <vector>

#include "game/enemies/sensors/trooper_list.h"
#include "game/squad/units/opponents.h"

namespace engine {
class Camera;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class DamageTaker;
class Enemy;
class FireBehaviour;
class MoveBehaviour;

/// An enemy's senses and mind.
class ISensor : public IUnitSensor {
 public:
  /// Forgets all troopers and targets, and finds the rest of its enemy.
  virtual void Init() = 0;
  /// Its enemy goes to sleep in the pool.
  virtual void Reset() = 0;

  /// The level's, once that is ready.
  Ref<engine::Camera> Camera;
  /// Whom it goes for while it has met no trooper: the last of these that lives.
  std::vector<Ref<Object>> Targets;
};

/// The soldier's sensor, and the base of the other kinds'. It sits beside a sphere trigger on a child of the enemy.
class EnemySensor : public Component, public ISensor {
 public:
  /// It backs off from a target nearer than x, and closes in on one farther than y.
  Vec2 KeepRange{10, 15};
  /// A pooled enemy thinks on out of view, and does not wander.
  bool IsTempEnemy = false;
  /// For a kind that would single the captain out; none does.
  Ref<Object> Captain;

  void Init() override;
  void Reset() override;
  void Activate() override;
  void Deactivate() override;
  void Alert(bool self) override;
  bool IsAlerted() const { return _alert; }

  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;

 protected:
  virtual Routine Think();
  virtual void KeepDistance();
  virtual void Look();
  virtual void KillHim();

  /// Forgets the dead troopers.
  void CheckTrooperHealth();
  /// Takes the closest trooper as the target, or else the last living fallback.
  void FindClosestTrooper();
  /// Measures `_distance`, and sets the enemy running.
  void Engage();
  /// Steps back by `backOff` metres or forward by `closeIn`, as KeepRange says.
  void HoldRange(float backOff, float closeIn);
  float ThinkSeconds() const { return 1 / _intelligence; }

  Ref<Enemy> _enemy;
  Ref<MoveBehaviour> _moveBehaviour;
  /// None on a kind that attacks with explosives.
  Ref<FireBehaviour> _fireBehaviour;
  Ref<DamageTaker> _damageTaker;
  Ref<Object> _target;
  float _distance = 0;

 private:
  void Wander();

  TrooperList _trooperList;
  Ref<SkinnedMeshRenderer> _renderer;
  RoutineHandle _thinking;
  /// Thoughts a second.
  float _intelligence = 5;
  bool _alert = false;
  bool _isActive = false;
};

}  // namespace game
