#pragma once

#include "game/squad/units/damage_taker.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

class IConfigModel;
class IMissionModel;
class ITrooperModel;
struct CivilSuitVo;

enum class CivilEvent {
  Dead,     ///< The body has left.
  PreDead,  ///< Just killed.
};

enum class CivilManagerEvent { CivilCount };

/// Somebody who takes no part in the fight.
class Bystander : public View, public IMortal {
 public:
  Ref<SkinnedMeshRenderer> BodyModel;

  void SetSuit(const CivilSuitVo& suit);

  void Describe(Fields& fields) override;
};

/// A civilian, who strolls about the place where it stood at the start.
class Civil : public Bystander {
 public:
  float WanderRadius = 5;
  /// Seconds between two decisions; drawn at the start.
  float Time = 0;
  /// It never wanders.
  bool IsStatic = false;

  void Dead(bool isBullet) override;
  void Damaged() override;

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override { _wandering.Stop(); }

 private:
  Routine Wander();
  void Leave();

  Vec3 _home = kZero;
  RoutineHandle _wandering;
};

/// Sets its civilian running, for good, when a bullet flies through its trigger.
class CivilSensor : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

class CivilMediator : public Mediator<Civil> {
  Inject<ITrooperModel> trooperModel;
  Inject<IConfigModel> configModel;
  Inject<IMissionModel> missionModel;

  void OnRegister() override;
  void Dress();
  void OnPreDead();
  void OnDead();
  void OnTeamCreated();
};

/// The parent of a level's civilians, and of nothing else.
class CivilManager : public View {
 public:
  void OnStart() override { Dispatch(CivilManagerEvent::CivilCount, object->ChildCount()); }
};

class CivilManagerMediator : public Mediator<CivilManager> {
  void OnRegister() override;
  Routine Announce(int count);
};

}  // namespace game
