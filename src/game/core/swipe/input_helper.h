#pragma once

#include <algorithm>
#include <functional>

#include "engine/input/input.h"
#include "engine/ui/pointer.h"
#include "game/core/prelude.h"

namespace game {

/// Builds a touch record field by field; a fresh one has every field 0.
class TouchCreator {
 public:
  int& fingerId() { return _touch.fingerId; }
  Vec2& position() { return _touch.position; }
  Vec2& rawPosition() { return _touch.rawPosition; }
  Vec2& deltaPosition() { return _touch.deltaPosition; }
  float& deltaTime() { return _touch.deltaTime; }
  int& tapCount() { return _touch.tapCount; }
  TouchPhase& phase() { return _touch.phase; }

  Touch Create() const { return _touch; }

 private:
  Touch _touch{.isMouse = true};
};

}  // namespace game

/// Lets code that was written for fingers run with a mouse.
namespace game::InputHelper {

/// This frame's real fingers, then the left mouse button as finger 0, which counts as moving for as long as it is held.
inline std::vector<Touch> GetTouches() {
  std::vector<Touch> touches = Input::Touches();
  const auto mouse = std::stable_partition(touches.begin(), touches.end(), std::not_fn(&Touch::isMouse));
  if (mouse != touches.end()) {
    TouchCreator fake;
    fake.position() = mouse->position;
    fake.deltaPosition() = mouse->deltaPosition;
    fake.phase() = mouse->phase == TouchPhase::Stationary ? TouchPhase::Moved : mouse->phase;
    *mouse = fake.Create();
  }
  return touches;
}

inline bool IsPointerOverUiObject() { return IsOverInterface(Input::PointerPosition()); }

}  // namespace game::InputHelper
