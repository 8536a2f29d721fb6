#pragma once

#include "game/core/prelude.h"

namespace game {

/// A joystick that steers a unit directly. The game has none: it is played by taps.
class IInputBehaviour {
 public:
  virtual ~IInputBehaviour() = default;

  virtual Vec3 publicLookVector() const = 0;
  virtual bool IsEnabled() const = 0;
  virtual Ref<Object> publicTransform() const = 0;
  virtual bool Bombing() const = 0;
  virtual void SetBombing(bool bombing) = 0;
  virtual float AgentSpeed() const = 0;
  virtual void SetAgentSpeed(float speed) = 0;

  std::function<void()> GrenadeThrowEvent;
};

/// The unit's last joystick that is enabled; empty when it has none.
inline Ref<IInputBehaviour> FindJoystick(const Object& unit) {
  Ref<IInputBehaviour> joystick;
  for (const Ref<IInputBehaviour>& candidate : unit.GetAll<IInputBehaviour>()) {
    if (candidate->IsEnabled()) joystick = candidate;
  }
  return joystick;
}

}  // namespace game
