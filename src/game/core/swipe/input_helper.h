#pragma once

#include <algorithm>
#include <functional>

#include "engine/input/input.h"
#include "engine/ui/pointer.h"
#include "game/core/prelude.h"

/// Lets code that was written for fingers run with a mouse.
namespace game::InputHelper {

/// This frame's real fingers, then the left mouse button as finger 0, which counts as moving for as long as it is held.
inline std::vector<Touch> GetTouches() {
  std::vector<Touch> touches = Input::Touches();
  const auto mouse = std::stable_partition(touches.begin(), touches.end(), std::not_fn(&Touch::isMouse));
  if (mouse != touches.end()) {
    const TouchPhase phase = mouse->phase == TouchPhase::Stationary ? TouchPhase::Moved : mouse->phase;
    *mouse = {.position = mouse->position, .deltaPosition = mouse->deltaPosition, .phase = phase, .isMouse = true};
  }
  return touches;
}

inline bool IsPointerOverUiObject() { return IsOverInterface(Input::PointerPosition()); }

}  // namespace game::InputHelper
