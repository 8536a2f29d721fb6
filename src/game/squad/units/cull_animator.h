#pragma once

#include "game/core/prelude.h"

namespace engine {
class NavAgent;
}

namespace game {

/// As a field: "Object:Class", or "Object" for the sensor on that object.
struct CulledBehaviour {
  Ref<Component> component;
};

void Read(const Data& data, CulledBehaviour& value, const ReadScope& scope);

/// Switches a unit's thinking, colliders and agent off while no camera sees it. It sits beside the unit's figure.
class CullAnimator : public Component {
 public:
  /// Sensors among these are activated and deactivated, the rest enabled and disabled.
  std::vector<CulledBehaviour> List;
  /// Leaving the view switches nothing off.
  bool DontHide = false;
  std::vector<Ref<Collider>> ColliderList;
  Ref<NavAgent> Agent;
  /// Until this is set, coming into view switches nothing on.
  bool Active = false;

  /// Switches by whether the figure is seen now.
  void SetValue();
  void SetValue(bool visible);

  void Describe(Fields& fields) override;
  void OnStart() override { SetValue(); }
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};

}  // namespace game
