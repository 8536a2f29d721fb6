#pragma once

#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "game/enemies/props/wreckage.h"
#include "game/squad/units/opponents.h"

namespace engine {
class SphereCollider;
}

namespace game {

enum class DestroyObjectMediatorEvent { Boom };

/// A barrel or the like: it has no health, and the first hit sets it off.
class DestroyObject : public View, public IDetonable {
 public:
  /// The id of a practice target, which falls over where anything else would burst.
  static constexpr auto kTargetPanel = "TargetPanel";

  /// What the quests know it by.
  std::string Id;
  std::vector<Ref<ParticleSystem>> Effect;
  Ref<ParticleSystem> SmokeEffect;
  Ref<SphereCollider> ClickCollider;
  Ref<Object> Model;
  /// The wreck. Without one the object disappears.
  Mesh DestroyMesh;
  /// A template may name one; the wreck keeps the model's material.
  Material DestroyMaterial;
  /// It has gone off, or is inert until a destroy quest begins.
  bool IsExplode = false;
  bool GrenadeOnly = false;

  void TakeHit() override;
  bool IsBulletproof() const override { return GrenadeOnly; }
  /// Arms it, also after it has gone off.
  void EnebleDestroyObject() { SetArmed(true); }

  void Describe(Fields& fields) override;

 private:
  void SetArmed(bool armed);
  Routine Explode();
};

class DestroyObjectMediator : public Mediator<DestroyObject> {
  void OnRegister() override;
};

}  // namespace game
