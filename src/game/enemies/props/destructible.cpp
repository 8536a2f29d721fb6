/*
 * Handles large props that become wrecks, such as trucks and towers. The base class switches
 * colliders to arm or disarm a prop. On death an installation swaps its mesh, goes inert, informs
 * its mediator and spreads its blast. The mediator arms surviving props when a destroy quest
 * begins, and turns an explosion into statistics and quest events.
 */
#include "game/enemies/props/destructible.h"

#include "engine/physics/physics.h"
#include "engine/render/effects.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/events/events.h"
#include "game/enemies/units/enemy.h"
#include "game/model/statistics/statistic_model.h"
#include "game/squad/units/markers.h"

namespace game {

namespace {

/// Long enough for the sniper to have given itself the scale of a unit on the ground.
constexpr float kSniperResizeDelay = 0.2f;

}  // namespace

REGISTER_COMPONENT(Destructible);
REGISTER_COMPONENT(Mast);
REGISTER_COMPONENT(FuelTank);
REGISTER_COMPONENT(Truck);
REGISTER_COMPONENT(Tower);

void Destructible::Describe(Fields& fields) {
  fields.Require("Model", Model);
  fields.Require("ClickCollider", ClickCollider);
  fields("Id", Id);
  fields("Effect", Effect);
  fields("Disabled", Disabled);
  fields("ExplosionEffectRadius", ExplosionEffectRadius);
  fields("ExplosionEffectPower", ExplosionEffectPower);
}

void Destructible::OnStart() {
  // Disabled is read only here, so a later Activate arms the prop whatever the flag says.
  if (Disabled) Deactivate();
}

void Destructible::RemoveCursor() { EnemyCursor::Detach(*object); }

void Destructible::SetArmed(bool armed) {
  ClickCollider->SetEnabled(armed);
  for (const Ref<Collider>& collider : object->GetAll<Collider>()) collider->SetEnabled(armed);
}

void Installation::Describe(Fields& fields) {
  Destructible::Describe(fields);
  fields.Require("DestroyedMesh", DestroyedMesh);
  fields.Require("SmokeEffect", SmokeEffect);
}

void Installation::Dead(bool) {
  // exchange returns the old value: the first call sets the flag and goes on, later ones stop
  // here. The flag has to be set before EffectOthers, because a chain of blasts may come back to
  // this prop.
  if (std::exchange(IsDestroyed, true)) return;
  Model->mesh = DestroyedMesh;
  Deactivate();
  Dispatch(DestructibleEvent::Explode);
  PlayEffects(Effect);
  EffectOthers();
  After(kSmokeDelay, [this] { SmokeEffect->Play(); });
}

void Installation::EffectOthers() {
  const PropBlast blast{ExplosionEffectRadius, ExplosionEffectPower};
  const Vec3 centre = object->Position();
  for (const Ref<Collider>& collider : Physics::OverlapSphere(centre, blast.radius)) {
    const Object& victim = *collider->object;
    const Ref<IEnemy> enemy = victim.Get<IEnemy>();
    // Anything but a sniper, including an object that is no enemy, is hurt by the blast. A sniper
    // inside the sphere is removed outright, whatever its distance.
    if (!enemy || enemy->Type() != EnemyType::Sniper) {
      blast.Hurt(victim, centre);
    } else if (victim.IsActive()) {
      // A blast that this one set off may have removed it already, and it must drop its item only once.
      enemy->Remove();
    }
    blast.Push(victim, centre);
  }
}

void Tower::Describe(Fields& fields) {
  Installation::Describe(fields);
  fields("ModelList", ModelList);
  fields("Sniper", Sniper);
}

void Tower::OnStart() {
  // Without the base call a tower marked Disabled would start armed.
  Installation::OnStart();
  // An empty list keeps the mesh the tower came with.
  if (!ModelList.empty()) Model->mesh = Random().Pick(ModelList);
  After(kSniperResizeDelay, [this] {
    if (!Sniper) return Log::Error("No sniper on tower: {}", object->name);
    Sniper->SetLocalScale(kOne);
  });
}

void DestructibleMediator::OnRegister() {
  Listen(GamePlayEvent::EnableDestroyObjects, &DestructibleMediator::OnEnableDestroyObjects);
  Listen(view, DestructibleEvent::Explode, &DestructibleMediator::OnExplode);
}

void DestructibleMediator::OnEnableDestroyObjects() {
  // A quest that counted a wreck could never be finished.
  if (view->IsDestroyed) return;
  view->Activate();
  Dispatch(GamePlayEvent::DestroyObjectBorn, view->Id);
}

void DestructibleMediator::OnExplode() {
  Dispatch(GamePlayEvent::Boom);
  // The statistics go by Id and not by class: a Truck whose Id is "Bridge" records nothing here,
  // yet is still reported to the quests below.
  if (view->Id == "Truck") statisticModel->RecordStat(StatType::DestroyedTruck);
  if (view->Id == "Tower") statisticModel->RecordStat(StatType::DestroyedTower);
  if (!view->Id.empty()) Dispatch(GamePlayEvent::DestroyedObject, view->Id);
}

}  // namespace game
