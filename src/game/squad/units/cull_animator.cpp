/*
 * Passes the visibility of the unit's skinned mesh on to its listed components, colliders and
 * agent. Entering or leaving the view leads to SetValue, which asks the renderer for the present
 * state and applies it to all of them.
 */
#include "game/squad/units/cull_animator.h"

#include "engine/nav/nav.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/squad/units/damage_taker.h"
#include "game/squad/units/opponents.h"

namespace game {

REGISTER_COMPONENT(CullAnimator);

void Read(const Data& data, CulledBehaviour& value, const ReadScope& scope) {
  const std::string& entry = data.Text();
  const std::size_t colon = entry.find(':');
  if (colon == std::string::npos) {
    value.component = scope.Resolve(data)->Get<IUnitSensor>().As<Component>();
  } else {
    // The colon is doubled to match a whole class name: "Gun:FireBehaviour" searches for
    // "::FireBehaviour", which fits game::FireBehaviour but not a longer name that merely ends
    // alike. If several fit, the last one counts.
    const std::string qualified = ":" + entry.substr(colon);
    for (const Ref<Component>& component : scope.Resolve(entry.substr(0, colon))->GetAll<Component>()) {
      if (component->ClassName().ends_with(qualified)) value.component = component;
    }
  }
  if (!value.component) data.Expected("an object with a sensor, or \"Object:Class\"");
}

void CullAnimator::Describe(Fields& fields) {
  fields("List", List);
  fields("DontHide", DontHide);
  fields("ColliderList", ColliderList);
  fields("Agent", Agent);
}

void CullAnimator::OnBecameVisible() {
  if (Active) SetValue();
}

void CullAnimator::OnBecameInvisible() {
  if (!DontHide) SetValue();
}

void CullAnimator::SetValue() { SetValue(object->Get<SkinnedMeshRenderer>()->IsVisible()); }

void CullAnimator::SetValue(bool visible) {
  for (const auto& [component] : List) {
    if (const auto sensor = component.As<IUnitSensor>()) {
      visible ? sensor->Activate() : sensor->Deactivate();
    } else if (component) {
      component->SetEnabled(visible);
    }
  }

  // A body that scrolls back into view must not stop bullets or walk on.
  const bool present = visible && !IsDeadUnit(*object);
  for (const Ref<Collider>& collider : ColliderList) {
    if (collider) collider->SetEnabled(present);
  }
  if (Agent) Agent->SetEnabled(present);
}

}  // namespace game
