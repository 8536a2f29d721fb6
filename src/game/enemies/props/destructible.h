#pragma once

#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "game/enemies/props/wreckage.h"
#include "game/squad/units/damage_taker.h"

namespace engine {
class SphereCollider;
}

namespace game {

class IStatisticModel;

enum class DestructibleEvent { Explode };

/// An installation that a destroy quest can ask for.
class IDestructible {
 public:
  virtual ~IDestructible() = default;

  /// Makes it a target that can be tapped and hit.
  virtual void Activate() = 0;

  /// What the quests know it by; may be empty.
  std::string Id;
  bool IsDestroyed = false;
};

/// A plain one can be armed, but never destroyed.
class Destructible : public View, public IDestructible {
 public:
  Ref<MeshRenderer> Model;
  Ref<SphereCollider> ClickCollider;
  std::vector<Ref<ParticleSystem>> Effect;
  /// It starts inert, until a destroy quest begins.
  bool Disabled = false;
  float ExplosionEffectRadius = 10;
  float ExplosionEffectPower = 300;

  void Activate() override { SetArmed(true); }
  void Deactivate() { SetArmed(false); }
  void RemoveCursor();

  void Describe(Fields& fields) override;
  void OnStart() override;

 private:
  void SetArmed(bool armed);
};

/// An installation with health, which blows up when that runs out and takes the snipers around it along.
class Installation : public Destructible, public IMortal {
 public:
  Mesh DestroyedMesh;
  Ref<ParticleSystem> SmokeEffect;

  void Dead(bool isBullet) override;
  void Damaged() override {}

  void Describe(Fields& fields) override;

 private:
  void EffectOthers();
};

class Mast : public Installation {};
class FuelTank : public Mast {};
class Truck : public Mast {};

class Tower : public Installation {
 public:
  /// It takes one of these looks at random.
  std::vector<Mesh> ModelList;
  /// The sniper on top.
  Ref<Object> Sniper;

  void Describe(Fields& fields) override;
  void OnStart() override;
};

class DestructibleMediator : public Mediator<IDestructible> {
  Inject<IStatisticModel> statisticModel;

  void OnRegister() override;
  void OnEnableDestroyObjects();
  void OnExplode();
};

}  // namespace game
