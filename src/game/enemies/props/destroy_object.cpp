/*
 * Sets off props that go at the first hit. TakeHit disarms the prop, strikes what is around it and
 * changes or removes the model; a routine then plays the effects and cleans up. The mediator arms
 * props when a destroy quest begins and reports their destruction.
 */
#include "game/enemies/props/destroy_object.h"

#include "engine/anim/animation.h"
#include "engine/physics/physics.h"
#include "engine/render/effects.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/events/events.h"
#include "game/squad/units/markers.h"

namespace game {

REGISTER_COMPONENT(DestroyObject);

void DestroyObject::Describe(Fields& fields) {
  fields.Require("Model", Model);
  fields.Require("ClickCollider", ClickCollider);
  fields("Id", Id);
  fields("Effect", Effect);
  fields("SmokeEffect", SmokeEffect);
  fields("DestroyMesh", DestroyMesh);
  fields("DestroyMaterial", DestroyMaterial);
  fields("IsExplode", IsExplode);
  fields("GrenadeOnly", GrenadeOnly);
}

void DestroyObject::SetArmed(bool armed) {
  IsExplode = !armed;
  ClickCollider->SetEnabled(armed);
  if (const auto collider = object->Get<Collider>()) collider->SetEnabled(armed);
}

void DestroyObject::TakeHit() {
  if (IsExplode) return;
  // Disarming must come before the blast: if a neighbour that goes off strikes back at this prop,
  // IsExplode ends that call at once instead of starting an endless exchange.
  SetArmed(false);

  const PropBlast blast;
  const Vec3 centre = object->Position();
  for (const Ref<Collider>& collider : Physics::OverlapSphere(centre, blast.radius)) {
    blast.Hurt(*collider->object, centre);
    blast.Push(*collider->object, centre);
  }

  if (DestroyMesh) {
    Model->Get<MeshRenderer>()->mesh = DestroyMesh;
  } else if (Id == kTargetPanel) {
    object->Get<Animation>()->Play();
    // The panel skips Explode, so the event has to be sent here. No effects play and the object
    // stays, so it can be armed again.
    return Dispatch(DestroyObjectMediatorEvent::Boom);
  } else if (Model) {
    Model->Destroy();
  }
  Start(Explode());
}

Routine DestroyObject::Explode() {
  PlayEffects(Effect);
  Dispatch(DestroyObjectMediatorEvent::Boom);
  co_await Seconds(kSmokeDelay);
  EnemyCursor::Detach(*object);
  if (!DestroyMesh) {
    object->Destroy();
  } else if (SmokeEffect) {
    SmokeEffect->Play();
  }
}

void DestroyObjectMediator::OnRegister() {
  Listen(GamePlayEvent::EnableDestroyObjects, [this] {
    // One that is about to disappear could never be destroyed again.
    if (!view->Model) return;
    view->EnebleDestroyObject();
    Dispatch(GamePlayEvent::DestroyObjectBorn, view->Id);
  });
  Listen(view, DestroyObjectMediatorEvent::Boom, [this] {
    // A fallen panel still counts for the quests, but is not announced as an explosion.
    if (view->Id != DestroyObject::kTargetPanel) Dispatch(GamePlayEvent::Boom);
    Dispatch(GamePlayEvent::DestroyedObject, view->Id);
  });
}

}  // namespace game
