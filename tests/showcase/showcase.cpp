// The few rules of the scene "showcase", which shows the engine without the game.

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "engine/prelude.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/ui/pointer.h"

namespace showcase {
namespace {

using namespace engine;

/// Walks to where the ground is tapped.
class TapWalker : public Component {
  void OnUpdate() override {
    const Ref<NavAgent> agent = object->Get<NavAgent>();
    // The animation gets the share of full speed: moving at 2 with a top speed of 4 gives 0.5, and
    // standing still gives 0.
    object->Get<Animator>()->SetFloat("Speed", Length(agent->Velocity()) / agent->Speed);
    // A press on the interface is left to the interface, so a button does not also send the walker
    // off.
    if (!Input::WasPressed() || IsOverInterface(Input::PointerPosition())) return;
    const Ray ray = Camera::Main()->ScreenToRay(Input::PointerPosition());
    // Only colliders on the layer "Ground" within 200 units count. Without a hit the former
    // destination stays.
    if (const auto hit = Physics::Raycast(ray, 200, LayerMask::Of({"Ground"}))) agent->SetDestination(hit->point);
  }
};

/// Has the first to enter throw a grenade, whose blast throws the loose crates and fells the guards.
class ThrowZone : public Component {
  static constexpr float kWindUpSeconds = 0.4f;
  static constexpr float kFuseSeconds = 2.2f;
  static constexpr float kBlastRadius = 9;
  static constexpr float kBlastForce = 600;

  void Describe(Fields& fields) override {
    fields.Require("Grenade", _grenade);
    fields.Require("Velocity", _velocity);
    fields.Require("Scorch", _scorch);
  }

  void OnTriggerEnter(Collider& other) override {
    // The flag is set before the routine starts and is not reset, so later entries do nothing.
    if (!std::exchange(_thrown, true)) Start(Throw(other.object));
  }

  // The thrower is taken by value, so the reference lives in the coroutine's frame across both
  // waits.
  Routine Throw(Ref<Object> thrower) {
    thrower->Get<Animator>()->SetTrigger("Throw");
    co_await Seconds(kWindUpSeconds);
    // Made active only now, after the wind-up, and then given its velocity.
    _grenade->object->SetActive(true);
    _grenade->Velocity = _velocity;
    co_await Seconds(kFuseSeconds);
    _grenade->object->SetActive(false);
    // The blast is centred on the ground below the grenade, with its height set to 0, which is
    // also where the scorch mark goes.
    Burst(WithY(_grenade->object->Position(), 0));
  }

  void Burst(Vec3 center) {
    _scorch->SetPosition(center);
    _scorch->SetActive(true);
    for (const Ref<Collider>& caught :
         Physics::OverlapSphere(center, kBlastRadius, LayerMask::Of({"Loose", "Enemy"}))) {
      // The two checks are independent: whatever has a body is pushed, whatever has an animator
      // falls, and an object with both does both.
      if (const auto body = caught->object->Get<Rigidbody>())
        body->AddExplosionForce(kBlastForce, center, kBlastRadius, 3);
      if (const auto guard = caught->object->Get<Animator>()) guard->SetBool("Die", true);
    }
  }

  Ref<Rigidbody> _grenade;
  Ref<Object> _scorch;
  Vec3 _velocity = kZero;
  bool _thrown = false;
};

REGISTER_COMPONENT(TapWalker);
REGISTER_COMPONENT(ThrowZone);

}  // namespace
}  // namespace showcase
