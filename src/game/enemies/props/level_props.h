#pragma once

#include <vector>

#include "engine/render/mesh.h"
#include "game/enemies/props/wreckage.h"
#include "game/squad/units/damage_taker.h"

namespace game {

enum class TireEvent { Completed };
enum class EscortHelicopterEvent { Dead };

/// Blocks a road until a blast throws it off what it lies on.
class TireView : public View {
 public:
  void OnCollisionExit(const Collision&) override { Dispatch(TireEvent::Completed); }
};

class TireMediator : public Mediator<TireView> {
  void OnRegister() override;
};

/// The level is lost when its health runs out.
class EscortHelicopter : public View, public IMortal {
 public:
  std::vector<Ref<ParticleSystem>> Effect;
  Ref<ParticleSystem> SmokeEffect;
  Ref<MeshRenderer> Model;
  Mesh DestroyMesh;

  void Dead(bool isBullet) override;
  void Damaged() override {}

  void Describe(Fields& fields) override;

 private:
  bool _isWreck = false;
};

class EscortHelicopterMediator : public Mediator<EscortHelicopter> {
  void OnRegister() override;
};

/// Turns once the interaction "Repair" is complete.
class Radar : public View {
 public:
  Ref<Object> UpperRadar;
  bool IsRepaired = false;

  void Repaired() { IsRepaired = true; }

  void Describe(Fields& fields) override;
  void OnUpdate() override;
};

class RadarMediator : public Mediator<Radar> {
  void OnRegister() override;
};

/// Points at the present quest's target.
class Arrow : public View {
 public:
  Ref<Object> Target;
  /// Once the quests have shown or hidden the arrow, shown only while there is something to point at: it hides as soon
  /// as its target is gone. Until then it looks as the scene has it.
  Ref<Object> Model;

  void ActiveArrow(bool active);

  void Describe(Fields& fields) override;
  void OnFixedUpdate() override;

 private:
  bool _told = false;
};

class ArrowMediator : public Mediator<Arrow> {
  void OnRegister() override;
  void ShowArrow(const Event& event);
  void HideArrow();
};

}  // namespace game
